// wglUseFontOutlinesA keeps the cut-up glyphs of the last face and deviation
// between rendering contexts: the lists a new context gets from them must be
// the lists a fresh cut gives, call for call and bit for bit, with the same
// metrics. This executable stands in front of the GL calls a glyph list is
// made of (and of FreeType's glyph loading and the GLU tessellator, to see
// that the second build really comes from what was kept), records them with
// their arguments' bits and passes them on.
#include <GL/gl.h>
#include <GL/glu.h>
#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstring>
#include <vector>

#include "hidden_gl_window.h"
#include "platform/win32.h"

namespace {

// One recorded call: which, and its arguments' bits.
struct Call {
  char what;  // N(ewList) E(ndList) B(egin) e(nd) n(ormal) v(ertex) t(ranslate)
  uint32_t a, b, c;
  bool operator==(const Call& o) const { return what == o.what && a == o.a && b == o.b && c == o.c; }
};

std::vector<Call> calls;
bool recording = false;
int glyphLoads = 0;     // FT_Load_Glyph calls while recording
int tessellations = 0;  // polygons given to the tessellator while recording

uint32_t Bits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

void Record(char what, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0) {
  if (recording) calls.push_back(Call{what, a, b, c});
}

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {
void glNewList(GLuint list, GLenum mode) {
  static auto real = Next<void (*)(GLuint, GLenum)>("glNewList");
  Record('N', list, mode);
  real(list, mode);
}
void glEndList() {
  static auto real = Next<void (*)()>("glEndList");
  Record('E');
  real();
}
void glBegin(GLenum mode) {
  static auto real = Next<void (*)(GLenum)>("glBegin");
  Record('B', mode);
  real(mode);
}
void glEnd() {
  static auto real = Next<void (*)()>("glEnd");
  Record('e');
  real();
}
void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
  static auto real = Next<void (*)(GLfloat, GLfloat, GLfloat)>("glNormal3f");
  Record('n', Bits(x), Bits(y), Bits(z));
  real(x, y, z);
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
  static auto real = Next<void (*)(GLfloat, GLfloat, GLfloat)>("glVertex3f");
  Record('v', Bits(x), Bits(y), Bits(z));
  real(x, y, z);
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
  static auto real = Next<void (*)(GLfloat, GLfloat, GLfloat)>("glTranslatef");
  Record('t', Bits(x), Bits(y), Bits(z));
  real(x, y, z);
}
FT_Error FT_Load_Glyph(FT_Face face, FT_UInt glyph, FT_Int32 flags) {
  static auto real = Next<FT_Error (*)(FT_Face, FT_UInt, FT_Int32)>("FT_Load_Glyph");
  if (recording) ++glyphLoads;
  return real(face, glyph, flags);
}
void gluTessBeginPolygon(GLUtesselator* tessellator, GLvoid* data) {
  static auto real = Next<void (*)(GLUtesselator*, GLvoid*)>("gluTessBeginPolygon");
  if (recording) ++tessellations;
  real(tessellator, data);
}
}

namespace {

const DWORD kGlyphCount = 255;  // codes 0-254, as the game builds them
const HDC kDc = reinterpret_cast<HDC>(1);

struct Build {
  std::vector<Call> calls;
  GLYPHMETRICSFLOAT metrics[kGlyphCount];
  int glyphLoads, tessellations;
};

// One build of every glyph in a new context, recorded.
Build BuildInNewContext(float deviation, float extrusion, int format) {
  Build build = {};
  GlContext gl;
  std::string error;
  if (!gl.Open(64, 64, &error)) {
    ADD_FAILURE() << "no GL context (run under tools/with-xvfb.sh): " << error;
    return build;
  }
  HFONT font = CreateScoreFont();
  SelectObject(kDc, font);
  GLuint base = glGenLists(256);
  calls.clear();
  glyphLoads = tessellations = 0;
  recording = true;
  BOOL built = wglUseFontOutlinesA(kDc, 0, kGlyphCount, base, deviation, extrusion, format, build.metrics);
  recording = false;
  EXPECT_EQ(built, TRUE);
  build.calls = calls;
  build.glyphLoads = glyphLoads;
  build.tessellations = tessellations;
  glDeleteLists(base, 256);
  gl.Close();
  return build;
}

// Cuts one glyph at another deviation, so that nothing kept fits the next
// build and it cuts every glyph afresh.
void ForgetKeptGlyphs(float deviation) {
  GlContext gl;
  std::string error;
  if (!gl.Open(64, 64, &error)) return;
  SelectObject(kDc, CreateScoreFont());
  GLuint list = glGenLists(1);
  wglUseFontOutlinesA(kDc, 'A', 1, list, deviation + 0.125f, 0.0f, WGL_FONT_POLYGONS, nullptr);
  glDeleteLists(list, 1);
  gl.Close();
}

struct Case {
  const char* name;
  float deviation, extrusion;
  int format;
};

TEST(OutlineCache, ListsAndMetricsFromKeptGlyphsAreThoseOfAFreshCut) {
  const Case cases[] = {
      {"the game's solid glyphs", 0.0f, 0.2f, WGL_FONT_POLYGONS},
      {"flat solid glyphs (no side walls)", 0.0f, 0.0f, WGL_FONT_POLYGONS},
      {"a coarser cut, deeper", 0.02f, 0.5f, WGL_FONT_POLYGONS},
      {"outlines", 0.0f, 0.0f, WGL_FONT_LINES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetKeptGlyphs(c.deviation);
    Build fresh = BuildInNewContext(c.deviation, c.extrusion, c.format);
    Build kept = BuildInNewContext(c.deviation, c.extrusion, c.format);
    if (HasFailure()) return;
    EXPECT_GT(fresh.glyphLoads, 200) << "the first build should cut the glyphs";
    if (c.format == WGL_FONT_POLYGONS) {
      EXPECT_GT(fresh.tessellations, 200);
    }
    EXPECT_EQ(kept.glyphLoads, 0) << "the second build should use the kept glyphs";
    EXPECT_EQ(kept.tessellations, 0);
    ASSERT_GT(fresh.calls.size(), 255u * 3);
    ASSERT_EQ(kept.calls.size(), fresh.calls.size());
    size_t firstDifference = 0;
    while (firstDifference < fresh.calls.size() && fresh.calls[firstDifference] == kept.calls[firstDifference])
      ++firstDifference;
    EXPECT_EQ(firstDifference, fresh.calls.size()) << "the lists differ from call " << firstDifference;
    EXPECT_EQ(std::memcmp(fresh.metrics, kept.metrics, sizeof fresh.metrics), 0);
  }
}

}  // namespace
