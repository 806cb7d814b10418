// OpenGL 1.1 display lists: their names, recording and replay (see
// gl_lists.h).
#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "gl_context.h"

namespace {

// Calls deeper than this are skipped without an error, so a list that calls itself stops at depth
// 64.
constexpr int kMaxListNesting = 64;     // GL_MAX_LIST_NESTING
constexpr size_t kMaxAttribDepth = 16;  // GL_MAX_ATTRIB_STACK_DEPTH

// Execute and ExecuteCallLists call each other.
void Execute(GlListContext& c, GLuint name);

void ExecuteCallLists(GlListContext& c, const uint32_t* offsets, size_t count) {
  // The base is read at execution and the uint32_t sum wraps, so base 10 with offset 0xFFFFFFFF (a
  // GL_BYTE -1) names list 9.
  for (size_t i = 0; i < count; ++i) Execute(c, c.listBase + offsets[i]);
}

void ExecutePushAttrib(GlListContext& c, GLbitfield mask) {
  if (c.attribStack.size() >= kMaxAttribDepth) {
    GlNoteError(GL_STACK_OVERFLOW);
    return;
  }
  // Only the list base is saved with the mask; no other attribute is tracked here.
  c.attribStack.push_back({mask, c.listBase});
}

void ExecutePopAttrib(GlListContext& c) {
  if (c.attribStack.empty()) {
    GlNoteError(GL_STACK_UNDERFLOW);
    return;
  }
  GlAttribEntry entry = c.attribStack.back();
  c.attribStack.pop_back();
  // The base comes back only when the pushed mask held GL_LIST_BIT.
  if (entry.mask & GL_LIST_BIT) c.listBase = entry.listBase;
}

void Execute(GlListContext& c, GLuint name) {
  auto found = c.lists.find(name);
  // An undefined name is skipped without an error.
  if (found == c.lists.end() || c.nesting >= kMaxListNesting) return;
  GlListBody& body = *found->second;
  ++c.nesting;
  for (const GlListOp& op : body.ops) {
    switch (op.op) {
      case GlOp::Batch:
        c.sink->Draw(body.batches[op.index], true);
        break;
      case GlOp::Call:
        c.sink->Call(body.calls[op.index]);
        break;
      case GlOp::CallList:
        // The name is looked up now, so a list redefined after recording is replayed with its new
        // body.
        Execute(c, op.value);
        break;
      case GlOp::CallLists:
        ExecuteCallLists(c, body.names.data() + op.index, op.count);
        break;
      case GlOp::ListBase:
        // The base set here stays after the list ends.
        c.listBase = op.value;
        break;
      case GlOp::PushAttrib:
        ExecutePushAttrib(c, op.value);
        break;
      case GlOp::PopAttrib:
        ExecutePopAttrib(c);
        break;
    }
  }
  --c.nesting;
}

// The value of entry i of a glCallLists array of the given type, false for
// a float that names no list (not a number, or beyond every name).
bool ListOffset(GLenum type, const GLvoid* lists, size_t i, uint32_t* offset) {
  switch (type) {
    case GL_BYTE:
      *offset = static_cast<uint32_t>(static_cast<const GLbyte*>(lists)[i]);
      return true;
    case GL_UNSIGNED_BYTE:
      *offset = static_cast<const GLubyte*>(lists)[i];
      return true;
    case GL_SHORT:
      *offset = static_cast<uint32_t>(static_cast<const GLshort*>(lists)[i]);
      return true;
    case GL_UNSIGNED_SHORT:
      *offset = static_cast<const GLushort*>(lists)[i];
      return true;
    case GL_INT:
      *offset = static_cast<uint32_t>(static_cast<const GLint*>(lists)[i]);
      return true;
    case GL_UNSIGNED_INT:
      *offset = static_cast<const GLuint*>(lists)[i];
      return true;
    default: {
      // Gl11CallLists rejects other types first, so only GL_FLOAT arrives here.
      float value = static_cast<const GLfloat*>(lists)[i];
      // NaN fails both comparisons and is dropped. The range keeps the int64_t conversion defined.
      if (!(value > -2147483649.0f && value < 4294967296.0f)) return false;
      *offset = static_cast<uint32_t>(static_cast<int64_t>(value));
      return true;
    }
  }
}

bool ValidListType(GLenum type) {
  switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT:
      return true;
    default:
      return false;
  }
}

