/*
 * Files the document's fonts in lists under their lower-cased names and hands them out by
 * description, with SetCurrentFont making a font when none matches. ReadFonts brings in the fonts
 * of a block, merging glyphs into a font already known, and WriteFonts sends the embedded, used
 * ones back out. Lookups and additions go through FindFont and AddFont, which both tell the
 * listener, so even measuring text reports its font. ReleaseUnusedFonts relies on the reference
 * counts to see which fonts nobody else holds.
 */
#include "displaylist/elements/ZODFontManager.h"

#include <algorithm>
#include <cstring>

#include "displaylist/elements/FontsBlockBytes.h"
#include "displaylist/elements/ZODDumpList.h"

namespace OXU {

DLString ZODFontManager::Key(const DLString& name) {
  DLString key = name;
  key.MakeLower();
  return key;
}

ZODFontRef ZODFontManager::FindFont(const ZODFontDescription& description) {
  auto list = fonts_.find(Key(description.name));
  if (list == fonts_.end()) return ZODFontRef();
  for (const ZODFontRef& font : list->second) {
    if (font->GetDescription().Matches(description)) {
      Report(font);
      return font;
    }
  }
  return ZODFontRef();
}

void ZODFontManager::AddFont(const ZODFontRef& font) {
  fonts_[Key(font->GetDescription().name)].push_back(font);
  Report(font);
}

ZODFontRef ZODFontManager::SetCurrentFont(const ZODFontDescription& description) {
  ZODFontRef font = FindFont(description);
  if (!font) {
    auto made = new ZODFont;
    font = ZODFontRef(made);
    // The description must be set before AddFont, which files the font under the name in it.
    made->SetDescription(description);
    AddFont(font);
  }
  current_ = font;
  Report(font);
  return font;
}

void ZODFontManager::MeasureText(const char16_t* text, float* advances, int count,
                                 const ZODTextMeasureRequest& request) {
  ZODFontRef font = FindFont(request.font);
  // Without a matching font the advances stay as the caller passed them; measuring never makes a
  // font.
  if (font) font->MeasureGlyphs(text, advances, count, request.height, request.widthFactor, request.heightByCharHeight);
}

bool ZODFontManager::LoadFontFile(const DLString& path) {
  DLBinaryInFile in(path.GetData(), true);
  return in.handle != nullptr && ReadFonts(in);
}

bool ZODFontManager::ReadFonts(DLBinaryInFile& in) {
  uint8_t head[5] = {};
  // No block at all (older writers ended with the records), or one of a version this reader
  // does not know: nothing is read as fonts.
  if (!ReadExact(in, head, 1) || head[0] < 1 || head[0] > kFontsBlockVersion) return true;
  if (!ReadExact(in, head + 1, 4)) return false;
  const int version = head[0];
  const uint32_t count = ReadLE32(head + 1);
  // Every font takes bytes of the block: reading ends with the block, whatever the count said.
  for (uint32_t i = 0; i < count; ++i) {
    auto read = new ZODFont;
    // This reference keeps the font alive for one pass: a font that was merged into a known one,
    // or that has no name, is let go at its end.
    ZODFontRef font(read);
    read->SetFormatVersion(version);
    const bool whole = read->Read(in);
    // A font cut short keeps the glyphs that arrived whole, when its name arrived.
    if (!(read->GetDescription().name.GetLength() == 0)) {
      ZODFontRef known = FindFont(read->GetDescription());
      if (known) {
        static_cast<ZODFont*>(known.Get())->MergeGlyphs(*read);
      } else {
        AddFont(font);
        // A block with a single font also selects it, but only when the font is new here.
        if (count == 1) current_ = font;
      }
    }
    if (!whole) return false;
  }
  return true;
}

void ZODFontManager::WriteFonts(DLBinaryOutFile& out) {
  std::vector<ZODFont*> written;
  // Collected first because the count precedes the fonts. Two fonts give the head 3, 2, 0, 0, 0;
  // with none, the five bytes are still written.
  for (ZODFont* font : GetFonts())
    if (font->IsEmbedded() && font->IsUsed()) written.push_back(font);
  std::vector<uint8_t> head = {kFontsBlockVersion};
  PutLE32(head, static_cast<uint32_t>(written.size()));
  out.Write(head.data(), static_cast<uint32_t>(head.size()));
  for (ZODFont* font : written) font->Write(out);
}

void ZODFontManager::Dump(ZODDumpList& dump) const {
  for (const ZODFont* font : GetFonts()) font->Dump(dump);
}

std::vector<ZODFont*> ZODFontManager::GetFonts() const {
  std::vector<ZODFont*> all;
  for (const auto& [key, list] : fonts_)
    for (const ZODFontRef& font : list) all.push_back(AsFont(font));
  return all;
}

bool ZODFontManager::HasEmbeddedFonts() const {
  const std::vector<ZODFont*> all = GetFonts();
  return std::any_of(all.begin(), all.end(), [](const ZODFont* font) { return font->IsEmbedded(); });
}

void ZODFontManager::ClearModified() {
  for (ZODFont* font : GetFonts())
    if (font->IsUsed()) font->ClearNewGlyphFlags();
}

void ZODFontManager::ReleaseUnusedFonts() {
  if (keepAll_) return;
  for (auto list = fonts_.begin(); list != fonts_.end();) {
    // A count of 1 is this list's own reference, so the current font, which current_ holds as
    // well, stays.
    std::erase_if(list->second,
                  [](const ZODFontRef& font) { return font.GetCount() == 1 && !AsFont(font)->IsLoaded(); });
    // A name whose last font went is dropped too; erase returns the next entry, which keeps the
    // iterator valid.
    list = list->second.empty() ? fonts_.erase(list) : std::next(list);
  }
}

}  // namespace OXU
