// INI files through the accessor: values and numbers as read, names in any letter case, the
// three encodings kept, other sections and lines left alone, whole-file writes that report
// failure, and the container store beside it.
#include <sys/stat.h>

#include <filesystem>

#include "OptionsTestSupport.h"
#include "foundation/XMLTree.h"
#include "ui/customisation/options/COXContainerSettings.h"
#include "ui/customisation/options/SettingsAccessor.h"

using namespace OXU;
using namespace options_test;

namespace {

TEST(SettingsAccessorTest, ReadsValuesAndNumbersAsTheProfileFunctionsDo) {
  testsupport::ScratchFolder folder;
  // Hex stands in both sections with different values, so a lookup that ignored the section would
  // give itself away. Long is larger than the accessor returns: of its 2000 characters, 1023 come
  // back.
  testsupport::WriteBytes(folder.Native("a.ini"), "[Bar]\r\nHex=0x1F\r\nWord = letters \r\nLong=" +
                                                      std::string(2000, 'x') + "\r\n[Other]\r\nHex=7\r\n");
  const SettingsAccessor ini(PathIn(folder, "a.ini").GetData());
  // The fallback is for a section or key that is not there. Word exists but is no number, so it
  // gives 0 and not its fallback of 5.
  struct Case {
    const char16_t* section;
    const char16_t* key;
    int32_t fallback;
    int32_t expected;
  } const numbers[] = {{u"Bar", u"Hex", 0, 31},     {u"bar", u"HEX", 0, 31},  {u"Bar", u"Missing", 5, 5},
                       {u"Nowhere", u"Hex", 5, 5},  {u"Bar", u"Word", 5, 0},  {u"Other", u"hex", 0, 7}};
  for (const Case& c : numbers) {
    SCOPED_TRACE(Utf8(DLString(c.section)) + "/" + Utf8(DLString(c.key)));
    EXPECT_EQ(ini.GetInt(c.section, c.key, c.fallback), c.expected);
  }
  EXPECT_EQ(Utf8(ini.GetValue(u"Bar", u"Word", u"")), "letters") << "blanks around the value go";
  EXPECT_EQ(ini.GetValue(u"Bar", u"Long", u"").GetLength(), 1023);
  EXPECT_EQ(Utf8(ini.GetValue(u"Bar", u"None", u"dflt")), "dflt");
  // A file that does not exist reads like one without the key: the default comes back.
  const SettingsAccessor missing(PathIn(folder, "none.ini").GetData());
  EXPECT_EQ(Utf8(missing.GetValue(u"Bar", u"Hex", u"dflt")), "dflt");
}

TEST(SettingsAccessorTest, WritesKeepTheEncodingAndEverythingElseOfTheFile) {
  testsupport::ScratchFolder folder;
  const std::string body = "; a comment\r\n[Keep]\r\nA=1\r\n\r\n[Redactions]\r\nReason0=old\r\nMRUReason=old\r\n";
  std::string wideBody("\xFF\xFE", 2);
  // Adding a zero byte after each character makes little-endian UTF-16, which works because the
  // body is pure ASCII.
  for (char c : body) wideBody += std::string{c, '\0'};
  // utf8.ini and ansi.ini differ only in their Z line. The bytes C3 A9 are valid UTF-8, while a
  // lone E9 is not, and that decides how an unmarked file is read.
  struct Case {
    const char* name;
    std::string bytes;
    std::string value;  // as UTF-8
    std::string expectedStart;
  } const cases[] = {
      {"utf16.ini", wideBody, "Caf\xC3\xA9", std::string("\xFF\xFE", 2)},
      {"utf8mark.ini", "\xEF\xBB\xBF" + body + "Z=\xC3\xA9\r\n", "\xE2\x82\xAC", "\xEF\xBB\xBF;"},
      {"utf8.ini", body + "Z=\xC3\xA9\r\n", "\xE2\x82\xAC", "; a comment"},
      {"ansi.ini", body + "Z=\xE9\r\n", "Caf\xC3\xA9", "; a comment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::WriteBytes(folder.Native(c.name), c.bytes);
    SettingsAccessor ini(PathIn(folder, c.name).GetData());
    // Section and key are given in lower case, but the file spells them "Redactions" and
    // "Reason0". The write has to find that line and change its value; the byte checks below
    // expect the file's own spelling of the key.
    ASSERT_TRUE(ini.SetValue(u"redactions", u"reason0", Text(c.value)));
    // Neither the section nor the key exists yet, so this write has to add both.
    ASSERT_TRUE(ini.SetValue(u"New", u"K", u"v"));
    const std::string written = testsupport::ReadBytes(folder.Native(c.name));
    EXPECT_EQ(written.substr(0, c.expectedStart.size()), c.expectedStart);
    EXPECT_EQ(Utf8(ini.GetValue(u"Redactions", u"Reason0", u"")), c.value);
    EXPECT_EQ(Utf8(ini.GetValue(u"Keep", u"A", u"")), "1");
    EXPECT_EQ(Utf8(ini.GetValue(u"Redactions", u"MRUReason", u"")), "old");
    EXPECT_EQ(Utf8(ini.GetValue(u"New", u"K", u"")), "v");
    if (std::string(c.name) == "ansi.ini") {
      // In Windows-1252 the letter is the single byte E9; UTF-8 would have written C3 A9.
      EXPECT_NE(written.find("Reason0=Caf\xE9\r\n"), std::string::npos) << "still Windows-1252";
      EXPECT_NE(written.find("Z=\xE9"), std::string::npos);
    }
    if (std::string(c.name) == "utf8.ini") {
      EXPECT_NE(written.find("Reason0=\xE2\x82\xAC\r\n"), std::string::npos);
    }
  }
  // A text the ANSI code page cannot hold turns the file to UTF-16 rather than losing it.
  SettingsAccessor ansi(PathIn(folder, "ansi.ini").GetData());
  // Continues with the ansi.ini that the loop left behind, so the value of A read below has
  // survived both the earlier writes and the change of encoding.
  ASSERT_TRUE(ansi.SetValue(u"Keep", u"B", Text("\xE4\xB8\xAD")));
  EXPECT_EQ(testsupport::ReadBytes(folder.Native("ansi.ini")).substr(0, 2), std::string("\xFF\xFE", 2));
  EXPECT_EQ(Utf8(ansi.GetValue(u"Keep", u"B", u"")), "\xE4\xB8\xAD");
  EXPECT_EQ(Utf8(ansi.GetValue(u"Keep", u"A", u"")), "1");
}

TEST(SettingsAccessorTest, ClearingASectionLeavesItsHeaderAndTheOtherSections) {
  testsupport::ScratchFolder folder;
  testsupport::WriteBytes(folder.Native("c.ini"), "[A]\r\nx=1\r\ny=2\r\n[B]\r\nx=3\r\n");
  SettingsAccessor ini(PathIn(folder, "c.ini").GetData());
  // The lower-case name finds "[A]". Its keys go, while the key x in "[B]" stays although it has
  // the same name.
  ASSERT_TRUE(ini.ClearSection(u"a"));
  EXPECT_EQ(testsupport::ReadBytes(folder.Native("c.ini")), "[A]\r\n[B]\r\nx=3\r\n");
  // A line break in a value cannot start a section or key of its own.
  ASSERT_TRUE(ini.SetValue(u"A", u"x", u"one\r\n[B]\r\nx=injected"));
  EXPECT_EQ(Utf8(ini.GetValue(u"B", u"x", u"")), "3");
}

TEST(SettingsAccessorTest, NewFilesAreTheUsersAloneAndFailedWritesSaySoAndKeepTheFile) {
  testsupport::ScratchFolder folder;
  SettingsAccessor ini(PathIn(folder, "new.ini").GetData());
  ASSERT_TRUE(ini.SetInt(u"S", u"N", 10));
  struct stat info {};
  ASSERT_EQ(::stat(folder.Native("new.ini").c_str(), &info), 0);
  // The mask drops the file type from the mode and keeps the permission bits: read and write for
  // the owner, nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // With no earlier encoding to keep, a new file starts with the UTF-16 mark.
  EXPECT_EQ(testsupport::ReadBytes(folder.Native("new.ini")).substr(0, 2), std::string("\xFF\xFE", 2));

  const std::string before = testsupport::ReadBytes(folder.Native("new.ini"));
  {
    // The limit lasts only for this block, so it is lifted before the file is compared with its
    // earlier bytes.
    testsupport::FileSizeLimit full(8);
    EXPECT_FALSE(ini.SetValue(u"S", u"Text", u"a value longer than the disk holds"));
  }
  EXPECT_EQ(testsupport::ReadBytes(folder.Native("new.ini")), before);
  // The folder above the file is missing. The write reports failure instead of creating it.
  SettingsAccessor nowhere(PathIn(folder, "missing/x.ini").GetData());
  EXPECT_FALSE(nowhere.SetValue(u"S", u"N", u"1"));
}

TEST(ContainerSettingsTest, NamesCompareExactlyAndTheElementRoundTrips) {
  COXContainerSettings store;
  // Unlike the INI accessor, this store tells "Bar" from "bar", for sections and for keys. A value
  // that is not found reads as empty.
  store.Set(u"Bar", u"Width", u"10");
  EXPECT_EQ(Utf8(store.Get(u"bar", u"Width")), "");
  EXPECT_EQ(Utf8(store.Get(u"Bar", u"width")), "");
  EXPECT_EQ(Utf8(store.Get(u"Bar", u"Width")), "10");
  store.Set(u"Panel", u"Open", u"true");
  // Sets Width a second time. Bar must still be written as one child, which the count of 2 below
  // checks.
  store.Set(u"Bar", u"Width", u"12");

  CXMLTree written;
  written.SetName(u"Container");
  store.WriteXml(written);
  ASSERT_EQ(written.GetChildCount(), 2);
  EXPECT_EQ(Utf8(written.GetChild(0)->GetName()), "Bar");
  EXPECT_EQ(Utf8(written.GetChild(1)->GetName()), "Panel");

  CXMLTree read;
  // One child of each kind: Width is empty, Height has plain text, and Depth has CDATA whose
  // blanks must survive.
  ASSERT_TRUE(read.ReadString(u"<Container><Bar><Width/><Height>20</Height><Depth><![CDATA[ 5 ]]></Depth></Bar></Container>"));
  COXContainerSettings loaded;
  // Stored before the read, so finding it afterwards shows that ReadXml adds to the store and does
  // not empty it first.
  loaded.Set(u"Bar", u"Width", u"kept");
  loaded.ReadXml(read);
  EXPECT_EQ(Utf8(loaded.Get(u"Bar", u"Width")), "kept") << "an empty element is skipped";
  EXPECT_EQ(Utf8(loaded.Get(u"Bar", u"Height")), "20");
  EXPECT_EQ(Utf8(loaded.Get(u"Bar", u"Depth")), " 5 ");
  loaded.SetDefaults();
  EXPECT_EQ(Utf8(loaded.Get(u"Bar", u"Height")), "");
}

}  // namespace
