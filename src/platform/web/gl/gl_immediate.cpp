// OpenGL 1.1 immediate mode: each glBegin/glEnd becomes one batch of whole
// points, lines or triangles, drawn at once or recorded into the list being
// made (see gl_lists.h).
#include <cstring>
#include <utility>

#include "gl_context.h"

namespace {

// The order of the three indices fixes the triangle's winding.
void Push(GlBatch& batch, const std::vector<GlVertex>& v, size_t a, size_t b, size_t c) {
  batch.vertices.push_back(v[a]);
  batch.vertices.push_back(v[b]);
  batch.vertices.push_back(v[c]);
}

void PushLine(GlBatch& batch, const std::vector<GlVertex>& v, size_t a, size_t b) {
  batch.vertices.push_back(v[a]);
  batch.vertices.push_back(v[b]);
}

// The vertices of one glBegin/glEnd as whole points, lines or triangles.
GlBatch Assemble(GLenum mode, const std::vector<GlVertex>& v) {
  GlBatch batch;
  size_t n = v.size();
  switch (mode) {
    case GL_POINTS:
      batch.mode = GL_POINTS;
      batch.vertices = v;
      break;
    case GL_LINES:
      batch.mode = GL_LINES;
      for (size_t i = 0; i + 1 < n; i += 2) PushLine(batch, v, i, i + 1);
      break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
      batch.mode = GL_LINES;
      // A strip of n vertices gives n-1 lines; a loop of two or more adds the closing line n-1 to
      // 0, and a single vertex gives nothing.
      for (size_t i = 0; i + 1 < n; ++i) PushLine(batch, v, i, i + 1);
      if (mode == GL_LINE_LOOP && n >= 2) PushLine(batch, v, n - 1, 0);
      break;
    case GL_TRIANGLES:
      // Vertices left over after the last full triple are dropped: 7 vertices give 2 triangles.
      for (size_t i = 0; i + 2 < n; i += 3) Push(batch, v, i, i + 1, i + 2);
      break;
    case GL_TRIANGLE_STRIP:
      // Every other triangle is taken the other way round, so all keep the
      // strip's orientation.
      for (size_t i = 2; i < n; ++i) {
        // For i = 3 this gives (2, 1, 3), not (1, 2, 3).
        if (i % 2 == 0)
          Push(batch, v, i - 2, i - 1, i);
        else
          Push(batch, v, i - 1, i - 2, i);
      }
      break;
    case GL_TRIANGLE_FAN:
    case GL_POLYGON:
      // Vertex 0 is the hub: 5 vertices give (0,1,2), (0,2,3), (0,3,4). A polygon is split the
      // same way.
      for (size_t i = 2; i < n; ++i) Push(batch, v, 0, i - 1, i);
      break;
    case GL_QUADS:
      // Each group of four is cut along the diagonal from i to i+2; a tail of fewer than four
      // vertices is dropped.
      for (size_t i = 0; i + 3 < n; i += 4) {
        Push(batch, v, i, i + 1, i + 2);
        Push(batch, v, i, i + 2, i + 3);
      }
      break;
    case GL_QUAD_STRIP:
      // Quad k is 2k, 2k+1, 2k+3, 2k+2 in drawing order.
      for (size_t i = 0; i + 3 < n; i += 2) {
        // For vertices 0 to 3 this gives (0,1,3) and (0,3,2); the next quad starts at vertex 2.
        Push(batch, v, i, i + 1, i + 3);
        Push(batch, v, i, i + 3, i + 2);
      }
      break;
    default:
      // An unknown mode gives an empty batch, which Gl11End neither records nor draws.
      break;
  }
  return batch;
}

bool ValidPrimitive(GLenum mode) {
  switch (mode) {
    case GL_POINTS:
    case GL_LINES:
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
    case GL_TRIANGLES:
    case GL_TRIANGLE_STRIP:
    case GL_TRIANGLE_FAN:
    case GL_QUADS:
    case GL_QUAD_STRIP:
    case GL_POLYGON:
      return true;
    default:
      return false;
  }
}

// A vertex copies the normal and texture coordinate current when it is given, so glNormal and
// glTexCoord must come before the vertex they belong to.
void SetVertex(GlListContext& c, float x, float y, float z) {
  GlVertex v;
  v.position[0] = x;
  v.position[1] = y;
  v.position[2] = z;
  std::memcpy(v.normal, c.normal, sizeof v.normal);
  std::memcpy(v.texCoord, c.texCoord, sizeof v.texCoord);
  c.primitive.push_back(v);
}

}  // namespace

void Gl11Begin(GLenum mode) {
  GlListContext* c = GlOutside();
  if (c == nullptr) return;
  // An invalid mode leaves no primitive open, so the vertices that follow are ignored.
  if (!ValidPrimitive(mode)) return GlNoteError(GL_INVALID_ENUM);
  c->inPrimitive = true;
  c->primitiveMode = mode;
  c->primitive.clear();
}

void Gl11End(void) {
  // This uses GlCurrent and not GlOutside, because glEnd is the one call that must come inside the
  // primitive.
  GlListContext* c = GlCurrent();
  if (c == nullptr) return;
  if (!c->inPrimitive) return GlNoteError(GL_INVALID_OPERATION);
  c->inPrimitive = false;
  GlBatch batch = Assemble(c->primitiveMode, c->primitive);
  c->primitive.clear();
  // A primitive too short for its mode, such as two vertices under GL_TRIANGLES, records no op and
  // draws nothing.
  if (batch.vertices.empty()) return;
  if (c->compiling) {
    GlListBody& body = *c->compileBody;
    GlRecord(*c, GlOp::Batch, static_cast<uint32_t>(body.batches.size()), 0, 0);
    body.batches.push_back(std::move(batch));
    // The stored batch, not the local one, goes to the sink as kept, so whatever the sink sets on
    // it stays with the list.
    if (c->executing) c->sink->Draw(body.batches.back(), true);
  } else {
    // Outside a list the batch is drawn as not kept and is gone afterwards.
    c->sink->Draw(batch, false);
  }
}

void Gl11Vertex2f(GLfloat x, GLfloat y) { Gl11Vertex3f(x, y, 0.0f); }

void Gl11Vertex3f(GLfloat x, GLfloat y, GLfloat z) {
  // A vertex outside glBegin/glEnd has no effect.
  if (GlCurrent() != nullptr && GlCurrent()->inPrimitive) SetVertex(*GlCurrent(), x, y, z);
}

void Gl11Vertex3fv(const GLfloat* v) {
  if (v != nullptr) Gl11Vertex3f(v[0], v[1], v[2]);
}

// A normal is neither recorded nor sent to the sink. It only reaches later vertices through
// SetVertex, which is how lists keep it.
void Gl11Normal3f(GLfloat x, GLfloat y, GLfloat z) {
  if (GlCurrent() == nullptr) return;
  GlCurrent()->normal[0] = x;
  GlCurrent()->normal[1] = y;
  GlCurrent()->normal[2] = z;
}

void Gl11Normal3fv(const GLfloat* v) {
  if (v != nullptr) Gl11Normal3f(v[0], v[1], v[2]);
}

void Gl11TexCoord2f(GLfloat s, GLfloat t) {
  if (GlCurrent() == nullptr) return;
  GlCurrent()->texCoord[0] = s;
  GlCurrent()->texCoord[1] = t;
}

void Gl11TexCoord2fv(const GLfloat* v) {
  if (v != nullptr) Gl11TexCoord2f(v[0], v[1]);
}
