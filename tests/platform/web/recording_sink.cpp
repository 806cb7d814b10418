// The recording sink of the display-list tests (see recording_sink.h).
#include "recording_sink.h"

#include <cstdio>

namespace {
// Formats a float with "%g", so whole values print without a fraction (1.0f gives "1", 0.5f gives
// "0.5") and log lines stay short, such as "translate 1 2 3".
std::string Number(float value) {
  char text[32];
  snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// Names the enums the tests read back; any other value is written as lowercase hex after "0x".
std::string ModeName(GLenum mode) {
  switch (mode) {
    case GL_POINTS:
      return "points";
    case GL_LINES:
      return "lines";
    case GL_TRIANGLES:
      return "triangles";
    case GL_MODELVIEW:
      return "modelview";
    case GL_PROJECTION:
      return "projection";
    case GL_TEXTURE:
      return "texture";
    default:
      return "0x" + [&] {
        char t[16];
        snprintf(t, sizeof t, "%x", mode);
        return std::string(t);
      }();
  }
}
}  // namespace

// Logs the mode and vertex count. The first kept draw of a batch gives it nextName; later draws
// keep that name, and 0 means unnamed. The copy is taken after naming, so drawn carries the name.
void RecordingSink::Draw(GlBatch& batch, bool kept) {
  log.push_back("draw " + ModeName(batch.mode) + " " + std::to_string(batch.vertices.size()) + (kept ? " kept" : ""));
  if (kept && batch.sinkName == 0) batch.sinkName = nextName++;
  drawn.push_back(batch);
}

// Only a batch that holds a name adds to released, and the name is cleared, so a second release of
// the same batch does not count again.
void RecordingSink::Release(GlBatch& batch) {
  if (batch.sinkName != 0) ++released;
  batch.sinkName = 0;
}

// Every call is stored before logging, so a kind with no case below still reaches calls but writes
// no log line.
void RecordingSink::Call(const GlCall& call) {
  calls.push_back(call);
  const float* v = call.values;
  switch (call.kind) {
    case GlCallKind::MatrixMode:
      log.push_back("mode " + ModeName(call.names[0]));
      break;
    case GlCallKind::LoadIdentity:
      log.push_back("identity");
      break;
    case GlCallKind::LoadMatrix:
      log.push_back("load");
      break;
    case GlCallKind::MultMatrix:
      log.push_back("mult");
      break;
    case GlCallKind::Translate:
      log.push_back("translate " + Number(v[0]) + " " + Number(v[1]) + " " + Number(v[2]));
      break;
    case GlCallKind::PushMatrix:
      log.push_back("push");
      break;
    case GlCallKind::PopMatrix:
      log.push_back("pop");
      break;
    case GlCallKind::Viewport:
      log.push_back("viewport " + std::to_string(call.ints[0]) + " " + std::to_string(call.ints[1]) + " " +
                    std::to_string(call.ints[2]) + " " + std::to_string(call.ints[3]));
      break;
    case GlCallKind::Clear:
      log.push_back("clear " + ModeName(call.names[0]));
      break;
    case GlCallKind::ClearColor:
      log.push_back("clear-color " + Number(v[0]) + " " + Number(v[1]) + " " + Number(v[2]) + " " + Number(v[3]));
      break;
    case GlCallKind::ClearDepth:
      log.push_back("clear-depth " + Number(v[0]));
      break;
    case GlCallKind::Enable:
      log.push_back("enable " + ModeName(call.names[0]));
      break;
    case GlCallKind::Disable:
      log.push_back("disable " + ModeName(call.names[0]));
      break;
    case GlCallKind::DepthFunc:
      log.push_back("depth-func " + ModeName(call.names[0]));
      break;
    case GlCallKind::ShadeModel:
      log.push_back("shade-model " + ModeName(call.names[0]));
      break;
    case GlCallKind::Hint:
      log.push_back("hint " + ModeName(call.names[0]) + " " + ModeName(call.names[1]));
      break;
  }
}

// sink is declared before context, so it already exists when its address is handed over; making
// the context current sends the test's Gl11 calls to this sink.
RecordingContext::RecordingContext() : context(CreateGlListContext(&sink)) { MakeGlListContextCurrent(context); }

RecordingContext::~RecordingContext() { DeleteGlListContext(context); }

// An empty log gives an empty string; clearing lets the next Take see only newer lines.
std::string RecordingContext::Take() {
  std::string joined;
  for (const std::string& line : sink.log) joined += (joined.empty() ? "" : " | ") + line;
  sink.log.clear();
  return joined;
}

void DefineMarker(GLuint name, float x, GLenum mode) {
  Gl11NewList(name, mode);
  Gl11Begin(GL_TRIANGLES);
  Gl11Vertex3f(0, 0, 0);
  Gl11Vertex3f(1, 0, 0);
  Gl11Vertex3f(0, 1, 0);
  Gl11End();
  Gl11Translatef(x, 0, 0);
  Gl11EndList();
}
