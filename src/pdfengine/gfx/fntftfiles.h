// The engine's registry of available fonts: one process-wide map from normalised font names to
// font file references, made from the built-in table (the standard fonts' metric-compatible
// faces), the font-map file of the "FontDir" folder and the installed fonts of the system
// registry. Fonts it opens stay in a per-thread cache, so a face is never used by two threads;
// callers get copies and release them.
//
// Map values are an alias "/Name", or file references "path[+BOLD][+ITALIC][[n]]" separated by
// "," (tried in order). A value "%VAR%rest" takes the variable from the environment; the path
// it gives must lie in a font folder, else the value is empty. Names from documents are only
// ever looked up: a file comes from the map alone.
#pragma once

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class CharEnc;
class FntFT;
class StringMap;

class FntFiles : public Generic {
  GCO_CLASS(FntFiles)

 public:
  static void FactoryInit(ClassRecord* c);
  static void FactoryTerm(ClassRecord* c);

  static FntFT* Find(const char* name);
  // A new copy of the font of the name (the encoding applied to it when given), or null.
  static FntFT* FindEx(const char* name, CharEnc* encoding);
  static FntFT* FindHorizontal(int n);  // "HFONT[n]"
  static FntFT* FindVertical(int n);    // "VFONT[n]"
  // The map's value of the normalised name, or null.
  static const char* Lookup(const char* name);
  static void Add(const char* name, const char* value);
  static void AddAndResolve(const char* name, const char* value);

  // A new map of the built-in table, aliases resolved.
  static StringMap* NewBuiltinMap();
  // Reads a map file into the map (a new one when null); null when the file cannot be opened.
  static StringMap* LoadMapFile(const char* path, StringMap* map);
  // The file reference a map (not the process one) gives the name; null for none or an alias.
  static const char* FileIn(StringMap* map, const char* name);
  // Enters one name and value; 1 when the value is an alias.
  static int AddToMap(StringMap* map, const char* name, const char* value);
  // Replaces every alias by the value it leads to; cycles are left as they are.
  static void ResolveAliases(StringMap* map);
};

}  // namespace pdfengine
