// The changemark report read back by an independent Rich Text reader (unrtf): its words, its
// list of comments and sections, what the flags leave out, markup texts that must stay text,
// snapshots, the host's stop, the clipboard, and a markup file far beyond ordinary sizes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "displaylist/document/PageRecordWriter.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/ZODChangemarkReport.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "platform/kernel/global_memory.h"
#include "platform/win/clipboard.h"
#include "raster/RasterImageDC.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

using namespace OXU;
using testsupport::CommandOutput;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {

// Times read "day N"; the report may be stopped before a changemark.
struct ReportHost : CDLUIDoNothingCallback {
  // The loop runs one step past the text, so the terminating zero is written when i reaches the
  // text's size; a smaller capacity ends the copy first. A time of 1700000110 reads "day
  // 1700000110".
  bool FormatTime(int64_t time, char16_t* buffer, int capacity, bool) override {
    const std::string text = "day " + std::to_string(time);
    for (int i = 0; i < capacity && i <= static_cast<int>(text.size()); ++i)
      buffer[i] = i < static_cast<int>(text.size()) ? text[i] : 0;
    return true;
  }
  // Packs both arguments into one number, so a single comparison checks the order of the calls and
  // the count: index 1 of 2 is stored as 102. Returning true asks the report to stop. With stopAt
  // at -1 no index from 0 up matches, and the report runs to its end.
  bool ReportChangemarkCopyProgress(int index, int count) override {
    progress.push_back(index * 100 + count);
    return index == stopAt;
  }
  std::vector<int> progress;
  int stopAt = -1;
};

// The texts go into the XML as they are, so a caller has to write a quote inside the hyperlink as
// &quot; and may pass whole elements in extra.
std::string Changemark(int tag, const std::string& title, const std::string& comment, const std::string& extra = "",
                       const std::string& hyperlink = "") {
  // Two digits for tags 0 to 89, which keeps the ids built from it at one length. Reply derives it
  // in the same way, because the shared ConversationGuid is what ties a reply to its changemark.
  const std::string id = std::to_string(10 + tag);
  // The id also ends the time: tag 0 gives 1700000110 and tag 1 gives 1700000111. The first test
  // looks for the former in the list of comments.
  return "<Changemark guid=\"" + id + "000000000000000000000000000000\" creationtime=\"1700000000\" time=\"17000001" + id +
         "\" color=\"255|0|0\" hyperlink=\"" + hyperlink + "\"><PointList pointcount=\"6\"><Point><x>10</x><y>10</y></Point><Point><x>15</x><y>10</y>"
         "</Point><Point><x>15</x><y>15</y></Point><Point><x>10</x><y>15</y></Point><Point><x>10</x><y>10</y></Point>"
         "<Point><x>12</x><y>12</y></Point></PointList><Title>" + title + "</Title><Comment>" + comment + "</Comment>" +
         extra + "<ConversationGuid>" + id + "C00000000000000000000000000000</ConversationGuid></Changemark>";
}

// n sets both the guid and the time, so a higher n is a later reply: n = 2 is stamped 1700000202.
// Replies to one changemark need different values of n to get different guids.
std::string Reply(int tag, int n, const std::string& text, const std::string& extra = "") {
  const std::string id = std::to_string(10 + tag);
  char guid[40];
  // Two digits, a D and 29 zero-padded digits make 32 characters, which fit the 40 bytes with
  // their closing zero. The D keeps a reply's guid apart from the conversation's, which has a C in
  // that place.
  std::snprintf(guid, sizeof guid, "%sD%029d", id.c_str(), n);
  return "<ChangemarkReply guid=\"" + std::string(guid) + "\" creationtime=\"" + std::to_string(1700000200 + n) +
         "\" time=\"" + std::to_string(1700000200 + n) + "\"><Reply>" + text + "</Reply><ReplyAuthor>bob</ReplyAuthor>" +
         extra + "<ConversationGuid>" + id + "C00000000000000000000000000000</ConversationGuid></ChangemarkReply>";
}

// The page is 850 by 1100, the size SetUp gives the document's own page. The second author is
// written only if there is something in his group. The lower-case "ann" lets a test see where the
// report capitalises a name.
std::string MarkupFile(const std::string& annGroup, const std::string& bobGroup = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><OXUMarkupDocument majorversion=\"2\" minorversion=\"9\" "
         "revision=\"0\"><PageList><Page index=\"0\" left=\"0\" bottom=\"0\" right=\"850\" top=\"1100\"><AuthorList>"
         "<Author name=\"ann\">" + annGroup + "</Author>" + (bobGroup.empty() ? "" : "<Author name=\"Bob\">" + bobGroup + "</Author>") +
         "</AuthorList></Page></PageList></OXUMarkupDocument>";
}

// Two changemarks: "Terrace" by ann (her state overridden by the second of two replies) and
// "Door" by Bob with one reply.
const std::string kTwoNotes = MarkupFile(
    Changemark(0, "Terrace", "Check the rail", "<State>Open</State><StateColor>0|255|0</StateColor><Category>Design</Category>") +
        Reply(0, 1, "First answer") +
        Reply(0, 2, "Second answer", "<StateOverride>Accepted</StateOverride><StateColorOverride>0|0|255</StateColorOverride>"),
    Changemark(1, "Door", "Wider please", "", "http://example.org/door") + Reply(1, 3, "Agreed"));

// Draws the changemark's view in one colour, or refuses as told.
struct PaintingSource : IChangemarkSnapshotSource {
  // Touches the pixels only when the answer is kDrawn. The index is ignored, so one source can
  // serve every changemark of a test.
  Result DrawChangemarkView(int, CColorRasterImageDC& image) override {
    if (answer == kDrawn) std::memset(image.GetBits(), 0x40, static_cast<size_t>(image.GetImageSize()));
    return answer;
  }
  Result answer = kDrawn;
};

class ChangemarkReportTest : public ::testing::Test {
 protected:
  // Connects the parts from the outside in: the application gets its host and texts, the layer its
  // application and author, and the markup host its layer. The document then gets one page with a
  // size, and the layer the matching page count, before Load reads markups onto page index 0.
  void SetUp() override {
    app.Attach(&host, false);
    app.LoadDefaultTexts();
    layer.SetOwner(&app);
    layer.SetAuthorName(u"tester");
    markups.AttachEditDocument(&layer);
    ASSERT_EQ(document.CreatePage(DLString(), DLString(), 0), 0);
    PageRecordWriter writer(*document.GetPage(0));
    writer.Header(850, 1100, 0.01f);
    writer.End();
    layer.SetPageCount(1);
  }
  // The layer is declared after markups and is therefore destroyed first, so it is detached here
  // while both still exist.
  void TearDown() override { markups.DetachRedlineDocument(&layer); }

  // Goes through a real file, so the tests cover the XML reader as well. It has to run before
  // Options, which asks the application how many changemarks there are.
  void Load(const std::string& xml) {
    WriteBytes(folder.Native("review.xml"), xml);
    ASSERT_TRUE(layer.OpenXmlFile(DLString(folder.Wide("review.xml").c_str()), false));
  }
  // Builds three parallel lists with one entry per changemark; Build refuses lists of different
  // lengths. Without snapshots the sources are null, but they still take their places in the list.
  ChangemarkReportOptions Options(bool list, bool snapshots, bool links) {
    ChangemarkReportOptions options;
    for (int i = 0; i < app.GetChangemarkCount(); ++i) {
      options.changemarks.push_back(i);
      options.sources.push_back(snapshots ? &painter : nullptr);
      options.viewRectangles.push_back(RECT{0, 0, 400, 100});
    }
    options.list = list;
    options.snapshots = snapshots;
    options.links = links;
    // Both limits are in inches. They are small enough to force the 400 by 100 view to be scaled
    // down.
    options.maxSnapshotWidth = options.maxSnapshotHeight = 2;
    return options;
  }
  // What unrtf reads of the report as plain text. It shows every coded character as its
  // fallback "_", so expected texts go through Coded first.
  std::string ReadBack(const std::string& rtf, const char* form = "--text") {
    // The form picks the output of unrtf, plain text or HTML. Pictures are skipped and its error
    // output is dropped, so only the converted text comes back.
    WriteBytes(folder.Native("report.rtf"), rtf);
    return CommandOutput(std::string("unrtf --nopict ") + form + " '" + folder.Native("report.rtf") + "' 2>/dev/null");
  }

  // Members are destroyed from last to first, so the host outlives the application, and the
  // application outlives the layer that has it as owner.
  testsupport::ScratchFolder folder;
  ReportHost host;
  CRedlineableDisplayListApp app;
  ZODRedlineableDocument document;
  ZODRedlineMarkupHost markups{&document};
  ZODRedlineDocument layer;
  PaintingSource painter;
};

// A text as unrtf shows it: anything but letters, digits, spaces and line breaks as "_".
std::string Coded(std::string text) {
  // The cast keeps isalnum defined for bytes above 127. Each byte is replaced on its own, so a
  // character of three UTF-8 bytes would become three underscores, where the report has one
  // fallback for it.
  for (char& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != '\n') c = '_';
  return text;
}

// Counts matches that do not overlap. The searched text must not be empty, or the search would
// stay at the same place for ever.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST_F(ChangemarkReportTest, UnrtfReadsEveryTitleCommentAndReply) {
  if (CommandOutput("command -v unrtf").empty()) GTEST_SKIP() << "unrtf missing";
  Load(kTwoNotes);
  ASSERT_EQ(app.GetChangemarkCount(), 2);
  const ChangemarkReportText report = ZODChangemarkReport(app).Build(Options(true, false, true));
  const std::string text = ReadBack(report.rtf);
  // The words cover titles, comments, replies and headings, with the singular for one reply and
  // the plural for two. Each expected word passes through Coded, since unrtf shows the colons and
  // dashes as underscores too.
  for (const char* word : {"Terrace", "Check the rail", "First answer", "Second answer", "Door", "Wider please", "Agreed",
                           "--------- 1 Reply ---------", "--------- 2 Replies ---------", "See also: ",
                           "List of Comments", "Reply by :bob"})
    EXPECT_NE(text.find(Coded(word)), std::string::npos) << word << "\n" << text;
  // The second reply's override is the status; the changemark's own state stays on its line.
  EXPECT_NE(text.find(Coded("Status as of day 1700000202")), std::string::npos) << text;
  EXPECT_NE(text.find(Coded("Type: Design")), std::string::npos);
  // The state in force is printed above the changemark's own line, so "Accepted" has to come
  // first.
  EXPECT_LT(text.find(Coded("State: Accepted")), text.find(Coded("State: Open")));
  // The list capitalises the author; the section does not.
  EXPECT_NE(text.find(Coded("(Ann day 1700000110)")), std::string::npos) << text;
  EXPECT_NE(text.find(Coded("Created by: ann")), std::string::npos);
  EXPECT_EQ(text.find(Coded("Created by: Ann")), std::string::npos);
  // One call per changemark, in order: 0 * 100 + 2 and 1 * 100 + 2.
  EXPECT_EQ(host.progress, (std::vector<int>{2, 102}));
  // The plain text holds the same words.
  const std::string plain = DLString(report.plain).ToMultiByte(false, DLString::EncUTF8);
  // The plain text has no coded characters, so it is searched for the words as they are.
  EXPECT_NE(plain.find("Reply by :bob"), std::string::npos);
  EXPECT_NE(plain.find("--------- 1 Reply ---------"), std::string::npos);
}

