// The markup budget: a markup file (XML document, stamp, or the older text format) passing a
// limit is refused at the element or record that passes it, with a warning naming the file and
// the limit; files at the limits are read whole. The limits come from the load options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MarkupFakes.h"
#include "foundation/LoadOptionLimits.h"
#include "foundation/Settings.h"
#include "foundation/WarningList.h"
#include "markup/model/ZODMarkupBudget.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"
#include "support/ProcessLimitsScope.h"
#include "support/ScratchFolder.h"

using namespace OXU;
using markuptest::Utf8;
using testsupport::ScratchFolder;

namespace {

using MarkupLimitsScope = testsupport::ProcessLimitsScope<ZODMarkupLimits>;

// Points run (0,1), (1,1), (2,1) and so on, and the pointcount attribute always agrees with the
// number of points written, so a refusal cannot come from a mismatch between the two.
std::string XmlPoints(int count) {
  std::string points = "<PointList pointcount=\"" + std::to_string(count) + "\">";
  for (int i = 0; i < count; ++i) points += "<Point><x>" + std::to_string(i) + "</x><y>1</y></Point>";
  return points + "</PointList>";
}

std::string XmlPolyline(int guid, int points) {
  // 28 fixed digits and four from the number make 32, plus the closing zero: 33. The number 1 ends
  // the id in 0001. Beyond FFFF the text would be cut and ids could repeat.
  char id[33];
  std::snprintf(id, sizeof id, "0123456789ABCDEF0123456789AB%04X", guid);
  return std::string("<Polyline guid=\"") + id + "\" color=\"255|0|0\">" + XmlPoints(points) + "</Polyline>";
}

// A document of pages, each with polylines of the given point counts by one author; and one
// embedded picture of `imageText` base64 characters.
std::string XmlDocument(const std::vector<std::vector<int>>& pages, size_t imageText = 0) {
  std::string xml = "<?xml version=\"1.0\"?>\n<OXUMarkupDocument majorversion=\"2\" minorversion=\"9\" revision=\"0\">";
  // With no image text the whole ImageList is left out, so the picture limit has nothing to count.
  if (imageText > 0)
    xml += "<ImageList><Image guid=\"0123456789ABCDEF0123456789ABCDEF\" bitdepth=\"24\" mimetype=\"image/png\" "
           "encoding=\"base64\">" + std::string(imageText, 'A') + "</Image></ImageList>";
  xml += "<PageList>";
  // Counts on across the pages instead of starting again on each, so no two polylines in the
  // document share an id.
  int guid = 0;
  for (size_t page = 0; page < pages.size(); ++page) {
    xml += "<Page index=\"" + std::to_string(page) + "\"><AuthorList><Author name=\"a\">";
    for (int points : pages[page]) xml += XmlPolyline(++guid, points);
    xml += "</Author></AuthorList></Page>";
  }
  return xml + "</PageList></OXUMarkupDocument>\n";
}

std::string XmlStamp(int markups) {
  std::string xml = "<?xml version=\"1.0\"?>\n<OXUMarkupStamp majorversion=\"2\" minorversion=\"9\" revision=\"0\">"
                    "<Stamp stamptoinches=\"1\"><Elements>";
  // Two points per markup keep the point limit out of play; only the number of markups grows.
  for (int i = 0; i < markups; ++i) xml += XmlPolyline(i + 1, 2);
  return xml + "</Elements></Stamp></OXUMarkupStamp>\n";
}

// A file of the older text format: one page of line markups of the given point counts.
std::string LegacyDocument(const std::vector<int>& markups) {
  std::string text =
      "< ID 'Quenderal Pictorials Markup' < VER 3 1 > < REV 1 > >\n< PAGE_COUNT 1 >\n< NOTE_ID 7 >\n"
      "< EDIT_LAYER 0 >\n< PAGE 0 < PAGE_DATA";
  for (int points : markups) {
    // Every record names its author itself and gives the true number of points, followed by that
    // many x y pairs. The two brackets added after the pairs close PTS and MLIN.
    text += " < MLIN < AUTHOR 'carol' > < PTS " + std::to_string(points);
    for (int i = 0; i < points; ++i) text += " " + std::to_string(i) + " 1";
    text += " > >";
  }
  return text + " > >\n";
}

// One file and the limits it is opened under. The leaf has to differ between cases, since all
// files share one folder and the expected warning contains the path.
struct Case {
  const char* name;
  std::string leaf;
  std::string content;
  ZODMarkupLimits limits;
  // Holds just the words inside the brackets of the warning; the test adds the rest of the
  // sentence and the path.
  const char* refusal;  // null: the file is read
};

// Three numbers of the same type, in the order points, markups, picture bytes. The compiler would
// not notice two of them swapped.
ZODMarkupLimits Limits(int64_t points, int64_t markups, int64_t imageBytes) { return {points, markups, imageBytes}; }

TEST(MarkupBudgetTest, AFilePastALimitIsRefusedNamingItAndTheLimit) {
  ScratchFolder folder;
  // The default limits. A case takes them for whatever it does not test, so that only the limit in
  // its name can refuse the file.
  const ZODMarkupLimits d;
  // Cases mostly come in pairs, one exactly at a limit and one just past it, which shows that a
  // limit is the largest amount allowed. Four markups on two pages pass a limit of two, while
  // three on one page do not.
  const std::vector<Case> cases = {
      {"ten points, limit ten", "p10.xml", XmlDocument({{10}}), Limits(10, d.markupsPerPage, d.imageBytes), nullptr},
      {"eleven points, limit ten", "p11.xml", XmlDocument({{11}}), Limits(10, d.markupsPerPage, d.imageBytes),
       "more than 10 points in one markup"},
      // Points count per markup, markups per page.
      {"two markups of ten points", "p2x10.xml", XmlDocument({{10, 10}}), Limits(10, 2, d.imageBytes), nullptr},
      {"three markups on a page, limit two", "m3.xml", XmlDocument({{2, 2, 2}}), Limits(d.pointsPerMarkup, 2, d.imageBytes),
       "more than 2 markups on one page"},
      {"two pages of two markups, limit two", "m2x2.xml", XmlDocument({{2, 2}, {2, 2}}),
       Limits(d.pointsPerMarkup, 2, d.imageBytes), nullptr},
      {"stamp of three markups, limit two", "s3.xml", XmlStamp(3), Limits(d.pointsPerMarkup, 2, d.imageBytes),
       "more than 2 markups on one page"},
      // 400 base64 characters hold 300 bytes.
      {"picture of 300 bytes, limit 300", "i300.xml", XmlDocument({{2}}, 400), Limits(d.pointsPerMarkup, d.markupsPerPage, 300),
       nullptr},
      {"picture of 300 bytes, limit 299", "i299.xml", XmlDocument({{2}}, 400), Limits(d.pointsPerMarkup, d.markupsPerPage, 299),
       "more than 299 bytes of embedded pictures"},
      {"older format, ten points, limit ten", "l10.mrk", LegacyDocument({10}), Limits(10, d.markupsPerPage, d.imageBytes),
       nullptr},
      {"older format, eleven points, limit ten", "l11.mrk", LegacyDocument({11}), Limits(10, d.markupsPerPage, d.imageBytes),
       "more than 10 points in one markup"},
      {"older format, three records, limit two", "l3.mrk", LegacyDocument({2, 2, 2}),
       Limits(d.pointsPerMarkup, 2, d.imageBytes), "more than 2 markups on one page"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::WriteBytes(folder.Native(c.leaf), c.content);
    // Made inside the loop, so the limits of one case end with its round and do not reach the
    // next. It has to come before Open, which reads under these limits.
    MarkupLimitsScope scope(c.limits);
    // The warning list is shared by the whole process. Entries left from an earlier test or case
    // would spoil the count of exactly one below.
    GetWarningList().Clear();
    ZODRedlineDocument document;
    document.SetAuthorName(u"reader");
    DLString name(folder.Wide(c.leaf).c_str());
    const bool opened = document.Open(name, 0);
    // Taken right after opening, before any check, so the list holds what this one Open reported.
    const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
    if (c.refusal == nullptr) {
      EXPECT_TRUE(opened);
      // (The made-up picture is no image: its own warning may come.)
      for (const DLWarning& warning : warnings) EXPECT_EQ(Utf8(warning.message).find("budget"), std::string::npos);
      continue;
    }
    EXPECT_FALSE(opened);
    // A refused file gives a single warning, not one for each further element past the limit. The
    // assertion also guards the access to the first entry, and on failure it ends the test with
    // the remaining cases not run.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].kind, 12);
    // For p11.xml this reads "Markup file beyond its budget (more than 10 points in one markup): "
    // and then the path the file was written to.
    EXPECT_EQ(Utf8(warnings[0].message),
              std::string("Markup file beyond its budget (") + c.refusal + "): " + folder.Native(c.leaf));
  }
}

TEST(MarkupBudgetTest, APointListAtTheLimitIsReadWhole) {
  ScratchFolder folder;
  testsupport::WriteBytes(folder.Native("a.xml"), XmlDocument({{7, 3}}));
  // Both counts are met exactly: seven points in the longer polyline and two markups on the page.
  // The single picture byte does no harm, as the document has no picture.
  MarkupLimitsScope scope(Limits(7, 2, 1));
  ZODRedlineDocument document;
  DLString name(folder.Wide("a.xml").c_str());
  // Asserted rather than expected, because the next line goes straight to the first author of page
  // 0, which a refused file may not have.
  ASSERT_TRUE(document.Open(name, 0));
  const auto& elements = document.GetPage(0)->GetAuthors().front()->GetElements();
  // Both polylines have the same author, so they lie in one element list, in file order: seven
  // points, then three.
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0]->GetPointCount(), 7);
  EXPECT_EQ(elements[1]->GetPointCount(), 3);
}

TEST(MarkupBudgetTest, LimitsComeFromTheLoadOptions) {
  CSettings settings;
  // The markup limit is deliberately not set, so the three checks cover a value given, a value
  // absent and a value out of range.
  settings.SetInt(kSettingsSectionLoadOptions, kKeyMarkupMaxPoints, 25);
  settings.SetInt(kSettingsSectionLoadOptions, kKeyMarkupMaxImageBytes, 0);
  const ZODMarkupLimits limits = MarkupLimitsFromSettings(settings);
  EXPECT_EQ(limits.pointsPerMarkup, 25);
  // Written out as a number, so a change of this default has to be made here too; the picture
  // limit below follows its default by itself.
  EXPECT_EQ(limits.markupsPerPage, 100000);
  EXPECT_EQ(limits.imageBytes, ZODMarkupLimits().imageBytes);  // below 1: the default
}

}  // namespace
