// The WebGL sink of the display-list piece (see gl_webgl.h).
//
// Everything is drawn in OpenGL's initial current colour, opaque white: the
// program sets no colour and enables neither lighting nor texturing, so
// normals and texture coordinates have no visible effect and the shader
// reads positions only. Fixed-state calls WebGL does not have (the shading
// model, the perspective-correction hint, capabilities of the fixed
// pipeline) change nothing there: WebGL always interpolates with perspective.
//
// A long snake is thousands of calls of one kept list, each under its own
// translation. Each such call costs a draw, and in a browser a draw is
// dear, so the sink holds back a kept batch's draw and gathers the calls of
// the same batch that follow, as long as nothing but the modelview matrix
// changes in between and the matrix a vertex is multiplied by differs only
// in its last column (a translation moves nothing else). The run is drawn
// as one instanced draw (ANGLE_instanced_arrays), the last columns as a
// per-instance attribute; a draw of anything else, a state call, a swap or
// a change of context draws the run first. Both ways take the same shader,
// the matrix's first three columns from a uniform and its last from the
// attribute (per instance, or one value for the whole draw), so the
// vertices land on the same pixels whichever way they were drawn. Where
// the extension is missing every call is drawn on its own.
//
// The browser may take the context away (a phone drops a background tab's,
// a desktop loses every context on a GPU reset) and give it back later
// empty. While it is lost the sink draws nothing. Once it is back the sink
// makes its shader and buffers anew before it draws again: every buffer it
// made before is the old context's, so a kept batch whose buffer is not one
// of the new context's gets a new one from the batch's own vertices, and
// the fixed state the program last set (capabilities, clear values, depth
// function, viewport, hint) is set again, so the next frame is whole.
#include "gl_webgl.h"

#include "gl_matrix.h"

#define GL_GLEXT_PROTOTYPES
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <emscripten/html5.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

const char* const kVertexShader =
    "attribute vec3 position;\n"
    "attribute vec4 lastColumn;\n"
    "uniform mat4 matrix;\n"
    "void main() {\n"
    "  mat4 placed = matrix;\n"
    "  placed[3] = lastColumn;\n"
    "  gl_Position = placed * vec4(position, 1.0);\n"
    "  gl_PointSize = 1.0;\n"
    "}\n";
const char* const kFragmentShader =
    "precision mediump float;\n"
    "void main() { gl_FragColor = vec4(1.0, 1.0, 1.0, 1.0); }\n";

bool KnownCapability(GLenum cap) {
  switch (cap) {
    case GL_DEPTH_TEST:
    case GL_CULL_FACE:
    case GL_BLEND:
    case GL_SCISSOR_TEST:
    case GL_POLYGON_OFFSET_FILL:
    case GL_DITHER:
    case GL_STENCIL_TEST:
      return true;
    default:
      return false;
  }
}

const GLuint kPosition = 0;  // the shader's attributes
const GLuint kLastColumn = 1;

// Calls of one kept batch held back to be drawn together.
struct HeldRun {
  GLuint buffer = 0;  // the batch's vertex buffer; 0: no run held
  GLenum mode = GL_TRIANGLES;
  GLsizei vertexCount = 0;
  float columns[12] = {};   // the matrix's first three columns, the same for every call
  std::vector<float> last;  // each call's last column, 4 floats a call
};

struct WebGlSink : GlSink {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  GlMatrixStacks matrices;
  GLuint program = 0;
  GLint matrixLocation = -1;
  GLuint streamBuffer = 0;             // batches drawn once, outside lists
  GLuint instanceBuffer = 0;           // a run's last columns
  bool instancing = false;             // ANGLE_instanced_arrays is there
  bool broken = false;                 // the shader did not build: draw nothing
  bool lost = false;                   // the browser took the context away
  bool renew = false;                  // the context is back, empty: make everything again
  std::unordered_set<GLuint> buffers;  // kept batches' buffers made in the context as it is now
  // The fixed state the program set last, one call for each thing it sets
  // (a capability, the clear colour, ...), to set again in a new context.
  std::map<std::pair<int, GLenum>, GlCall> state;
  HeldRun run;

  bool Current() const { return context != 0 && emscripten_webgl_get_current_context() == context; }

  // Whether the sink can draw now: its context is there and current. A
  // context given back is made ready first.
  bool Live() {
    if (lost || !Current()) return false;
    if (renew) Renew();
    return true;
  }

