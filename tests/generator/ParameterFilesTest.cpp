// The loaders' parameter files: where they are read from, lookups and changes, and writing
// changes back into the files.
#include <filesystem>

#include "GeneratorFixture.h"
#include "generator/CLoaderConfiguration.h"
#include "support/CommandOutput.h"

namespace OXU::testing {
namespace {

// Checks the store of loader parameters from file to memory and back: the report names the
// folders, LoadParameterFile reads a file from them, GetValue and SetValue work on the values in
// memory, and Save writes changes into the files. The tests therefore compare the bytes on disk
// before and after Save, or load the file again into a new manager, since one manager reads a file
// only once. Section and entries go into the XML here unescaped, so callers must pass text that is
// already valid.
std::string Parameters(const std::string& section, const std::string& entries) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ParameterList name=\"" + section + "\">\n" + entries +
         "</ParameterList>\n";
}

class ParameterFiles : public GeneratorTest {
 protected:
  std::u16string Value(const char16_t* section, const char16_t* key) {
    DLString value;
    return store.GetValue(section, key, value) ? std::u16string(value.GetData()) : u"<none>";
  }
};

TEST_F(ParameterFiles, NamesAreReadWithoutRegardToCaseValuesAsWrittenAndEachFileOnce) {
  Config("sys.xml", Parameters("Alpha", "<Parameter name=\"Beta\" value=\"Yes\"/><Other/>"
                                        "<Parameter name=\"beta\" value=\"Later\"/><Parameter name=\"Empty\" value=\"\"/>"));
  // The name is given in another letter case than the file on disk, and the file has to be found
  // all the same.
  ASSERT_TRUE(store.LoadParameterFile(u"Sys.XML", &report));
  EXPECT_EQ(Value(u"alpha", u"BETA"), u"Later") << "a later key of the same name wins";
  EXPECT_EQ(Value(u"alpha", u"empty"), u"<none>");
  Config("sys.xml", Parameters("Alpha", "<Parameter name=\"Beta\" value=\"Changed\"/>"));
  // The second load answers true without reading, so the value written in between does not show.
  EXPECT_TRUE(store.LoadParameterFile(u"sys.xml", &report));
  EXPECT_EQ(Value(u"alpha", u"beta"), u"Later") << "read once";
  EXPECT_FALSE(store.LoadParameterFile(u"missing.xml", &report));
  EXPECT_FALSE(store.LoadParameterFile(u"../config/sys2.xml", &report)) << "only plain file names";
}

TEST_F(ParameterFiles, ChangesAnswerWhatTheyFoundAndLetterCaseIsNoChange) {
  Config("sys.xml", Parameters("alpha", "<Parameter name=\"key\" value=\"abc\"/>"));
  ASSERT_TRUE(store.LoadParameterFile(u"sys.xml", &report));
  EXPECT_EQ(store.SetValue(u"nosection", u"key", u"x"), kSetValueUnknownSection);
  EXPECT_EQ(store.SetValue(u"alpha", u"nokey", u"x"), kSetValueUnknownKey);
  // "ABC" against the stored "abc" counts as done but changes nothing, neither in memory nor in
  // the file. To change only the letter case of a value, SetValue is not enough.
  EXPECT_EQ(store.SetValue(u"alpha", u"KEY", u"ABC"), kSetValueDone);
  EXPECT_EQ(Value(u"alpha", u"key"), u"abc");
  const std::string before = testsupport::ReadBytes(scratch.Native("config/sys.xml"));
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(testsupport::ReadBytes(scratch.Native("config/sys.xml")), before) << "nothing changed";
}

TEST_F(ParameterFiles, ChangedValuesAreWrittenBackIntoTheirFileOnly) {
  Config("sys.xml", Parameters("alpha", "  <!-- kept -->\n  <Parameter name=\"key\" value=\"old\"/>\n"
                                        "  <Parameter name=\"other\" value=\"same\"/>\n"));
  ASSERT_TRUE(store.LoadParameterFile(u"sys.xml", &report));
  // The value contains characters that XML reserves. They have to be escaped in the file and come
  // back unchanged when it is read.
  EXPECT_EQ(store.SetValue(u"alpha", u"key", u"new & <fresh>"), kSetValueDone);
  EXPECT_TRUE(store.Save());
  const std::string written = testsupport::ReadBytes(scratch.Native("config/sys.xml"));
  EXPECT_NE(written.find("new &amp; &lt;fresh&gt;"), std::string::npos) << written;
  EXPECT_NE(written.find("same"), std::string::npos);
  if (testsupport::CommandOutput("command -v xmllint").empty()) GTEST_SKIP() << "xmllint (libxml2-utils) is missing";
  EXPECT_EQ(std::system(("xmllint --noout '" + scratch.Native("config/sys.xml") + "'").c_str()), 0);

  // The first store would answer from memory, so only a new one proves that the file itself can be
  // read back.
  DLConfigManager fresh;
  ASSERT_TRUE(fresh.LoadParameterFile(u"sys.xml", &report));
  DLString value;
  ASSERT_TRUE(fresh.GetValue(u"alpha", u"key", value));
  EXPECT_EQ(value.Compare(u"new & <fresh>"), 0);
  // A key the file does not hold is never added to it.
  std::map<DLString, DLString> values{{u"key", u"new & <fresh>"}, {u"added", u"x"}};
  // The unknown key is left out silently: the call still answers true.
  EXPECT_TRUE(DLConfigManager::WriteParameterFile(scratch.Wide("config/sys.xml").c_str(), values));
  EXPECT_EQ(testsupport::ReadBytes(scratch.Native("config/sys.xml")).find("added"), std::string::npos);
}

TEST_F(ParameterFiles, AShippedFileIsCopiedIntoTheConfigurationFolderAndOnlyCopiesAreWritten) {
  std::filesystem::create_directories(scratch.path() / "shipped");
  testsupport::WriteBytes(scratch.Native("shipped/loader.xml"), Parameters("loader", "<P name=\"k\" value=\"1\"/>"));
  report.defaultFolder = scratch.Wide("shipped/");
  // The configuration folder has no such file yet, so the load finds it in the default folder and
  // leaves a copy, which is the file later changes go to.
  ASSERT_TRUE(store.LoadParameterFile(u"loader.xml", &report));
  EXPECT_TRUE(std::filesystem::exists(scratch.path() / "config" / "loader.xml"));

  // Without a configuration folder the file is read where the loaders are, and left alone.
  DLConfigManager loaderFolderOnly;
  RecordingReport plain;
  plain.loaderFolder = scratch.Wide("shipped/");
  ASSERT_TRUE(loaderFolderOnly.LoadParameterFile(u"loader.xml", &plain));
  // The change is accepted in memory and Save answers true, yet the file stays as it was. The
  // result of Save does not tell whether anything was written.
  EXPECT_EQ(loaderFolderOnly.SetValue(u"loader", u"k", u"2"), kSetValueDone);
  const std::string before = testsupport::ReadBytes(scratch.Native("shipped/loader.xml"));
  EXPECT_TRUE(loaderFolderOnly.Save());
  EXPECT_EQ(testsupport::ReadBytes(scratch.Native("shipped/loader.xml")), before);

  // A configuration folder that does not exist is reported; the shipped file serves instead.
  DLConfigManager missingFolder;
  RecordingReport lost;
  lost.configFolder = scratch.Wide("nowhere/");
  lost.defaultFolder = scratch.Wide("shipped/");
  // The load still succeeds through the default folder, so the missing folder can be noticed only
  // from the message.
  EXPECT_TRUE(missingFolder.LoadParameterFile(u"loader.xml", &lost));
  EXPECT_EQ(lost.MessageText(102), u"Parameter file path " + scratch.Wide("nowhere/") + u" does not exist.");
}

TEST_F(ParameterFiles, TheHostReadsLoaderParametersThroughTheLoaderConfiguration) {
  CLoaderConfiguration parameters(registry);
  ASSERT_TRUE(parameters.Load(u"OXT2DL.dll", &report));
  char16_t buffer[8] = u"x";
  EXPECT_FALSE(parameters.GetParameterString(u"oxt2dl", u"greeting", buffer, 0));
  EXPECT_TRUE(parameters.GetParameterString(u"oxt2dl", u"greeting", buffer, 8));
  EXPECT_EQ(std::u16string(buffer), u"Hello");
  // "Hello" needs six places with its terminator, so five are too few. The buffer is then emptied
  // rather than filled with a shortened value, which also wipes the text from the call before.
  EXPECT_FALSE(parameters.GetParameterString(u"oxt2dl", u"greeting", buffer, 5));
  EXPECT_EQ(std::u16string(buffer), u"");
  // The loader's name without .dll serves as the section, and the change ends up in the file of
  // that loader in the configuration folder.
  EXPECT_EQ(parameters.SetParameter(u"oxt2dl", u"greeting", u"Hi"), kSetValueDone);
  EXPECT_TRUE(parameters.Save());
  EXPECT_NE(testsupport::ReadBytes(scratch.Native("config/oxt2dl.xml")).find("value=\"Hi\""), std::string::npos);
  EXPECT_FALSE(parameters.Load(u"unlisted.dll", &report));
  EXPECT_EQ(report.MessageText(101), u"Unable to find loader configuration file for loader: unlisted.dll");
}

}  // namespace
}  // namespace OXU::testing
