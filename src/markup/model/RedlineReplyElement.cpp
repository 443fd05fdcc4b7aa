/*
 * Sends the conversation host its notice after a reply is deleted or restored, and keeps the child
 * names used for writing and reading in step.
 */
#include "markup/model/RedlineReplyElement.h"

#include "markup/model/RedlineXmlValues.h"

namespace OXU {

// The base call comes first, so the host is told once the state has changed.
void CRedlineReplyElement::Delete() {
  CRedlineElement::Delete();
  NotifyConversationHost(hostNotice_);
}

void CRedlineReplyElement::UnDelete() {
  CRedlineElement::UnDelete();
  NotifyConversationHost(hostNotice_);
}

// Returns the new element so that a derived reply can add to it.
CXMLElement& CRedlineReplyElement::WriteXmlReply(CXMLElement& parent) const {
  CXMLElement& element = *parent.NewChild(true);
  WriteXmlAttributes(element);
  element.AddChild(u"Reply", Reply.GetData());
  element.AddChild(u"ReplyAuthor", ReplyAuthor.GetData());
  element.AddChild(u"ConversationGuid", RedlineXml::GuidText(ConversationGuid).GetData());
  return element;
}

void CRedlineReplyElement::ReadXmlReply(const CXMLElement& element) {
  ReadXmlAttributes(element);
  Reply = element.GetChildValue(u"Reply");
  ReplyAuthor = element.GetChildValue(u"ReplyAuthor");
  ReadXmlConversationGuid(element, ConversationGuid);
}

}  // namespace OXU
