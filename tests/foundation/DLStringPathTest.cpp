/*
 * Checks how DLString takes file paths apart and puts them together. SplitPath fills four strings
 * with pieces of the path as written, while MakePath and the getters return text with forward
 * slashes. That returned text is copied into a std::u16string at once, so no check relies on it
 * outliving the next call.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/DLString.h"

using OXU::DLString;

namespace {

std::u16string Text(const DLString& s) { return std::u16string(s.GetData(), s.GetLength()); }

TEST(DLStringPath, SplitPieces) {
  // The extension starts at the last dot of the file name, so "file.tar.gz" gives ".gz". A dot
  // that opens the name, as in ".profile", or one in a folder, as in "a.b/c", starts none.
  struct Case {
    const char16_t* path;
    const char16_t* drive;
    const char16_t* folder;
    const char16_t* title;
    const char16_t* extension;
  } cases[] = {
      {u"C:\\dir/sub\\file.tar.gz", u"C:", u"\\dir/sub\\", u"file.tar", u".gz"},
      {u"/x/.profile", u"", u"/x/", u".profile", u""},
      {u"C:name.txt", u"C:", u"name.txt", u"C:name", u".txt"},
      {u"name.", u"", u"", u"name", u"."},
      {u"/home/user/report", u"", u"/home/user/", u"report", u""},
      {u"a.b/c", u"", u"a.b/", u"c", u""},
  };
  for (const Case& c : cases) {
    DLString drive, folder, title, extension;
    DLString(c.path).SplitPath(&drive, &folder, &title, &extension);
    EXPECT_EQ(Text(drive), c.drive);
    EXPECT_EQ(Text(folder), c.folder);
    EXPECT_EQ(Text(title), c.title);
    EXPECT_EQ(Text(extension), c.extension);
  }
}

TEST(DLStringPath, JoinedPathsUseForwardSlashes) {
  DLString path;
  // One slash is put between folder and title and one dot before the extension, whether the pieces
  // bring none, one or, as with "..log", two. Null pieces are left out.
  EXPECT_EQ(std::u16string(path.MakePath(u"C:", u"/a\\b", u"t", u".txt")), u"C:/a/b/t.txt");
  EXPECT_EQ(std::u16string(path.MakePath(nullptr, u"a/b/", u"t", u"txt")), u"a/b/t.txt");
  EXPECT_EQ(std::u16string(path.MakePath(nullptr, u"\\tmp", u"\\x", u"..log")), u"/tmp/x.log");
  EXPECT_EQ(std::u16string(path.MakePath(nullptr, nullptr, u"t", nullptr)), u"t");
  // Two forward slashes against one backslash give true; one of each gives false.
  EXPECT_TRUE(DLString::PrefersForwardSlash(u"a/b/c\\d"));
  EXPECT_FALSE(DLString::PrefersForwardSlash(u"a/b\\c"));
  EXPECT_FALSE(DLString::PrefersForwardSlash(nullptr));
}

TEST(DLStringPath, PieceGetters) {
  DLString path(u"C:\\docs\\plan.v2.pdf");
  EXPECT_EQ(std::u16string(path.GetFolder()), u"C:/docs/");
  EXPECT_EQ(std::u16string(path.GetFileTitle()), u"plan.v2");
  EXPECT_EQ(std::u16string(path.GetExtension()), u".pdf");
  EXPECT_EQ(std::u16string(path.GetFileName()), u"plan.v2.pdf");
  EXPECT_EQ(Text(path), u"C:\\docs\\plan.v2.pdf");  // the string itself is unchanged
  // An empty string gives a null pointer here and not an empty text, so callers must test for it.
  EXPECT_EQ(DLString().GetFolder(), nullptr);
  EXPECT_EQ(std::u16string(DLString(u"/x/name").GetFileName()), u"name");
}

}  // namespace

#include <filesystem>

namespace {

TEST(DLStringPath, ModuleFilePath) {
  DLString path;
  path.SetModuleFilePath(u"autorecognize tests.txt");
  std::u16string text(path.GetData(), static_cast<size_t>(path.GetLength()));
  // The file name has 23 characters. Without this check a shorter path would make the subtraction
  // below wrap round and substr throw.
  ASSERT_GT(text.size(), 24u);
  EXPECT_EQ(text.substr(text.size() - 23), u"autorecognize tests.txt");
  // Copied into a string of its own, so that it can be converted in path mode for the file system.
  DLString folder(path.GetFolder());
  EXPECT_TRUE(std::filesystem::is_directory(folder.ToMultiByte(true)));
  path.SetModuleFilePath(u"");
  EXPECT_EQ(path.GetLength(), 0);
}

}  // namespace
