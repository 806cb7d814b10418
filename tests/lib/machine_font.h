// The machine's font file for a family and weight, as fontconfig matches
// it for the layer (the outline and page-font tests compare with it).
#pragma once

#include <fontconfig/fontconfig.h>

#include <string>

// The file and face index fontconfig gives for `family` at `weight` (an
// OpenType weight, 400 regular, 700 bold), upright; false if none.
inline bool MachineFontFile(const char* family, int weight, std::string* file, int* index) {
  if (!FcInit()) return false;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return false;
  FcChar8* path = nullptr;
  *index = 0;
  bool ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
  FcPatternGetInteger(match, FC_INDEX, 0, index);
  if (ok) *file = reinterpret_cast<const char*>(path);
  FcPatternDestroy(match);
  return ok;
}