// The first run of names [first, last] that holds a name at or after
// `from`: a defined list or a reserved run. False if there is none.
bool NextTaken(const GlListContext& c, uint64_t from, uint64_t* first, uint64_t* last) {
  bool found = false;
  // A defined list counts as a run of one name.
  auto list = c.lists.lower_bound(static_cast<GLuint>(from));
  if (list != c.lists.end()) {
    *first = *last = list->first;
    found = true;
  }
  auto run = c.reserved.upper_bound(static_cast<GLuint>(from));
  // The run before upper_bound starts at or before `from`; if it reaches `from` it covers it and
  // is taken instead of the next run.
  if (run != c.reserved.begin() && std::prev(run)->second >= from) --run;
  if (run != c.reserved.end() && (!found || run->first < *first)) {
    *first = run->first;
    *last = run->second;
    found = true;
  }
  return found;
}

}  // namespace

GLuint Gl11GenLists(GLsizei range) {
  GlListContext* c = GlOutside();
  if (c == nullptr) return 0;
  if (range < 0) {
    GlNoteError(GL_INVALID_VALUE);
    return 0;
  }
  // A range of 0 returns 0 without an error. Name 0 is never handed out, so 0 also means failure.
  if (range == 0) return 0;
  // The first run of `range` names from 1 up that nothing holds.
  uint64_t start = 1, first = 0, last = 0;
  // In uint64_t the end cannot wrap. For example, with lists 1 and 2 defined and range 2, the
  // search skips to 3 and reserves 3..4. If no gap fits, the loop returns 0 with no error noted.
  while (start + static_cast<uint64_t>(range) - 1 <= 0xFFFFFFFFu) {
    if (!NextTaken(*c, start, &first, &last) || first >= start + static_cast<uint64_t>(range)) {
      c->reserved.emplace(static_cast<GLuint>(start), static_cast<GLuint>(start + range - 1));
      return static_cast<GLuint>(start);
    }
    start = last + 1;
  }
  return 0;
}

void Gl11DeleteLists(GLuint list, GLsizei range) {
  GlListContext* c = GlOutside();
  if (c == nullptr) return;
  if (range < 0) {
    GlNoteError(GL_INVALID_VALUE);
    return;
  }
  if (range == 0) return;
  // The end is clamped, so a range running past the top name does not wrap round to low names.
  uint64_t end = std::min<uint64_t>(static_cast<uint64_t>(list) + static_cast<uint64_t>(range) - 1, 0xFFFFFFFFu);
  for (auto it = c->lists.lower_bound(list); it != c->lists.end() && it->first <= end;) {
    // A deleted list's batches go back to the sink before the body is freed.
    GlReleaseBody(c->sink, *it->second);
    it = c->lists.erase(it);
  }
  // Reserved runs lose the deleted names; a run may split in two.
  auto run = c->reserved.upper_bound(list);
  // Stepping back reaches a run that starts before `list` but may reach into it.
  if (run != c->reserved.begin()) --run;
  while (run != c->reserved.end() && run->first <= end) {
    GLuint first = run->first, last = run->second;
    if (last < list) {
      ++run;
      continue;
    }
    run = c->reserved.erase(run);
    // The parts of a run outside [list, end] are kept: deleting 7..8 from 5..10 leaves 5..6 and
    // 9..10. A piece starting at end + 1 stops the loop.
    if (first < list) c->reserved.emplace(first, list - 1);
    if (last > end) c->reserved.emplace(static_cast<GLuint>(end + 1), last);
  }
}

