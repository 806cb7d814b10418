// The browser build's display-list contexts, natively: misuse refused with
// OpenGL's error and no effect, no current context, each context's own
// lists.
#include "gl_lists.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

namespace {

TEST(GlMisuse, IsRefusedWithOpenGLsErrorAndChangesNothing) {
  RecordingContext gl;
  Gl11NewList(0, GL_COMPILE);
  EXPECT_EQ(TakeGlListError(), static_cast<GLenum>(GL_INVALID_VALUE));
  Gl11NewList(1, GL_RENDER);
  EXPECT_EQ(TakeGlListError(), static_cast<GLenum>(GL_INVALID_ENUM));
  EXPECT_EQ(Gl11IsList(1), GL_FALSE);
  Gl11EndList();
  EXPECT_EQ(TakeGlListError(), static_cast<GLenum>(GL_INVALID_OPERATION));

  Gl11NewList(1, GL_COMPILE);
  Gl11NewList(2, GL_COMPILE);  // one at a time: list 1 goes on recording
  EXPECT_EQ(TakeGlListError(), static_cast<GLenum>(GL_INVALID_OPERATION));
  Gl11Translatef(1, 0, 0);
  Gl11EndList();
  EXPECT_EQ(Gl11IsList(2), GL_FALSE);
  Gl11CallList(1);
  EXPECT_EQ(gl.Take(), "translate 1 0 0");

  Gl11Begin(GL_QUADS + 100);
  EXPECT_EQ(TakeGlListError(), static_cast<GLenum>(GL_INVALID_ENUM));
  Gl11Vertex3f(1, 1, 1);  // outside a primitive: no effect
  Gl11End();
  EXPECT_EQ(TakeGlListError(), static_cast<GLenum>(GL_INVALID_OPERATION));

  // Between glBegin and glEnd only vertices and their attributes count.
  Gl11Begin(GL_TRIANGLES);
  Gl11Translatef(5, 0, 0);
  Gl11CallList(1);
  Gl11NewList(3, GL_COMPILE);
  Gl11Begin(GL_LINES);
  EXPECT_EQ(Gl11GenLists(1), 0u);
  for (int i = 0; i < 3; ++i) Gl11Vertex3f(0, 0, 0);
  Gl11End();
  EXPECT_EQ(TakeGlListError(), static_cast<GLenum>(GL_INVALID_OPERATION));  // the first error stands
  EXPECT_EQ(TakeGlListError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(gl.Take(), "draw triangles 3");
  EXPECT_EQ(Gl11IsList(3), GL_FALSE);
}

TEST(GlMisuse, WithNoCurrentContextEveryCallDoesNothing) {
  RecordingContext gl;
  MakeGlListContextCurrent(nullptr);
  EXPECT_EQ(Gl11GenLists(4), 0u);
  Gl11NewList(1, GL_COMPILE);
  Gl11Begin(GL_TRIANGLES);
  Gl11Normal3f(1, 0, 0);
  Gl11Vertex3f(0, 0, 0);
  Gl11End();
  Gl11EndList();
  Gl11CallList(1);
  Gl11Translatef(1, 2, 3);
  Gl11Clear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(TakeGlListError(), static_cast<GLenum>(GL_NO_ERROR));
  MakeGlListContextCurrent(gl.context);
  EXPECT_EQ(Gl11IsList(1), GL_FALSE);
  EXPECT_EQ(gl.Take(), "");
}

TEST(GlContexts, EachContextHasItsOwnLists) {
  RecordingContext first;
  DefineMarker(1, 1.0f);
  RecordingContext second;  // now current
  EXPECT_EQ(Gl11IsList(1), GL_FALSE);
  EXPECT_EQ(Gl11GenLists(1), 1u);
  MakeGlListContextCurrent(first.context);
  Gl11CallList(1);
  EXPECT_EQ(first.Take(), "draw triangles 3 kept | translate 1 0 0");
  EXPECT_EQ(second.Take(), "");
}

}  // namespace
