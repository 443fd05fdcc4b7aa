// The display-list fonts of one document and the renderer's current font. Fonts come from
// fonts blocks (page files and older packages' font files), from loaders that supply outlines,
// and from the text state the renderer realises. The fonts block written with a page holds the
// embedded fonts and glyphs that saved text uses.
#pragma once

#include <map>
#include <vector>

#include "displaylist/elements/ZODFont.h"
#include "foundation/DLString.h"
#include "render/ZODRendererFonts.h"

class DLBinaryInFile;
class DLBinaryOutFile;

namespace OXU {

class ZODDumpList;

// Learns of every font found, made or added (the page being built keeps the fonts it used).
class ZODFontUseListener {
 public:
  virtual ~ZODFontUseListener() = default;
  virtual void NoteFontUsed(const ZODFontRef& font) = 0;
};

class ZODFontManager : public ZODRendererFontManager {
 public:
  // The fonts block version every block is written in; 1 and 2 are still read.
  static constexpr uint8_t kFontsBlockVersion = 3;

  ZODFontManager() = default;
  ~ZODFontManager() override = default;
  ZODFontManager(const ZODFontManager&) = delete;
  ZODFontManager& operator=(const ZODFontManager&) = delete;

  // ZODRendererFontManager
  ZODFontRef SetCurrentFont(const ZODFontDescription& description) override;
  void MeasureText(const char16_t* text, float* advances, int count, const ZODTextMeasureRequest& request) override;

  // A font file, plain or gzip; false when it cannot be opened or its block is damaged.
  bool LoadFontFile(const DLString& path);
  // A fonts block: fonts of a known description take over the block's glyphs they lack, others
  // are added. A block of an unknown version is left unread, and no block at all (the input
  // ends at once) holds no fonts; false only for a block cut short.
  bool ReadFonts(DLBinaryInFile& in);
  // A version 3 block of the embedded fonts that saved text uses, with only their used glyphs.
  void WriteFonts(DLBinaryOutFile& out);

  // The first font of the description, or none.
  ZODFontRef FindFont(const ZODFontDescription& description);
  void AddFont(const ZODFontRef& font);
  ZODFontRef GetCurrentFont() const { return current_; }

  bool HasEmbeddedFonts() const;
  // After the fonts were saved: nothing is marked used any more.
  void ClearModified();
  // Drops fonts that only the manager holds and that no fonts block brought, unless keep-all.
  void ReleaseUnusedFonts();

  void SetListener(ZODFontUseListener* listener) { listener_ = listener; }
  void SetKeepAll(bool keepAll) { keepAll_ = keepAll; }
  // Every font with its glyphs, for the text dump of a page file.
  void Dump(ZODDumpList& dump) const;
  // Every font in the order they are written: by name, then in the order added.
  std::vector<ZODFont*> GetFonts() const;

 private:
  static ZODFont* AsFont(const ZODFontRef& font) { return static_cast<ZODFont*>(font.Get()); }
  // Names compare without regard to case, so fonts are filed under their folded name.
  static DLString Key(const DLString& name);
  void Report(const ZODFontRef& font) {
    if (listener_) listener_->NoteFontUsed(font);
  }

  std::map<DLString, std::vector<ZODFontRef>> fonts_;
  ZODFontRef current_;
  ZODFontUseListener* listener_ = nullptr;
  bool keepAll_ = true;
};

}  // namespace OXU
