// The matrix and fixed-state calls of OpenGL 1.1 (and gluPerspective):
// each becomes one call for the sink, recorded, executed or both (see
// gl_lists.h). The matrices themselves are kept by the sink (gl_matrix.h).
#include <cmath>
#include <cstring>

#include "gl_context.h"

// Turns the fixed-function matrix and state calls into GlCall records and hands them to GlIssue or
// GlIssueNames. Rotate, scale, frustum, ortho and perspective build their own 16-value
// column-major matrix here and send it as a MultMatrix, so the sink only ever multiplies. An
// invalid argument drops the call; a GL error is noted only when a context is current and no
// primitive is open.
void Gl11MatrixMode(GLenum mode) {
  if (mode != GL_MODELVIEW && mode != GL_PROJECTION && mode != GL_TEXTURE) {
    if (GlCurrent() != nullptr && !GlCurrent()->inPrimitive) GlNoteError(GL_INVALID_ENUM);
    return;
  }
  GlIssueNames(GlCallKind::MatrixMode, mode);
}

void Gl11LoadIdentity(void) { GlIssue(GlMakeCall(GlCallKind::LoadIdentity)); }

void Gl11LoadMatrixf(const GLfloat* m) {
  // A null pointer drops the call without noting an error.
  if (m == nullptr) return;
  GlCall call = GlMakeCall(GlCallKind::LoadMatrix);
  // Copies as many floats as call.values holds, so m must supply at least that many.
  std::memcpy(call.values, m, sizeof call.values);
  GlIssue(call);
}

void Gl11MultMatrixf(const GLfloat* m) {
  if (m == nullptr) return;
  GlCall call = GlMakeCall(GlCallKind::MultMatrix);
  std::memcpy(call.values, m, sizeof call.values);
  GlIssue(call);
}

void Gl11Translatef(GLfloat x, GLfloat y, GLfloat z) {
  GlCall call = GlMakeCall(GlCallKind::Translate);
  call.values[0] = x;
  call.values[1] = y;
  call.values[2] = z;
  GlIssue(call);
}

void Gl11Translated(GLdouble x, GLdouble y, GLdouble z) {
  Gl11Translatef(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void Gl11Rotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
  // The axis length is taken in double. A zero axis leaves the identity, so a MultMatrix that
  // changes nothing is still issued.
  double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z);
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  if (length > 0.0) {
    // k is 1 - cos. For 90 degrees about (0,0,1): s=1, k=1, so m[0]=0, m[1]=1, m[4]=-1, m[5]=0 and
    // m[10]=1, which sends the x axis to y.
    double a = angle * 3.14159265358979323846 / 180.0, s = std::sin(a), k = 1.0 - std::cos(a);
    double u = x / length, v = y / length, w = z / length;
    m[0] = 1 - k * (v * v + w * w);
    m[4] = k * u * v - s * w;
    m[8] = k * u * w + s * v;
    m[1] = k * u * v + s * w;
    m[5] = 1 - k * (u * u + w * w);
    m[9] = k * v * w - s * u;
    m[2] = k * u * w - s * v;
    m[6] = k * v * w + s * u;
    m[10] = 1 - k * (u * u + v * v);
  }
  GlIssue(GlMatrixCall(GlCallKind::MultMatrix, m));
}

