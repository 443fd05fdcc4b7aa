// Replies to the conversations of changemarks and checkviews, made in the active markup document
// as undoable creations and written to the activity log.
#include "foundation/Guid.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/RedlineCheckviewElements.h"
#include "markup/model/RedlineElementLogEvents.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "view/ZODRedlineableController.h"

namespace OXU {

// The common part of both kinds of reply: it creates the element, sets the shared fields, lets
// fill set those of the type, and then records and logs the creation. Null means that no reply was
// made.
CRedlineElement* ZODRedlineableController::CreateReply(int32_t type, const GUID& conversation, const DLString& reply,
                                                       const std::function<void(CRedlineElement&)>& fill) {
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  // These tests come before AddUndoEvent, so a refused call leaves no event behind.
  if (HasNoPage() || document == nullptr || System::SameGuid(conversation, GUID{})) return nullptr;
  ZODRedlineEvent* creation = AddUndoEvent(kRedlineEventCreate);
  auto* made = dynamic_cast<CRedlineReplyElement*>(document->CreateElement(0, type));
  if (made == nullptr) return nullptr;
  made->ConversationGuid = conversation;
  made->Reply = reply;
  // The caller's fields are set before Redo and the log entry, so both work on a completed reply.
  fill(*made);
  // The name of the reply's own author is preferred; the document's author name stands in when the
  // element has none.
  made->ReplyAuthor = made->GetAuthor() != nullptr ? made->GetAuthor()->GetName() : document->GetAuthorName();
  if (creation != nullptr) {
    // The event was added before the element existed, so it learns the GUID only now. Without an
    // event the reply is still logged and returned.
    creation->AddElement(made->GetGuid());
    creation->Redo(true);
  }
  {
    CRedlineElement_Create_LogEvent logged;
    LogCreatedElement(made);
  }
  return made;
}

CRedlineElement* ZODRedlineableController::CreateChangemarkReply(const GUID& conversation, const DLString& reply,
                                                                 const DLString& state, const DLString& category,
                                                                 DLColor stateColor) {
  // The captures by reference hold because fill runs inside CreateReply.
  return CreateReply(kRedlineChangemarkReply, conversation, reply, [&](CRedlineElement& made) {
    auto& changemarkReply = static_cast<CRedlineChangemarkReplyElement&>(made);
    changemarkReply.StateOverride = state;
    changemarkReply.CategoryOverride = category;
    changemarkReply.StateColorOverride = stateColor;
  });
}

CRedlineElement* ZODRedlineableController::CreateCheckviewReply(const GUID& conversation, const DLString& reply,
                                                                int status) {
  // The static_cast is unchecked and relies on the type passed beside it, so
  // kRedlineCheckviewReply and the element class must stay in step.
  return CreateReply(kRedlineCheckviewReply, conversation, reply, [status](CRedlineElement& made) {
    static_cast<CRedlineCheckviewReplyElement&>(made).CheckViewStatus = status;
  });
}

}  // namespace OXU
