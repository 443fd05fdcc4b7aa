// Checkviews (instructions to check a region in a stored view, drawn as hide areas) and their
// replies, which carry a verdict. A checkview draws and can be picked only while the controller
// presents it (Active): the view around its region is then shaded and the region framed.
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

  void Reset() override;
  std::unique_ptr<CRedlineElement> Clone() const override { return nullptr; }
  bool CanEditPoints() const override { return false; }
  bool IsDrawnAsMarkup() const override { return false; }
  bool IsHideArea() const override { return true; }
  bool IsSelectable() const override { return Active && CRedlineElement::IsSelectable(); }
  void Draw(ZODRenderer* renderer, float scale) override;
  // Both tell the host (event 41).
  void Delete() override;
  void UnDelete() override;
  bool XmlRead(const CXMLElement& element) override;
  void XmlWrite(CXMLElement& parent) const override;
  void SetViewState(const ZODViewState& view) override;

  const DLString& GetText() const { return text_; }
  // Replaces the instruction and tells the host.
  void SetText(const DLString& text);

  // The conversation the checkview opens.
  GUID ConversationGuid{};
  // Set by the controller while it presents this checkview.
  bool Active = false;

 private:
  // Line breaks are CR LF.
  DLString text_;
};

class CRedlineCheckviewReplyElement : public CRedlineElement {
 public:
  enum Status : int32_t { kUndetermined = 0, kAffirmative = 1, kNegative = 2 };

  CRedlineCheckviewReplyElement() : CRedlineElement(kRedlineCheckviewReply, u"CheckviewReply") {
    copyable_ = false;
  }

  std::unique_ptr<CRedlineElement> Clone() const override { return nullptr; }
  void ComputeOrderBounds(DLRect& bounds) override { bounds = DLRect::FromBounds(-1, -1, -1, -1); }
  bool IsSelectable() const override { return false; }
  void Delete() override;
  void UnDelete() override;
  bool XmlRead(const CXMLElement& element) override;
  void XmlWrite(CXMLElement& parent) const override;

  DLString Reply;
  DLString ReplyAuthor;
  // The checkview's conversation.
  GUID ConversationGuid{};
  int32_t CheckViewStatus = kUndetermined;
};

}  // namespace OXU
