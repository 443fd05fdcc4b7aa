// Walking a real folder: the extension filter, the order without regard to case, and changes
// made to the folder during a walk.
#include <filesystem>

#include "OptionsTestSupport.h"
#include "ui/customisation/options/FileEntryEnumerator.h"

using namespace OXU;
using namespace options_test;

namespace {

void Touch(const testsupport::ScratchFolder& folder, const std::string& name) {
  testsupport::WriteBytes(folder.Native(name), "x");
}

// Collects from where the walk stands, not from its beginning, and leaves it at the end. Each name
// is followed by a blank, so the expected texts end in one too.
std::string Walk(FileEntryEnumerator& walk) {
  std::string names;
  for (; walk.Current() != nullptr; walk.MoveNext()) names += Utf8(walk.CurrentName()) + " ";
  return names;
}

TEST(FileEntryEnumeratorTest, TheExtensionFilterTakesFilesOfItsExtensionInAnyCase) {
  testsupport::ScratchFolder folder;
  // A file named just "xrs" counts as having the extension, while "f.xrsx" does not. The folder
  // "d.xrs" made below fits by name but is left out, as the filter takes files only.
  for (const char* name : {"a.xrs", "B.XRS", "c.txt", "xrs", "e.b.xrs", "f.xrsx"}) Touch(folder, name);
  std::filesystem::create_directory(folder.path() / "d.xrs");
  // The filter accepts its extension with or without the dot and in either case.
  for (const char16_t* extension : {u".xrs", u"xrs", u"XRS"}) {
    SCOPED_TRACE(Utf8(DLString(extension)));
    FileEntryEnumerator walk;
    walk.AddFilter(std::make_unique<FileExtensionFilter>(extension));
    // An empty pattern finds every name and leaves the choice to the filter. The folder is given
    // without its closing slash, which GetFolder adds.
    ASSERT_TRUE(walk.Open(Text(folder.path().string()), u""));
    EXPECT_EQ(Utf8(walk.GetFolder()), folder.path().string() + "/");
    EXPECT_EQ(Walk(walk), "a.xrs B.XRS e.b.xrs xrs ");
  }
  // Here the pattern alone selects, without a filter, and it too disregards case: *.TXT finds
  // c.txt.
  FileEntryEnumerator pattern;
  ASSERT_TRUE(pattern.Open(Text(folder.path().string() + "/"), u"*.TXT"));
  EXPECT_EQ(Walk(pattern), "c.txt ");
}

TEST(FileEntryEnumeratorTest, FoldersOfOtherKindsAndMissingFolders) {
  testsupport::ScratchFolder folder;
  Touch(folder, "only.txt");
  FileEntryEnumerator others;
  others.AddFilter(std::make_unique<FileExtensionFilter>(u"xrs"));
  // Open answers for the search, not for the filter: "only.txt" is found, so the result is true,
  // yet nothing passes and Current is null. Callers have to test Current before using an entry.
  EXPECT_TRUE(others.Open(Text(folder.path().string()), u"*")) << "the search found names";
  EXPECT_EQ(others.Current(), nullptr);
  EXPECT_FALSE(others.MoveNext());
  // After a failed Open the walk can still be asked: the name is empty and MoveNext returns false.
  FileEntryEnumerator missing;
  EXPECT_FALSE(missing.Open(Text(folder.Native("missing")), u"*"));
  EXPECT_EQ(Utf8(missing.CurrentName()), "");
  EXPECT_FALSE(missing.MoveNext());
}

TEST(FileEntryEnumeratorTest, ChangesDuringAWalkLandWhereTheWalkStood) {
  // Each change is made while the walk stands on b.xrs. That entry stays current even when its own
  // file or the whole folder is gone. Moving on follows the folder as it is by then: b0.xrs sorts
  // after b.xrs and is met, a0.xrs sorts before it and is not, and a deleted c.xrs is skipped.
  struct Case {
    const char* change;
    std::string expected;  // the rest of the walk from b.xrs on
  } const cases[] = {{"delete c.xrs", "b.xrs d.xrs "}, {"delete b.xrs", "b.xrs c.xrs d.xrs "}, {"add a0.xrs", "b.xrs c.xrs d.xrs "},
                     {"add b0.xrs", "b.xrs b0.xrs c.xrs d.xrs "}, {"remove folder", "b.xrs "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    testsupport::ScratchFolder folder;
    // Created out of order and with one capital, so A.xrs coming first below shows sorting without
    // regard to case.
    for (const char* name : {"b.xrs", "A.xrs", "c.xrs", "d.xrs"}) Touch(folder, name);
    FileEntryEnumerator walk;
    walk.AddFilter(std::make_unique<FileExtensionFilter>(u".xrs"));
    ASSERT_TRUE(walk.Open(Text(folder.path().string()), u"*"));
    EXPECT_EQ(Utf8(walk.CurrentName()), "A.xrs");
    ASSERT_TRUE(walk.MoveNext());
    ASSERT_EQ(Utf8(walk.CurrentName()), "b.xrs");
    const std::string change = c.change;
    // The file name follows the verb in the case text: 7 characters for "delete " and 4 for "add "
    // further down.
    if (change.rfind("delete ", 0) == 0) std::filesystem::remove(folder.path() / change.substr(7));
    if (change.rfind("add ", 0) == 0) Touch(folder, change.substr(4));
    if (change == "remove folder") std::filesystem::remove_all(folder.path());
    EXPECT_EQ(Walk(walk), c.expected);
  }
}

TEST(FileEntryEnumeratorTest, LargeFoldersAndLongNamesWalkToTheEnd) {
  testsupport::ScratchFolder folder;
  // 251 letters and the 4 of ".xrs" make 255 characters, the longest name common file systems
  // allow.
  const std::string longName = std::string(251, 'n') + ".xrs";
  Touch(folder, longName);
  constexpr int kFiles = 100000;
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = folder.Native(std::to_string(i) + (i % 2 == 0 ? ".xrs" : ".txt"));
    std::FILE* file = std::fopen(name.c_str(), "w");
    ASSERT_NE(file, nullptr);
    // Closed at once, because 100000 files held open would exceed the limit of a process.
    std::fclose(file);
  }
  FileEntryEnumerator walk;
  walk.AddFilter(std::make_unique<FileExtensionFilter>(u".xrs"));
  ASSERT_TRUE(walk.Open(Text(folder.path().string()), u"*"));
  int count = 0;
  bool sawLong = false;
  for (; walk.Current() != nullptr; walk.MoveNext()) {
    ++count;
    sawLong = sawLong || walk.CurrentName().GetLength() == static_cast<int>(longName.size());
  }
  // Even numbers get .xrs, which makes 50000 files, and the long name adds one: 50001.
  EXPECT_EQ(count, kFiles / 2 + 1);
  EXPECT_TRUE(sawLong);
}

}  // namespace
