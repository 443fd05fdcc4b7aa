// Text markups of the PDF export renderer as free-text notes: an upright text markup is written
// as a note whose text a reader lays out in a font generated for it, instead of being drawn.
#include <algorithm>
#include <cmath>

#include "displaylist/elements/ZODFont.h"
#include "export/CPDFFontSet.h"
#include "export/PdfExportState.h"
#include "export/ZODPdfExportRenderer.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "pdfengine/pdfdoc/pdfappear.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfupd/pdfrw.h"

namespace OXU {
namespace {

constexpr float kBoldWeight = 4.0f;
constexpr double kLevel = 1e-3;  // points: edges closer than this are level

// A note text as the engine takes it: UTF-16BE after the byte-order mark, ending in a 16-bit zero.
std::string NoteText(const DLString& text) { return PdfTextString(text) + std::string(2, '\0'); }

void ToComponents(const DLColor& colour, double out[3]) {
  out[0] = colour.red / 255.0;
  out[1] = colour.green / 255.0;
  out[2] = colour.blue / 255.0;
}

}  // namespace

bool ZODPdfExportRenderer::WriteFreeText(CRedlineTextElement& markup) {
  DLPoint world[4];
  for (int i = 0; i < 4; ++i)
    if (!markup.GetPoint(world[i], i)) return false;
  DLDoublePoint box[4];  // top left, top right, bottom right, bottom left
  TransformPoints(world, box, 4);
  // Only a box that reads upright on the page: a note's text is always laid out level.
  if (std::fabs(box[0].y - box[1].y) > kLevel || box[1].x <= box[0].x || box[3].y >= box[0].y) return false;

  const float height = markup.GetTextHeight();
  SetTextHeight(height);
  SetTextFontName(&markup.GetFontName());
  SetTextStrokeEmbedded(false);
  SetTextCharset(kPdfMarkupTextCharset);
  SetTextPitchAndFamily(0);
  SetTextWeight(markup.GetBold() ? kBoldWeight : 1.0f);
  SetTextItalic(markup.GetItalic());
  SetTextUnderline(markup.GetUnderline());
  SetTextStrikeOut(false);
  SetTextGlyphText(false);
  SetTextHeightByCharHeight(true);
  fontHandle_ = nullptr;
  const ZODFontRef ref = GetCurrentFont();
  ZODFont* font = dynamic_cast<ZODFont*>(ref.Get());
  const DLString& text = markup.GetText();
  pdfengine::PdfDictionary* handle = font != nullptr ? fonts_->MakeFinishedFont(*writer_, ref, *font, text) : nullptr;
  if (handle == nullptr) return false;

  const double heightInPoints = height * ViewScale();
  const double size = std::max(heightInPoints * font->GetCharHeightFactor(), 0.001);
  double widest = 0.0, line = 0.0;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text.GetAt(i) == u'\n') {
      widest = std::max(widest, line);
      line = 0.0;
    } else {
      line += CPDFFontSet::Advance(CPDFFontSet::GlyphOf(*font, text.GetAt(i)));
    }
  }
  widest = std::max(widest, line) * size;
  const double boxWidth = box[1].x - box[0].x;
  const double fit = boxWidth < widest ? boxWidth / widest : 1.0;

  pdfengine::PdfFreeTextSpec spec;
  spec.rect[0] = box[0].x;
  spec.rect[1] = std::min(box[2].y, box[3].y);
  spec.rect[2] = box[1].x + heightInPoints / 2;
  spec.rect[3] = std::max(box[0].y, box[1].y);
  const std::string contents = NoteText(text);
  const std::string title = NoteText(markup.GetAuthor() != nullptr ? markup.GetAuthor()->GetAuthorName() : DLString());
  const std::string subject = NoteText(markup.GetComment());
  spec.contents = contents.data();
  spec.title = title.data();
  spec.subject = subject.data();
  spec.name = "OXU Free Text";
  const RedlineOpaqueMode fill = markup.GetOpaque();
  spec.borderWidth = fill == kOpaqueSecondaryColor ? 1.0 : 0.0;
  if (fill == kOpaqueSecondaryColor) ToComponents(*markup.GetSecondaryColor(), spec.colour);
  else if (fill != kOpaqueTransparent) spec.colour[0] = spec.colour[1] = spec.colour[2] = 1.0;
  spec.opacity = 1.0;
  spec.font = handle;
  spec.fontSize = size * fit;
  ToComponents(*markup.GetColor(), spec.textColour);
  writer_->AddFreeText(spec);
  return true;
}

}  // namespace OXU
