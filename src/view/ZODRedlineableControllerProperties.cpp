// The markup controller's property setters (the selection on the current page through change
// events, and the defaults for new markups), reading the properties back, and blockout opacity.
#include <algorithm>
#include <cmath>

#include "foundation/Settings.h"
#include "markup/model/CRedlineElementCollection.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineElementFilter.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "view/DisplayOptionKeys.h"
#include "view/ZODMouseTool.h"
#include "view/ZODRedlineableController.h"

namespace OXU {
namespace {

using Assign = std::function<void(CRedlineElementProperties&)>;

// At most length - 1 characters are copied, so the terminator fits: with length 4, "ABCDE" gives n
// = min(5, 3) = 3 and leaves "ABC" plus the zero. A null buffer or a length of zero or less means
// the caller does not want this text, and nothing is written.
void CopyText(const DLString& text, char16_t* buffer, int length) {
  if (buffer == nullptr || length <= 0) return;
  const int n = std::min(text.GetLength(), length - 1);
  std::copy(text.GetData(), text.GetData() + n, buffer);
  buffer[n] = u'\0';
}

// Only the outputs whose bit is in the mask are written; the others keep what the caller had in
// them, so the mask has to be read with the values. The category is a parameter of its own because
// a selection keeps it beside its common values, while the defaults keep it inside the properties.
void Fill(MarkupPropertyOutputs& out, const CRedlineElementProperties& p, const DLString& category, PropertyMask mask) {
  using namespace RedlineMask;
  if (mask & kLineWidth) out.lineWidth = p.LineWidth;
  if (mask & kColor) out.color = p.Color;
  if (mask & kSecondaryColor) out.secondaryColor = p.SecondaryColor;
  if (mask & kBlockoutColor) out.blockoutColor = p.BlockoutColor;
  if (mask & kBlockoutEdge) out.blockoutEdge = p.BlockoutEdge;
  if (mask & kDrawStyle) out.drawStyle = p.DrawStyle;
  if (mask & kLineStyle) out.lineStyle = p.LineStyle;
  if (mask & kFontName) CopyText(p.FontName, out.fontName, out.fontNameLength);
  if (mask & kHyperlink) CopyText(p.Hyperlink, out.hyperlink, out.hyperlinkLength);
  if (mask & kComment) CopyText(p.Comment, out.comment, out.commentLength);
  if (mask & kFontSize) out.fontSize = p.FontSize;
  if (mask & kOpaque) out.opaque = p.Opaque;
  if (mask & kBold) out.bold = p.Bold;
  if (mask & kItalic) out.italic = p.Italic;
  if (mask & kUnderline) out.underline = p.Underline;
  if (mask & kHasArrow1) out.hasArrow1 = p.HasArrow1;
  if (mask & kArrow1Type) out.arrow1Type = p.Arrow1Type;
  if (mask & kArrow1Width) out.arrow1Width = p.Arrow1Width;
  if (mask & kArrow1Length) out.arrow1Length = p.Arrow1Length;
  if (mask & kHasArrow2) out.hasArrow2 = p.HasArrow2;
  if (mask & kArrow2Type) out.arrow2Type = p.Arrow2Type;
  if (mask & kArrow2Width) out.arrow2Width = p.Arrow2Width;
  if (mask & kArrow2Length) out.arrow2Length = p.Arrow2Length;
  if (mask & kMeasureCategoryGuid) CopyText(category, out.categoryGuid, out.categoryGuidLength);
  if (mask & kInvertMeasurements) out.invertMeasurements = p.InvertMeasurements;
  if (mask & kLeaderVisible) out.leaderVisible = p.LeaderVisible;
  if (mask & kSignatureType) out.signatureType = p.SignatureType;
}

}  // namespace

// Hands out the application's live defaults, not a copy: writing through the pointer changes what
// later reads of the defaults return. Null when there is no application, so callers test it.
CRedlineElementProperties* ZODRedlineableController::GetDefaultMarkupProperties() {
  CRedlineableDisplayListApp* app = RedlineableApp();
  return app != nullptr ? &app->MarkupDefaults() : nullptr;
}

// Changes one property of the selected markups through a single change event, so that one undo
// covers them together. The result is false when nothing is selected or the event cannot be had,
// and no markup is changed then.
bool ZODRedlineableController::ApplyToSelection(PropertyMask bit, const Assign& assign) {
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  // The selection is tested before AddUndoEvent, so a call with nothing selected leaves no event
  // behind.
  if (document == nullptr || document->CountSelected() == 0) return false;
  auto* event = dynamic_cast<ZODRedlineChangePropertyEvent*>(AddUndoEvent(kRedlineEventChangeProperty));
  if (event == nullptr) return false;
  // The event gets only the selected markups of the current page. The qualified name calls the
  // ZODController version directly, even where a derived class overrides it.
  document->VisitSelectedGuids(ZODController::GetCurrentPage(), [event](const GUID& guid) { event->AddElement(guid); });
  // The assignment fills one member of newValues and changedProperty names that member. Both, and
  // the list of elements, have to be in place before Redo, which carries the change out.
  assign(event->newValues);
  event->changedProperty = bit;
  event->Redo(true);
  RedrawView(false);
  return true;
}

// The shared path of the property setters. Selection and defaults are independent: the result of
// ApplyToSelection is ignored, so the defaults take the value even when nothing is selected. With
// apply false only the defaults change.
void ZODRedlineableController::ApplyProperty(PropertyMask bit, const Assign& assign, bool apply, bool toDefaults) {
  if (HasNoPage()) return;
  if (apply) ApplyToSelection(bit, assign);
  // The same assignment may run twice in one call, first on the event's values and then on the
  // defaults, so it must not move from or use up the value it captured.
  if (CRedlineElementProperties* defaults = toDefaults ? GetDefaultMarkupProperties() : nullptr) assign(*defaults);
  NotifyMarkupsChanged();
}

// Each use defines one setter. The lambda captures value by reference, which holds because
// ApplyProperty runs it before returning and does not keep it; storing the lambda for later would
// leave a dangling reference. Convert is an expression over value, for casts to the enum types or
// for cutting a font name to kMaxFontName.
#define OXU_PROPERTY_SETTER(Setter, Type, Bit, Member, Convert)                                   \
  void ZODRedlineableController::Setter(Type value, bool apply) {                                \
    ApplyProperty(RedlineMask::Bit, [&value](CRedlineElementProperties& p) { p.Member = Convert; }, apply); \
  }
// For example, SetLineWidth(2.0f, false) skips the selection and sets LineWidth of the defaults to
// 2.0, while SetLineWidth(2.0f, true) also sends a change event with newValues.LineWidth = 2.0 and
// the bit kLineWidth.
OXU_PROPERTY_SETTER(SetLineWidth, float, kLineWidth, LineWidth, value)
OXU_PROPERTY_SETTER(SetLineStyle, int, kLineStyle, LineStyle, static_cast<RedlineLineStyle>(value))
OXU_PROPERTY_SETTER(SetColor, DLColor, kColor, Color, value)
OXU_PROPERTY_SETTER(SetSecondaryColor, DLColor, kSecondaryColor, SecondaryColor, value)
OXU_PROPERTY_SETTER(SetBlockoutColor, DLColor, kBlockoutColor, BlockoutColor, value)
OXU_PROPERTY_SETTER(SetBlockoutEdge, bool, kBlockoutEdge, BlockoutEdge, value)
OXU_PROPERTY_SETTER(SetDrawStyle, int, kDrawStyle, DrawStyle, static_cast<RedlineDrawStyle>(value))
OXU_PROPERTY_SETTER(SetMarkupFontSize, float, kFontSize, FontSize, value)
OXU_PROPERTY_SETTER(SetItalic, bool, kItalic, Italic, value)
OXU_PROPERTY_SETTER(SetBold, bool, kBold, Bold, value)
OXU_PROPERTY_SETTER(SetUnderline, bool, kUnderline, Underline, value)
OXU_PROPERTY_SETTER(SetOpaque, int, kOpaque, Opaque, static_cast<RedlineOpaqueMode>(value))
OXU_PROPERTY_SETTER(SetFontName, const DLString&, kFontName, FontName, value.Left(kMaxFontName))
OXU_PROPERTY_SETTER(SetHyperlink, const DLString&, kHyperlink, Hyperlink, value)
OXU_PROPERTY_SETTER(SetHasArrow1, bool, kHasArrow1, HasArrow1, value)
OXU_PROPERTY_SETTER(SetArrow1Type, int, kArrow1Type, Arrow1Type, static_cast<RedlineArrowType>(value))
OXU_PROPERTY_SETTER(SetArrow1Width, float, kArrow1Width, Arrow1Width, value)
OXU_PROPERTY_SETTER(SetArrow1Length, float, kArrow1Length, Arrow1Length, value)
OXU_PROPERTY_SETTER(SetHasArrow2, bool, kHasArrow2, HasArrow2, value)
OXU_PROPERTY_SETTER(SetArrow2Type, int, kArrow2Type, Arrow2Type, static_cast<RedlineArrowType>(value))
OXU_PROPERTY_SETTER(SetArrow2Width, float, kArrow2Width, Arrow2Width, value)
OXU_PROPERTY_SETTER(SetArrow2Length, float, kArrow2Length, Arrow2Length, value)
OXU_PROPERTY_SETTER(SetInvertMeasurements, bool, kInvertMeasurements, InvertMeasurements, value)
OXU_PROPERTY_SETTER(SetLeaderVisible, bool, kLeaderVisible, LeaderVisible, value)
OXU_PROPERTY_SETTER(SetCategoryGuid, const DLString&, kMeasureCategoryGuid, MeasureCategoryGuid, value)
OXU_PROPERTY_SETTER(SetSignatureType, int, kSignatureType, SignatureType, static_cast<RedlineSignatureType>(value))
#undef OXU_PROPERTY_SETTER

bool ZODRedlineableController::WriteCommentDirectly(const DLString& value) {
  // Writes a first comment straight into a markup without an event of its own. This needs exactly
  // one selected markup; false tells SetComment to take the undoable way instead.
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  if (document == nullptr || document->CountSelected() != 1) return false;
  CRedlineElement* selected = document->GetFirstSelected();
  const ZODRedlineEvent* last = document->GetLastUndoEvent();
  // The last undo event must concern this very markup and no other, and the markup must have no
  // comment yet. Replacing an existing comment therefore goes through a change event, which can
  // bring the old one back.
  if (selected == nullptr || last == nullptr || last->GetSingleElement() != selected ||
      selected->GetComment().GetLength() > 0)
    return false;
  selected->SetComment(value);
  return true;
}

// Unlike the setters made by the macro, this one leaves the defaults alone, so a comment given to
// one markup is not carried over to the next. With apply false it only notifies.
void ZODRedlineableController::SetComment(const DLString& value, bool apply) {
  if (HasNoPage()) return;
  // The direct write is tried first, and its success ends the condition, so the comment is never
  // both written directly and recorded in a change event.
  if (apply && !WriteCommentDirectly(value))
    ApplyToSelection(RedlineMask::kComment, [&value](CRedlineElementProperties& p) { p.Comment = value; });
  NotifyMarkupsChanged();
}

// Reaches the blockouts of the whole active document, selected or not, and then the default. The
// elements are changed directly, so this adds no undo event.
void ZODRedlineableController::SetBlockoutEdgeForAll(bool value) {
  if (HasNoPage()) return;
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  if (document != nullptr) {
    ZODRedlineElementFilter filter;
    filter.AddElementTypes({kRedlineBlockout});
    // The GUIDs are collected first and the elements changed afterwards, so no element is modified
    // while the document is still being visited.
    std::vector<GUID> blockouts;
    document->VisitElementGuids(&filter, [&blockouts](const GUID& guid) { blockouts.push_back(guid); });
    for (const GUID& guid : blockouts) {
      // Each GUID is looked up again; one that no longer leads to a blockout element is skipped.
      if (auto* blockout = dynamic_cast<CRedlineBlockoutElement*>(document->FindElementByGuid(guid)))
        blockout->SetBlockoutEdge(value);
    }
  }
  // With apply false this sets only the default and notifies, as the selected blockouts were
  // already reached by the loop. It also runs when there is no active document.
  SetBlockoutEdge(value, false);
  // The call above does not pass through ApplyToSelection, which would have redrawn the view, so
  // the redraw is asked for here.
  RedrawView(false);
}

// --- Reading the properties ---

void ZODRedlineableController::GetMarkupProperties(MarkupPropertyOutputs& out) {
  // Result and masks are cleared first, so every early return below reports 0 with nothing
  // applicable.
  out.result = 0;
  out.mask = out.applicable = 0;
  if (HasNoPage() || GetCurrentTool() == nullptr) return;
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  if (document == nullptr) return;
  // From here on there is an answer, from the selection or from the defaults, and -1 marks it as
  // such.
  out.result = -1;
  out.mask = ~PropertyMask{0};
  RedlineSelectionProperties selection;
  if (document->GetSelectionProperties(ZODController::GetCurrentPage(), selection)) {
    // A value is reported only when the property applies and is uniform over the selection. If
    // colour and line width apply but only the colours agree, mask holds kColor alone while
    // applicable holds both bits, which lets the caller tell mixed values from properties that do
    // not apply.
    out.mask = selection.applicable & selection.uniform;
    out.applicable = selection.applicable;
    Fill(out, selection.common.values, selection.common.measureCategory, out.mask);
    return;
  }
  // With no selection properties to report, the current tool decides which properties apply and
  // the defaults supply the values.
  const CRedlineElementProperties* defaults = GetDefaultMarkupProperties();
  PropertyMask mask = static_cast<PropertyMask>(GetCurrentTool()->GetPropertyMask());
  // A filled shape draws no outline: its line properties do not apply.
  if (defaults != nullptr && (mask & RedlineMask::kDrawStyle) != 0 && defaults->DrawStyle != kDrawHollow) {
    mask ^= RedlineMask::kLineStyle;
    mask ^= RedlineMask::kLineWidth;
  }
  out.mask = out.applicable = mask;
  if (defaults != nullptr) Fill(out, *defaults, defaults->MeasureCategoryGuid, mask);
}

// --- Blockout opacity ---

void ZODRedlineableController::SetBlockoutOpacity(double value) {
  // Without an application or its settings the call does nothing and asks for no redraw.
  CDisplayListApp* app = GetOwner();
  CSettings* settings = app != nullptr ? app->GetSettings() : nullptr;
  if (settings == nullptr) return;
  // The value is held to 0 to 1: 1.7 becomes 1.0, -0.2 becomes 0.0 and 0.3 stays. The negated
  // comparison also catches NaN, which compares false with everything and so ends as 1.0.
  if (!(value < 1.0)) {
    value = 1.0;
  } else if (!(value > 0.0)) {
    value = 0.0;
  }
  // The value is written before its key is looked up below, so that the key is there to be marked
  // as not persistent.
  settings->SetReal(DisplayOption::kSection, DisplayOption::kBlockoutOpacity, static_cast<float>(value));
  // The opacity chosen here holds for this session only.
  if (CBasicKey* key = settings->GetSection(DisplayOption::kSection)->FindKey(DisplayOption::kBlockoutOpacity))
    key->SetPersist(false);
  NotifyRedraw();
}

// Falls back to 0.5 when there are no settings or they hold no blockout opacity. The value was
// stored as a float, so 0.3 comes back as about 0.30000001; compare with a tolerance.
double ZODRedlineableController::GetBlockoutOpacity() {
  CDisplayListApp* app = GetOwner();
  CSettings* settings = app != nullptr ? app->GetSettings() : nullptr;
  if (settings == nullptr || !settings->HasBlockoutOpacity()) return 0.5;
  return settings->GetReal(DisplayOption::kSection, DisplayOption::kBlockoutOpacity);
}

}  // namespace OXU
