// Changemarks (review notes with a conversation) and their replies. Neither can be copied:
// a conversation belongs to one place.
#pragma once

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
};

class CRedlineChangemarkReplyElement : public CRedlineElement {
 public:
  CRedlineChangemarkReplyElement() : CRedlineElement(kRedlineChangemarkReply, u"ChangemarkReply") {
    copyable_ = false;
  }
};

}  // namespace OXU
