// The browser build's immediate mode, natively, through a recording sink:
// each glBegin/glEnd drawn as whole points, lines or triangles, with the
// normal and texture coordinate current at each vertex.
#include "gl_lists.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(GlImmediateMode, DrawsEachPrimitiveAtItsEndWithTheCurrentNormalAndTextureCoordinate) {
  RecordingContext gl;
  Gl11Normal3f(0, 0, -1);
  Gl11Begin(GL_TRIANGLES);
  Gl11TexCoord2f(0.5f, 0.25f);
  Gl11Vertex3f(1, 2, 3);
  Gl11Vertex3f(4, 5, 6);
  EXPECT_EQ(gl.Take(), "");  // nothing before glEnd
  Gl11Normal3f(1, 0, 0);
  Gl11Vertex3f(7, 8, 9);
  Gl11End();
  EXPECT_EQ(gl.Take(), "draw triangles 3");
  const std::vector<GlVertex>& v = gl.sink.drawn.at(0).vertices;
  EXPECT_EQ(v[0].position[2], 3.0f);
  EXPECT_EQ(v[0].normal[2], -1.0f);
  EXPECT_EQ(v[1].texCoord[0], 0.5f);
  EXPECT_EQ(v[1].texCoord[1], 0.25f);
  EXPECT_EQ(v[2].normal[0], 1.0f);  // a normal given between vertices takes effect from the next
  EXPECT_EQ(v[2].position[0], 7.0f);
  EXPECT_EQ(TakeGlListError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GlImmediateMode, AnUnfinishedPrimitiveDrawsNothing) {
  RecordingContext gl;
  Gl11Begin(GL_TRIANGLES);
  Gl11Vertex3f(0, 0, 0);
  Gl11Vertex3f(1, 0, 0);
  Gl11End();
  Gl11Begin(GL_QUADS);
  Gl11End();
  EXPECT_EQ(gl.Take(), "");
}

// Every primitive mode, with vertex i at x = i: the kind of batch drawn and
// the vertices it holds, in order.
struct PrimitiveCase {
  const char* name;
  GLenum mode;
  int count;
  const char* kind;
  std::vector<int> expected;
};

TEST(GlImmediateMode, EveryPrimitiveModeBecomesWholePointsLinesOrTriangles) {
  const PrimitiveCase cases[] = {
      {"points", GL_POINTS, 3, "points", {0, 1, 2}},
      {"lines, odd last dropped", GL_LINES, 5, "lines", {0, 1, 2, 3}},
      {"line strip", GL_LINE_STRIP, 3, "lines", {0, 1, 1, 2}},
      {"line loop", GL_LINE_LOOP, 3, "lines", {0, 1, 1, 2, 2, 0}},
      {"triangles, partial dropped", GL_TRIANGLES, 7, "triangles", {0, 1, 2, 3, 4, 5}},
      {"triangle strip keeps orientation", GL_TRIANGLE_STRIP, 5, "triangles", {0, 1, 2, 2, 1, 3, 2, 3, 4}},
      {"triangle fan", GL_TRIANGLE_FAN, 5, "triangles", {0, 1, 2, 0, 2, 3, 0, 3, 4}},
      {"polygon as a fan", GL_POLYGON, 4, "triangles", {0, 1, 2, 0, 2, 3}},
      {"quads, partial dropped", GL_QUADS, 10, "triangles", {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}},
      {"quad strip", GL_QUAD_STRIP, 6, "triangles", {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}},
  };
  for (const PrimitiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingContext gl;
    Gl11Begin(c.mode);
    for (int i = 0; i < c.count; ++i) Gl11Vertex3f(static_cast<float>(i), 0, 0);
    Gl11End();
    ASSERT_EQ(gl.sink.drawn.size(), 1u);
    EXPECT_EQ(gl.Take(), std::string("draw ") + c.kind + " " + std::to_string(c.expected.size()));
    std::vector<int> got;
    for (const GlVertex& v : gl.sink.drawn[0].vertices) got.push_back(static_cast<int>(v.position[0]));
    EXPECT_EQ(got, c.expected);
  }
}

TEST(GlImmediateMode, AQuadKeepsItsNormalAndEachCornerItsTextureCoordinate) {
  RecordingContext gl;
  const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Gl11Begin(GL_QUADS);
  Gl11Normal3f(0, 0.5f, 0);
  for (const auto& c : corners) {
    Gl11TexCoord2f(c[0], c[1]);
    Gl11Vertex3f(c[0], c[1], 0.5f);
  }
  Gl11End();
  ASSERT_EQ(gl.sink.drawn.size(), 1u);
  for (const GlVertex& v : gl.sink.drawn[0].vertices) {
    EXPECT_EQ(v.normal[1], 0.5f);
    EXPECT_EQ(v.texCoord[0], v.position[0]);  // each corner's own coordinate went with it
    EXPECT_EQ(v.texCoord[1], v.position[1]);
  }
}

}  // namespace
