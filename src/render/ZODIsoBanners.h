// The banner configuration of a document, of the viewer's settings or of a view: the screen
// banner and watermark, a common font, and the print and publish sets. Stored as the XML
// element "IsoBanners" in settings and in secure containers.
#pragma once

#include "render/ZODBannerSet.h"

namespace OXU {

class CSCFDataSecurity;

class ZODIsoBanners {
 public:
  ZODIsoBanners() = default;
  ZODIsoBanners(const ZODIsoBanners&) = delete;
  ZODIsoBanners& operator=(const ZODIsoBanners&) = delete;

  // Everything but the changed flag.
  void Assign(const ZODIsoBanners& source);
  bool IsEmpty() const;
  // Answers whether the print set found banner values. fromSettings as for the sets.
  bool ReadXml(const CXMLElement& element, bool overwrite, bool readEditable, bool fromSettings = false);
  void WriteXml(CXMLElement& element) const;
  // The banner texts of a secure container's security record, all mandatory.
  void ReadFromSecurity(const CSCFDataSecurity& record);
  void ClearEditableTexts();
  // This configuration from the document's, the settings' and the defaults' (any may be null).
  void Merge(ZODIsoBanners* a, ZODIsoBanners* b, ZODIsoBanners* c);
  void ResolveScreenTokens();

  BannerLine screenWatermark;
  BannerLine screenBanner;
  DLString fontName{u"Arial"};
  float fontHeight = 0.25f;  // inches
  int fontStyle = 0;
  DLColor color;
  BannerTokenResolver* tokenCallback = nullptr;  // not owned
  ZODBannerSet printSet;
  ZODBannerSet publishSet;
  bool changed = false;
};

}  // namespace OXU
