// Checkviews and their replies: drawing while presented, the instruction text and verdicts, and
// their XML elements.
#include "markup/model/RedlineCheckviewElements.h"

#include "markup/model/RedlineXmlValues.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

// The surround is shaded more on a dark reference colour, so that it still shows.
constexpr uint8_t kShadeOnLight = 128;
constexpr uint8_t kShadeOnDark = 191;
// Compared with the sum of the three colour channels, 0 to 765. A sum of 95 still counts as dark:
// grey 31, 31, 31 gives 93 and the stronger shade, grey 32, 32, 32 gives 96 and the lighter one.
constexpr int kDarkReferenceSum = 95;

// A value outside the two verdicts is written as "undetermined", so the file holds one of three
// words and XmlRead maps each of them back to its status.
const char16_t* StatusText(int32_t status) {
  switch (status) {
    case CRedlineCheckviewReplyElement::kAffirmative: return u"affirmative";
    case CRedlineCheckviewReplyElement::kNegative: return u"negative";
    default: return u"undetermined";
  }
}

}  // namespace

// --- Checkview ---

void CRedlineCheckviewElement::Reset() {
  text_.Empty();
  NewElement = false;
  CRedlineElement::Reset();
}

void CRedlineCheckviewElement::SetViewState(const ZODViewState& view) {
  storedView_.Edit().state = view;
  AnchorFitWidthView();
}

void CRedlineCheckviewElement::SetText(const DLString& text) {
  text_ = text;
  // The notice goes out after the text is stored, so a host that reads the checkview in answer to
  // it finds the new text.
  NotifyConversationHost(CRedlineCheckviewReplyElement::kCheckviewChangedEvent);
}

void CRedlineCheckviewElement::Delete() {
  // The base class changes the deleted state first, so the host hears of a deletion already done.
  // UnDelete keeps the same order.
  CRedlineElement::Delete();
  NotifyConversationHost(CRedlineCheckviewReplyElement::kCheckviewChangedEvent);
}

void CRedlineCheckviewElement::UnDelete() {
  CRedlineElement::UnDelete();
  NotifyConversationHost(CRedlineCheckviewReplyElement::kCheckviewChangedEvent);
}

void CRedlineCheckviewElement::Draw(ZODRenderer* renderer, float /*scale*/) {
  if (renderer == nullptr || renderer->GetViewState() == nullptr || !renderer->ShowsCheckviews() || !Active ||
      pointCount_ < 4)
    return;
  // The view's device rectangle grown by 10 units, in the coordinates of the points (the
  // markup's matrix is pushed around its drawing), then the region: everything around the
  // region is shaded.
  const ZODViewState& view = *renderer->GetViewState();
  const RECT device = view.GetDeviceRect();
  const float w = static_cast<float>(device.right - device.left), h = static_cast<float>(device.bottom - device.top);
  DLMatrix toPoints;
  // Points go through the element's matrix and then the page's to reach the device; the inverse
  // takes device corners back to points. If the product has no inverse, nothing is drawn and
  // deviceBounds_ keeps its last value.
  DLMatrix::Multiply(toPoints, elementToWorld_.Get(), view.GetPageToDevice());
  if (!toPoints.Invert()) return;
  // The first four points are the outer quad, the last four the region, which is why fewer than
  // four points end the method above. A view 800 by 600 gives outer corners from (-10, -10) to
  // (810, 610), so the outer edge lies beyond the view.
  DLPoint quads[8] = {toPoints.TransformPoint(DLPoint(-10, -10)), toPoints.TransformPoint(DLPoint(w + 10, -10)),
                      toPoints.TransformPoint(DLPoint(w + 10, h + 10)), toPoints.TransformPoint(DLPoint(-10, h + 10)),
                      points_[0], points_[1], points_[2], points_[3]};
  // Kept so that the shade's alpha applies to the fill alone; the outline is drawn with the
  // earlier value again.
  const uint8_t alpha = renderer->GetOverlayAlpha();
  const DLColor& reference = renderer->GetRenderState().backgroundColor;
  renderer->SetOverlayAlpha(reference.red + reference.green + reference.blue > kDarkReferenceSum ? kShadeOnLight
                                                                                                : kShadeOnDark);
  // Only the shading is drawn with the hit map suspended. The outline comes after ResumeHitMap.
  renderer->SuspendHitMap();
  renderer->FillQuadRegion(quads, 4, 4, 0, 0, 0, false, 0, 0, 0, nullptr, true);
  renderer->SetOverlayAlpha(alpha);
  renderer->ResumeHitMap();

  renderer->SetLinestyleScaleMethod(0);
  renderer->SetEndcapStyleStart(2);
  renderer->SetEndcapStyleEnd(2);
  renderer->SetJoinStyle(0);
  renderer->SetLinestyleScale(1.0f);
  renderer->SetLinestyleJustificationMethod(0);
  renderer->SetLinestyleIndex(-1);
  renderer->SetPenColor(GetColor());
  renderer->SetPenWidth(3.0f);
  DLRect drawn;
  renderer->DrawPolyLine(points_.get(), 4, true, &drawn);
  // The casts cut towards zero, so an edge at 10.7 is kept as 10.
  deviceBounds_ = RECT{static_cast<int32_t>(drawn.minX), static_cast<int32_t>(drawn.minY),
                       static_cast<int32_t>(drawn.maxX), static_cast<int32_t>(drawn.maxY)};
  renderer->SetLinestyleScaleMethod(1);
}

void CRedlineCheckviewElement::XmlWrite(CXMLElement& parent) const {
  CXMLElement& element = *parent.NewChild(true);
  WriteXmlAttributes(element);
  WriteXmlPointList(element, true);
  element.AddChild(u"Comment", text_.GetData());
  WriteXmlViewState(*element.NewChild(true));
  element.AddChild(u"ConversationGuid", RedlineXml::GuidText(ConversationGuid).GetData());
}

bool CRedlineCheckviewElement::XmlRead(const CXMLElement& element) {
  ReadXmlAttributes(element);
  ReadXmlPointList(element);
  // The comment is appended to text_, so the element must start with empty text, as Reset leaves
  // it.
  AppendWithCRLF(text_, element.GetChildValue(u"Comment", true), false);
  ReadXmlStoredView(element);
  AnchorFitWidthView();
  NotifyConversationHost(CRedlineCheckviewReplyElement::kCheckviewChangedEvent);
  ReadXmlConversationGuid(element, ConversationGuid);
  return true;
}

// --- Reply ---

void CRedlineCheckviewReplyElement::XmlWrite(CXMLElement& parent) const {
  // The base class makes the reply's element and its common content; the status is added to that
  // same element as a further child.
  CXMLElement& element = WriteXmlReply(parent);
  element.AddChild(u"CheckViewStatus", StatusText(CheckViewStatus));
}

bool CRedlineCheckviewReplyElement::XmlRead(const CXMLElement& element) {
  ReadXmlReply(element);
  const DLString& status = element.GetChildValue(u"CheckViewStatus");
  // Case is ignored, and a word other than these two reads as undetermined rather than failing the
  // read.
  CheckViewStatus = status.EqualsNoCase(u"affirmative") ? kAffirmative
                    : status.EqualsNoCase(u"negative")  ? kNegative
                                                        : kUndetermined;
  return true;
}

}  // namespace OXU
