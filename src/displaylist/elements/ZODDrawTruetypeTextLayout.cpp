// Laying a text run out in the renderer's text state: measuring, fitting to the baseline the
// source gave, cleaning up loader text, shaping right-to-left runs, and the text space in which
// selection and extents are worked out; and drawing the run.
#include <cmath>
#include <string_view>

#include "displaylist/elements/TextFontMapping.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODFont.h"
#include "displaylist/elements/ZODGlyph.h"
#include "displaylist/elements/ZODLineDrawing.h"
#include "displaylist/elements/ZODPageContext.h"
#include "foundation/ComplexScriptAdvances.h"
#include "platform/crt16/wide_ctype.h"
#include "platform/gdi/Gdi.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

constexpr int kTextGroup = 1;

bool IsCJK(char16_t c) { return c >= 0x2E80 && c <= 0x9FFF; }
bool IsPrivateUse(char16_t c) { return c >= 0xE000 && c <= 0xF8FF; }

// A scratch device context with the font of the renderer's face, 100 units high.
class ShapingContext {
 public:
  explicit ShapingContext(const DLString& faceName) : dc_(CreateCompatibleDC(nullptr)) {
    if (dc_ != nullptr)
      previous_ = CreateTextFont(dc_, false, 1.0f, 1.0f, false, false, 3, 0, faceName, true, nullptr);
  }
  ~ShapingContext() {
    if (dc_ == nullptr) return;
    DeleteObject(SelectObject(dc_, previous_));
    DeleteDC(dc_);
  }
  ShapingContext(const ShapingContext&) = delete;
  ShapingContext& operator=(const ShapingContext&) = delete;