TEST_F(ChangemarkReportTest, TheFlagsLeaveOutBookmarksLinksAndPageBreaks) {
  Load(kTwoNotes);
  const struct {
    bool list, snapshots, links;
    size_t bookmarks, internalLinks, pages, externalLinks;
  } cases[] = {
      {false, false, false, 0, 0, 0, 0},
      {true, false, false, 3, 6, 1, 0},   // the list's own, one per title; list, title and back links
      {false, true, true, 0, 0, 1, 1},    // a page between the two sections
      {true, true, false, 3, 6, 2, 0},
  };
  // With two changemarks the list brings 1 + 2 bookmarks and 3 * 2 internal links. Only "Door" has
  // a hyperlink, so switching links on adds one external link. The page after the list and the
  // page between the sections add up to 2 in the last case.
  for (const auto& c : cases) {
    const std::string rtf = ZODChangemarkReport(app).Build(Options(c.list, c.snapshots, c.links)).rtf;
    EXPECT_EQ(Count(rtf, "\\bkmkstart"), c.bookmarks) << c.list << c.snapshots;
    // An internal link has two blanks and an escaped backslash before its l, an external one has a
    // single blank and a quote. The two searches therefore never count each other's fields.
    EXPECT_EQ(Count(rtf, "HYPERLINK  \\\\l"), c.internalLinks) << c.list << c.snapshots;
    EXPECT_EQ(Count(rtf, "\\page"), c.pages) << c.list << c.snapshots;
    EXPECT_EQ(Count(rtf, "HYPERLINK \""), c.externalLinks);
    // The last 15 characters are the closing group, the brace that ends the document and their
    // line ends, so a report cut short would show here.
    EXPECT_EQ(rtf.substr(rtf.size() - 15), "\\cf1\\fs20}\r\n}\r\n");
  }
}

