// The font files the outline code reads: what font_files.cpp offers
// outline.cpp, kept out of core.h because it brings FreeType's types.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "platform/core/core.h"

// An opened face of a font file.
struct LayerFace {
  std::string file;
  int index;  // the face's index in the file
  FT_Face face;
  bool symbolMap;  // the face has only a symbol character map
};

// The face of the font's face name, weight and italic flag; null when the
// backend offers no scalable outline font for it. Kept for the process.
const LayerFace* LayerFindFace(const LayerFont& font);
// The glyph of a Windows-1252 character code in the face; 0 (the missing
// glyph) for a code the face lacks.
FT_UInt LayerGlyphIndex(const LayerFace& face, DWORD code);
