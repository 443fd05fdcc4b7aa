// Changemarks and their replies: the note fields, the note's drawing with its pulse, number and
// printed report, and their XML elements.
#include "markup/model/RedlineChangemarkElements.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <set>

#include "displaylist/elements/TextFontMapping.h"
#include "markup/model/IRedlineableDisplayListApp.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/RedlineXmlValues.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineElementFilter.h"
#include "markup/model/ZODRedlineElementManager.h"
#include "raster/ColorRasterImage.h"
#include "render/ChangemarkPrintReport.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

// The GDI raster operation SRCCOPY, passed to DrawRaster for the frame around the note picture.
constexpr uint32_t kSourceCopy = 0xCC0020;

// Colour text is split by the separator of the document's file version. An element outside a
// document falls back to the bar that Channels writes.
char16_t ColorSeparator(const CRedlineElement& element) {
  const ZODRedlineDocument* document = element.GetRedlineDocument();
  return document != nullptr ? document->GetFileVersion().FieldSeparator() : u'|';
}

// Decimal channels without padding, red first: (255, 128, 0) becomes "255|128|0".
DLString Channels(const DLColor& color) {
  DLString text = DLString(static_cast<int>(color.red));
  text += u"|";
  text += DLString(static_cast<int>(color.green));
  text += u"|";
  text += DLString(static_cast<int>(color.blue));
  return text;
}


}  // namespace

// --- Changemark ---

void CRedlineChangemarkElement::Reset() {
  Title.Empty();
  Comment.Empty();
  State.Empty();
  Category.Empty();
  // Only the flag is cleared and the other values stay behind it, so legacyView_ means nothing
  // unless valid is set.
  legacyView_.valid = false;
  CRedlineElement::Reset();
}

// The anchoring works on the stored view, so it has to follow the assignment. XmlRead keeps the
// same order.
void CRedlineChangemarkElement::SetViewState(const ZODViewState& view) {
  storedView_.Edit().state = view;
  AnchorFitWidthView();
}

bool CRedlineChangemarkElement::CollectColors(RedlineColorSet& colors) const {
  colors.insert(*GetColor());
  return true;
}

// These are the note's own values. Overrides made by replies are not applied here; MakePrintReport
// works those out.
void CRedlineChangemarkElement::GetNoteFields(DLString& title, DLString& comment, DLString& state,
                                              DLString& category, DLColor& stateColor) const {
  title = Title;
  comment = Comment;
  state = State;
  category = Category;
  stateColor = StateColor;
}

void CRedlineChangemarkElement::SetNoteFields(const DLString& title, const DLString& comment, const DLString& state,
                                              const DLString& category, DLColor stateColor) {
  Title = title;
  Comment = comment;
  State = state;
  Category = category;
  StateColor = stateColor;
  // Restarts the pulse, so the next animated drawing begins at twice the note's size.
  pulse_ = 0;
  // Sent last, so that a host reading the note in response finds all the new fields.
  NotifyConversationHost(CRedlineChangemarkReplyElement::kConversationChangedEvent);
}

// --- Drawing ---

float CRedlineChangemarkElement::PulseStep(ZODRenderer& renderer) {
  // Without animation the note has its plain size and the counter stands still, so a pending pulse
  // waits for an animated drawing.
  if (!renderer.IsAnimationEnabled()) return 1.0f;
  // Shrinks from 2 to 1 as pulse_ rises. If kPulseFrames were 10, the factors would be 2.0, 1.9
  // and so on to 1.0. The cast comes before the division, which would otherwise drop the fraction.
  const float k = static_cast<float>(kPulseFrames - pulse_) / kPulseFrames + 1.0f;
  // Each animated drawing asks for the next until the counter reaches kPulseFrames. The drawing
  // after that returns exactly 1 and asks for nothing, which ends the chain of redraws.
  if (pulse_ < kPulseFrames) {
    ++pulse_;
    renderer.RequestRedraw();
  }
  return k;
}

void CRedlineChangemarkElement::PushPulse(ZODRenderer& renderer, float k) {
  // Points 0 and 2 are opposite corners, so their midpoint is the note's centre.
  const DLPoint c((points_[0].x + points_[2].x) / 2, (points_[0].y + points_[2].y) / 2);
  DLMatrix pulse;
  // The translation keeps the centre in place while the note grows around it. With k = 2 and c.x =
  // 10 it is -10: x = 10 stays at 10, and x = 14 goes to 18. The caller must pop the matrix pushed
  // here.
  pulse.SetAffine(k, 0, 0, k, c.x - k * c.x, c.y - k * c.y);
  renderer.PushMatrix(&pulse, 0, 1);
}

