#include "control/services/ApplicationPersistedObjects.h"

#include "generator/CDisplayListApp.h"

namespace OXU {

void QIVSettingsPersistedXMLObject::ReadXml(const CXMLElement& element) {
  if (app_ != nullptr && app_->GetSettings() != nullptr) app_->GetSettings()->ReadXml(element);
}

void QIVSettingsPersistedXMLObject::WriteXml(CXMLElement& element) const {
  if (app_ != nullptr && app_->GetSettings() != nullptr) app_->GetSettings()->WriteXml(element);
}

void QIVSettingsPersistedXMLObject::SetDefaults() {
  if (app_ != nullptr && app_->GetSettings() != nullptr) app_->GetSettings()->Clear();
}

void BannerAndMarksPersistedXMLObject::ReadXml(const CXMLElement& element) {
  // The viewer's own settings: a watermark image there may name a file.
  if (app_ != nullptr) app_->GetIsoBanners().ReadXml(element, true, true, true);
}

void BannerAndMarksPersistedXMLObject::WriteXml(CXMLElement& element) const {
  if (app_ != nullptr) app_->GetIsoBanners().WriteXml(element);
}

void BannerAndMarksPersistedXMLObject::SetDefaults() {
  if (app_ != nullptr) app_->SetIsoBanners(ZODIsoBanners());
}

}  // namespace OXU
