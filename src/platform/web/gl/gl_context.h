// The display-list piece's own state, shared by its files: the context
// (its lists, the list being recorded, the open primitive, the first error)
// and how a call reaches the sink. Not for callers of the piece: they have
// gl_lists.h.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "gl_lists.h"

enum class GlOp : uint8_t { Batch, Call, CallList, CallLists, ListBase, PushAttrib, PopAttrib };

// One recorded command. `index` points into the body's batches, calls or
// names (with `count` names for CallLists); `value` is a list name, base or mask.
struct GlListOp {
  GlOp op;
  uint32_t index;
  uint32_t count;
  uint32_t value;
};

struct GlListBody {
  std::vector<GlListOp> ops;
  std::vector<GlBatch> batches;
  std::vector<GlCall> calls;
  std::vector<uint32_t> names;
};

struct GlAttribEntry {
  GLbitfield mask;
  GLuint listBase;
};

struct GlListContext {
  GlSink* sink = nullptr;
  std::map<GLuint, std::unique_ptr<GlListBody>> lists;  // the defined lists
  std::map<GLuint, GLuint> reserved;                    // first -> last name of runs glGenLists reserved, disjoint
  GLuint listBase = 0;
  std::vector<GlAttribEntry> attribStack;
  int nesting = 0;  // depth of list calls being executed

  // The list being recorded.
  bool compiling = false;
  bool executing = true;  // false while a GL_COMPILE list is recorded
  GLuint compileName = 0;
  std::unique_ptr<GlListBody> compileBody;

  // The open primitive.
  bool inPrimitive = false;
  GLenum primitiveMode = 0;
  std::vector<GlVertex> primitive;
  float normal[3] = {0.0f, 0.0f, 1.0f};
  float texCoord[2] = {0.0f, 0.0f};

  GLenum error = GL_NO_ERROR;
};

// The current context, or null.
GlListContext* GlCurrent();

// Notes `error` on the current context unless an error is already noted.
void GlNoteError(GLenum error);

// The current context, if it can take a call outside glBegin/glEnd; null
// (noting GL_INVALID_OPERATION inside them) otherwise.
GlListContext* GlOutside();

// Hands the sink back what it made for the body's batches.
void GlReleaseBody(GlSink* sink, GlListBody& body);

// Appends a command to the list being recorded.
void GlRecord(GlListContext& c, GlOp op, uint32_t index, uint32_t count, uint32_t value);

// A matrix or state call: recorded, executed, or both.
void GlIssue(const GlCall& call);
GlCall GlMakeCall(GlCallKind kind);
GlCall GlMatrixCall(GlCallKind kind, const double m[16]);
void GlIssueNames(GlCallKind kind, GLenum first, GLenum second = 0);