  // The context came back empty: what the sink had made in it is gone (its
  // names are never deleted: they belong to the old context), and the fixed
  // state is set again. The shader is made on the next draw.
  void Renew() {
    renew = false;
    program = 0;
    streamBuffer = 0;
    instanceBuffer = 0;
    instancing = false;
    broken = false;
    buffers.clear();
    run.buffer = 0;
    run.last.clear();
    for (const auto& entry : state) Apply(entry.second);
  }

  static std::pair<int, GLenum> StateKey(const GlCall& call) {
    switch (call.kind) {
      case GlCallKind::Enable:
      case GlCallKind::Disable:
        return {static_cast<int>(GlCallKind::Enable), call.names[0]};
      case GlCallKind::Hint:
        return {static_cast<int>(call.kind), call.names[0]};
      default:
        return {static_cast<int>(call.kind), 0};
    }
  }

  GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
      glDeleteShader(shader);
      return 0;
    }
    return shader;
  }

  bool Ready() {
    if (program != 0) return true;
    if (broken) return false;
    GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex != 0 && fragment != 0) {
      program = glCreateProgram();
      glAttachShader(program, vertex);
      glAttachShader(program, fragment);
      glBindAttribLocation(program, kPosition, "position");
      glBindAttribLocation(program, kLastColumn, "lastColumn");
      glLinkProgram(program);
      GLint ok = GL_FALSE;
      glGetProgramiv(program, GL_LINK_STATUS, &ok);
      if (ok != GL_TRUE) {
        glDeleteProgram(program);
        program = 0;
      }
    }
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    if (program == 0) {
      // A shader refused because the context was lost at that moment is
      // made again once the context is back.
      broken = !emscripten_is_webgl_context_lost(context);
      return false;
    }
    matrixLocation = glGetUniformLocation(program, "matrix");
    glGenBuffers(1, &streamBuffer);
    instancing = emscripten_webgl_enable_extension(context, "ANGLE_instanced_arrays");
    if (instancing) glGenBuffers(1, &instanceBuffer);
    return true;
  }

  // Binds a batch's vertices and the program with the first three columns
  // of `matrix`.
  void Prepare(GLuint buffer, const float* matrix) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glUseProgram(program);
    glUniformMatrix4fv(matrixLocation, 1, GL_FALSE, matrix);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                          reinterpret_cast<const void*>(offsetof(GlVertex, position)));
  }

  // Draws the held run, if any: one call as a plain draw, more as one
  // instanced draw.
  void Flush() {
    if (run.buffer == 0) return;
    GLsizei calls = static_cast<GLsizei>(run.last.size() / 4);
    float matrix[16];
    std::memcpy(matrix, run.columns, sizeof run.columns);
    std::memcpy(matrix + 12, run.last.data(), 4 * sizeof(float));
    if (Live()) {
      Prepare(run.buffer, matrix);
      if (calls == 1) {
        glVertexAttrib4fv(kLastColumn, matrix + 12);
        glDrawArrays(run.mode, 0, run.vertexCount);
      } else {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(run.last.size() * sizeof(float)), run.last.data(),
                     GL_STREAM_DRAW);
        glEnableVertexAttribArray(kLastColumn);
        glVertexAttribPointer(kLastColumn, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
        glVertexAttribDivisorANGLE(kLastColumn, 1);
        glDrawArraysInstancedANGLE(run.mode, 0, run.vertexCount, calls);
        glVertexAttribDivisorANGLE(kLastColumn, 0);
        glDisableVertexAttribArray(kLastColumn);
      }
    }
    run.buffer = 0;
    run.last.clear();
  }

  void Draw(GlBatch& batch, bool kept) override {
    if (batch.vertices.empty() || !Live() || !Ready()) return;
    GlMatrix matrix = ModelviewProjection(matrices);
    GLsizeiptr bytes = static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(GlVertex));
    GLsizei count = static_cast<GLsizei>(batch.vertices.size());
    if (kept) {
      if (batch.sinkName == 0 || buffers.count(batch.sinkName) == 0) {
        Flush();
        glGenBuffers(1, &batch.sinkName);
        buffers.insert(batch.sinkName);
        glBindBuffer(GL_ARRAY_BUFFER, batch.sinkName);
        glBufferData(GL_ARRAY_BUFFER, bytes, batch.vertices.data(), GL_STATIC_DRAW);
      }
      if (run.buffer == batch.sinkName && std::memcmp(run.columns, matrix.data(), sizeof run.columns) == 0) {
        run.last.insert(run.last.end(), matrix.data() + 12, matrix.data() + 16);
        return;
      }
      Flush();
      if (instancing) {
        run.buffer = batch.sinkName;
        run.mode = batch.mode;
        run.vertexCount = count;
        std::memcpy(run.columns, matrix.data(), sizeof run.columns);
        run.last.assign(matrix.data() + 12, matrix.data() + 16);
        return;
      }
      Prepare(batch.sinkName, matrix.data());
    } else {
      Flush();
      glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
      glBufferData(GL_ARRAY_BUFFER, bytes, batch.vertices.data(), GL_STREAM_DRAW);
      Prepare(streamBuffer, matrix.data());
    }
    glVertexAttrib4fv(kLastColumn, matrix.data() + 12);
    glDrawArrays(batch.mode, 0, count);
  }

  void Release(GlBatch& batch) override {
    if (batch.sinkName != 0 && batch.sinkName == run.buffer) Flush();
    bool live = Live();  // a context given back forgets the old buffers first
    if (batch.sinkName != 0 && buffers.erase(batch.sinkName) != 0 && live) glDeleteBuffers(1, &batch.sinkName);
    batch.sinkName = 0;
  }

  void Call(const GlCall& call) override {
    switch (call.kind) {
      case GlCallKind::MatrixMode:
      case GlCallKind::LoadIdentity:
      case GlCallKind::LoadMatrix:
      case GlCallKind::MultMatrix:
      case GlCallKind::Translate:
      case GlCallKind::PushMatrix:
      case GlCallKind::PopMatrix:
        ApplyMatrixCall(matrices, call);
        return;
      default:
        break;
    }
    if (call.kind != GlCallKind::Clear) state[StateKey(call)] = call;
    Flush();
    if (Live()) Apply(call);
  }

  void Apply(const GlCall& call) {
    switch (call.kind) {
      case GlCallKind::Viewport:
        glViewport(call.ints[0], call.ints[1], call.ints[2], call.ints[3]);
        break;
      case GlCallKind::Clear:
        glClear(call.names[0] & (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
        break;
      case GlCallKind::ClearColor:
        glClearColor(call.values[0], call.values[1], call.values[2], call.values[3]);
        break;
      case GlCallKind::ClearDepth:
        glClearDepthf(call.values[0]);
        break;
      case GlCallKind::Enable:
        if (KnownCapability(call.names[0])) glEnable(call.names[0]);
        break;
      case GlCallKind::Disable:
        if (KnownCapability(call.names[0])) glDisable(call.names[0]);
        break;
      case GlCallKind::DepthFunc:
        glDepthFunc(call.names[0]);
        break;
      case GlCallKind::Hint:
        if (call.names[0] == GL_GENERATE_MIPMAP_HINT) glHint(call.names[0], call.names[1]);
        break;
      default:
        break;  // the shading model
    }
  }
};

}  // namespace

void FlushWebGlSink(GlSink* sink) {
  if (sink != nullptr) static_cast<WebGlSink*>(sink)->Flush();
}

void LoseWebGlSink(GlSink* sink) {
  WebGlSink* web = static_cast<WebGlSink*>(sink);
  web->lost = true;
  web->run.buffer = 0;
  web->run.last.clear();
}

void RestoreWebGlSink(GlSink* sink) {
  WebGlSink* web = static_cast<WebGlSink*>(sink);
  web->lost = false;
  web->renew = true;  // Renew() starts over before the next draw
}

GlSink* CreateWebGlSink(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) {
  WebGlSink* sink = new WebGlSink;
  sink->context = context;
  return sink;
}

void DeleteWebGlSink(GlSink* sink) {
  WebGlSink* web = static_cast<WebGlSink*>(sink);
  if (web == nullptr) return;
  if (!web->lost && !web->renew && web->Current()) {
    web->Flush();
    if (web->program != 0) glDeleteProgram(web->program);
    if (web->streamBuffer != 0) glDeleteBuffers(1, &web->streamBuffer);
    if (web->instanceBuffer != 0) glDeleteBuffers(1, &web->instanceBuffer);
  }
  delete web;
}