TEST_F(ChangemarkReportTest, MarkupTextsCannotAddGroupsFieldsOrControlWords) {
  if (CommandOutput("command -v unrtf").empty()) GTEST_SKIP() << "unrtf missing";
  // Braces and backslashes in the title, a field in the comment, a link that tries to close its
  // field, and a character above 32767 (a full-width A).
  Load(MarkupFile(Changemark(0, "Gate { \\ } \xEF\xBC\xA1 end", "}}{\\field{\\*\\fldinst HYPERLINK evil}}{",
                             "", "http://x/&quot;}}}{\\rtf1 \\par") +
                  Changemark(1, "Last title", "Last comment")));
  const std::string rtf = ZODChangemarkReport(app).Build(Options(true, false, true)).rtf;
  EXPECT_EQ(rtf.find("\\fldinst HYPERLINK evil"), std::string::npos);
  EXPECT_EQ(rtf.find("{\\rtf1 \\par"), std::string::npos);
  // Six internal links for two changemarks and one external link. An eighth field could only have
  // come from the markup's texts.
  EXPECT_EQ(Count(rtf, "{\\field"), 7u);
  // Each special character is written as its decimal code followed by the fallback "_": 123, 92
  // and 125 are the brace, the backslash and the closing brace. U+FF21 is written as 65313, not as
  // a negative 16-bit number.
  EXPECT_NE(rtf.find("Gate \\u123_ \\u92_ \\u125_ \\u65313_ end"), std::string::npos);
  const std::string text = ReadBack(rtf);
  // The question mark stands in for the full-width A: Coded turns it into one underscore, which is
  // what the single fallback reads as.
  EXPECT_NE(text.find(Coded("Gate { \\ } ? end")), std::string::npos) << text;
  // The code above 32767 reads back as its character.
  EXPECT_NE(ReadBack(rtf, "--html").find("&#65313;"), std::string::npos);
  EXPECT_NE(text.find(Coded("Last comment")), std::string::npos) << text;  // read to the end
  EXPECT_NE(text.find(Coded("--------- 0 Replies ---------")), std::string::npos);
}

