// The display-list piece's contexts, the first error, and how a matrix or
// state call reaches the sink: recorded into the list being made, executed,
// or both.
#include "gl_context.h"

namespace {

// The context that every entry point and helper in the piece acts on. It is null until
// MakeGlListContextCurrent sets it, and it goes back to null when DeleteGlListContext deletes it.
GlListContext* current = nullptr;

}  // namespace

GlListContext* GlCurrent() { return current; }

void GlNoteError(GLenum error) {
  // Only the first error since the last TakeGlListError is kept, and later ones are dropped. With
  // no current context an error is lost.
  if (current != nullptr && current->error == GL_NO_ERROR) current->error = error;
}

GlListContext* GlOutside() {
  if (current == nullptr) return nullptr;
  // Inside glBegin/glEnd the caller gets null and must do nothing, so matrix, state and list calls
  // there change nothing.
  if (current->inPrimitive) {
    GlNoteError(GL_INVALID_OPERATION);
    return nullptr;
  }
  return current;
}

void GlReleaseBody(GlSink* sink, GlListBody& body) {
  for (GlBatch& batch : body.batches) sink->Release(batch);
}

void GlRecord(GlListContext& c, GlOp op, uint32_t index, uint32_t count, uint32_t value) {
  c.compileBody->ops.push_back({op, index, count, value});
}

void GlIssue(const GlCall& call) {
  GlListContext* c = GlOutside();
  if (c == nullptr) return;
  if (c->compiling) {
    // The op's index is the position the call is about to take, so with 3 calls already recorded
    // the op holds 3 and the call lands at calls[3].
    GlRecord(*c, GlOp::Call, static_cast<uint32_t>(c->compileBody->calls.size()), 0, 0);
    c->compileBody->calls.push_back(call);
  }
  // executing is false under GL_COMPILE, so the call is only recorded; under
  // GL_COMPILE_AND_EXECUTE it is recorded and sent.
  if (c->executing) c->sink->Call(call);
}

GlCall GlMakeCall(GlCallKind kind) {
  GlCall call;
  call.kind = kind;
  return call;
}

GlCall GlMatrixCall(GlCallKind kind, const double m[16]) {
  GlCall call = GlMakeCall(kind);
  for (int i = 0; i < 16; ++i) call.values[i] = static_cast<float>(m[i]);
  return call;
}

void GlIssueNames(GlCallKind kind, GLenum first, GLenum second) {
  GlCall call = GlMakeCall(kind);
  call.names[0] = first;
  call.names[1] = second;
  GlIssue(call);
}

GlListContext* CreateGlListContext(GlSink* sink) {
  GlListContext* context = new GlListContext;
  context->sink = sink;
  return context;
}

void DeleteGlListContext(GlListContext* context) {
  if (context == nullptr) return;
  // Each defined list and any half-recorded body hand their batches back, so the sink must still
  // exist here.
  for (auto& list : context->lists) GlReleaseBody(context->sink, *list.second);
  if (context->compileBody) GlReleaseBody(context->sink, *context->compileBody);
  // Without this reset, later entry points would reach the deleted context.
  if (current == context) current = nullptr;
  delete context;
}

void MakeGlListContextCurrent(GlListContext* context) { current = context; }

GlListContext* CurrentGlListContext() { return current; }

GLenum TakeGlListError() {
  if (current == nullptr) return GL_NO_ERROR;
  // Taking the error clears it, so the next take reports only errors noted after this one.
  GLenum error = current->error;
  current->error = GL_NO_ERROR;
  return error;
}
