// The plug-in as a host loads it: by path, its exports bound by name.
#include <gtest/gtest.h>

#include <filesystem>

#include "control/services/CIntegration.h"
#include "integration/COrlixXViewEventHandler.h"
#include "platform/kernel/modules.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"

namespace {

using Create = OXU::CIntegration* (*)();
using Free = void (*)(OXU::CIntegration*);

// Loads the plug-in library by path at run time and reaches its objects through function pointers
// bound by export name. The constructor loads and binds, and the destructor unloads, so whatever
// an export created must be released while the LoadedPlugin still lives. The pointers stay null
// when loading fails, which is why the tests assert on them before the first call. The tests cover
// the integration object, the event handler and a conversion that needs the plug-in's own folder.
struct LoadedPlugin {
  LoadedPlugin() {
    const std::string path = OXU_GENERIC_LIBRARY;
    module = LoadLibraryW(std::u16string(path.begin(), path.end()).c_str());
    if (module != nullptr) {
      BindProcAddress(module, "CreateIntegration", create);
      BindProcAddress(module, "FreeIntegration", release);
    }
  }
  ~LoadedPlugin() {
    if (module != nullptr) FreeLibrary(module);
  }
  HMODULE module = nullptr;
  Create create = nullptr;
  Free release = nullptr;
};

TEST(PluginExportsTest, CreatedAndFreedOnlyThroughTheExports) {
  LoadedPlugin plugin;
  ASSERT_NE(plugin.module, nullptr);
  ASSERT_NE(plugin.create, nullptr);
  ASSERT_NE(plugin.release, nullptr);
  // Releasing null has to be harmless, since a host may call it after a failed creation.
  plugin.release(nullptr);
  // The sanitizer build finds anything a cycle leaves behind.
  for (int cycle = 0; cycle < 1000; ++cycle) plugin.release(plugin.create());

  OXU::CIntegration* integration = plugin.create();
  ASSERT_NE(integration, nullptr);
  EXPECT_EQ(integration->Intg_GetVersionInfo().View(), u"6.3.0.153");
  EXPECT_EQ(integration->Intg_GetIntegrationDescr().View(), u"Generic Integration");
  // Asked of the plug-in itself (the viewer's own bridge answers false), it names the kind.
  const OXU::IntegrationParameterMap params = {{OXU::IntegrationText(u"docid"), OXU::IntegrationText(u"plan.dwg")}};
  // The two null arguments mean that the plug-in runs here without the objects a viewer would
  // pass.
  EXPECT_TRUE(integration->Intg_Initialize(params, nullptr, nullptr));
  OXU::IntegrationTypeSet types;
  EXPECT_TRUE(integration->Intg_GetIntegrationLoaderDependencies(OXU::IntegrationText(u"plan.dwg"),
                                                                 OXU::IntegrationText(), types));
  // An assertion rather than an expectation, because the next line dereferences begin(), which an
  // empty set does not allow.
  ASSERT_EQ(types.size(), 1u);
  EXPECT_EQ(types.begin()->View(), u"dwg");
  // Without a docid nothing is initialised.
  EXPECT_FALSE(integration->Intg_Initialize({}, nullptr, nullptr));
  // The message is read straight after the failed call, on the same object that had initialised
  // successfully before.
  EXPECT_EQ(integration->Intg_GetErrorMessage().View(), u"Required docid OrlixXParam not present in launch page.");
  integration->Intg_Shutdown();
  plugin.release(integration);
}

TEST(PluginExportsTest, TheEventHandlerIsMadeAndFreedThroughItsExports) {
  LoadedPlugin plugin;
  ASSERT_NE(plugin.module, nullptr);
  // LoadedPlugin binds just the integration pair, so the handler's two exports are bound here.
  COrlixXViewEventHandler* (*create)() = nullptr;
  void (*release)(COrlixXViewEventHandler*) = nullptr;
  ASSERT_TRUE(BindProcAddress(plugin.module, "CreateOrlixXViewEventHandler", create));
  ASSERT_TRUE(BindProcAddress(plugin.module, "FreeOrlixXViewEventHandler", release));
  COrlixXViewEventHandler* handler = create();
  ASSERT_NE(handler, nullptr);
  handler->SetParam(u"DocID", u"7");
  // Only DocID was set, so there is no version to hand out. The pointer stays null and no BSTR has
  // to be freed.
  BSTR version = nullptr;
  handler->RequestVersionForUrl(&version);
  EXPECT_EQ(version, nullptr);
  release(handler);
  release(nullptr);
}

TEST(PluginExportsTest, WithoutADllPathTheConverterComesFromThePluginsOwnFolder) {
  testsupport::ScratchFolder store;
  std::filesystem::create_directories(store.path() / "sources");
  // The page source is put into the server's folder before the document is asked for, because the
  // plug-in fetches it during Intg_GetFile.
  std::filesystem::copy_file(OXU_DEMO_SOURCE, store.path() / "sources" / "page1");
  testsupport::DocServer server(false, store.Native(""));
  LoadedPlugin plugin;
  ASSERT_NE(plugin.create, nullptr);
  OXU::CIntegration* integration = plugin.create();
  using Text = OXU::IntegrationText;
  // No dllpath is given, and getmultisource is the only operation with an address, so the source
  // comes from the server and the conversion has to happen on the client.
  const OXU::IntegrationParameterMap params = {{Text(u"docid"), Text(u"7")},
                                               {Text(u"convertonclient"), Text(u"true")},
                                               {Text(u"docextension"), Text(u"oxt")},
                                               {Text(u"multisourcepages"), Text(u"1")},
                                               {Text(u"getmultisource"), Text(server.Url("/dms"))}};
  ASSERT_TRUE(integration->Intg_Initialize(params, nullptr, nullptr));
  Text path, extension;
  const uint8_t* data = nullptr;
  uint64_t size = 0;
  bool byteRanges = false;
  EXPECT_TRUE(integration->Intg_GetFile(Text(u"7"), Text(), 0, path, data, size, extension, byteRanges))
      << std::string(path.View().begin(), path.View().end());
  const std::filesystem::path main(std::string(path.View().begin(), path.View().end()));
  EXPECT_EQ(main.filename(), "main.xdl");
  // Checked before the release, as otherwise the file's absence afterwards would prove nothing.
  EXPECT_TRUE(std::filesystem::exists(main));
  // The main file lies one folder below the document's own, so the check after the release climbs
  // two parents from it. The path was copied into main and outlives the integration object.
  plugin.release(integration);
  // The document's folder went with the integration object.
  EXPECT_FALSE(std::filesystem::exists(main.parent_path().parent_path()));
}

}  // namespace
