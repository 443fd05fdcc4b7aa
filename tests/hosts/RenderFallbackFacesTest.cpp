// oxu-render draws a page whose lines are in a face without Chinese, Japanese or Arabic glyphs:
// the characters come from installed faces that have them, and tesseract reads each line back.
#include <gtest/gtest.h>

#include <string>

#include "RedactionSamplePackage.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace {

// What tesseract read, without the spaces it puts between characters of some scripts.
std::string WithoutSpaces(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\f') out += c;
  return out;
}

TEST(RenderFallbackFaces, ChineseJapaneseAndArabicLinesReadBack) {
  const std::string languages = testsupport::CommandOutput("tesseract --list-langs 2>/dev/null");
  for (const char* language : {"chi_sim", "jpn", "ara"})
    if (languages.find(std::string("\n") + language + "\n") == std::string::npos)
      GTEST_SKIP() << "tesseract or its " << language << " data is missing (tesseract-ocr-chi-sim, -jpn, -ara)";
  const struct {
    const char* language;
    std::u16string line;
    const char* expected;
  } cases[] = {
      {"chi_sim", u"中华人民共和国", "中华人民共和国"},
      {"jpn", u"日本語のテキスト", "日本語のテキスト"},
      // Two words: read from the right, the first word stands at the right.
      {"ara", u"السلام عليكم", "السلامعليكم"},
  };
  testsupport::ScratchFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const std::string package = folder.Native(c.language);
    // Liberation Sans, the page's face, has none of these characters.
    ASSERT_TRUE(redactiontest::WriteTextPackage(package, {{{c.line, 50, 700}}}, 1));
    const std::string picture = folder.Native(std::string(c.language) + ".png");
    ASSERT_EQ(std::system((std::string(OXU_RENDER_PATH) + " " + package + "/Index.xdl --dpi 300 -o " + picture +
                           " >/dev/null")
                              .c_str()),
              0);
    // One thread: the tests run side by side, and tesseract's threads only wait on each other then.
    const std::string read = testsupport::CommandOutput("OMP_THREAD_LIMIT=1 tesseract " + picture + " - -l " +
                                                        c.language + " --psm 6 2>/dev/null");
    EXPECT_NE(WithoutSpaces(read).find(c.expected), std::string::npos) << read;
  }
}

}  // namespace
