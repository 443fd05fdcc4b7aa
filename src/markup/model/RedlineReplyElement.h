// What replies to a conversation (changemark and checkview replies) share: no place on the
// page, no selection or copy, the answer with its author and the conversation GUID, and a notice
// to the host whenever one is deleted or brought back.
#pragma once

#include "markup/model/CRedlineElement.h"

namespace OXU {

class CRedlineReplyElement : public CRedlineElement {
 public:
  std::unique_ptr<CRedlineElement> Clone() const override { return nullptr; }
  // A reply has no place on the page.
  void ComputeOrderBounds(DLRect& bounds) override { bounds = DLRect::FromBounds(-1, -1, -1, -1); }
  bool IsSelectable() const override { return false; }
  bool RewriteTexts(const MarkupTextRewrite& rewrite) override {
    bool changed = CRedlineElement::RewriteTexts(rewrite);
    for (DLString* text : {&Reply, &ReplyAuthor}) changed = rewrite(*text) || changed;
    return changed;
  }
  // Both tell the host that the conversation changed.
  void Delete() override;
  void UnDelete() override;

  DLString Reply;
  DLString ReplyAuthor;
  GUID ConversationGuid{};

 protected:
  CRedlineReplyElement(int32_t typeId, const char16_t* typeName, int hostNotice)
      : CRedlineElement(typeId, typeName), hostNotice_(hostNotice) {
    copyable_ = false;
  }
  // The element with the common attributes, "Reply", "ReplyAuthor" and "ConversationGuid".
  CXMLElement& WriteXmlReply(CXMLElement& parent) const;
  void ReadXmlReply(const CXMLElement& element);

 private:
  int hostNotice_;
};

}  // namespace OXU
