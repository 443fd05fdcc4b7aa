// A font over one face of a font program opened with FreeType (TrueType, OpenType and
// collections, Type 1, bare CFF), from a file or from bytes in memory. It measures, renders and
// outlines glyphs from the face, names them, and can embolden or slant them when a style has to
// be made up. Each thread has its own FreeType library; a face belongs to the font that opened
// it, and copies made by Clone share it through a reference to that font.
#pragma once

#include <cstdint>

#include "pdfengine/gfx/fnt.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace pdfengine {

class StringIndex;

class FntFT : public Fnt {
  GCO_CLASS(FntFT)

 public:
  static void FactoryInit(ClassRecord* c);
  static void FactoryTerm(ClassRecord* c);

  // The calling thread's FreeType library, made on first use.
  static FT_LibraryRec_* Library();
  // Face 0 or the given face of a file; null when the path is null or FreeType refuses it.
  static FntFT* Open(const char* path);
  static FntFT* OpenFace(const char* path, int faceIndex);
  // Face 0 of the bytes. A program whose table directory is damaged in its first words is tried a
  // second time with the word at 4 copied over the word at 8. Null when FreeType refuses it, or
  // when its glyph locations point past its glyph data (the data is freed then when the font was
  // to own it); `whyNot`, when given, then says which.
  static FntFT* OpenMemory(uint8_t* data, int32_t size, bool ownsData, bool namesWanted, uint32_t styleFlags,
                           const char** whyNot = nullptr);
  // Fonts whose names call for hinting whatever the option says (some East Asian faces only
  // draw right with their instructions).
  static bool NameNeedsHinting(const char* name);
  // The pixel size and 16.16 transform (xx, xy, yx, yy) of a rendering matrix.
  static void SizeFromMatrix(const double m[6], int32_t* pixelSize, int32_t transform[4]);

  FntFT() = default;
  FntFT(const FntFT& source, int);
  ~FntFT() override;

  Generic* Clone() const override;
  int HasWidths() const override { return 1; }
  double GetWidth(int code) override;
  void* GetObjectId() override { return this; }
  FntGlyphBitmap* RenderGlyph(int code, int depth) override;
  FntGlyphBitmap* RenderGlyphBold(int code, int depth) override;
  FntGlyphBitmap* RenderGlyphPlain(int code, int depth) override;
  int HasProgram() const override { return 1; }
  FntOutline* GetGlyphOutline(int code) override;
  CharEnc* GetEncoding() override;

  int ApplyEncoding(CharEnc* encoding);
  bool SetGlyphByName(int code, const char* glyphName);
  void SetIdentityMapping() { fIdentityMapping = 1; }
  void SetCidToGidMap(const uint16_t* map, int32_t count);  // not owned
  int32_t GetGlyphToCodeTable(uint16_t* buffer, int32_t count);
  void SetSyntheticBold();
  void SetSyntheticItalic();
  void SetHinting(bool on) { fHinting = on; }
  void SetToUnicodeKind(int kind) { fToUnicodeKind = kind; }
  void SetName(const char* name) { Fnt::SetName(name); }
  // The glyph index of a character code, or -1.
  int GlyphIndex(int code);
  // The face's path when it was opened from a file, else null.
  const char* GetPath() const;

 private:
  FntFT* Opener() { return fOwner ? fOwner : this; }
  void Adopt(FT_FaceRec_* face);
  void SetUp(uint32_t styleFlags);
  void SelectCharMap();
  void LoadGlyphNames();
  bool LoadScaled(int code, bool bold, bool italic);
  FntGlyphBitmap* Render(int code, int depth, bool bold, bool italic);
  int32_t EmboldenStrength(bool unscaled) const;

  FntFT* fOwner = nullptr;
  FT_FaceRec_* fFace = nullptr;
  void* fLibrary = nullptr;  // the thread library the face was opened in
  char* fPath = nullptr;
  uint8_t* fData = nullptr;
  int32_t fDataSize = 0;
  int32_t fOwnsData = 0;
  uint16_t fCodeTable[256] = {};
  int32_t fOpenedByPath = 0;
  int32_t fIdentityMapping = 0;
  const uint16_t* fCidMap = nullptr;
  int32_t fCidCount = 0;
  int32_t fSymbolOffset = 0;
  int32_t fSpaceGlyph = 0;
  StringIndex* fGlyphNames = nullptr;
  int32_t fNamesWanted = 0;
  int32_t fNamesLoaded = 0;
  int32_t fHinting = 0;
  int32_t fSyntheticBold = 0;
  int32_t fSyntheticItalic = 0;
  int32_t fGlyphCount = 0;
};

}  // namespace pdfengine
