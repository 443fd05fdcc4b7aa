// Checkviews (instructions to look at a view, drawn as hide areas) and their replies.
#pragma once

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

class CRedlineCheckviewElement : public CRedlineElement {
 public:
  CRedlineCheckviewElement() : CRedlineElement(kRedlineCheckview, u"Checkview") {
    closed_ = true;
    copyable_ = false;
    transientHighlight_ = false;
  }

  bool IsDrawnAsMarkup() const override { return false; }
  bool IsHideArea() const override { return true; }

  // The conversation the checkview opens.
  GUID ConversationGuid{};
};

class CRedlineCheckviewReplyElement : public CRedlineElement {
 public:
  CRedlineCheckviewReplyElement() : CRedlineElement(kRedlineCheckviewReply, u"CheckviewReply") {
    copyable_ = false;
  }

  // The checkview's conversation.
  GUID ConversationGuid{};
};

}  // namespace OXU
