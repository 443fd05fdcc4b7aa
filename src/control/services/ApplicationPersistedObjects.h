// The two persisted objects that the parameter object makes around each read and write of the
// settings file: the application's typed settings ("QIV") and its banner configuration
// ("QIVBannersAndMarks"). Without an application each does nothing.
#pragma once

#include "ui/customisation/options/PersistedXMLObject.h"

namespace OXU {

class CDisplayListApp;

class QIVSettingsPersistedXMLObject : public IPersistedXMLObject {
 public:
  explicit QIVSettingsPersistedXMLObject(CDisplayListApp* app) : app_(app) {}
  DLString GetSectionName() const override { return u"QIV"; }
  void ReadXml(const CXMLElement& element) override;
  void WriteXml(CXMLElement& element) const override;
  void SetDefaults() override;

 private:
  CDisplayListApp* app_;
};

class BannerAndMarksPersistedXMLObject : public IPersistedXMLObject {
 public:
  explicit BannerAndMarksPersistedXMLObject(CDisplayListApp* app) : app_(app) {}
  DLString GetSectionName() const override { return u"QIVBannersAndMarks"; }
  void ReadXml(const CXMLElement& element) override;
  void WriteXml(CXMLElement& element) const override;
  // The application's banners go back to the defaults.
  void SetDefaults() override;

 private:
  CDisplayListApp* app_;
};

}  // namespace OXU