void CRedlineChangemarkElement::Draw(ZODRenderer* renderer, float /*scale*/) {
  if (renderer == nullptr) return;
  renderer->SetTextStrokeEmbedded(false);
  // Both styles index the points without further checks, up to points_[5] for the fold, so any
  // other count draws nothing.
  if (pointCount_ != 6) return;
  if (OldHyperlinkStyle) {
    DrawOldHyperlinkStyle(*renderer);
  } else {
    DrawNote(*renderer);
  }
}

void CRedlineChangemarkElement::DrawOldHyperlinkStyle(ZODRenderer& renderer) {
  renderer.SetPenWidth(0.0f);
  // The hit area is recorded before the pulse matrix is pushed and the visible strokes are drawn
  // with the hit map suspended. The area that answers to the pointer therefore keeps its size
  // while the outline pulses.
  renderer.ResumeHitMap();
  renderer.HitMapPolygon(points_.get(), 4, false, true);
  renderer.SuspendHitMap();
  PushPulse(renderer, PulseStep(renderer));
  renderer.SetBrushNull();
  renderer.SetPenColor(GetColor());
  renderer.SetLinestyleIndex(-3);
  DLRect drawn;
  renderer.DrawPolyLine(points_.get(), 4, true, &drawn);
  deviceBounds_ = RECT{static_cast<int32_t>(drawn.minX), static_cast<int32_t>(drawn.minY),
                       static_cast<int32_t>(drawn.maxX), static_cast<int32_t>(drawn.maxY)};
  renderer.PopMatrix();
  // Resumed again so that whatever is drawn next can record its own hit area.
  renderer.ResumeHitMap();
}

void CRedlineChangemarkElement::DrawNote(ZODRenderer& renderer) {
  const ZODRedlineDocument* document = GetRedlineDocument();
  IRedlineableDisplayListApp* app = document != nullptr ? document->GetOwner() : nullptr;
  // Leaves before the hit map is touched: a note without an owning application is neither drawn
  // nor hit.
  if (app == nullptr) return;
  renderer.SetPenWidth(0.0f);
  renderer.ResumeHitMap();
  // The outline is the first five points. The sixth is the inner corner of the fold and takes no
  // part in the hit area.
  renderer.HitMapPolygon(points_.get(), 5, false, true);
  renderer.SuspendHitMap();
  const DLPoint c((points_[0].x + points_[2].x) / 2, (points_[0].y + points_[2].y) / 2);
  // The distance is half the diagonal, so the number scales with the note: a 20 by 20 note gives
  // about 14.1 and a label height of about 12.7.
  const float labelHeight = 0.9f * points_[0].Distance(c);

  // Shapes drawn without the host's pictures cast a shadow 5 device units down and right.
  const bool pictures = app->HasChangemarkImages();
  const ZODViewState* view = renderer.GetViewState();
  if (!pictures && view != nullptr) {
    // The view's current matrix already maps the note's own units to the device.
    DLMatrix shadow;
    DLMatrix offset;
    offset.SetAffine(1, 0, 0, 1, 5, 5);
    // The offset is multiplied in after the page-to-device matrix, so it stays 5 device units at
    // any zoom. In the other order a zoom of 2 would make it 10.
    DLMatrix::Multiply(shadow, view->GetPageToDevice(), offset);
    renderer.PushMatrix(&shadow, 1, 1);
    renderer.FillHighlightPolygon(points_.get(), 5, 128, 128, 128, nullptr);
    renderer.PopMatrix();
  }
  // Pushed after the shadow and popped before the number, so only the note itself pulses.
  PushPulse(renderer, PulseStep(renderer));
  if (pictures) {
    DrawNotePictures(renderer, *app);
  } else {
    DrawNoteShape(renderer);
  }
  renderer.PopMatrix();

  if (renderer.ShowsChangemarkNumbers()) {
    // Asked for once per drawing, and the same value goes to the label and the print report, so
    // the two agree.
    const int number = app->NextChangemarkNumber();
    const DLString text(number);
    const DLString face(u"Arial");
    std::vector<float> advances(static_cast<size_t>(text.GetLength()));
    MeasureTextWithFontLink(text.GetData(), advances.data(), labelHeight, text.GetLength(), 1.0f, 1.0f, false, false,
                            false, 3, 0, face, false, true, nullptr);
    float width = 0.0f;
    // Turns single widths into running totals, the form handed to DrawPlainLabel: 6, 6, 7 becomes
    // 6, 12, 19. The width ends at 19, and the label starts 9.5 left of the centre.
    for (float& advance : advances) advance = width += advance;
    const DLPoint position(c.x - width / 2, c.y - labelHeight / 3);
    renderer.DrawPlainLabel(labelHeight, &face, &text, &position, advances.data(), GetColor());
    AddPrintReport(renderer, number);
  }
  renderer.ResumeHitMap();
}

