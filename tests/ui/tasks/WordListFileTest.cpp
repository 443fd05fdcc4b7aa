// Word lists as the script editor imports them: each encoding by its byte-order mark, else the
// ANSI code page; blank lines and the carriage returns of DOS line ends dropped; a cut last code
// unit is no character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScratchFolder.h"
#include "ui/tasks/WordListFile.h"

namespace OXU {
namespace {

std::vector<std::u16string> Read(testsupport::ScratchFolder& folder, const std::string& bytes) {
  testsupport::WriteBytes(folder.Native("list.txt"), bytes);
  std::vector<DLString> lines;
  EXPECT_TRUE(ReadWordListFile(DLString(folder.Wide("list.txt").c_str()), lines));
  std::vector<std::u16string> words;
  for (const DLString& line : lines) words.emplace_back(line.GetData(), static_cast<size_t>(line.GetLength()));
  return words;
}

TEST(WordListFile, EachEncodingByItsMarkAndBlankLinesDropped) {
  testsupport::ScratchFolder folder;
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::u16string> words;
  } cases[] = {
      {"ANSI, DOS line ends", "caf\xE9\r\n\r\nx\r\n", {u"caf\u00E9", u"x"}},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" "caf\xC3\xA9\n\ny", {u"caf\u00E9", u"y"}},
      {"UTF-16LE with its mark", std::string("\xFF\xFE" "a\0\n\0b\0", 8), {u"a", u"b"}},
      {"UTF-16BE, a cut last unit", std::string("\xFE\xFF\0a\0\n\0b\0", 9), {u"a", u"b"}},
      {"UTF-32BE, a cut last unit", std::string("\0\0\xFE\xFF\0\0\0a\0\0", 10), {u"a"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(folder, c.bytes), c.words) << c.name;
}

TEST(WordListFile, AMissingFileIsNotRead) {
  std::vector<DLString> lines{DLString(u"left")};
  EXPECT_FALSE(ReadWordListFile(DLString(u"/nonexistent/list.txt"), lines));
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace OXU
