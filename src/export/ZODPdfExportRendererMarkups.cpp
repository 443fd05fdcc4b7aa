// Markups of the PDF export renderer as annotations: a square note per markup whose drawing
// goes into the note's appearance, its author as the title and its comment (a changemark's
// whole note with its replies) as the contents; upright text markups are free-text notes
// (ZODPdfExportRendererFreeText.cpp).
#include <cmath>
#include <cstdio>
#include <ctime>

#include "export/PdfExportState.h"
#include "export/ZODPdfExportRenderer.h"
#include "foundation/SystemTime.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfupd/pdfrw.h"
#include "render/ChangemarkPrintReport.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

constexpr int kSquareAnnotation = 5;
constexpr int kUnusedKind = 9;
constexpr double kNoteMargin = 6.0;

void PutText(pdfengine::PdfDictionary* dictionary, const char* key, const DLString& text) {
  const std::string bytes = PdfTextString(text);
  dictionary->PutString(key, bytes.data(), static_cast<int32_t>(bytes.size()));
}

// Kinds drawn as annotations when markups become annotations: all but stamps and replies.
bool HasAnnotation(int kind) {
  return kind >= 1 && kind <= 29 && kind != kUnusedKind && kind != kRedlineStamp && kind != kRedlineChangemarkReply;
}

}  // namespace

std::string ZODPdfExportRenderer::AnnotationDate(int64_t time, int utcOffsetHours) {
  const std::time_t when = static_cast<std::time_t>(time);
  std::tm local{};
  localtime_r(&when, &local);
  char text[64];
  const size_t n = std::strftime(text, sizeof text, "D:%Y%m%d%H%M%S", &local);
  std::snprintf(text + n, sizeof text - n, "%c%02d'00'", utcOffsetHours < 0 ? '-' : '+', std::abs(utcOffsetHours));
  return text;
}

bool ZODPdfExportRenderer::BeginMarkup(CRedlineElement* markup) {
  SetCCR(false);
  const bool drawn = ZODRenderer::BeginMarkup(markup);
  // A stamp draws its pieces as markups of their own: they stay in the page with it.
  const bool inStamp = stampDepth_ > 0;
  if (markup != nullptr && markup->GetTypeId() == kRedlineStamp) ++stampDepth_;
  if (markup == nullptr || writer_ == nullptr || suppressGraphics_ || annotation_ != nullptr || inStamp) return drawn;
  const int kind = markup->GetTypeId();
  if (kind != kRedlineChangemark && !(options_.markupsAsAnnotations && HasAnnotation(kind))) return drawn;
  if (auto* text = dynamic_cast<CRedlineTextElement*>(markup); text != nullptr && WriteFreeText(*text)) {
    // The note is the whole markup: nothing is drawn, and the drawing state goes back at once.
    ZODRenderer::EndMarkup(markup);
    return false;
  }

  // The note covers the markup's bounds on the page, with a margin for its pen.
  DLRect bounds;
  markup->ComputeWorldBounds(bounds);
  const DLPoint corners[4] = {DLPoint(bounds.minX, bounds.minY), DLPoint(bounds.maxX, bounds.minY),
                              DLPoint(bounds.maxX, bounds.maxY), DLPoint(bounds.minX, bounds.maxY)};
  DLDoublePoint mapped[4];
  TransformPoints(corners, mapped, 4);
  DLDoubleRect box(mapped[0]);
  for (const DLDoublePoint& p : mapped) box.AddPoint(p);
  const double margin = kind == kRedlineChangemark ? 0.0 : kNoteMargin;
  const pdfengine::RectRecord rect{box.minX - margin, box.minY - margin, box.maxX + margin, box.maxY + margin};

  DLString contents = markup->GetComment();
  if (const auto* changemark = dynamic_cast<const CRedlineChangemarkElement*>(markup))
    if (std::unique_ptr<CChangemarkPrintReport> report = changemark->MakePrintReport(GetApp(), 0))
      contents = report->NoteText(nullptr);
  annotation_ = writer_->AddAnnotation(kSquareAnnotation, &rect, "", "");
  PutText(annotation_, "/T", markup->GetAuthor() != nullptr ? markup->GetAuthor()->GetAuthorName() : DLString());
  PutText(annotation_, "/Contents", contents);
  const int64_t time = markup->GetModificationTime() != 0 ? markup->GetModificationTime() : markup->GetCreationTime();
  const std::string date = AnnotationDate(time, System::GetUtcOffsetHours());
  annotation_->PutString("/M", date.data(), static_cast<int32_t>(date.size()));
  annotationRect_[0] = rect.x0, annotationRect_[1] = rect.y0, annotationRect_[2] = rect.x1, annotationRect_[3] = rect.y1;
  writer_->BeginAppearance(annotation_);
  // The appearance is drawn from a graphics state of its own.
  MarkStateUnknown();
  fontHandle_ = nullptr;
  return drawn;
}

void ZODPdfExportRenderer::EndMarkup(CRedlineElement* markup) {
  if (markup != nullptr && markup->GetTypeId() == kRedlineStamp && stampDepth_ > 0) --stampDepth_;
  if (annotation_ != nullptr) {
    const pdfengine::RectRecord rect{annotationRect_[0], annotationRect_[1], annotationRect_[2], annotationRect_[3]};
    writer_->EndAppearance(&rect);
    annotation_ = nullptr;
    MarkStateUnknown();
    fontHandle_ = nullptr;
  }
  ZODRenderer::EndMarkup(markup);
}

}  // namespace OXU