void CRedlineChangemarkElement::DrawNoteShape(ZODRenderer& renderer) {
  // The fill goes first, as it would otherwise paint over the black outline and the fold.
  renderer.SetBrushColor(GetColor());
  renderer.DrawPolygon(points_.get(), 5, false, nullptr);
  renderer.SetPenWidth(0.0f);
  const DLColor black(0, 0, 0);
  renderer.SetPenColor(&black);
  renderer.SetLinestyleIndex(-1);
  DLRect drawn;
  renderer.DrawPolyLine(points_.get(), 5, true, &drawn);
  deviceBounds_ = RECT{static_cast<int32_t>(drawn.minX), static_cast<int32_t>(drawn.minY),
                       static_cast<int32_t>(drawn.maxX), static_cast<int32_t>(drawn.maxY)};
  // The fold lies within the outline's corner, so its bounds are not asked for and deviceBounds_
  // keeps those of the outline.
  const DLPoint fold[3] = {points_[3], points_[4], points_[5]};
  renderer.DrawPolyLine(fold, 3, true, nullptr);
}

// The host's note picture is stretched over the note's upper and left edges (sheared when the
// note has been skewed), painted in the note's colour, with the frame centred on it.
void CRedlineChangemarkElement::DrawNotePictures(ZODRenderer& renderer, IRedlineableDisplayListApp& app) {
  CColorRasterImage* icon = app.GetChangemarkIcon();
  CColorRasterImage* frame =
      HasTransientHighlight() ? app.GetChangemarkHighlightOverlay() : app.GetChangemarkOverlay();
  // The sizes are divisors below, so an empty icon has to stop here. The frame is then not drawn
  // either, and deviceBounds_ keeps its earlier value.
  if (icon == nullptr || icon->GetWidth() <= 0 || icon->GetHeight() <= 0) return;
  // The picture's origin goes to point 2, its x axis along a (point 1 to point 0) and its y axis
  // along b (point 2 to point 1).
  const DLPoint a(points_[0].x - points_[1].x, points_[0].y - points_[1].y);
  const DLPoint b(points_[1].x - points_[2].x, points_[1].y - points_[2].y);
  const double twoPi = 2.0 * std::numbers::pi;
  double theta = std::atan2(static_cast<double>(a.y), static_cast<double>(a.x));
  const double directionB = std::atan2(static_cast<double>(b.y), static_cast<double>(b.x));
  while (theta < directionB) theta += twoPi;
  // The loop may have added a full turn to theta, which changes neither the sine nor the tangent
  // used below. With a at 0 and b at 90 degrees, phi is -270 degrees: its sine is 1 and the shear
  // is 0, a plain stretch.
  const double phi = directionB - theta;
  DLMatrix scale, shear, turn, place, step;
  // The height is scaled to the part of b perpendicular to a, and the shear then adds the sideways
  // part. For b of length 10 at 60 degrees to a, the height is 8.66 and the shear 0.577 moves the
  // far edge by 5, which restores the length of 10.
  DLMatrix::BuildTransform(scale, std::hypot(a.x, a.y) / icon->GetWidth(),
                           std::hypot(b.x, b.y) * std::sin(phi) / icon->GetHeight(), 0.0, 0.0, 0.0);
  shear.SetAffine(1, 0, std::tan(std::numbers::pi / 2 - phi), 1, 0, 0);
  DLMatrix::BuildTransform(turn, 1.0, 1.0, theta, points_[2].x, points_[2].y);
  DLMatrix::Multiply(step, scale, shear);
  DLMatrix::Multiply(place, step, turn);
  renderer.DrawAlphaMaskRaster(icon, &place, GetColor());
  if (frame != nullptr && frame->GetBits() != nullptr) {
    DLMatrix centred, framePlace;
    // Centred in icon pixels, before the placement, so the frame is stretched and sheared along
    // with the icon. A frame 40 wide on an icon 32 wide starts at -4; the floor keeps odd
    // differences on whole pixels.
    centred.SetAffine(1, 0, 0, 1, -std::floor((frame->GetWidth() - icon->GetWidth()) / 2.0),
                      -std::floor((frame->GetHeight() - icon->GetHeight()) / 2.0));
    DLMatrix::Multiply(framePlace, centred, place);
    renderer.DrawRaster(frame, &framePlace, GetColor(), 1.0f, kSourceCopy, nullptr);
  }
  if (const ZODViewState* view = renderer.GetViewState()) {
    DLMatrix toDevice;
    DLMatrix::Multiply(toDevice, place, view->GetPageToDevice());
    const auto w = static_cast<float>(icon->GetWidth()), h = static_cast<float>(icon->GetHeight());
    // All four corners are needed because the picture may be turned or sheared. The bounds follow
    // the icon, not the frame.
    DLRect device(toDevice.TransformPoint(DLPoint(0, 0)));
    for (const DLPoint& corner : {DLPoint(w, 0), DLPoint(0, h), DLPoint(w, h)})
      device.AddPoint(toDevice.TransformPoint(corner));
    deviceBounds_ = RECT{static_cast<int32_t>(device.minX), static_cast<int32_t>(device.minY),
                         static_cast<int32_t>(device.maxX), static_cast<int32_t>(device.maxY)};
  }
}