GLboolean Gl11IsList(GLuint list) {
  GlListContext* c = GlOutside();
  if (c == nullptr) return GL_FALSE;
  // Names that glGenLists reserved but that are not yet defined also count as lists.
  if (c->lists.count(list) != 0) return GL_TRUE;
  auto run = c->reserved.upper_bound(list);
  if (run == c->reserved.begin()) return GL_FALSE;
  return std::prev(run)->second >= list ? GL_TRUE : GL_FALSE;
}

void Gl11NewList(GLuint list, GLenum mode) {
  GlListContext* c = GlOutside();
  if (c == nullptr) return;
  if (list == 0) return GlNoteError(GL_INVALID_VALUE);
  if (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE) return GlNoteError(GL_INVALID_ENUM);
  // The recording already open is kept.
  if (c->compiling) return GlNoteError(GL_INVALID_OPERATION);
  c->compiling = true;
  c->executing = mode == GL_COMPILE_AND_EXECUTE;
  c->compileName = list;
  // A list of the same name stays callable, unchanged, until Gl11EndList.
  c->compileBody = std::make_unique<GlListBody>();
}

void Gl11EndList(void) {
  GlListContext* c = GlOutside();
  if (c == nullptr) return;
  if (!c->compiling) return GlNoteError(GL_INVALID_OPERATION);
  // The name needs no reservation. A body already under it gives its batches back before it is
  // replaced.
  std::unique_ptr<GlListBody>& slot = c->lists[c->compileName];
  if (slot) GlReleaseBody(c->sink, *slot);
  slot = std::move(c->compileBody);
  c->compiling = false;
  c->executing = true;
  c->compileName = 0;
}

void Gl11CallList(GLuint list) {
  GlListContext* c = GlOutside();
  if (c == nullptr) return;
  // Only the name is recorded, and under GL_COMPILE nothing is executed.
  if (c->compiling) GlRecord(*c, GlOp::CallList, 0, 0, list);
  if (c->executing) Execute(*c, list);
}

void Gl11CallLists(GLsizei n, GLenum type, const GLvoid* lists) {
  GlListContext* c = GlOutside();
  if (c == nullptr) return;
  if (n < 0) return GlNoteError(GL_INVALID_VALUE);
  if (!ValidListType(type)) return GlNoteError(GL_INVALID_ENUM);
  // A zero count or a null array does nothing, but only after the checks above have noted their
  // errors.
  if (n == 0 || lists == nullptr) return;
  std::vector<uint32_t> offsets;
  offsets.reserve(static_cast<size_t>(n));
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    uint32_t offset = 0;
    // Floats that name no list are dropped, so fewer than n offsets may be recorded and run.
    if (ListOffset(type, lists, i, &offset)) offsets.push_back(offset);
  }
  if (c->compiling) {
    GlListBody& body = *c->compileBody;
    // Raw offsets are stored, so the base in force at replay applies, not the one in force now.
    GlRecord(*c, GlOp::CallLists, static_cast<uint32_t>(body.names.size()), static_cast<uint32_t>(offsets.size()), 0);
    body.names.insert(body.names.end(), offsets.begin(), offsets.end());
  }
  if (c->executing) ExecuteCallLists(*c, offsets.data(), offsets.size());
}

void Gl11ListBase(GLuint base) {
  GlListContext* c = GlOutside();
  if (c == nullptr) return;
  if (c->compiling) GlRecord(*c, GlOp::ListBase, 0, 0, base);
  // Under GL_COMPILE the base is only recorded and is not changed now.
  if (c->executing) c->listBase = base;
}

void Gl11PushAttrib(GLbitfield mask) {
  GlListContext* c = GlOutside();
  if (c == nullptr) return;
  if (c->compiling) GlRecord(*c, GlOp::PushAttrib, 0, 0, mask);
  if (c->executing) ExecutePushAttrib(*c, mask);
}

void Gl11PopAttrib(void) {
  GlListContext* c = GlOutside();
  if (c == nullptr) return;
  if (c->compiling) GlRecord(*c, GlOp::PopAttrib, 0, 0, 0);
  if (c->executing) ExecutePopAttrib(*c);
}
