// Font files for the outline code (outline.cpp): the face a logical font
// maps to, found through the backend (BackendEachFontFile) and opened with
// FreeType, and the glyph a Windows-1252 character code stands for in it.
//
// Callers may rely on:
// - The face is the first scalable outline font the backend offers for the
//   font's face name, weight and italic flag; a font whose face has no
//   Unicode character map is used through its symbol map, as Windows does.
// - Opened faces are kept for the process and shared by every font that
//   maps to them; the answer for one name, weight and italic flag is looked
//   up once, a missing face included.
// - Codes 0x80-0x9F are Windows-1252's characters; the five codes the code
//   page leaves undefined map to the control code of the same value.
#include <cctype>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "platform/core/font_files.h"

namespace {

FT_Library library = nullptr;
bool libraryTried = false;
std::deque<LayerFace> openFaces;                 // every face opened, kept for the process
std::map<std::string, LayerFace*> matchedFaces;  // request key -> face (null: none found)

bool FreeTypeReady() {
  if (!libraryTried) {
    libraryTried = true;
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  return library != nullptr;
}

// The face in `file`, opened once; null unless it is a scalable outline font.
LayerFace* OpenFontFile(const char* file, int index) {
  for (LayerFace& open : openFaces)
    if (open.index == index && open.file == file) return &open;
  FT_Face face = nullptr;
  if (FT_New_Face(library, file, index, &face) != 0) return nullptr;
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  bool symbolMap = false;
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    if (FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) != 0) {
      FT_Done_Face(face);
      return nullptr;
    }
    symbolMap = true;
  }
  openFaces.push_back(LayerFace{file, index, face, symbolMap});
  return &openFaces.back();
}

// Offered a font file by the backend: takes it when it opens as a scalable
// outline font (the search then stops).
bool TakeFontFile(const char* file, int index, void* found) {
  *static_cast<LayerFace**>(found) = OpenFontFile(file, index);
  return *static_cast<LayerFace**>(found) != nullptr;
}

// Windows-1252 codes 0x80-0x9F in Unicode; the five codes the code page
// leaves undefined map to the control code of the same value, as Windows does.
const uint16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

const LayerFace* LayerFindFace(const LayerFont& font) {
  int weight = font.weight <= 0 ? FW_NORMAL : (font.weight > 1000 ? 1000 : font.weight);
  std::string key = font.faceName;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  key += '\n' + std::to_string(weight) + (font.italic ? "i" : "r");
  auto known = matchedFaces.find(key);
  if (known != matchedFaces.end()) return known->second;

  LayerFace* found = nullptr;
  if (FreeTypeReady()) BackendEachFontFile(font.faceName.c_str(), weight, font.italic != 0, TakeFontFile, &found);
  matchedFaces[key] = found;
  return found;
}

FT_UInt LayerGlyphIndex(const LayerFace& open, DWORD code) {
  DWORD unicode = (code >= 0x80 && code <= 0x9F) ? kWindows1252High[code - 0x80] : code;
  if (!open.symbolMap) return FT_Get_Char_Index(open.face, unicode);
  FT_UInt glyph = FT_Get_Char_Index(open.face, 0xF000 + code);
  return glyph != 0 ? glyph : FT_Get_Char_Index(open.face, code);
}