// The report of a printed note: its fields and every live reply of its conversation in creation
// order; the last reply that overrides the state (or category) gives the state shown.
void CRedlineChangemarkElement::AddPrintReport(ZODRenderer& renderer, int number) {
  std::vector<std::unique_ptr<CChangemarkPrintReport>>* reports = renderer.GetChangemarkReports();
  if (reports == nullptr) return;
  if (std::unique_ptr<CChangemarkPrintReport> report = MakePrintReport(renderer.GetApp(), number))
    reports->push_back(std::move(report));
}

std::unique_ptr<CChangemarkPrintReport> CRedlineChangemarkElement::MakePrintReport(CDisplayListAppServices* app,
                                                                                   int number) const {
  const ZODRedlineDocument* document = GetRedlineDocument();
  IRedlineableDocument* host = document != nullptr ? document->GetMarkupHost() : nullptr;
  // A host implies a document, so the owner can be asked for without another null check. The
  // author's name is read below.
  if (author_ == nullptr || host == nullptr || document->GetOwner() == nullptr) return nullptr;
  auto report = std::make_unique<CChangemarkPrintReport>();
  report->app = app;
  report->notViewable = IsOutsidePage();
  DLString state = State, category = Category;
  report->ClearReplies();
  ZODRedlineElementFilter replies;
  replies.AddElementTypes(std::set<int32_t>{kRedlineChangemarkReply});
  // Creation order decides the result: a later override replaces an earlier one.
  RedlineElementTour tour(host->GetCreationOrderManager(), &replies);
  for (CRedlineElement* element = tour.First(); element != nullptr; element = tour.Next()) {
    auto* reply = dynamic_cast<CRedlineChangemarkReplyElement*>(element);
    if (reply == nullptr || reply->IsDeleted() || std::memcmp(&reply->ConversationGuid, &ConversationGuid, sizeof(GUID)) != 0) continue;
    // An empty override leaves the running value alone. A note "Open" with replies "", "Closed"
    // and "" ends as "Closed".
    if (reply->StateOverride.GetLength() > 0) state = reply->StateOverride;
    if (reply->CategoryOverride.GetLength() > 0) category = reply->CategoryOverride;
    report->replies.emplace_back(reply->GetCreationTime(), reply->ReplyAuthor, reply->Reply, reply->StateOverride,
                                 reply->CategoryOverride);
  }
  // Both the note's own state and category and the ones left after the replies are passed on.
  report->SetFields(number, creationTime_, modificationTime_, author_->GetAuthorName().GetData(), Title.GetData(),
                    Comment.GetData(), State.GetData(), Category.GetData(), state.GetData(), category.GetData());
  return report;
}

