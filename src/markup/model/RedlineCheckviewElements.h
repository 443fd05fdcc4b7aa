// Checkviews (instructions to check a region in a stored view, drawn as hide areas) and their
// replies, which carry a verdict. A checkview draws and can be picked only while the controller
// presents it (Active): the view around its region is then shaded and the region framed.
#pragma once

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineReplyElement.h"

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

  bool RewriteTexts(const MarkupTextRewrite& rewrite) override {
    const bool changed = CRedlineElement::RewriteTexts(rewrite);
    return rewrite(text_) || changed;
  }

  const DLString& GetText() const { return text_; }
  // Replaces the instruction and tells the host.
  void SetText(const DLString& text);

  // The conversation the checkview opens.
  GUID ConversationGuid{};
  // Set by the controller while it presents this checkview.
  bool Active = false;
  // Drawn just now and not yet given its instruction: one the user leaves without it goes.
  bool NewElement = false;

 private:
  // Line breaks are CR LF.
  DLString text_;
};

class CRedlineCheckviewReplyElement : public CRedlineReplyElement {
 public:
  // Host notice: a checkview's conversation changed.
  static constexpr int kCheckviewChangedEvent = 41;
  enum Status : int32_t { kUndetermined = 0, kAffirmative = 1, kNegative = 2 };

  CRedlineCheckviewReplyElement()
      : CRedlineReplyElement(kRedlineCheckviewReply, u"CheckviewReply", kCheckviewChangedEvent) {}

  bool XmlRead(const CXMLElement& element) override;
  void XmlWrite(CXMLElement& parent) const override;

  int32_t CheckViewStatus = kUndetermined;
};

}  // namespace OXU