  HDC Get() const { return dc_; }
  // The glyphs of the characters, when the font has all of them.
  bool MapGlyphs(const DLString& text, std::vector<uint16_t>& glyphs) const {
    glyphs.assign(static_cast<size_t>(text.GetLength()), 0);
    if (text.GetLength() == 0) return true;
    if (GetGlyphIndicesW(dc_, reinterpret_cast<LPCWSTR>(text.GetData()), text.GetLength(), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
      return false;
    for (uint16_t g : glyphs)
      if (g == 0xFFFF) return false;
    return true;
  }

 private:
  HDC dc_;
  HFONT previous_ = nullptr;
};

// SplitBidiRuns hands out pieces of the text in logical order, or all of them reversed: where
// each piece starts in the text, or nothing when they are not such pieces.
std::vector<int> LogicalRunStarts(const DLString& text, const std::vector<DLString>& runs) {
  for (bool reversed : {false, true}) {
    std::vector<int> starts(runs.size());
    int at = 0;
    bool matches = true;
    for (size_t j = 0; j < runs.size() && matches; ++j) {
      const size_t k = reversed ? runs.size() - 1 - j : j;
      starts[k] = at;
      matches = text.Mid(at, runs[k].GetLength()).Compare(runs[k].GetData()) == 0;
      at += runs[k].GetLength();
    }
    if (matches && at == text.GetLength()) return starts;
  }
  return {};
}

bool IsMirroredBracket(char16_t c) { return std::u16string_view(u"()<>[]{}").find(c) != std::u16string_view::npos; }

}  // namespace

void ZODDrawTruetypeText::Layout(ZODRenderer& renderer, bool runAnalysis, ZODPageContext* page) {
  const ZODRenderState& state = renderer.GetRenderState();
  int count = characters_.GetLength();
  if (!advancesKnown_ || advances_.size() != static_cast<size_t>(count)) {
    advances_.assign(static_cast<size_t>(count), 0.0f);
    if (state.textMonospacing || state.textGlyphText) {
      for (float& a : advances_) a = baselineLength_ / static_cast<float>(count);
    } else {
      renderer.GetCharAdvances(characters_.GetData(), advances_.data(), count);
    }
  }
  if (count > 0 && !cumulative_) FitToBaseline();

  textHeight_ = state.textHeight;
  glyphIndexText_ = state.textGlyphText;
  orientation_ = state.textOrientation;
  italicAngle_ = state.textItalicAngle;

  if (page != nullptr && !glyphIndexText_ && !cumulative_) {
    if (runAnalysis) {
      spaceWidth_ = renderer.GetScaledTextHeight();
      if (!state.textMonospacing) {
        // Loaders place words with narrow spaces of their own; those add nothing but noise to
        // searching and copying. Other white space becomes a plain space.
        for (int i = 0; i < characters_.GetLength();) {
          if (IsPrivateUse(characters_.GetAt(i)) && DrawsNothing(renderer, characters_.GetAt(i)))
            characters_.GetData()[i] = u' ';
          const char16_t c = characters_.GetAt(i);
          if (!iswspace(c)) {
            ++i;
          } else if (advances_[i] < spaceWidth_ / 4.0f) {
            characters_.Delete(i);
            advances_.erase(advances_.begin() + i);
          } else {
            characters_.GetData()[i] = u' ';
            ++i;
          }
        }
      }
      count = characters_.GetLength();
      baselineLength_ = 0.0f;
      bool cjk = false;
      for (int i = 0; i < count; ++i) {
        baselineLength_ += advances_[i];
        cjk = cjk || IsCJK(characters_.GetAt(i));
      }
      if (cjk) page->NoteCJKText();
    } else if (advancesKnown_ && baselineLength_ == 0.0f) {
      for (float a : advances_) baselineLength_ += a;
    }
  }

  if (!glyphIndexText_ && count > 1 && glyphs_.GetLength() == 0 && state.textRightToLeft &&
      !IsEmbeddedFontName(state.fontName))
    ShapeRightToLeft(renderer);

  laidOut_ = true;
  MakeCumulative();

  renderer.GetTextAscentDescent(characters_.GetData(), characters_.GetLength(), &descent_, &ascent_, &boxHeight_);
  ZODFontRef current = renderer.GetCurrentFont();
  font_ = current && current->IsEmbedded() ? current : ZODFontRef();
  UpdateExtents();
}

void ZODDrawTruetypeText::FitToBaseline() {
  // The baseline length is a length; advances that run backwards are fitted to it backwards.
  float sum = 0.0f;
  for (float a : advances_) sum += a;
  const bool backwards = sum < 0.0f && baselineLength_ > 0.0f;
  float length = backwards ? -baselineLength_ : baselineLength_;
  FitAdvancesToLength(static_cast<int>(advances_.size()), advances_.data(), length);
  baselineLength_ = backwards ? -length : length;
}

bool ZODDrawTruetypeText::DrawsNothing(ZODRenderer& renderer, char16_t c) {
  if (!font_) {
    ZODFontRef current = renderer.GetCurrentFont();
    if (current && current->IsEmbedded()) font_ = current;
  }
  const ZODFont* font = dynamic_cast<const ZODFont*>(font_.Get());
  const ZODGlyph* glyph = font != nullptr ? font->FindGlyph(c) : nullptr;
  return glyph != nullptr && glyph->GetPointCount() == 0;
}

void ZODDrawTruetypeText::MakeCumulative() {
  if (cumulative_) return;
  for (size_t i = 1; i < advances_.size(); ++i) advances_[i] += advances_[i - 1];
  for (size_t i = 1; i < glyphAdvances_.size(); ++i) glyphAdvances_[i] += glyphAdvances_[i - 1];
  cumulative_ = true;
}

void ZODDrawTruetypeText::ShapeRightToLeft(ZODRenderer& renderer) {
  const DLString original = characters_;
  const std::vector<float> originalAdvances = advances_;
  const int last = characters_.GetLength() - 1;
  if (last >= 0 && characters_.GetAt(last) == u'\n') {
    characters_.DeleteRight(1);
    advances_.pop_back();
  }
  std::vector<DLString> runs;
  std::vector<std::vector<float>> runAdvances;
  const bool rightToLeft = SplitBidiRuns(characters_, advances_.data(), runs, runAdvances);
  const std::vector<int> runStarts = LogicalRunStarts(characters_, runs);
  if (!rightToLeft || runStarts.empty()) {
    characters_ = original;
    advances_ = originalAdvances;
    return;
  }

  ShapingContext context(renderer.GetRenderState().fontName);
  std::vector<uint16_t> space;
  context.MapGlyphs(DLString(u" "), space);
  spaceGlyph_ = space.empty() ? 0 : static_cast<char16_t>(space[0]);

  // The characters become the runs as shaped (display order), each character's width the
  // width of the glyph drawn for it, so that selection over characters meets what is drawn.
  DLString shapedText;
  std::vector<float> shapedAdvances;
  bool allShaped = true;
  for (size_t k = 0; k < runs.size() && allShaped; ++k) {
    DLString runText = runs[k];
    std::vector<float> widths = runAdvances[k];
    const int n = runText.GetLength();
    DLString shaped;
    System::GetComplexScriptAdvances(context.Get(), runText.GetData(), textHeight_, shaped, widths.data(), n);
    std::vector<uint16_t> runGlyphs(shaped.GetData(), shaped.GetData() + shaped.GetLength());
    if (runGlyphs.empty() && !context.MapGlyphs(runText, runGlyphs)) {
      allShaped = false;
      break;
    }
    // Shaping reverses a right-to-left run; anything else it did cannot be stored back.
    const bool reversed = runText.Compare(runs[k].GetData()) != 0;
    for (int i = 0; i < n && allShaped; ++i) {
      const int from = reversed ? n - 1 - i : i;
      allShaped = runText.GetAt(i) == runs[k].GetAt(from) || IsMirroredBracket(runText.GetAt(i));
      displayToLogical_.push_back(runStarts[k] + from);
    }
    if (!allShaped) break;
    const int firstCharacter = shapedText.GetLength();
    for (size_t g = 0; g < runGlyphs.size(); ++g) {
      glyphs_.Append(reinterpret_cast<const char16_t*>(&runGlyphs[g]), 1);
      glyphAdvances_.push_back(g < static_cast<size_t>(n) ? widths[g] : 0.0f);
      glyphSources_.push_back(firstCharacter + std::min(static_cast<int>(g), n - 1));
    }
    // A glyph drawn for two characters leaves the second without one: it gets an empty space.
    for (int i = static_cast<int>(runGlyphs.size()); i < n; ++i) {
      glyphs_.Append(&spaceGlyph_, 1);
      glyphAdvances_.push_back(0.0f);
      glyphSources_.push_back(firstCharacter + i);
      widths[i] = 0.0f;
    }
    shapedText += runText;
    shapedAdvances.insert(shapedAdvances.end(), widths.begin(), widths.end());
    logicalText_ += runs[k];
  }

  if (!allShaped) {
    // A run the font cannot draw at all: the text is drawn as characters, unshaped.
    glyphs_.Empty();
    glyphAdvances_.clear();
    glyphSources_.clear();
    displayToLogical_.clear();
    logicalText_.Empty();
    characters_ = original;
    advances_ = originalAdvances;
    return;
  }
  shapedSource_ = characters_;
  shapedDisplay_ = shapedText;
  characters_ = shapedText;
  advances_ = shapedAdvances;
}

void ZODDrawTruetypeText::BuildTextMatrix() {
  // Text space runs along the orientation; a run that goes backwards has negative positions
  // in it, so its box and its characters both lie behind the location.
  const double theta = std::atan2(std::sin(orientation_), std::cos(orientation_));

  DLMatrix translate;
  translate.SetAffine(1, 0, 0, 1, -location_.x, -location_.y);
  DLMatrix rotate;
  rotate.SetAffine(std::cos(-theta), std::sin(-theta), -std::sin(-theta), std::cos(-theta), 0, 0);
  DLMatrix toText;
  DLMatrix::Multiply(toText, translate, rotate);
  if (italicAngle_ != 0.0f) {
    DLMatrix shear;
    shear.SetAffine(1, 0, std::tan(-static_cast<double>(italicAngle_)), 1, 0, 0);
    DLMatrix sheared;
    DLMatrix::Multiply(sheared, toText, shear);
    toText = sheared;
  }
  // A run never laid out has no box height yet; its y stays in page units.
  DLMatrix scale;
  scale.SetAffine(1, 0, 0, boxHeight_ != 0.0f ? 1.0 / boxHeight_ : 1.0, 0, 0);
  DLMatrix::Multiply(textMatrix_, toText, scale);
  inverseTextMatrix_ = textMatrix_;
  inverseTextMatrix_.Invert();
}

void ZODDrawTruetypeText::UpdateExtents() {
  if (IsEmpty()) return;
  BuildTextMatrix();
  const float length = advances_.empty() ? baselineLength_ : PositionOf(characters_.GetLength() - 1);
  const DLPoint corners[4] = {{0.0f, -descent_}, {0.0f, ascent_}, {length, ascent_}, {length, -descent_}};
  extents_ = DLRect(inverseTextMatrix_.TransformPoint(corners[0]));
  for (int i = 1; i < 4; ++i) extents_.AddPoint(inverseTextMatrix_.TransformPoint(corners[i]));
}

void ZODDrawTruetypeText::AdjustTextExtents() {
  if (!font_ || !font_->IsEmbedded()) return;
  const ZODFontExtents extents = font_->GetExtents();
  const float ascent = extents.LayoutAscent();
  const float descent = extents.LayoutDescent();
  if (ascent > ascent_ || descent > descent_) {
    ascent_ = std::max(ascent_, ascent);
    descent_ = std::max(descent_, descent);
    UpdateExtents();
  }
}

void ZODDrawTruetypeText::EnsureLaidOut(ZODRenderer& renderer) {
  if (!laidOut_) Layout(renderer, false, nullptr);
}

void ZODDrawTruetypeText::Render(ZODRenderer& renderer, const ZODElement*) {
  if (IsEmpty()) return;
  EnsureLaidOut(renderer);
  if (spaceWidth_ == 0.0f) spaceWidth_ = renderer.GetScaledTextHeight();
  if (!ShouldDraw(renderer, &extents_)) return;

  const bool ownGroup = !renderer.IsInElementGroup();
  if (ownGroup) renderer.BeginElementGroup(kTextGroup, kTextGroup, this);
  if (glyphs_.GetLength() == 0) {
    // A line feed that ends the run (the text clean-up ends lines with one) draws nothing.
    const int last = characters_.GetLength() - 1;
    if (last >= 0 && characters_.GetAt(last) == u'\n') {
      const DLString shown = characters_.Left(last);
      renderer.DrawText(&shown, &location_, advances_.data(), false, 0, opaque_, &background_, nullptr);
    } else {
      renderer.DrawText(&characters_, &location_, advances_.data(), false, 0, opaque_, &background_, nullptr);
    }
  } else {
    const bool glyphText = renderer.GetRenderState().textGlyphText;
    renderer.SetTextGlyphText(true);
    renderer.DrawText(&glyphs_, &location_, glyphAdvances_.data(), false, 0, opaque_, &background_, nullptr);
    renderer.SetTextGlyphText(glyphText);
  }
  if (ownGroup) renderer.EndElementGroup();
}

}  // namespace OXU
