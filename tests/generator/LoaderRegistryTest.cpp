// Which loader opens which files (the loader configuration), binding loader libraries, and the
// instances of loaders that may hold only one open document.
#include <cstdlib>
#include <string>

#include "GeneratorFixture.h"
#include "generator/CLoader2DLDLL.h"
#include "generator/DLLoaderContext.h"
#include "platform/kernel/environment.h"

namespace OXU::testing {
namespace {

// Writes small loader configurations, asks the fixture's registry which loader library serves an
// extension, and opens tiny sources to see which document gets a loader instance. The XML helpers
// feed Config, the registry answers with a name or path, and OpenFile hands back its result in a
// key, a page count and a status, where an empty key means nothing was opened. Choosing a loader
// and opening a file are done here while a ZODLoaderManagerInterface on the registry is alive.
// Messages gather in the fixture's report, which the tests read afterwards.
constexpr int32_t kMessageLoaderConfig = 0x8064;

std::string LoaderList(const std::string& entries) {
  return "<?xml version=\"1.0\"?>\n<LoaderList>\n" + entries + "</LoaderList>\n";
}

// The extensions go in unescaped as ready-made ExtensionEntry elements. A config attribute is
// written for each entry, so a test that wants an entry without one has to spell it out by hand.
std::string Entry(const std::string& file, const std::string& extensions) {
  return "<LoaderEntry filename=\"" + file + "\" config=\"x.xml\"><ExtensionList>" + extensions +
         "</ExtensionList></LoaderEntry>\n";
}

class LoaderRegistry : public GeneratorTest {
 protected:
  // The name the registry chooses for an extension (legacy names replaced), or "" when none.
  std::u16string Chosen(const char16_t* extension) {
    ZODLoaderManagerInterface lock(registry);
    DLString name;
    const int status = registry.ChooseLoaderName(extension, &report, name, true);
    // A status other than kOpenLoaderChosen becomes "", so a test that expects "" learns that
    // nothing was chosen, but not why.
    return status == kOpenLoaderChosen ? std::u16string(name.GetData()) : u"";
  }
};

TEST_F(LoaderRegistry, TheFirstEntryOfALoaderAndOnlyEnabledExtensionsCount) {
  // The second entry differs from the first only in letter case and counts as the same loader, so
  // its pdf is dropped. The later "ABC" does not take abc from the first entry, while dwg from
  // that same entry does count. "TRUE" and "1" disable an extension, "yes" does not. The entry
  // with a folder in its name and the one without a config attribute are passed over.
  Config("loader-config.xml",
         LoaderList(Entry("First2DL", "<ExtensionEntry ext=\"abc\"/><ExtensionEntry ext=\"off\" disabled=\"TRUE\"/>"
                                      "<ExtensionEntry ext=\"one\" disabled=\"1\"/>"
                                      "<ExtensionEntry ext=\"yes\" disabled=\"yes\"/>") +
                    Entry("first2dl", "<ExtensionEntry ext=\"pdf\"/>") +
                    Entry("other2dl.dll", "<ExtensionEntry ext=\"ABC\"/><ExtensionEntry ext=\"dwg\"/>") +
                    Entry("../outside.dll", "<ExtensionEntry ext=\"evil\"/>") +
                    "<LoaderEntry filename=\"noconfig.dll\"><ExtensionList><ExtensionEntry ext=\"nc\"/>"
                    "</ExtensionList></LoaderEntry>\n"));
  // Chosen names come back in lower case with .dll added, as First2DL becomes first2dl.dll.
  // Extensions left without a usable entry fall to fennick2dl.dll.
  const std::pair<const char16_t*, std::u16string> cases[] = {
      {u"abc", u"first2dl.dll"},    {u"yes", u"first2dl.dll"},   {u"dwg", u"other2dl.dll"},
      {u"pdf", u"fennick2dl.dll"},  {u"off", u"fennick2dl.dll"}, {u"one", u"fennick2dl.dll"},
      {u"evil", u"fennick2dl.dll"}, {u"nc", u"fennick2dl.dll"},
  };
  for (const auto& [extension, loader] : cases) EXPECT_EQ(Chosen(extension), loader) << Utf8(extension);
  EXPECT_EQ(Chosen(u""), u"") << "no extension, no loader";
  // Skipped entries are no error: this message is reserved for a configuration that cannot be
  // loaded, as the test without a file shows.
  EXPECT_FALSE(report.HasMessage(kMessageLoaderConfig));
}

TEST_F(LoaderRegistry, LegacyLoaderNamesOpenWithTheirReplacementButKeepTheirPath) {
  Config("loader-config.xml", LoaderList(Entry("zorvold", "<ExtensionEntry ext=\"zv\"/>")));
  EXPECT_EQ(Chosen(u"zv"), u"corvess2dl.dll");
  ZODLoaderManagerInterface lock(registry);
  DLString path;
  // The extension is asked in upper case although the configuration lists "zv". The path still
  // names zorvold.dll, while the choice above already gave the replacement.
  ASSERT_TRUE(registry.GetLoaderPathForFile(u"ZV", &report, path));
  EXPECT_EQ(std::u16string(path.GetData()), std::u16string(u"" OXU_TEST_LOADERS) + u"zorvold.dll");
  // The replacement is a library of its own: it opens the file.
  const DLString source = Source("legacy.zv", "0x1001 f32 0 0 1 1\n");
  DLString key;
  int32_t pages = 0;
  int status = -1;
  registry.OpenFile(key, nullptr, source, u"zv", &generator, &pages, &document, &status);
  EXPECT_GT(key.GetLength(), 0);
  EXPECT_EQ(registry.FindContext(key)->GetLoaderName().Compare(u"corvess2dl.dll"), 0);
}

TEST_F(LoaderRegistry, WithoutAConfigurationEveryTypeGoesToTheDefaultLoader) {
  std::filesystem::remove(scratch.path() / "config" / "loader-config.xml");
  EXPECT_EQ(Chosen(u"oxt"), u"fennick2dl.dll");
  // Both messages are reports only, since the default loader was chosen all the same: one for the
  // missing list, one for the default loader's own configuration file.
  EXPECT_EQ(report.MessageText(kMessageLoaderConfig), u"Failed to load loader-config.xml.");
  EXPECT_EQ(report.MessageText(101), u"Unable to find loader configuration file for loader: fennick2dl.dll");
}

TEST_F(LoaderRegistry, ALibraryBindsOnlyWithTheThreeRequiredEntries) {
  const std::pair<const char16_t*, bool> libraries[] = {{u"oxt2dl", true}, {u"NoClose2DL", false},
                                                        {u"missing2dl", false}};
  for (const auto& [name, binds] : libraries) {
    CLoader2DLDLL loader(name);
    EXPECT_EQ(loader.Load(nullptr, u"" OXU_TEST_LOADERS), binds) << Utf8(name);
  }
  // The suffix is added only where it is missing: Halven2DL gains .dll, while x.DLL is just
  // lowered to x.dll.
  const std::pair<const char16_t*, const char16_t*> names[] = {{u"Halven2DL", u"halven2dl.dll"},
                                                               {u"x.DLL", u"x.dll"}};
  for (const auto& [given, kept] : names) EXPECT_EQ(CLoader2DLDLL(given).GetName().Compare(kept), 0);
  CLoader2DLDLL unloaded(u"oxt2dl");
  char16_t name[8];
  // Load was never called on this object, so the call has to answer false instead of going through
  // an entry that was not bound.
  EXPECT_FALSE(unloaded.GetPageName(nullptr, 0, name, 8));
}

TEST_F(LoaderRegistry, TheLoaderFolderJoinsThePathOnce) {
  const char* saved = std::getenv("PATH");
  // The value is copied because the pointer from getenv may no longer hold it once setenv has run.
  const std::string previous = saved ? saved : "";
  ::setenv("PATH", "/usr/bin", 1);
  registry.AddLoaderFolderToPath(&report);
  EXPECT_EQ(std::string(std::getenv("PATH")), std::string("/usr/bin:") + OXU_TEST_LOADERS);
  // A second manager has not added the folder itself, so the unchanged PATH shows that the folder
  // is not appended once per manager.
  DLLoaderManager again(store);
  again.AddLoaderFolderToPath(&report);
  EXPECT_EQ(std::string(std::getenv("PATH")), std::string("/usr/bin:") + OXU_TEST_LOADERS);
  ::setenv("PATH", previous.c_str(), 1);
}

// A loader named non-concurrent holds one open document: the documents take its instance from
// one another as they are read.
TEST_F(LoaderRegistry, DocumentsOfANonConcurrentLoaderTakeItsInstanceInTurn) {
  // The list has blanks around the names, mixed case and a semicolon between them. " OXT2DL.dll "
  // must still match oxt2dl.dll below.
  Config("system-config.xml",
         "<ParameterList name=\"qiv_section\"><P name=\"NonConcurrentLoaders\" value=\" OXT2DL.dll ; other.dll\"/>"
         "</ParameterList>");
  const DLString first = Source("first.oxt", "0x1001 f32 0 0 1 1\n");
  const DLString second = Source("second.oxt", "0x1001 f32 0 0 2 2\n");
  ZODLoaderManagerInterface lock(registry);
  DLString a;
  DLString b;
  int32_t pages = 0;
  int status = -1;
  registry.OpenFile(a, nullptr, first, u"oxt", &generator, &pages, &document, &status);
  ASSERT_EQ(status, kOpenLoaderChosen);
  EXPECT_TRUE(registry.IsNonConcurrent(u"oxt2dl.dll")) << "names compare in lower case";
  registry.OpenFile(b, nullptr, second, u"oxt", &generator, &pages, &document, &status);
  ASSERT_GT(b.GetLength(), 0);
  // The first document keeps its context under its key and loses only the instance, so a context
  // that is found may well have none.
  EXPECT_EQ(registry.FindContext(a)->GetInstance(), nullptr);
  EXPECT_NE(registry.FindContext(b)->GetInstance(), nullptr);

  void* instance = nullptr;
  // Asking for a's context moves the instance back from b. The pointer starts as null so that a
  // value in it can only come from this call.
  EXPECT_TRUE(registry.GetContext(a, &document, instance));
  EXPECT_NE(instance, nullptr);
  EXPECT_EQ(registry.FindContext(b)->GetInstance(), nullptr);

  // While a's instance is in a call (reading a page that references another file of the same
  // loader) nothing may take it away: the other open fails instead.
  DLString c;
  {
    // The scope marks a's instance as in use until the inner block ends, which is why the refused
    // open and the lookup of b both sit inside it.
    LoaderCallScope busy(registry, a);
    registry.OpenFile(c, nullptr, second, u"oxt", &generator, &pages, &document, &status);
    EXPECT_EQ(c.GetLength(), 0);
    EXPECT_EQ(status, kOpenLoaderFailed);
    // The context of b is still returned, but without an instance. The pointer held a's instance
    // from the earlier call, so null shows that GetContext resets it; && makes sure it is read
    // after the call.
    EXPECT_EQ(registry.GetContext(b, &document, instance).Get() != nullptr && instance == nullptr, true);
  }
  EXPECT_NE(registry.FindContext(a)->GetInstance(), nullptr);
}

TEST_F(LoaderRegistry, OpenStatusesTellWhetherALoaderWasChosenAndWhetherItOpened) {
  ZODLoaderManagerInterface lock(registry);
  DLString key;
  int32_t pages = 0;
  int status = -1;
  // The path ends in .oxt, yet an empty extension gives kOpenNoLoader: OpenFile goes by the
  // extension it is given. With "oxt" a loader is chosen and the open fails on the absent file.
  registry.OpenFile(key, nullptr, Scratch("none.oxt").c_str(), u"", &generator, &pages, &document, &status);
  EXPECT_EQ(status, kOpenNoLoader);
  registry.OpenFile(key, nullptr, Scratch("none.oxt").c_str(), u"oxt", &generator, &pages, &document, &status);
  EXPECT_EQ(status, kOpenLoaderFailed);
  const DLString broken = Source("broken.oxt", "0x1001 zero 1\n");
  registry.OpenFile(key, nullptr, broken, u"oxt", &generator, &pages, &document, &status);
  EXPECT_EQ(status, kOpenLoaderFailed);
  EXPECT_EQ(key.GetLength(), 0);
  EXPECT_EQ(report.MessageText(0x7001), u"oxt2dl: line 2: 'zero' is no field");
}

}  // namespace
}  // namespace OXU::testing
