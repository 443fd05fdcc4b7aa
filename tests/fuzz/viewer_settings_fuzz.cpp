// The viewer's settings file: any bytes as "ViewerConfig.xml", read into every object a control
// registers (the application's settings and banners, host values, redaction, measurement and
// compare options), the persisted colour normalised as a read does, and the file written back.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "control/services/ApplicationPersistedObjects.h"
#include "control/services/MeasureCategorySettings.h"
#include "control/services/ParameterValues.h"
#include "foundation/WarningList.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "ui/customisation/options/CCompareOptions.h"
#include "ui/customisation/options/COXContainerSettings.h"
#include "ui/customisation/options/CPersistedSettings.h"
#include "ui/customisation/options/CRedactionOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    char pattern[] = "/tmp/oxu-viewer-settings-XXXXXX";
    return std::string(mkdtemp(pattern));
  }();
  static OXU::CRedlineableDisplayListApp app;
  std::ofstream(folder + "/ViewerConfig.xml", std::ios::binary).write(reinterpret_cast<const char*>(data), size);

  OXU::CPersistedSettings settings(u"fuzz", nullptr, false);
  settings.SetSettingsFolder(OXU::DLString(std::u16string(folder.begin(), folder.end()).c_str()));
  OXU::COXContainerSettings container;
  OXU::CRedactionOptions redaction;
  OXU::CMeasureCategorySettings categories;
  OXU::CCompareOptions compare;
  OXU::QIVSettingsPersistedXMLObject qiv(&app);
  OXU::BannerAndMarksPersistedXMLObject banners(&app);
  for (OXU::IPersistedXMLObject* object : std::initializer_list<OXU::IPersistedXMLObject*>{
           &container, &redaction, &categories, &compare, &qiv, &banners})
    settings.RegisterXmlObject(object);
  settings.SetDefaults();
  if (settings.ReadSettingsFile()) {
    OXU::DLString color(app.GetStringSetting(OXU::CDisplayListApp::kRedlineOptions, 33));
    OXU::NormalizeColorText(color);
    settings.Save();
  }
  GetWarningList().Clear();
  return 0;
}
