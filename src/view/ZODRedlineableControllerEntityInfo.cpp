// What the pointer is over, markups first: the markup's author and times, its hyperlink and
// comment, its measurement with the category's name, and for a changemark the note's fields as
// the replies of its conversation leave them.
#include "foundation/Guid.h"
#include "markup/model/CMeasureCategory.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineElementFilter.h"
#include "view/ZODRedlineableController.h"

namespace OXU {

namespace {

// The text, or null when it is empty.
const char16_t* UnlessEmpty(const DLString& text) { return text.GetLength() > 0 ? text.GetData() : nullptr; }

// The category's name, then the length and the area that are not 0.
void MeasurementText(CRedlineElement& markup, const CMeasureCategory& category, DLString& out) {
  out = category.GetName();
  if (const double length = markup.GetLength(); length != 0) {
    out += u" Length:";
    out.AppendReal(length);
  }
  if (const double area = markup.GetArea(); area != 0) {
    out += u" Area:";
    out.AppendReal(area);
  }
}

// The replies of the changemark's conversation, in the document's order: the last reply that
// overrides the state (the category) decides it. Deleted replies are withdrawn and count not.
void ApplyReplyOverrides(const CRedlineChangemarkElement& changemark, DLString& state, DLString& category) {
  const ZODRedlineDocument* document = changemark.GetRedlineDocument();
  if (document == nullptr) return;
  ZODRedlineElementFilter replies;
  replies.ElementTypes = {kRedlineChangemarkReply};
  replies.DeletedCondition = ZODRedlineElementFilter::kStateFalse;
  document->VisitElementGuids(&replies, [&](const GUID& guid) {
    const auto* reply = dynamic_cast<const CRedlineChangemarkReplyElement*>(document->FindElementByGuid(guid));
    if (reply == nullptr || !System::SameGuid(reply->ConversationGuid, changemark.ConversationGuid)) return;
    if (reply->StateOverride.GetLength() > 0) state = reply->StateOverride;
    if (reply->CategoryOverride.GetLength() > 0) category = reply->CategoryOverride;
  });
}

}  // namespace

bool ZODRedlineableController::GetEntityInfo(int x, int y, EntityInfo& info) {
  info.element = nullptr;
  if (HasNoPage() || GetCurrentTool() == nullptr) return false;
  bool edge = false;
  CRedlineElement* markup = HitTestMarkup(x, y, edge);
  if (markup == nullptr) return ZODController::GetEntityInfo(x, y, info);
  info.kind = kHitMarkup;
  const ZODRedlineAuthor* author = markup->GetAuthor();
  if (author == nullptr) return false;
  EntityText(kEntityAuthor) = author->GetName();
  info.author = EntityText(kEntityAuthor).GetData();
  info.creationTime = markup->GetCreationTime();
  info.modificationTime = markup->GetModificationTime();
  info.hyperlink = UnlessEmpty(EntityText(kEntityLink) = markup->GetHyperlink());
  info.comment = UnlessEmpty(EntityText(kEntityComment) = markup->GetComment());
  info.measurement = nullptr;
  if (const CMeasureCategory* category = markup->GetMeasureCategory()) {
    MeasurementText(*markup, *category, EntityText(kEntityMeasurement));
    info.measurement = EntityText(kEntityMeasurement).GetData();
  }
  info.label = info.value = info.state = info.category = nullptr;
  if (const auto* changemark = dynamic_cast<const CRedlineChangemarkElement*>(markup)) {
    DLString& state = EntityText(kEntityState) = changemark->State;
    DLString& category = EntityText(kEntityCategory) = changemark->Category;
    ApplyReplyOverrides(*changemark, state, category);
    info.label = (EntityText(kEntityLabel) = changemark->Title).GetData();
    info.value = (EntityText(kEntityValue) = changemark->Comment).GetData();
    info.state = state.GetData();
    info.category = category.GetData();
  }
  info.element = markup;
  info.hit = nullptr;
  return true;
}

}  // namespace OXU
