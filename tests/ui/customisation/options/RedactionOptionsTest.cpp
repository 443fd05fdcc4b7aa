// The redaction options: option texts in and out, the recent-list rule, the section of the
// settings file, and "Reasons.ini" as python3's configparser reads it.
#include <filesystem>

#include "OptionsTestSupport.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "ui/customisation/options/CPersistedSettings.h"
#include "ui/customisation/options/CRedactionOptions.h"

using namespace OXU;
using namespace options_test;

namespace {

// Puts each reason in brackets so that an empty one stays visible: an empty reason and "a" give
// "[][a]", while an empty list gives "".
std::string Reasons(const CRedactionOptions& options) {
  std::string joined;
  for (const DLString& reason : options.GetReasons()) joined += "[" + Utf8(reason) + "]";
  return joined;
}

TEST(RedactionOptionsTest, ReasonListsFromTheHostText) {
  // "<blank>" stands for an empty reason. A separator at the end adds nothing, but one at the
  // start makes an empty first entry: "one<|>" gives one reason, "<|>one" gives two. Sorting
  // ignores letter case, since a plain comparison of characters would put "Beta" and "Gamma"
  // before "alpha".
  struct Case {
    const char16_t* text;
    const char* sortReasons;
    const char* expected;
  } const cases[] = {
      {u"b<|>a<|><blank>", "true", "[][a][b]"},
      {u"b<|>a<|><blank>", "false", "[b][a][]"},
      {u"one<|>", "true", "[one]"},
      {u"<|>one", "true", "[][one]"},
      {u"", "true", ""},
      {u"Beta<|>alpha<|>Gamma", "true", "[alpha][Beta][Gamma]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(DLString(c.text)) + " sorted " + c.sortReasons);
    CRedactionOptions options;
    // Set before the list, so the sorting choice is already in force when the reasons arrive.
    options.SetOption(CRedactionOptions::kSortReasons, Text(c.sortReasons));
    options.SetOption(CRedactionOptions::kReasons, c.text);
    EXPECT_EQ(Reasons(options), c.expected);
  }
  CRedactionOptions options;
  // Stored while there is no list to check it against; the list set next does not contain it,
  // which triggers the replacement.
  options.SetOption(CRedactionOptions::kLastUsedReason, u"gone");
  options.SetOption(CRedactionOptions::kReasons, u"x<|>y");
  EXPECT_EQ(Utf8(options.GetOption(CRedactionOptions::kLastUsedReason)), "x") << "a last reason not listed becomes the first";
  EXPECT_EQ(Utf8(options.GetOption(CRedactionOptions::kReasons)), "x<|>y");
}

TEST(RedactionOptionsTest, OptionTextsAndTheRecentListRule) {
  CRedactionOptions options;
  // Sorting is off so that the place where AddReason puts an entry can be seen.
  options.SetOption(CRedactionOptions::kSortReasons, u"false");
  options.SetOption(CRedactionOptions::kReasons, u"one<|>two<|>Three<|>four");
  // Matches "Three" without regard to case. The old entry is taken out and the new spelling goes
  // to the front, so the list keeps its four entries.
  options.AddReason(u"three", true);
  EXPECT_EQ(Reasons(options), "[three][one][two][four]");
  EXPECT_EQ(Utf8(options.GetLastUsedReason()), "three");
  // With a maximum of 2 the list a, b is already full. Adding c at the front pushes b off the end
  // and leaves c, a.
  options.SetOption(CRedactionOptions::kMaxReasons, u"2");
  options.SetOption(CRedactionOptions::kReasons, u"a<|>b");
  options.AddReason(u"c", false);
  EXPECT_EQ(Reasons(options), "[c][a]") << "only the last entry goes";

  // The cases run in order on one object. "tRue" gives false and "True!" gives true, so the flag
  // is neither compared without case nor matched as a whole word. Numbers accept hexadecimal, and
  // a text without digits gives 0. That 0 is then the search strings' maximum, yet all three
  // entries of "a<|><|>b" stay, the empty one included: a maximum of 0 does not cut the list.
  // Option numbers 12 and -1 store nothing and read as empty.
  struct Case {
    int option;
    const char16_t* text;
    const char* expected;
  } const cases[] = {
      {CRedactionOptions::kAllowUserReasons, u"tRue", "false"}, {CRedactionOptions::kAllowUserReasons, u"True!", "true"},
      {CRedactionOptions::kMaxSearchStrings, u"abc", "0"},      {CRedactionOptions::kMaxReasons, u"0x10", "16"},
      {CRedactionOptions::kScriptFolder, u"/s/", "/s/"},         {CRedactionOptions::kSearchStrings, u"a<|><|>b", "a<|><|>b"},
      {12, u"x", ""},                                            {-1, u"x", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    options.SetOption(c.option, c.text);
    EXPECT_EQ(Utf8(options.GetOption(c.option)), c.expected);
  }
  // Traced with a maximum of 2: x gives x; y gives y, x; X replaces x regardless of case and gives
  // X, y; z gives z, X, and y drops off the end. Emptying the list first removes what the cases
  // above left in it.
  options.SetOption(CRedactionOptions::kMaxSearchStrings, u"2");
  options.SetOption(CRedactionOptions::kSearchStrings, u"");
  for (const char16_t* text : {u"x", u"y", u"X", u"z"}) options.AddSearchString(text);
  EXPECT_EQ(Utf8(options.GetOption(CRedactionOptions::kSearchStrings)), "z<|>X");
}

// A host's list of any length keeps no more entries than the option's maximum.
TEST(RedactionOptionsTest, LongListsAreCutToTheirMaximum) {
  DLString text;
  for (int i = 0; i < 100000; ++i) text += i == 0 ? u"entry" : u"<|>entry";
  CRedactionOptions options;
  // Both maxima are set before the lists they limit. The entries are all alike, so the sizes below
  // also show that repeated entries in a host's text are kept, not merged.
  options.SetOption(CRedactionOptions::kMaxReasons, u"7");
  options.SetOption(CRedactionOptions::kMaxSearchStrings, u"5");
  options.SetOption(CRedactionOptions::kReasons, text);
  EXPECT_EQ(options.GetReasons().size(), 7u);
  // The two phrase lists have no maximum of their own here; the one for search strings limits them
  // as well.
  for (int option : {CRedactionOptions::kSearchStrings, CRedactionOptions::kFromPhrases, CRedactionOptions::kToPhrases}) {
    options.SetOption(option, text);
    EXPECT_EQ(Utf8(options.GetOption(option)), "entry<|>entry<|>entry<|>entry<|>entry") << option;
  }
}

TEST(RedactionOptionsTest, TheSettingsSectionRoundTrips) {
  CRedactionOptions options;
  options.SetOption(CRedactionOptions::kScriptFolder, u"/scripts/");
  options.SetOption(CRedactionOptions::kSearchStrings, u"s1<|>s2");
  options.SetOption(CRedactionOptions::kActiveScripts, u"a.xrs");
  options.SetOption(CRedactionOptions::kAllowUserReasons, u"false");
  CXMLTree tree;
  tree.SetName(u"RedactionOptions");
  options.WriteXml(tree);
  // Collects the element names in document order. A list writes one element per entry, hence
  // SearchString twice, and the phrase lists, which are empty, write none.
  std::string names;
  for (int i = 0; i < tree.GetChildCount(); ++i) names += Utf8(tree.GetChild(i)->GetName()) + " ";
  EXPECT_EQ(names,
            "ScriptFolder MaxReasons AllowUserReasons MaxSearchStrings SearchString SearchString SortReasons ActiveScript ");
  CRedactionOptions read;
  // Gives the reading object a phrase that the written section does not hold. It is gone after the
  // read, so reading replaces the lists instead of adding to them.
  read.SetOption(CRedactionOptions::kFromPhrases, u"dropped");
  read.ReadXml(tree);
  EXPECT_EQ(Utf8(read.GetOption(CRedactionOptions::kScriptFolder)), "/scripts/");
  EXPECT_EQ(Utf8(read.GetOption(CRedactionOptions::kSearchStrings)), "s1<|>s2");
  EXPECT_EQ(Utf8(read.GetOption(CRedactionOptions::kFromPhrases)), "") << "a list the section names is emptied first";
  EXPECT_EQ(Utf8(read.GetOption(CRedactionOptions::kAllowUserReasons)), "false");
}

class ReasonsFileTest : public ::testing::Test {
 protected:
  // The settings subfolder has to exist first, because a missing folder is refused. The user's and
  // the module's folders are separate, so a test can tell which one was read and which one was
  // written.
  ReasonsFileTest() {
    std::filesystem::create_directory(user.path() / "settings");
    settings.SetSettingsFolder(Text(user.Native("settings")));
    settings.SetModuleFolder(Text(module.path().string()));
  }
  testsupport::ScratchFolder user;
  testsupport::ScratchFolder module;
  CPersistedSettings settings{u"Product", nullptr, false};
};

TEST_F(ReasonsFileTest, TheModuleFolderFileIsReadAndTheSettingsFolderFileWritten) {
  // The settings folder has no Reasons.ini yet, so the load falls back to this one. Reading stops
  // at the first missing number: Reason3 is absent, so Reason4 is not listed.
  testsupport::WriteBytes(module.Native("Reasons.ini"),
                          "[Redactions]\r\nReason0=Privacy\r\nReason1=<blank>\r\nReason2=Legal\r\nReason4=after gap\r\n"
                          "MRUReason=Legal\r\n");
  CRedactionOptions options;
  options.LoadIni(settings);
  EXPECT_EQ(Reasons(options), "[Privacy][][Legal]");
  EXPECT_EQ(Utf8(options.GetLastUsedReason()), "Legal");
  // The loaded list no longer has "after gap". Finding that text in the module's file afterwards
  // shows that the save did not go there.
  options.SaveIni(settings);
  EXPECT_TRUE(std::filesystem::exists(user.Native("settings/Reasons.ini")));
  EXPECT_EQ(testsupport::ReadBytes(module.Native("Reasons.ini")).find("after gap") != std::string::npos, true)
      << "the module's file is never written";

  // The settings folder's file from the save above still holds Privacy, a blank and Legal. Getting
  // just "[Own]" back shows that save and load agree on which file to use once a path is set.
  settings.SetReasonsPath(Text(user.Native("own.ini")));
  options.SetOption(CRedactionOptions::kReasons, u"Own");
  options.SaveIni(settings);
  CRedactionOptions again;
  again.LoadIni(settings);
  EXPECT_EQ(Reasons(again), "[Own]");
}

TEST_F(ReasonsFileTest, ASaveKeepsOtherSectionsAndPythonReadsTheSameReasons) {
  const std::string path = user.Native("settings/Reasons.ini");
  testsupport::WriteBytes(path, "[Other]\r\nkeep=1\r\n[Redactions]\r\nReason0=old0\r\nReason1=old1\r\nReason2=old2\r\n");
  CRedactionOptions options;
  options.SetOption(CRedactionOptions::kSortReasons, u"false");
  // The list covers what a line of the file could spoil: letters outside ASCII, an empty reason,
  // and an equals sign within the value, where only the first "=" may end the key.
  options.SetOption(CRedactionOptions::kReasons, Text("Caf\xC3\xA9<|><blank><|>B = c<|>\xE4\xB8\xAD"));
  options.SetOption(CRedactionOptions::kLastUsedReason, u"B = c");
  ASSERT_TRUE(options.WriteReasonsFile(settings));

  CRedactionOptions read;
  read.LoadIni(settings);
  EXPECT_EQ(Reasons(read), "[Caf\xC3\xA9][][B = c][\xE4\xB8\xAD]");
  EXPECT_EQ(Utf8(read.GetLastUsedReason()), "B = c");
  if (!HaveCommand("python3")) GTEST_SKIP() << "python3 is missing";
  // The loop ends at the first reason that is missing or empty, so it gets past the second one
  // only because an empty reason is stored as the word "<blank>". Interpolation is off so that a
  // percent sign would be plain text. The utf-16 codec takes the byte order from the mark at the
  // start of the file.
  const std::string script =
      "import configparser,sys\n"
      "c=configparser.ConfigParser(interpolation=None)\n"
      "c.read(sys.argv[1],encoding='utf-16')\n"
      "r=c['Redactions']\n"
      "i=0\n"
      "while r.get('Reason%d'%i):\n"
      "  sys.stdout.write('['+r['Reason%d'%i]+']')\n"
      "  i+=1\n"
      "sys.stdout.write('|'+r['MRUReason']+'|'+c['Other']['keep'])\n";
  testsupport::WriteBytes(user.Native("read.py"), script);
  // The variable fixes the script's output to UTF-8 whatever the locale, so it can be compared
  // byte for byte.
  EXPECT_EQ(testsupport::CommandOutput("PYTHONIOENCODING=utf-8 python3 '" + user.Native("read.py") + "' '" + path + "'"),
            "[Caf\xC3\xA9][<blank>][B = c][\xE4\xB8\xAD]|B = c|1");
}

// A reasons file too long or partly undecodable lists what it can within the user's maximum,
// and one warning names the file; a file that is no text lists nothing and is named once too.
TEST_F(ReasonsFileTest, ALongOrBadlyEncodedFileListsWhatItCanAndNamesTheFileOnce) {
  std::string many = "[Redactions]\r\n";
  for (int i = 0; i < 10000; ++i) many += "Reason" + std::to_string(i) + "=Reason number " + std::to_string(i) + "\r\n";
  // A maximum of 40 stops at Reason39, while a maximum of 0 still stops at 1000 entries. The
  // damaged Reason1 is left out without ending the list, so Reason2 is read and two remain. The
  // last text is given with its length because it contains zero bytes; its 9 bytes end in the
  // middle of a character.
  struct Case {
    const char* name;
    std::string bytes;
    const char* maxReasons;
    size_t listed;
    std::string first, last;
  } const cases[] = {
      {"10,000 reasons", many, "40", 40, "Reason number 0", "Reason number 39"},
      {"10,000 reasons, no maximum", many, "0", 1000, "Reason number 0", "Reason number 999"},
      {"UTF-8 with a damaged reason",
       "\xEF\xBB\xBF[Redactions]\r\nReason0=Good\r\nReason1=Bad \xFF\xFE text\r\nReason2=Caf\xC3\xA9\r\n", "40", 2,
       "Good", "Caf\xC3\xA9"},
      {"UTF-16 cut short", std::string("\xFF\xFE[\0R\0e\0d", 9), "40", 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = user.Native("settings/Reasons.ini");
    testsupport::WriteBytes(path, c.bytes);
    // Emptied for each case, so the count below covers this load alone.
    GetWarningList().Clear();
    CRedactionOptions options;
    options.SetOption(CRedactionOptions::kSortReasons, u"false");
    // Has to come before the load, which applies the maximum while it fills the list.
    options.SetOption(CRedactionOptions::kMaxReasons, Text(c.maxReasons));
    options.LoadIni(settings);
    ASSERT_EQ(options.GetReasons().size(), c.listed);
    // front() and back() may not be called on an empty vector, and the last case lists nothing.
    if (c.listed > 0) {
      EXPECT_EQ(Utf8(options.GetReasons().front()), c.first);
      EXPECT_EQ(Utf8(options.GetReasons().back()), c.last);
    }
    const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(Utf8(warnings[0].message).find(path), std::string::npos) << Utf8(warnings[0].message);
    // Clears away a file of this name, if the load left one, so that the next case starts without
    // it. Removing a file that does not exist is not an error.
    std::filesystem::remove(path + ".unreadable");
  }
}

}  // namespace
