// Changemarks (review notes with a conversation) and their replies. Neither can be copied:
// a conversation belongs to one place. A reply names its changemark's conversation by GUID and
// may override the state and the category the conversation shows.
#pragma once

#include "geometry/DLColor.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

class CRedlineChangemarkElement : public CRedlineElement {
 public:
  CRedlineChangemarkElement() : CRedlineElement(kRedlineChangemark, u"Changemark") {
    closed_ = true;
    copyable_ = false;
    transientHighlight_ = false;
  }

  DLString Title;
  // Line breaks are CR LF.
  DLString Comment;
  DLString State;
  DLColor StateColor{255, 255, 255};
  DLString Category;
  GUID ConversationGuid{};
};

class CRedlineChangemarkReplyElement : public CRedlineElement {
 public:
  CRedlineChangemarkReplyElement() : CRedlineElement(kRedlineChangemarkReply, u"ChangemarkReply") {
    copyable_ = false;
  }

  DLString Reply;
  DLString ReplyAuthor;
  GUID ConversationGuid{};
  // Empty: the reply leaves the state or the category as it was.
  DLString StateOverride;
  DLColor StateColorOverride{255, 255, 255};
  DLString CategoryOverride;
};

}  // namespace OXU