void Gl11Scalef(GLfloat x, GLfloat y, GLfloat z) {
  // The factors go on the diagonal; zero or negative factors are accepted.
  double m[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
  GlIssue(GlMatrixCall(GlCallKind::MultMatrix, m));
}

void Gl11PushMatrix(void) { GlIssue(GlMakeCall(GlCallKind::PushMatrix)); }

void Gl11PopMatrix(void) { GlIssue(GlMakeCall(GlCallKind::PopMatrix)); }

void Gl11Frustum(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
  // Near and far must both be positive, and no pair of planes may be equal, since each difference
  // is a divisor below.
  if (n <= 0 || f <= 0 || l == r || b == t || n == f) {
    if (GlCurrent() != nullptr && !GlCurrent()->inPrimitive) GlNoteError(GL_INVALID_VALUE);
    return;
  }
  // Column-major: m[8] and m[9] shift x and y by the off-centre amounts, and m[11]=-1 puts -z into
  // w for the perspective divide.
  double m[16] = {2 * n / (r - l),
                  0,
                  0,
                  0,
                  0,
                  2 * n / (t - b),
                  0,
                  0,
                  (r + l) / (r - l),
                  (t + b) / (t - b),
                  -(f + n) / (f - n),
                  -1,
                  0,
                  0,
                  -2 * f * n / (f - n),
                  0};
  GlIssue(GlMatrixCall(GlCallKind::MultMatrix, m));
}

void Gl11Ortho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
  // Unlike Frustum, near may be zero or negative here; only equal planes would divide by zero.
  if (l == r || b == t || n == f) {
    if (GlCurrent() != nullptr && !GlCurrent()->inPrimitive) GlNoteError(GL_INVALID_VALUE);
    return;
  }
  double m[16] = {
      2 / (r - l),        0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -2 / (f - n), 0, -(r + l) / (r - l), -(t + b) / (t - b),
      -(f + n) / (f - n), 1};
  GlIssue(GlMatrixCall(GlCallKind::MultMatrix, m));
}

void Gl11Perspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
  double radians = fovy / 2 * 3.14159265358979323846 / 180;
  double deltaZ = zFar - zNear;
  double sine = std::sin(radians);
  // A degenerate argument returns with no error noted. Sine is zero for fovy 0 or 360. For fovy 90
  // the cotangent is 1.
  if (deltaZ == 0 || sine == 0 || aspect == 0) return;
  double cotangent = std::cos(radians) / sine;
  double m[16] = {cotangent / aspect,         0, 0, 0, 0, cotangent, 0, 0, 0, 0, -(zFar + zNear) / deltaZ, -1, 0, 0,
                  -2 * zNear * zFar / deltaZ, 0};
  GlIssue(GlMatrixCall(GlCallKind::MultMatrix, m));
}

// ---------------------------------------------------------------- fixed state
void Gl11Viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  // Only negative sizes are rejected; zero width or height is passed on.
  if (width < 0 || height < 0) {
    if (GlCurrent() != nullptr && !GlCurrent()->inPrimitive) GlNoteError(GL_INVALID_VALUE);
    return;
  }
  GlCall call = GlMakeCall(GlCallKind::Viewport);
  call.ints[0] = x;
  call.ints[1] = y;
  call.ints[2] = width;
  call.ints[3] = height;
  GlIssue(call);
}

void Gl11Clear(GLbitfield mask) { GlIssueNames(GlCallKind::Clear, mask); }

void Gl11ClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
  GlCall call = GlMakeCall(GlCallKind::ClearColor);
  call.values[0] = red;
  call.values[1] = green;
  call.values[2] = blue;
  call.values[3] = alpha;
  GlIssue(call);
}

void Gl11ClearDepth(GLclampd depth) {
  GlCall call = GlMakeCall(GlCallKind::ClearDepth);
  // The double depth is narrowed to the float slot.
  call.values[0] = static_cast<float>(depth);
  GlIssue(call);
}

void Gl11Enable(GLenum cap) { GlIssueNames(GlCallKind::Enable, cap); }

void Gl11Disable(GLenum cap) { GlIssueNames(GlCallKind::Disable, cap); }

void Gl11DepthFunc(GLenum func) { GlIssueNames(GlCallKind::DepthFunc, func); }

void Gl11ShadeModel(GLenum mode) { GlIssueNames(GlCallKind::ShadeModel, mode); }

void Gl11Hint(GLenum target, GLenum mode) { GlIssueNames(GlCallKind::Hint, target, mode); }