TEST_F(ChangemarkReportTest, ListsOfDifferentLengthsProduceNothing) {
  Load(kTwoNotes);
  ChangemarkReportOptions options = Options(true, false, false);
  // Leaves two changemarks and two sources but one rectangle. Build must notice this before its
  // first progress call, hence the empty progress list.
  options.viewRectangles.pop_back();
  EXPECT_TRUE(ZODChangemarkReport(app).Build(options).rtf.empty());
  EXPECT_TRUE(host.progress.empty());
  // An existing file shows that a refused report is turned down before the target is opened for
  // writing.
  WriteBytes(folder.Native("kept.rtf"), "old");
  EXPECT_FALSE(SaveChangemarkReport(app, options, DLString(folder.Wide("kept.rtf").c_str())));
  EXPECT_EQ(ReadBytes(folder.Native("kept.rtf")), "old");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  // Read after the test's own emptying of the clipboard, so only the copy could still change the
  // number.
  const DWORD sequence = GetClipboardSequenceNumber();
  EXPECT_FALSE(CopyChangemarkReport(app, options));
  EXPECT_EQ(GetClipboardSequenceNumber(), sequence);
}

TEST_F(ChangemarkReportTest, TheCopyOffersRichTextAndUnicodeText) {
  if (CommandOutput("command -v unrtf").empty()) GTEST_SKIP() << "unrtf missing";
  Load(kTwoNotes);
  const ChangemarkReportOptions options = Options(false, false, false);
  ASSERT_TRUE(CopyChangemarkReport(app, options));
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Registering a name that is already registered gives the same format number, so this finds the
  // block the copy stored.
  const UINT rtfFormat = RegisterClipboardFormatW(u"Rich Text Format");
  HGLOBAL rtfBlock = GetClipboardData(rtfFormat);
  HGLOBAL textBlock = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(rtfBlock, nullptr);
  ASSERT_NE(textBlock, nullptr);
  // Takes the whole block by its size, so the comparison below also fails if the block is longer
  // than the report. The handles stay the clipboard's property: their contents are copied before
  // it is closed, and they are not freed here.
  const std::string rtf(static_cast<const char*>(GlobalLock(rtfBlock)), GlobalSize(rtfBlock));
  GlobalUnlock(rtfBlock);
  const DLString plain(static_cast<const char16_t*>(GlobalLock(textBlock)));
  GlobalUnlock(textBlock);
  CloseClipboard();
  EXPECT_EQ(rtf, ZODChangemarkReport(app).Build(options).rtf);
  EXPECT_NE(ReadBack(rtf).find(Coded("Wider please")), std::string::npos);
  EXPECT_TRUE(DLString(plain).Find(u"Created by: Bob") >= 0);
}

