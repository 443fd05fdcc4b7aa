// Printer maps and pen-mapping files: any bytes become "PrinterMap.xml" in a private settings
// folder that an application attached to a host reads, following the mapping files it names
// (the map itself is the one file there, so an entry may name it); the same bytes are read as
// a mapping file on their own, and weights and colours are mapped through what was read.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "foundation/FileIO.h"
#include "foundation/XMLTree.h"
#include "generator/ZODPenMapping.h"
#include "markup/model/CRedlineableDisplayListApp.h"

namespace {

class SettingsHost : public OXU::CDLUIDoNothingCallback {
 public:
  explicit SettingsHost(const std::string& folder) {
    folder_.AppendMultiByte(folder.data(), static_cast<int>(folder.size()), OXU::DLString::EncUTF8);
  }
  bool GetSettingsText(char16_t* buffer, int capacity) override {
    CopyTruncated(folder_, buffer, capacity);
    return true;
  }

 private:
  OXU::DLString folder_;
};

const std::string& SettingsFolder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "oxu-pen-mapping-XXXXXX").string();
    return std::string(mkdtemp(pattern.data()) ? pattern : std::string());
  }();
  return folder;
}

void MapThrough(const OXU::ZODPenMapping& mapping) {
  for (const float weight : {0.0f, 0.02f, 0.3f, 5.0f}) (void)mapping.MapWeight(weight, OXU::DLColor(0, 128, 255));
  OXU::DLColor colour(10, 0, 250);
  mapping.MapPenColor(colour);
  mapping.MapFillColor(colour);
  mapping.GetMonoRasterForegroundColor(colour);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = SettingsFolder();
  if (folder.empty()) return 0;
  std::ofstream(folder + "/PrinterMap.xml", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    SettingsHost host(folder);
    OXU::CRedlineableDisplayListApp app;
    app.Attach(&host, false);
    for (const char16_t* printer : {u"viewpenweights", u"printer"}) {
      app.SelectPenMapping(OXU::DLString(printer));
      (void)app.MapLineWeight(OXU::DLColor(0, 0, 255), 0.3f);
    }
  }

  const FuzzFile input(data, size, u"xml");
  OXU::System::FileIOBuffered io;
  OXU::CXMLTree tree;
  if (!tree.ReadFile(input.Name(), OXU::CXMLFileAccess{&io, false, false})) return 0;
  OXU::ZODPenMapping mapping;
  if (mapping.ReadXml(tree)) MapThrough(mapping);
  return 0;
}
