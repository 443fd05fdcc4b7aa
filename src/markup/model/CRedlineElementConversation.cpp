// What changemarks, checkviews and their replies share: their stored views, their conversation
// GUID and comments in XML, and telling the host that a conversation changed.
#include "displaylist/elements/CDLUICallback.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineXmlValues.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU {

// Supports markups that carry a conversation: it anchors a stored fit-to-width view at the mean y
// of the points, restores the view from XML, and reports events to the host with the document's
// owner as the argument. Reading prefers a Viewport over a Viewstate and otherwise falls back to
// the current page's index.
void CRedlineElement::AnchorFitWidthView() {
  if (!storedView_.Get().state.IsFitToWidth() || pointCount_ <= 0) return;
  double sum = 0.0;
  for (int i = 0; i < pointCount_; ++i) sum += points_[i].y;
  storedView_.Edit().state.SetAnchor(true, static_cast<float>(sum / pointCount_));
}

void CRedlineElement::NotifyConversationHost(int eventCode) const {
  const ZODRedlineDocument* document = GetRedlineDocument();
  if (document == nullptr || document->GetOwner() == nullptr) return;
  if (CDLUICallback* callback = document->GetUICallback())
    callback->NotifyEvent(eventCode, reinterpret_cast<intptr_t>(document->GetOwner()));
}

bool CRedlineElement::ReadXmlStoredView(const CXMLElement& element) {
  if (const CXMLElement* viewport = element.FindChild(u"Viewport")) {
    ReadXmlViewport(*viewport);
    return true;
  }
  if (const CXMLElement* viewstate = element.FindChild(u"Viewstate")) {
    ReadXmlViewState(*viewstate);
    return true;
  }
  if (page_ != nullptr) viewPage_ = page_->GetPageIndex();
  return false;
}

void CRedlineElement::ReadXmlConversationGuid(const CXMLElement& element, GUID& guid) {
  DLString text = element.GetChildValue(u"ConversationGuid");
  text.Trim(true, true);
  // Text of another length leaves guid as the caller set it.
  if (text.GetLength() == 32) RedlineXml::ReadGuid(text, guid);
}

// Puts \r before each bare \n: "a\nb" becomes "a\r\nb", while "a\r\nb" is unchanged. The test
// looks at target's last character, so a pair split between two calls is not doubled. breakAtStart
// decides for a \n that would open an empty target.
void CRedlineElement::AppendWithCRLF(DLString& target, const DLString& text, bool breakAtStart) {
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = text.GetAt(i);
    const int length = target.GetLength();
    if (c == u'\n' && (length == 0 ? breakAtStart : target.GetAt(length - 1) != u'\r')) target.Append(u"\r", 1);
    target.Append(&c, 1);
  }
}

}  // namespace OXU
