// An area of the page that links somewhere (a web address, a page of the document, a file, an
// embedded 3D file). It draws nothing visible: it paints its outline into the pick image,
// through which the viewer finds the link under the mouse, and lists itself among the page's
// hyperlinks.
#pragma once

#include <vector>

#include "displaylist/elements/ZODElementBases.h"
#include "displaylist/elements/ZODElementRoles.h"

namespace OXU {

struct DLInsertHyperLink {
  int32_t count;
  const DLPoint* points;
  const char16_t* label;
  const char16_t* link;
  int32_t linkType;
};

class ZODDrawHyperLink final : public ZODElementDrawable, public ZODLinkRole {
 public:
  ZODDrawHyperLink();

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  // A count below 1 reads no points.
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override;
  bool IsEqual(const ZODElement* other) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  void CollectHyperLinks(std::vector<DLHyperLinkEntry>& links, const DLMatrix* matrix) override;
  // Removed unless it lies outside the areas' bounds or inside one secondary area's box.
  int ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount, const DLRect& bounds,
                        ZODPageContext* page, bool& changed, int option1, int option2) override;

  int GetLinkType() const override { return linkType_; }
  DLString GetLinkText() const override { return link_; }
  void SetLinkText(const DLString& text) override { link_ = text; }
  DLString GetLinkLabel() const override { return label_; }
  void SetLinkLabel(const DLString& text) override { label_ = text; }
  const DLString& GetLabel() const { return label_; }

 private:
  std::vector<DLPoint> points_;
  DLString label_;
  DLString link_;
  int32_t linkType_ = 1;
};

}  // namespace OXU
