// The browser build's matrix and state calls, natively, through a recording
// sink: what reaches the sink for each.
#include "gl_lists.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(GlMatrixCalls, PerspectiveIsGlusMatrixAndNothingForADegenerateView) {
  RecordingContext gl;
  double n = static_cast<double>(0.1f), f = 150.0, aspect = 640.0 / 480.0;
  // The expected entries follow the GLU formula: cotangent of half the field of view, so for 45
  // degrees cot(22.5°) ≈ 2.414, and m[0] = 2.414 / 1.333 ≈ 1.811.
  double cotangent = 1.0 / std::tan(22.5 * 3.14159265358979323846 / 180.0);
  Gl11Perspective(45.0, aspect, n, f);
  ASSERT_EQ(gl.Take(), "mult");
  ASSERT_EQ(gl.sink.calls.size(), 1u);
  // The sink gets the matrix column-major, as glMultMatrix takes it: m[11] = -1 copies -z into w,
  // and m[14] holds the depth offset.
  const float* m = gl.sink.calls[0].values;
  EXPECT_FLOAT_EQ(m[0], static_cast<float>(cotangent / aspect));
  EXPECT_FLOAT_EQ(m[5], static_cast<float>(cotangent));
  EXPECT_FLOAT_EQ(m[10], static_cast<float>(-(f + n) / (f - n)));
  EXPECT_EQ(m[11], -1.0f);
  EXPECT_FLOAT_EQ(m[14], static_cast<float>(-2 * f * n / (f - n)));
  EXPECT_EQ(m[15], 0.0f);
  for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13}) EXPECT_EQ(m[i], 0.0f) << i;

  // As GLU: a zero aspect (a minimised window), a zero field of view or
  // equal planes leave the matrix alone.
  Gl11Perspective(45.0, 0.0, n, f);
  Gl11Perspective(0.0, 1.0, n, f);
  Gl11Perspective(45.0, 1.0, 5.0, 5.0);
  EXPECT_EQ(gl.Take(), "");
}

TEST(GlMatrixCalls, RotationsScalesAndProjectionsArriveAsMatrices) {
  RecordingContext gl;
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Gl11PushMatrix();
  Gl11Rotatef(90, 0, 0, 1);
  Gl11Scalef(2, 2, 2);
  Gl11Ortho(0, 640, 0, 480, -1, 1);
  Gl11Frustum(-1, 1, -1, 1, 1, 10);
  Gl11LoadMatrixf(identity);
  Gl11MultMatrixf(identity);
  Gl11PopMatrix();
  // Rotate, scale, ortho and frustum each reach the sink as one multiplication rather than under
  // their own names.
  EXPECT_EQ(gl.Take(), "push | mult | mult | mult | mult | load | mult | pop");
  Gl11Frustum(-1, 1, -1, 1, 0, 10);  // a near plane at the eye
  // The zero near plane is refused with OpenGL's error, and neither refused call reaches the sink,
  // as the empty take below shows.
  EXPECT_EQ(TakeGlListError(), static_cast<GLenum>(GL_INVALID_VALUE));
  Gl11MatrixMode(GL_COLOR);
  EXPECT_EQ(TakeGlListError(), static_cast<GLenum>(GL_INVALID_ENUM));
  EXPECT_EQ(gl.Take(), "");
}

TEST(GlStateCalls, ReachTheSinkInOrder) {
  RecordingContext gl;
  Gl11Viewport(0, 0, 640, 1);
  Gl11ShadeModel(GL_SMOOTH);
  Gl11ClearDepth(1.0);
  Gl11DepthFunc(GL_LEQUAL);
  Gl11Hint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  Gl11Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Gl11Disable(GL_DEPTH_TEST);
  // clear 0x4100 is the two bits ORed together: colour 0x4000 and depth 0x100.
  EXPECT_EQ(gl.Take(),
            "viewport 0 0 640 1 | shade-model 0x1d01 | clear-depth 1 | depth-func 0x203 | "
            "hint 0xc50 0x1102 | clear 0x4100 | disable 0xb71");
  // A negative width is refused the same way and records nothing.
  Gl11Viewport(0, 0, -1, 480);
  EXPECT_EQ(TakeGlListError(), static_cast<GLenum>(GL_INVALID_VALUE));
  EXPECT_EQ(gl.Take(), "");
}

}  // namespace
