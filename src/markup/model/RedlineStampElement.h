// The stamp: a group of markups designed once in a stamp template and placed as one unit
// under its own matrix. Its text markups may hold tokens whose values the host supplies when
// the stamp is placed or refreshed; the texts are then rewritten and their fonts shrunk or
// grown so that each keeps the width it was designed with.
#pragma once

#include <map>
#include <vector>

#include "displaylist/elements/CDLUICallback.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/CRedlineElementCollection.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

// The markups of a stamp, in stamp coordinates; written into an "Elements" child.
class CStampElementCollection : public CRedlineElementCollection {
 public:
  CXMLElement& GetXmlContainer(CXMLElement& parent) const override { return NewElementsNode(parent); }
  // The markups of a stamp are part of it, found and listed through it: they keep the GUIDs
  // their template gave them, which every stamp placed from it shares.
  bool RegistersElements() const override { return false; }
  static CXMLElement& NewElementsNode(CXMLElement& parent) { return *parent.AddChild(u"Elements"); }

  // Adds the tokens of every text markup (its token text, else its text).
  void CollectTokens(std::vector<StampToken>& tokens) const;
  // Rewrites every text markup from its token text (else the text it had before the first
  // expansion) and fits its font to its designed width; nested stamps apply their own tokens.
  // Unless loading, a changed text marks the document modified.
  void ApplyTokens(std::vector<StampToken>& tokens, bool loading);
  // The union of the markups' world bounds (stamp units); false when there is none.
  bool GetContentBounds(DLRect& bounds) const;

 private:
  // What a text markup looked like before its first expansion.
  struct TextBase {
    DLString text;
    float fontSize = 0.0f;
    float width = 0.0f;
    bool measured = false;
  };
  std::map<const CRedlineElement*, TextBase> bases_;
};

class CRedlineStampElement : public CRedlineElement {
 public:
  CRedlineStampElement() : CRedlineElement(kRedlineStamp, u"Stamp") {}

  // Legacy records place stamps through the document; every record is accepted.
  bool ReadMrk(ILegacyMarkupRecord& /*record*/, int /*flavour*/) override { return true; }
  // The corners of the contents' bounds through the stamp matrix.
  void ComputeBounds(DLRect& bounds) override;
  void ExtendWorldBounds(DLRect& bounds, bool& started) override;
  void SetOwner(ZODRedlinePage* page) override;
  void SetAuthor(ZODRedlineAuthor* author) override;
  // The host hears that the stamps changed, then the stamp goes (comes back).
  void Delete() override;
  void UnDelete() override;
  // A copy has the contents but no tokens, and the default inch factors.
  std::unique_ptr<CRedlineElement> Clone() const override;
  bool XmlRead(const CXMLElement& element) override;
  void XmlWrite(CXMLElement& parent) const override;
  void Draw(ZODRenderer* renderer, float scale) override;
  void ScaleFontAndLine(float factor) override;
  bool CollectColors(RedlineColorSet& colors) const override;
  bool UsesHighlightFill() const override;
  void CollectReasons(std::map<DLString, int>& reasons) const override;
  bool RewriteTexts(const MarkupTextRewrite& rewrite) override {
    bool changed = CRedlineElement::RewriteTexts(rewrite);
    for (const auto& element : elements_.GetElements()) changed = element->RewriteTexts(rewrite) || changed;
    return changed;
  }

  // Collects the tokens (once), lets the host resolve them (placing: resolve, else refresh)
  // and rewrites the texts; nothing without a host callback.
  void ExpandTokens(bool placement);
  // Width and height of the contents in stamp units, and the two inch factors.
  void GetStampSize(float& width, float& height, float& stampToInches, float& pageHeightInches) const;
  // Reads a stamp template file into this stamp; false when it is not one, cannot be read or
  // is newer than this system reads (warning 19).
  bool LoadFromFile(const DLString& path);

  CStampElementCollection& GetElements() { return elements_; }
  const std::vector<StampToken>& GetTokens() const { return tokens_; }
  std::vector<StampToken>& GetTokens() { return tokens_; }
  bool HasReadTokens() const { return tokensRead_; }
  double GetStampToInches() const { return stampToInches_; }
  double GetPageHeightInches() const { return pageHeightInches_; }
  void SetInchFactors(double stampToInches, double pageHeightInches) {
    stampToInches_ = stampToInches;
    pageHeightInches_ = pageHeightInches;
  }

 private:
  void NotifyStampsChanged() const;
  // The contents' bounds mapped through the matrix; false without contents.
  bool MappedBounds(DLRect& bounds);

  CStampElementCollection elements_;
  std::vector<StampToken> tokens_;
  CDLUICallback* callback_ = nullptr;  // not owned
  double stampToInches_ = 1.0;
  double pageHeightInches_ = 11.0;
  bool tokensRead_ = false;
  bool tokensCollected_ = false;
};

}  // namespace OXU
