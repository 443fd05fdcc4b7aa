// Files a page depends on: referenced pages placed into their rectangle, references that would
// never end, files inserted as a raster fitted to the page, and links described by a place or
// a text on the page.
#include <atomic>
#include <string>
#include <thread>

#include "GeneratorFixture.h"
#include "foundation/WarningList.h"
#include "platform/kernel/utf16_path.h"

namespace OXU::testing {
namespace {

// The corners run minimum x, minimum y, maximum x, maximum y, whereas Reference takes both x
// values first and then both y values. The two orders must not be mixed up.
std::string Header(const std::string& corners, const std::string& scale = "1") {
  return "0x8001 [f32 " + corners + "] f32 " + scale + " text \"in\" u8 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
}

// A full external reference record to the file, placed into x0..x1 by y0..y1.
std::string Reference(const std::string& path, const std::string& x0x1y0y1, int deleteFile = 0) {
  // The question mark in front has the result and the fields of the record written to
  // report.comments, where the tests read them.
  return "?0x100E text \"" + path + "\" f32 0 u8 1 f32 0 0 " + x0x1y0y1 + " u8 " + std::to_string(deleteFile) + "\n";
}

std::string Narrow(const DLString& text) { return kernel::ToUtf8(std::u16string_view(text.GetData(), text.GetLength())); }

// Searches the process-wide list, so a test that expects no warning, or the same one again, has to
// clear the list first.
bool WarnedAbout(int kind, const std::u16string& message) {
  for (const DLWarning& warning : GetWarningList().GetEntries())
    if (warning.kind == kind && warning.message.Compare(message.c_str()) == 0) return true;
  return false;
}

class References : public GeneratorTest {};

TEST_F(References, AReferencedPageIsPlacedIntoItsRectangle) {
  // The sub page has a scale of 5 and its own corners, both different from the main page, so any
  // leak of its header into the main page shows below.
  const DLString sub = Source("sub.oxt", Header("0 0 10 10", "5") + "0x1001 f32 0 0 10 10\n");
  const std::string subPath = Narrow(sub);
  ZODPage page;
  ASSERT_TRUE(ReadSource(Source("main.oxt", Header("0 0 100 50") + Reference(subPath, "10 30 20 40", 1)), page));
  const std::string dump = DumpPage(page);
  // The line runs from corner to corner of the 10 by 10 sub page. Its target is 20 wide and 20
  // high, so it is doubled and moved by 10, 20: the end 10, 10 becomes 30, 40.
  EXPECT_NE(dump.find("Draw Line\n  Start Point = 10, 20\n  End Point = 30, 40\n"), std::string::npos) << dump;
  EXPECT_EQ(page.GetExtents().maxX, 100.0f) << "the referenced header stays out of the page";
  EXPECT_EQ(page.GetUnitScale(), 1.0f);
  // The two comments enclose what the reference draws: the line follows directly on the first and
  // is directly followed by the second.
  EXPECT_NE(dump.find("Comment = Starting Ref Load: " + subPath + "\nDraw Line"), std::string::npos);
  EXPECT_NE(dump.find("End Point = 30, 40\nLoader Comment\n  Comment = Finish Ref Load: " + subPath), std::string::npos);
  EXPECT_TRUE(report.comments.back().starts_with(u"0x100E = 1")) << "the page was read";
  EXPECT_FALSE(std::filesystem::exists(subPath)) << "deleted after reading: it was in the temporary folder";
  EXPECT_FALSE(page.IsReadingReference());
}

TEST_F(References, ReferencesThatWouldNeverEndStopWithAWarning) {
  const std::string self = scratch.Native("self.oxt");
  ZODPage direct;
  // A refused reference does not fail the page. It costs its own record only, which reports 0 and
  // leaves a warning.
  ASSERT_TRUE(ReadSource(Source("self.oxt", Header("0 0 10 10") + Reference(self, "0 1 0 1")), direct));
  EXPECT_TRUE(WarnedAbout(17, u"Could not load external reference file: " + kernel::FromUtf8(self)));
  EXPECT_EQ(report.comments.back(), u"0x100E = 0 | \"" + kernel::FromUtf8(self) + u"\" 0 1 0 0 0 1 0 1 0");

  GetWarningList().Clear();
  // Each of the two files refers to the other. The warning has to name first.oxt, the reference
  // that closes the circle.
  const std::string first = scratch.Native("first.oxt");
  Source("second.oxt", Header("0 0 10 10") + Reference(first, "0 1 0 1"));
  ZODPage indirect;
  ASSERT_TRUE(ReadSource(Source("first.oxt", Header("0 0 10 10") + Reference(scratch.Native("second.oxt"), "0 1 0 1")),
                         indirect));
  EXPECT_TRUE(WarnedAbout(17, u"Could not load external reference file: " + kernel::FromUtf8(first)));

  // A chain longer than references may nest stops at the limit.
  GetWarningList().Clear();
  // Longer than the limit, so the file at which reading stops does exist and cannot be refused for
  // being absent. The reference in the last file names one that is not written, but reading does
  // not get that far.
  const int chain = ZODGenerator::kMaxReferenceDepth + 4;
  for (int i = 0; i < chain; ++i) {
    const std::string next = scratch.Native("chain" + std::to_string(i + 1) + ".oxt");
    Source("chain" + std::to_string(i) + ".oxt", Header("0 0 10 10") + "0x1001 f32 0 0 1 1\n" + Reference(next, "0 1 0 1"));
  }
  ZODPage deep;
  // chain0 is the page itself and takes up one level, so the files up to kMaxReferenceDepth - 1
  // are read and the one with the number kMaxReferenceDepth is refused.
  ASSERT_TRUE(ReadSource(DLString(scratch.Wide("chain0.oxt").c_str()), deep));
  EXPECT_TRUE(WarnedAbout(17, u"Could not load external reference file: " +
                                  scratch.Wide("chain" + std::to_string(ZODGenerator::kMaxReferenceDepth) + ".oxt")));
}

TEST_F(References, AnInsertedFileIsFittedToThePage) {
  Source("one.oxt", Header("0 0 1 1"));
  Source("flat.oxt", Header("0 0 4 2") + "4 u8 1 i32 100 200 u8 0 null\n");
  Source("thin.oxt", Header("0 0 1 0"));
  ZODPage page;
  ASSERT_TRUE(ReadSource(Source("insert.oxt", Header("0 0 8.5 11") +
                                                  "?0x1020 text \"" + scratch.Native("one.oxt") + "\"\n"
                                                  "?0x1025 text \"" + scratch.Native("flat.oxt") + "\"\n"
                                                  "?0x1020 text \"" + scratch.Native("thin.oxt") + "\"\n"
                                                  "?0x8013 text \"" + scratch.Native("one.oxt") + "\" [f32 9 9 9 9]\n"),
                         page));
  // 1 by 1 is under a fifth of the page's width: it grows by the larger ratio, 11, and the
  // page with it.
  const DLRect extents = page.GetExtents();
  // A fifth of the width 8.5 is 1.7, and 1 lies below it. The ratios are 8.5 / 1 and 11 / 1; with
  // the larger one the raster becomes 11 by 11 and goes past the page's width.
  EXPECT_EQ(std::vector<float>({extents.minX, extents.minY, extents.maxX, extents.maxY}),
            std::vector<float>({0, 0, 11, 11}));
  // 4 wide and 2 high while its raster is taller than wide: turned, so 2 by 4 over 100 by 200
  // pixels.
  const std::string dump = DumpPage(page);
  // Turned, 2 / 100 and 4 / 200 both give 0.02 for a pixel. Unturned, 4 / 100 and 2 / 200 would
  // stretch it unevenly, to 0.04 and 0.01.
  EXPECT_NE(dump.find("Matrix = 0.02, 0, 0, 0.02, 0, 0\n"), std::string::npos) << dump;
  ASSERT_EQ(report.comments.size(), 4u);
  EXPECT_TRUE(report.comments[0].starts_with(u"0x1020 = 1"));
  EXPECT_TRUE(report.comments[1].starts_with(u"0x1025 = 1"));
  EXPECT_TRUE(report.comments[2].starts_with(u"0x1020 = 0")) << "no height, no raster";
  // The rectangle goes in as 9 9 9 9 and comes back with the corners of one.oxt: this record
  // returns the size of the file to its caller.
  EXPECT_TRUE(report.comments[3].ends_with(u"[0 0 1 1]"));
}

TEST_F(References, LinkTextsBecomeExpressionsWithOptionalBlanksBetweenTheirCharacters) {
  // Blanks of the text are not kept: one or several are covered by the same optional blank that
  // stands between any two characters. Signs with a meaning in expressions get a backslash, while
  // the colon and the closing bracket stay as they are.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"a  b", u"a\\s?b"},
      {u"a b", u"a\\s?b"},
      {u"a.b", u"a\\s?\\.\\s?b"},
      {u"c:\\\\x", u"c\\s?:\\s?\\\\\\s?\\\\\\s?x"},
      {u"a\\b", u"a\\s?\\\\\\s?b"},
      {u"why?", u"w\\s?h\\s?y\\s?\\?"},
      {u"(1+2)*[3]", u"\\(\\s?1\\s?\\+\\s?2\\s?\\)\\s?\\*\\s?\\[\\s?3\\s?]"},
  };
  for (const auto& [text, expression] : cases)
    EXPECT_EQ(std::u16string(ZODGenerator::LinkTextExpression(text.c_str()).GetData()), expression)
        << Utf8(text);
}

TEST_F(References, LinkAreasBecomeHyperlinksAtTheirPlaceOrOverTheNearestText) {
  const std::string font = "0x2013 chars \"Arial\"\n0x200E f32 0.5\n";
  // The record carries the length of the text in front of it, so the length is computed and not
  // written by hand.
  auto text = [](const std::string& s, const std::string& at) {
    return "0x1027 i32 " + std::to_string(s.size()) + " text \"" + s + "\" f32 " + at + " 0 u8 0 255 255 255 0 null\n";
  };
  // Fractions of the page: top edge from the bottom, left edge, height, width.
  auto area = [](const std::string& fractions, const std::string& find, const std::string& target) {
    return "0x8010 i32 1 0 f32 " + fractions + " i32 0 0 text \"" + find + "\" text \"" + target + "\" text \"\" null\n";
  };
  ZODPage page;
  // The same text stands at heights 1 and 9. The second area's corner is at 0.9 of 11, which is
  // 9.9, so the upper text is the nearer one. It is searched for with two blanks and still found,
  // as blanks are optional in the expression.
  ASSERT_TRUE(ReadSource(Source("links.oxt", Header("0 0 8.5 11") + font + text("see here", "1 1") +
                                                 text("see here", "1 9") + area("0.5 0.5 0.1 0.1", "", "place") +
                                                 area("0.9 0.1 0 0", "see  here", "top") +
                                                 area("0.05 0.1 0 0", "nowhere", "none")),
                         page));
  const std::string dump = DumpPage(page);
  // Without a text to find, the area itself becomes the link: left 0.5 * 8.5 = 4.25, top 0.5 * 11
  // = 5.5, then 0.85 to the right and 1.1 down. The fifth point repeats the first to close the
  // outline.
  EXPECT_NE(dump.find("Link = place\n  Link Type = Hyperlink\n  Count = 5\n  Point = 4.25, 5.5\n  Point = 5.1, 5.5\n"
                      "  Point = 5.1, 4.4\n  Point = 4.25, 4.4\n  Point = 4.25, 5.5\n"),
            std::string::npos)
      << dump;
  const size_t top = dump.find("Link = top\n");
  ASSERT_NE(top, std::string::npos) << dump;
  const size_t point = dump.find("Point = ", top);
  const std::string first = dump.substr(point, dump.find('\n', point) - point);
  // Takes the number behind the comma of the first point. The text at height 9 gives more than
  // 8.5, the one at height 1 cannot.
  const float y = std::stof(first.substr(first.find(", ") + 2));
  EXPECT_GT(y, 8.5f) << "the text nearest the area's corner: " << first;
  EXPECT_EQ(dump.find("Link = none\n"), std::string::npos) << "text not on the page: no link";
}

TEST_F(References, ListedLinksAreScaledAndPageLinksCountFromZero) {
  generator.AddListedLink(ListedLink{2, 1, 10, 20, 30, 40, 3, DLString(u"to page 3"), DLString()});
  generator.AddListedLink(ListedLink{1, 2, 0, 0, 1, 1, 0, DLString(u"elsewhere"), DLString(u"http://x")});
  ZODPage page;
  // This page is not read from a source, so its loading context is made by hand before links are
  // inserted.
  page.CreateLoadingContext();
  generator.SetCurrentPage(&page);
  generator.InsertListedLinks(0);
  const std::string dump = DumpPage(page);
  // The entry names page 3, and the link stores it as 2.
  EXPECT_NE(dump.find("Label = to page 3\n  Link = 2\n"), std::string::npos) << dump;
  // Both coordinates grow by the same factor of 25 / 6: 20 becomes 83.3333 and 40 becomes 166.667.
  EXPECT_NE(dump.find("Point = 166.667, 83.3333\n"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("elsewhere"), std::string::npos) << "another page's link";
}

TEST_F(References, AFileThatCannotBeReadIsNotAppended) {
  const std::u16string missing = scratch.Wide("missing.oxt");
  EXPECT_EQ(generator.AppendDocumentFile(missing.c_str()), 0);
  EXPECT_TRUE(WarnedAbout(23, u"Failed to load: " + missing));
}

// Quiet appending drops the generation's own warnings only: a warning another thread adds
// meanwhile stays in the process-wide list.
TEST_F(References, AQuietAppendKeepsOtherThreadsWarnings) {
  // The number of entries is compared exactly at the end, so the list has to start empty.
  GetWarningList().Clear();
  const std::u16string missing = scratch.Wide("missing.oxt");
  DLAppendDocumentRecord quiet{missing.c_str(), 0, 1};
  constexpr int kOtherWarnings = 2000;
  std::atomic<bool> othersDone{false};
  std::thread other([&othersDone] {
    for (int i = 0; i < kOtherWarnings; ++i) GetWarningList().AddWarning(5, DLString(std::to_string(i).c_str()));
    othersDone = true;
  });
  // Appends for as long as the other thread adds warnings, so the two overlap. Testing the flag
  // afterwards guarantees at least one append even if the thread finishes first.
  do EXPECT_EQ(DLGEN_DLInsert(&generator, InsertCode::kAppendDocumentQuietly, &quiet), 0);
  while (!othersDone);
  // Joined before the list is read, so the thread has finished and the flag it refers to is still
  // there.
  other.join();

  const std::vector<DLWarning> entries = GetWarningList().GetEntries();
  // Fewer entries would mean that a quiet append took warnings of the other thread with it, more
  // that it left its own behind.
  EXPECT_EQ(entries.size(), size_t{kOtherWarnings}) << "the other thread's warnings all stay, the quiet ones go";
  EXPECT_FALSE(WarnedAbout(23, u"Failed to load: " + missing));

  // The same record is passed again: the insert code decides about quietness, not the contents of
  // the record.
  EXPECT_EQ(DLGEN_DLInsert(&generator, InsertCode::kAppendDocument, &quiet), 0);
  EXPECT_TRUE(WarnedAbout(23, u"Failed to load: " + missing)) << "quiet only in the quiet append";
}

}  // namespace
}  // namespace OXU::testing
