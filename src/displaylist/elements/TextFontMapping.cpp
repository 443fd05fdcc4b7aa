/*
 * Measures text with GDI and turns the widths into one advance per character at the height the
 * caller asks for. CreateTextFont makes a font at the fixed measuring height,
 * MeasureTextWithFontLink adds up integer widths in it and scales them, and FitAdvancesToLength
 * then adjusts finished advances to a given length. Characters the selected font lacks are
 * measured in a face borrowed from the calling thread's font-link service. A static initializer
 * registers MeasureRequestInSystemFace with the renderer.
 */
#include "displaylist/elements/TextFontMapping.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "displaylist/elements/ZODTextProperties.h"
#include "foundation/SystemFonts.h"
#include "platform/crt16/wide_ctype.h"
#include "platform/gdi/Gdi.h"
#include "platform/mlang/MLang.h"
#include "render/ZODRendererFonts.h"

namespace OXU {

namespace {

constexpr int kMeasureHeight = System::kTextMeasureHeight;
constexpr int kPieceLength = 100;

// Characters a font may lack and a linked face may supply: not blank, not Latin-1 control range.
bool MayNeedLinkedFont(char16_t c) { return c > 0x80 && !iswspace(c); }

// A memory device context with a font selected; both go with the object.
class ScratchFontDC {
 public:
  // Takes over a font already made and selected by CreateTextFont.
  explicit ScratchFontDC(HDC dc) : dc_(dc) {}
  // Call right after CreateTextFont: the new font is picked up as the one currently selected in
  // the context.
  void Adopt(HFONT previous) {
    previous_ = previous;
    font_ = static_cast<HFONT>(GetCurrentObject(dc_, OBJ_FONT));
  }
  // The earlier font is selected again first, because GDI does not delete a font that is still
  // selected into a device context.
  ~ScratchFontDC() {
    SelectObject(dc_, previous_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
  HFONT font_ = nullptr;
  HFONT previous_ = nullptr;
};

}  // namespace

// --- The font-link service ---

OXUCFontMappingManager::~OXUCFontMappingManager() {
  if (service_) service_->Release();
}

// Each thread keeps its own service, so that threads never share one unguarded.
OXUCFontMappingManager& OXUCFontMappingManager::Instance() {
  thread_local OXUCFontMappingManager manager;
  return manager;
}

bool OXUCFontMappingManager::EnsureFontLink() {
  if (service_) return true;
  if (CreateMultiLanguageFontLink(&service_) != S_OK) service_ = nullptr;
  return service_ != nullptr;
}

// On true the substitute stays selected in dc and the caller owes a ReleaseLinkedFont. On false
// the selection is unchanged and substitute is not written.
bool GetFontLinkedFont(HDC dc, char16_t character, HFONT* substitute, HFONT* previous) {
  OXUCFontMappingManager& manager = OXUCFontMappingManager::Instance();
  if (!manager.EnsureFontLink()) return false;
  *previous = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
  DWORD codePages = 0;
  HFONT font = nullptr;
  if (manager.GetService()->GetCharCodePages(character, &codePages) != S_OK) return false;
  if (manager.GetService()->MapFont(dc, codePages, 0, &font) != S_OK || !font) return false;
  SelectObject(dc, font);
  *substitute = font;
  return true;
}

// Has to run on the thread that borrowed the font, since Instance answers with a different service
// on each thread.
void ReleaseLinkedFont(HDC dc, HFONT substitute, HFONT previous) {
  SelectObject(dc, previous);
  if (IMLangFontLink2* service = OXUCFontMappingManager::Instance().GetService()) service->ReleaseFont(substitute);
}

// With this flag GDI reports a missing glyph as 0xFFFF; a failed call counts as missing too.
bool FontHasGlyph(HDC dc, char16_t character) {
  WORD glyph = 0;
  return GetGlyphIndicesW(dc, &character, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR && glyph != 0xFFFF;
}

// --- Fonts of a text request ---

LOGFONTW DescribeTextFont(bool italic, float weight, bool underline, bool strikeOut, int32_t charsetIndex,
                          uint8_t pitchAndFamily, const DLString& faceName) {
  return System::DescribeMeasuredFace(faceName.GetData(), weight, italic, underline, strikeOut,
                                      CharsetIndexToWindows(charsetIndex), pitchAndFamily);
}

// Two fonts are made: the first, with width 0, only tells the face's average character width, and
// the second has its width set from that. The caller owns the font left selected, and has to
// select the returned one again before deleting it.
HFONT CreateTextFont(HDC dc, bool italic, float widthFactor, float weight, bool underline, bool strikeOut,
                     int32_t charsetIndex, uint8_t pitchAndFamily, const DLString& faceName,
                     bool heightByCharHeight, LOGFONTW* description) {
  LOGFONTW font = DescribeTextFont(italic, weight, underline, strikeOut, charsetIndex, pitchAndFamily, faceName);
  HFONT first = CreateFontIndirectW(&font);
  HFONT previous = static_cast<HFONT>(SelectObject(dc, first));
  SetTextCharacterExtra(dc, 0);
  SetTextAlign(dc, TA_BASELINE);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);

  font.lfWidth = std::fabs(widthFactor - 1.0f) < 1e-6f
                     ? metrics.tmAveCharWidth
                     : static_cast<int32_t>(static_cast<float>(metrics.tmAveCharWidth) * widthFactor);
  if (heightByCharHeight) {
    // e is the share of the measuring height left without internal leading. At a measuring height
    // of 100, a cell of 100 with 20 of leading gives 0.8, so the height becomes 125 and the width
    // grows by the same ratio.
    const double e = static_cast<double>(metrics.tmHeight - metrics.tmInternalLeading) / kMeasureHeight;
    // A face without height above its internal leading keeps the plain cell height.
    if (e > 0) {
      font.lfHeight = static_cast<int32_t>(kMeasureHeight / e);
      font.lfWidth = static_cast<int32_t>(font.lfWidth / e);
    }
  }
  SelectObject(dc, previous);
  DeleteObject(first);
  SelectObject(dc, CreateFontIndirectW(&font));
  if (description) *description = font;
  return previous;
}

// --- Measuring ---

namespace {

// The width of one character alone, and its own ink when that reaches further.
int CharacterWidth(HDC dc, char16_t c, int* extent) {
  SIZE size{};
  int fit = 0;
  GetTextExtentExPointW(dc, &c, 1, 1000, &fit, nullptr, &size);
  ABC abc{};
  // abc starts at zero, so a face that yields no ABC widths falls back to the plain extent.
  GetCharABCWidthsW(dc, c, c, &abc);
  *extent = size.cx;
  return std::max<int>(size.cx, abc.abcA + static_cast<int>(abc.abcB) + abc.abcC);
}

bool LacksAGlyph(HDC dc, const char16_t* text, int count) {
  for (int i = 0; i < count; ++i)
    if (MayNeedLinkedFont(text[i]) && !FontHasGlyph(dc, text[i])) return true;
  return false;
}

}  // namespace

// When dc is given, the parameters that describe the font go unused, since they only serve to make
// the scratch font.
void MeasureTextWithFontLink(const char16_t* text, float* advances, float height, int count, float widthFactor,
                             float weight, bool italic, bool underline, bool strikeOut, int32_t charsetIndex,
                             uint8_t pitchAndFamily, const DLString& faceName, bool glyphText,
                             bool heightByCharHeight, HDC dc) {
  if (count <= 0) return;
  std::unique_ptr<ScratchFontDC> scratch;
  if (!dc) {
    scratch = std::make_unique<ScratchFontDC>(CreateCompatibleDC(nullptr));
    scratch->Adopt(CreateTextFont(scratch->Get(), italic, widthFactor, weight, underline, strikeOut, charsetIndex,
                                  pitchAndFamily, faceName, heightByCharHeight, nullptr));
    dc = scratch->Get();
  }
  std::vector<int> cumulative(count);
  int running = 0;
  long total = 0;
  if (!glyphText && LacksAGlyph(dc, text, count)) {
    for (int i = 0; i < count; ++i) {
      HFONT substitute = nullptr;
      HFONT previous = nullptr;
      // linked is true only when a substitute has really been selected, which the release below
      // relies on.
      const bool linked = MayNeedLinkedFont(text[i]) && !FontHasGlyph(dc, text[i]) &&
                          GetFontLinkedFont(dc, text[i], &substitute, &previous);
      int extent = 0;
      const int width = CharacterWidth(dc, text[i], &extent);
      running += width;
      cumulative[i] = running;
      if (linked) ReleaseLinkedFont(dc, substitute, previous);
      total += linked ? width : extent;
    }
  } else {
    // total is the text measured in runs, 250 characters as 100, 100 and 50, while the next loop
    // measures each character alone.
    for (int start = 0; start < count; start += kPieceLength) {
      SIZE size{};
      GetTextExtentPoint32W(dc, text + start, std::min(kPieceLength, count - start), &size);
      total += size.cx;
    }
    for (int i = 0; i < count; ++i) {
      SIZE size{};
      int fit = 0;
      GetTextExtentExPointW(dc, text + i, 1, 1000, &fit, nullptr, &size);
      running += size.cx;
      cumulative[i] = running;
    }
  }
  // Spreads the gap between total and the summed single widths over all characters. Cumulative
  // widths of 50 and 110 with a total of 99 give 0.9; at height 10 and a measuring height of 100
  // the advances are 4.5 and 5.4, together 9.9.
  const double scale = cumulative[count - 1] > 0 ? static_cast<double>(total) / cumulative[count - 1] : 1.0;
  int before = 0;
  for (int i = 0; i < count; ++i) {
    // A line feed gets no advance, yet its width still moves before on, so the next character is
    // not charged for it.
    const bool lineFeed = text[i] == u'\n' && !glyphText;
    advances[i] = lineFeed ? 0.0f
                           : static_cast<float>((cumulative[i] - before) * static_cast<double>(height) /
                                                kMeasureHeight * scale);
    before = cumulative[i];
  }
}

// The renderer measures text in system faces through here.
void MeasureRequestInSystemFace(const char16_t* text, float* advances, int count,
                                const ZODTextMeasureRequest& request) {
  const ZODFontDescription& font = request.font;
  MeasureTextWithFontLink(text, advances, request.height, count, request.widthFactor, font.weight, font.italic,
                          font.underline, font.strikeOut, font.charsetIndex, font.pitchAndFamily, font.name,
                          font.glyphIndexFont, request.heightByCharHeight, nullptr);
}

namespace {
const bool kSystemMeasurerInstalled = (SetSystemTextMeasurer(&MeasureRequestInSystemFace), true);
}  // namespace

// --- Face metrics ---

TextFontMetrics GetTextFontMetrics(const DLString& faceName, int32_t charsetIndex, float weight,
                                   uint8_t pitchAndFamily, bool italic, bool underline, bool strikeOut) {
  return System::MeasureFaceMetrics(
      DescribeTextFont(italic, weight, underline, strikeOut, charsetIndex, pitchAndFamily, faceName));
}

// --- Fitting ---

void FitAdvancesToLength(int count, float* advances, float& length) {
  // The last advance keeps its value and those before it take the correction. Advances 4, 4, 2
  // fitted to 12 are scaled by 10/8 to 5, 5, 2; fitted to 20, a ratio above 1.5, they each gain 5
  // and become 9, 9, 2.
  float sum = 0;
  for (int i = 0; i < count; ++i) sum += advances[i];
  if (length == 0.0f) {
    length = sum;
    return;
  }
  // Differences under 0.1 percent stay, so the sum may then miss length slightly. A sum of zero
  // makes the ratio infinite, which for a positive length leads to the even spread at the end.
  if (count <= 1 || std::fabs(length / sum - 1.0f) < 0.001f) return;
  if (length / sum <= 1.5f) {
    const float last = advances[count - 1];
    // Advances before the last that sum to nothing cannot be scaled; they are spread instead.
    if (sum - last == 0.0f) {
      for (int i = 0; i < count - 1; ++i) advances[i] = (length - last) / static_cast<float>(count - 1);
      return;
    }
    const float f = (length - last) / (sum - last);
    if (std::fabs(f - 1.0f) >= 1e-6f)
      for (int i = 0; i < count - 1; ++i) advances[i] *= f;
    return;
  }
  const float spread = (length - sum) / static_cast<float>(count - 1);
  for (int i = 0; i < count - 1; ++i) advances[i] += spread;
}

// width is a copy, so the sum stored for a width of 0 reaches the caller through the return value.
float FitAdvancesToWidth(float* advances, int count, float width) {
  FitAdvancesToLength(count, advances, width);
  return width;
}

}  // namespace OXU