TEST_F(ChangemarkReportTest, TheHostStopsBeforeAChangemark) {
  Load(kTwoNotes);
  // The call for index 0 lets the first section through and the call for index 1 stops. The list
  // is off, so "Door" could only come from its own section. The closing group is missing from a
  // stopped report.
  host.stopAt = 1;
  const std::string rtf = ZODChangemarkReport(app).Build(Options(false, false, false)).rtf;
  EXPECT_NE(rtf.find("Terrace"), std::string::npos);
  EXPECT_EQ(rtf.find("Door"), std::string::npos);
  EXPECT_EQ(rtf.find("\\cf1\\fs20}"), std::string::npos);
}

TEST_F(ChangemarkReportTest, SnapshotsArePicturesOrSayWhyNot) {
  Load(kTwoNotes);
  // 400 x 100 pixels within 2 inches (192 pixels): 192 x 48.
  std::string rtf = ZODChangemarkReport(app).Build(Options(false, true, false)).rtf;
  // 192 by 48 pixels at 96 per inch are 2 by 0.5 inches. In hundredths of a millimetre that is
  // 5080 by 1270, in twips 2880 by 720.
  EXPECT_EQ(Count(rtf, "{\\pict\\brdrth\\brdrcf15\\wmetafile8\\picw5080\\pich1270\\picwgoal2880\\pichgoal720 \r\n"), 2u);
  // Steps over the 15 characters of the searched text to the first hex digit. The numbers there
  // have their low byte first, so "0900" is 9.
  const size_t data = rtf.find("\\pichgoal720 \r\n") + 15;
  // The header of a metafile in memory: type 1, 9 words, version 3.0.
  EXPECT_EQ(rtf.substr(data, 12), "010009000003");
  EXPECT_EQ(rtf.find("No snapshot"), std::string::npos);
  const struct {
    IChangemarkSnapshotSource::Result answer;
    const char* notice;
  } refusals[] = {{IChangemarkSnapshotSource::kNotAllowed, "does not allow copying"},
                  {IChangemarkSnapshotSource::kFailed, "could not be drawn"}};
  for (const auto& r : refusals) {
    // The options hold a pointer to the painter, so the new answer applies to the next Build. A
    // refusal costs only the picture: the notice appears once for each of the two changemarks, and
    // the replies still follow.
    painter.answer = r.answer;
    rtf = ZODChangemarkReport(app).Build(Options(false, true, false)).rtf;
    EXPECT_EQ(rtf.find("\\pict"), std::string::npos);
    EXPECT_EQ(Count(rtf, r.notice), 2u) << r.notice;
    EXPECT_NE(rtf.find("Agreed"), std::string::npos);
  }
}

TEST_F(ChangemarkReportTest, HugeAndHostileMarkupStillGivesAReadableReport) {
  if (CommandOutput("command -v unrtf").empty()) GTEST_SKIP() << "unrtf missing";
  std::string replies;
  // Replies are numbered 0 to 9999, so finding "answer 9999" shows that the last one was kept.
  for (int n = 0; n < 10000; ++n) replies += Reply(0, n, "answer " + std::to_string(n));
  std::string braces;
  for (int i = 0; i < 2000; ++i) braces += "{}\\";
  // A lone high surrogate written as its UTF-8 form is refused by readers; a character
  // reference keeps it in the XML text.
  Load(MarkupFile(Changemark(0, braces + " lone &#xD800; end", std::string(1 << 20, 'c')) + replies +
                  Changemark(1, "Final", "The last words")));
  // The ten thousand replies do not count as changemarks.
  ASSERT_EQ(app.GetChangemarkCount(), 2);
  const std::string rtf = ZODChangemarkReport(app).Build(Options(true, false, false)).rtf;
  const std::string text = ReadBack(rtf);
  EXPECT_NE(text.find(Coded("--------- 10000 Replies ---------")), std::string::npos);
  EXPECT_NE(text.find(Coded("answer 9999")), std::string::npos);
  // This text follows the broken title, the comment of 1048576 letters and all replies, so finding
  // it shows the reader got through them.
  EXPECT_NE(text.find(Coded("The last words")), std::string::npos);
}

}  // namespace
