// The loaders' configuration files: any bytes as "loader-config.xml", "system-config.xml" and a
// loader's parameter file, each read from a configuration folder of the process as a fresh
// registry and store read them, with the lookups a document makes (the loader of an
// extension, a loader's parameter file named by the configuration, values of the sections).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/WarningList.h"
#include "generator/CLoaderConfiguration.h"
#include "generator/DLConfigManager.h"
#include "generator/DLLoaderManager.h"
#include "generator/IGeneratorReport_Callback.h"

namespace {

// One configuration folder for the process, removed at exit (its name lives as long as the
// process, for the removal to use).
const std::string& ConfigFolder() {
  static const std::string* folder = [] {
    char pattern[] = "/tmp/oxu-loader-config-fuzz-XXXXXX";
    auto* made = new std::string(::mkdtemp(pattern) != nullptr ? std::string(pattern) + "/" : std::string());
    std::atexit([] {
      std::error_code ignored;
      if (!ConfigFolder().empty()) std::filesystem::remove_all(ConfigFolder(), ignored);
    });
    return made;
  }();
  return *folder;
}

// A host whose loader, configuration and shipped folders are the fuzzing folder.
class FolderHost : public OXU::IGeneratorReport_Callback {
 public:
  bool ReportMessage(const OXU::DLMessageRecord*) override { return true; }
  bool ReportProgress(uint8_t, int, int) override { return true; }
  bool GetPassword(char16_t*, int) override { return false; }
  bool GetLoaderFolder(char16_t* buffer, int capacity) override { return Folder(buffer, capacity); }
  bool GetConfigFolder(char16_t* buffer, int capacity) override { return Folder(buffer, capacity); }
  bool GetDefaultLoaderFolder(char16_t* buffer, int capacity) override { return Folder(buffer, capacity); }
  HMODULE GetHostModule() override { return nullptr; }
  void ReportFileContent(int) override {}

 private:
  static bool Folder(char16_t* buffer, int capacity) {
    const std::string& folder = ConfigFolder();
    if (folder.empty() || folder.size() >= static_cast<size_t>(capacity)) return false;
    for (size_t i = 0; i <= folder.size(); ++i) buffer[i] = static_cast<char16_t>(folder.c_str()[i]);
    return true;
  }
};

void Write(const std::string& name, const uint8_t* data, size_t size) {
  if (FILE* file = std::fopen((ConfigFolder() + name).c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (ConfigFolder().empty()) return 0;
  for (const char* name : {"loader-config.xml", "system-config.xml", "parameters.xml"}) Write(name, data, size);
  FolderHost host;
  OXU::DLConfigManager store;
  OXU::DLLoaderManager registry(store);
  registry.ReadLoaderConfig(&host);
  OXU::DLString loader;
  registry.GetLoaderNameForExtension(OXU::DLString(u"oxt"), &host, loader);
  OXU::CLoaderConfiguration configuration(registry);
  if (loader.GetLength() > 0) configuration.Load(loader, &host);
  store.LoadSystemConfiguration(&host);
  store.LoadParameterFile(OXU::DLString(u"parameters.xml"), &host);
  OXU::DLString value;
  store.GetValue(OXU::DLString(OXU::kSystemSection), OXU::DLString(u"NonConcurrentLoaders"), value);
  char16_t buffer[64];
  configuration.GetParameterString(OXU::DLString(u"qiv_section"), OXU::DLString(u"unsortedtextdump"), buffer, 64);
  GetWarningList().Clear();
  return 0;
}