// --- XML ---

void CRedlineChangemarkElement::XmlWrite(CXMLElement& parent) const {
  CXMLElement& element = *parent.NewChild(true);
  WriteXmlAttributes(element);
  WriteXmlPointList(element, true);
  // The colour is written only along with a state, and XmlRead looks for it only then.
  if (State.GetLength() > 0) {
    element.AddChild(u"State", State.GetData());
    element.AddChild(u"StateColor", Channels(StateColor).GetData());
  }
  if (Category.GetLength() > 0) element.AddChild(u"Category", Category.GetData());
  element.AddChild(u"Title", Title.GetData());
  element.AddChild(u"Comment", Comment.GetData());
  WriteXmlViewState(*element.NewChild(true));
  if (OldHyperlinkStyle) element.AddChild(u"OldHyperlinkStyle", u"true");
  element.AddChild(u"ConversationGuid", RedlineXml::GuidText(ConversationGuid).GetData());
}

bool CRedlineChangemarkElement::RewriteTexts(const MarkupTextRewrite& rewrite) {
  bool changed = CRedlineElement::RewriteTexts(rewrite);
  // The rewrite is called before changed is tested. The other way round, the first change would
  // short-circuit the rest and leave their text as it was.
  for (DLString* text : {&Title, &Comment, &State, &Category}) changed = rewrite(*text) || changed;
  return changed;
}

bool CRedlineChangemarkElement::XmlRead(const CXMLElement& element) {
  ReadXmlAttributes(element);
  ReadXmlPointList(element);
  const DLString& state = element.GetChildValue(u"State");
  // An empty state keeps the current State and StateColor, whereas the title below is assigned
  // even when empty.
  if (state.GetLength() > 0) {
    State = state;
    const DLString& color = element.GetChildValue(u"StateColor");
    if (color.GetLength() > 0) StateColor = RedlineXml::ReadColor(color, ColorSeparator(*this));
  }
  const DLString& category = element.GetChildValue(u"Category");
  if (category.GetLength() > 0) Category = category;
  Title = element.GetChildValue(u"Title");
  AppendWithCRLF(Comment, element.GetChildValue(u"Comment", true), true);
  ReadXmlStoredView(element);
  AnchorFitWidthView();
  ReadXmlConversationGuid(element, ConversationGuid);
  // A missing child keeps the current style; one that is present with any text but "true", in
  // either case, turns it off.
  if (element.FindChild(u"OldHyperlinkStyle") != nullptr)
    OldHyperlinkStyle = element.GetChildValue(u"OldHyperlinkStyle").EqualsNoCase(u"true");
  return true;
}

// --- Reply ---

void CRedlineChangemarkReplyElement::XmlWrite(CXMLElement& parent) const {
  CXMLElement& element = WriteXmlReply(parent);
  if (StateOverride.GetLength() > 0) {
    element.AddChild(u"StateOverride", StateOverride.GetData());
    element.AddChild(u"StateColorOverride", Channels(StateColorOverride).GetData());
  }
  if (CategoryOverride.GetLength() > 0) element.AddChild(u"CategoryOverride", CategoryOverride.GetData());
}

bool CRedlineChangemarkReplyElement::RewriteTexts(const MarkupTextRewrite& rewrite) {
  bool changed = CRedlineReplyElement::RewriteTexts(rewrite);
  // The call stands before the test here too, so a change in the base texts or the state does not
  // skip the category.
  for (DLString* text : {&StateOverride, &CategoryOverride}) changed = rewrite(*text) || changed;
  return changed;
}

bool CRedlineChangemarkReplyElement::XmlRead(const CXMLElement& element) {
  ReadXmlReply(element);
  // Assigned even when empty, so an earlier override does not survive a read. The colour is left
  // alone unless there is an override and a colour text.
  StateOverride = element.GetChildValue(u"StateOverride");
  if (StateOverride.GetLength() > 0) {
    const DLString& color = element.GetChildValue(u"StateColorOverride");
    if (color.GetLength() > 0) StateColorOverride = RedlineXml::ReadColor(color, ColorSeparator(*this));
  }
  CategoryOverride = element.GetChildValue(u"CategoryOverride");
  return true;
}

}  // namespace OXU
