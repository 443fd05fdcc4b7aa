// The comparison of two documents' texts, on packages published from small sources, and the
// polishing passes on hand-made records. Every result is checked against the list invariant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compare/ComparisonText.h"
#include "compare/DifferenceInvariant.h"
#include "compare/DifferenceRecords.h"
#include "compare/GeneratedPackage.h"
#include "compare/ZODTextCompareManager.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "foundation/WarningList.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "view/ZODCompareController.h"
#include "view/ZODCompareView.h"

namespace OXU {
namespace {

using Kind = DifferenceKind;
using testsupport::PageLines;

// The seven fields of a TextDifference that the expectations spell out. foldable is not among
// them, so a test that cares about it must read it from the list itself.
struct Record {
  Kind kind;
  int32_t first1, last1, anchor1, first2, last2, anchor2;
  bool operator==(const Record&) const = default;
};

// gtest prints a Record through this operator when an expectation fails; argument lookup finds it
// because both stand in the same namespace.
std::ostream& operator<<(std::ostream& out, const Record& r) {
  return out << static_cast<int>(r.kind) << " [" << r.first1 << "," << r.last1 << "]@" << r.anchor1 << " ["
             << r.first2 << "," << r.last2 << "]@" << r.anchor2;
}

std::vector<Record> Records(const TextDifferenceList& list) {
  std::vector<Record> out;
  // The braces fill Record in declaration order. The last six fields share one type, so a swapped
  // pair would still compile and compare the wrong numbers.
  for (const TextDifference& r : list) out.push_back({r.kind, r.first1, r.last1, r.anchor1, r.first2, r.last2, r.anchor2});
  return out;
}

std::vector<Kind> Kinds(const TextDifferenceList& list) {
  std::vector<Kind> out;
  for (const TextDifference& r : list) out.push_back(r.kind);
  return out;
}

struct Compared {
  ZODTextCompareManager manager;
  // Takes what CompareSources returns: 0 when the comparison went through, 1 when it was
  // cancelled, refused or asked to close. A remaining -1 means that it was not run.
  int result = -1;
};

// The caller makes the Compared first, so that a sink can already hold a reference to its manager,
// as ClosingSink does. Sources and packages are gone when this returns; the tests then rely on
// what the manager itself keeps.
void CompareDocuments(const std::vector<PageLines>& first, const std::vector<PageLines>& second, Compared& out,
                      CDLUICallback* progress = nullptr) {
  testsupport::ScratchFolder scratch;
  auto document1 = testsupport::OpenPackage(testsupport::PublishPackage(scratch, "first", first));
  auto document2 = testsupport::OpenPackage(testsupport::PublishPackage(scratch, "second", second));
  DocumentPageSource source1(document1.get()), source2(document2.get());
  out.result = out.manager.CompareSources(source1, source2, progress);
}

::testing::AssertionResult Holds(const ZODTextCompareManager& manager) {
  // The sizes come from the gathered texts and not from the source lines, because the records also
  // count the line feeds put between and after the lines.
  return testsupport::HoldsInvariant(manager.GetDifferences(),
                                     static_cast<int32_t>(manager.GetFirstText().text.size()),
                                     static_cast<int32_t>(manager.GetSecondText().text.size()));
}

struct DocumentCase {
  const char* name;
  std::vector<PageLines> first, second;
  std::vector<Kind> expected;
};

TEST(TextCompareManager, DocumentsOnPackages) {
  // "plan" and "layout" share the run "la", and "oneXabcdYtwo" shares "abcd" with its partner; in
  // both cases one changed record swallows the run. The same "abcd" stays unchanged once blanks
  // set it off as a word. A doubled blank or a line feed in another place gives no changed record.
  const DocumentCase cases[] = {
      {"identical", {{"Ground floor plan", "Living room"}}, {{"Ground floor plan", "Living room"}}, {Kind::kUnchanged}},
      {"both empty", {{}}, {{}}, {}},
      {"white space only", {{"Ground floor  plan", "Living room"}}, {{"Ground floor plan Living", "room"}},
       {Kind::kUnchanged}},
      {"other page counts", {{"alpha"}, {"beta"}}, {{"alpha", "beta"}}, {Kind::kUnchanged}},
      // The closing line feeds are all blank: their unchanged record is dropped.
      {"one word changed", {{"Ground floor plan"}}, {{"Ground floor layout"}}, {Kind::kUnchanged, Kind::kChanged}},
      {"short run absorbed", {{"oneXabcdYtwo"}}, {{"oneZabcdWtwo"}}, {Kind::kUnchanged, Kind::kChanged, Kind::kUnchanged}},
      {"whole word kept", {{"one X abcd Y two"}}, {{"one Z abcd W two"}},
       {Kind::kUnchanged, Kind::kChanged, Kind::kUnchanged, Kind::kChanged, Kind::kUnchanged}},
      {"line added", {{"first line", "last line"}}, {{"first line", "new line", "last line"}},
       {Kind::kUnchanged, Kind::kAdded, Kind::kUnchanged}},
      {"line deleted", {{"first line", "old line", "last line"}}, {{"first line", "last line"}},
       {Kind::kUnchanged, Kind::kDeleted, Kind::kUnchanged}},
  };
  for (const DocumentCase& c : cases) {
    Compared compared;
    CompareDocuments(c.first, c.second, compared);
    EXPECT_EQ(compared.result, 0) << c.name;
    EXPECT_EQ(Kinds(compared.manager.GetDifferences()), c.expected) << c.name;
    EXPECT_TRUE(Holds(compared.manager)) << c.name;
  }
}

TEST(TextCompareManager, IdenticalTextsGiveOneUnchangedRecordOverBoth) {
  Compared compared;
  CompareDocuments({{"Ground floor plan", "Living room"}}, {{"Ground floor plan", "Living room"}}, compared);
  const std::u16string& text = compared.manager.GetFirstText().text;
  EXPECT_EQ(text, u"Ground floor plan\nLiving room\n\n");
  // Record ends are inclusive: the text has 17 + 1 + 11 + 2 = 31 units, so the record runs from 0
  // to 30 and takes in the closing line feeds. The anchors are -1 because both sides have a range
  // of their own.
  const int32_t last = static_cast<int32_t>(text.size()) - 1;
  EXPECT_EQ(Records(compared.manager.GetDifferences()), (std::vector<Record>{{Kind::kUnchanged, 0, last, -1, 0, last, -1}}));
  EXPECT_EQ(compared.manager.GetDifferences().front().foldable, 1);
}

TEST(TextCompareManager, PageCountsOnlyChangeThePageLengths) {
  Compared compared;
  CompareDocuments({{"alpha"}, {"beta"}}, {{"alpha", "beta"}}, compared);
  EXPECT_EQ(compared.manager.GetFirstText().text, compared.manager.GetSecondText().text);
  // Page lengths include line feeds, and the two that close the text belong to the last page:
  // "alpha" and one feed give 6, "beta" and two feeds give 6, and the same text on a single page
  // gives 12.
  EXPECT_EQ(compared.manager.GetFirstText().pageLengths, (std::vector<int32_t>{6, 6}));
  EXPECT_EQ(compared.manager.GetSecondText().pageLengths, (std::vector<int32_t>{12}));
}

// Answers true until the given page of the given document, then false.
class CancellingSink : public CDLUIDoNothingCallback {
 public:
  CancellingSink(bool firstDocument, int page) : firstDocument_(firstDocument), page_(page) {}
  bool ReportTextComparePageProgress(int page, int, bool first, bool comparing, intptr_t, intptr_t) override {
    // False needs three things at once: the gathering phase, the chosen document and the chosen
    // page. While the engine compares, the answer stays true, so this sink cannot stop that phase.
    return comparing || first != firstDocument_ || page != page_;
  }

 private:
  bool firstDocument_;
  int page_;
};

TEST(TextCompareManager, CancellingWhileGatheringEmptiesBothTexts) {
  // The refusal comes at a page of the second document, yet the first text and its page lengths
  // must be empty too.
  CancellingSink sink(false, 1);
  Compared compared;
  CompareDocuments({{"alpha"}, {"beta"}}, {{"alpha"}, {"gamma"}}, compared, &sink);
  EXPECT_EQ(compared.result, 1);
  EXPECT_TRUE(compared.manager.GetFirstText().text.empty());
  EXPECT_TRUE(compared.manager.GetSecondText().text.empty());
  EXPECT_TRUE(compared.manager.GetFirstText().pageLengths.empty());
}

// Asks the manager to close from inside the comparison, as a host pumping messages might.
class ClosingSink : public CDLUIDoNothingCallback {
 public:
  explicit ClosingSink(ZODTextCompareManager& manager) : manager_(manager) {}
  bool ReportTextComparePageProgress(int, int, bool, bool, intptr_t, intptr_t) override {
    closedAtOnce = closedAtOnce || manager_.RequestClose();
    // Answering true makes sure that the result 1 in the test below stems from the close request
    // and not from a cancelling answer.
    return true;
  }
  bool closedAtOnce = false;

 private:
  ZODTextCompareManager& manager_;
};

TEST(TextCompareManager, ACloseDuringTheComparisonWaitsUntilItReturns) {
  Compared compared;
  ClosingSink sink(compared.manager);
  CompareDocuments({{"alpha"}}, {{"beta"}}, compared, &sink);
  EXPECT_FALSE(sink.closedAtOnce);
  EXPECT_EQ(compared.result, 1);
  // The request made during the comparison was answered with false but remembered. Now that no
  // comparison runs, the same call answers true.
  EXPECT_TRUE(compared.manager.IsClosePending());
  EXPECT_FALSE(compared.manager.IsComparing());
  EXPECT_TRUE(compared.manager.RequestClose());
}

TEST(TextCompareManager, AMissingDocumentComparesAsAnEmptyText) {
  ZODTextCompareManager manager;
  DocumentPageSource missing(nullptr);
  DocumentPageSource alsoMissing(nullptr);
  EXPECT_EQ(manager.CompareSources(missing, alsoMissing, nullptr), 0);
  // Without pages the text is just the two closing line feeds. They are blank, so they give no
  // record, and the comparison still counts as successful.
  EXPECT_EQ(manager.GetFirstText().text, u"\n\n");
  EXPECT_TRUE(manager.GetDifferences().empty());
  EXPECT_EQ(manager.Compare(), 1);  // never attached
}

TEST(TextCompareManager, AttachesToAViewWithItsApplicationsCallbackAndReadsItsDocumentsWhenComparing) {
  CDLUIDoNothingCallback host;
  CRedlineableDisplayListApp app;
  app.Attach(&host, false);
  ZODCompareView view;
  ZODCompareController controller;
  ZODTextCompareManager manager;
  EXPECT_FALSE(manager.Attach(nullptr, &controller));
  EXPECT_FALSE(manager.Attach(&view, &controller));  // no application
  view.SetOwner(&app);
  EXPECT_FALSE(manager.Attach(&view, nullptr));
  EXPECT_FALSE(manager.GetLineForm());
  ASSERT_TRUE(manager.Attach(&view, &controller));
  EXPECT_TRUE(manager.GetLineForm());
  // The test never hands host to the manager: it is reached through the view's owner, the
  // application, which is why SetOwner must come before Attach.
  EXPECT_EQ(manager.GetUICallback(), &host);
  // The view shows no document: both sides compare as empty texts.
  EXPECT_EQ(manager.Compare(), 0);
  EXPECT_EQ(manager.GetSecondText().text, u"\n\n");
  EXPECT_TRUE(manager.GetDifferences().empty());
}

// Answers false once the engine compares.
class CancellingComparison : public CDLUIDoNothingCallback {
 public:
  bool ReportTextComparePageProgress(int, int, bool, bool comparing, intptr_t, intptr_t) override { return !comparing; }
};

TEST(TextCompareManager, CancellingTheEngineEndsWithCoarseRecords) {
  CancellingComparison sink;
  TextPageSource first({{u"Ground floor plan", {}}});
  TextPageSource second({{u"Upper storey layout", {}}});
  ZODTextCompareManager manager;
  // A refusal in this phase still returns 0, unlike one during the gathering: the engine leaves a
  // coarser script, and the records made from it must still meet the invariant.
  EXPECT_EQ(manager.CompareSources(first, second, &sink), 0);
  EXPECT_FALSE(manager.GetDifferences().empty());
  EXPECT_TRUE(Holds(manager));
}

TEST(TextCompareManager, LineFormsSwitchWithoutMovingACharacter) {
  // A line feed inside the first text line, and a blank between the two lines.
  TextPageSource first({{u"one\ntwo three four", {{0, 13}, {14, 18}}}});
  TextPageSource second({{u"one two three", {{0, 13}}}});
  ZODTextCompareManager manager;
  ASSERT_EQ(manager.CompareSources(first, second, nullptr), 0);
  // The spans are half-open: 0 to 13 holds "one\ntwo three" and 14 to 18 holds "four", with the
  // blank at 13 in neither. The line form turns the inner feed into a blank and the blank at 13
  // into a feed. Each swap is one unit for one, so both forms have 20 units and the records'
  // positions fit either.
  EXPECT_EQ(manager.GetFirstText().text, u"one two three\nfour\n\n");
  const TextDifferenceList records = manager.GetDifferences();
  manager.UsePageTextForm();
  EXPECT_EQ(manager.GetFirstText().text, u"one\ntwo three four\n\n");
  manager.UseLineForm();
  EXPECT_EQ(manager.GetFirstText().text, u"one two three\nfour\n\n");
  EXPECT_EQ(Records(manager.GetDifferences()), Records(records));
}

TEST(TextCompareManager, DamagedLineSpansAreRefusedAndThePageTakenAsEmpty) {
  const std::vector<ZODPageTextSpan> damaged[] = {
      {{0, 12}},          // beyond the text
      {{3, 2}},           // ends before it starts
      {{0, 5}, {3, 8}},   // overlapping
      {{-1, 4}},          // before the text
  };
  for (const auto& lines : damaged) {
    // The warning list is shared beyond this manager, so entries left by an earlier case or test
    // would spoil the count of one.
    GetWarningList().Clear();
    TextPageSource first({{u"alpha beta", lines}, {u"gamma", {{0, 5}}}});
    TextPageSource second({{u"gamma", {{0, 5}}}});
    ZODTextCompareManager manager;
    EXPECT_EQ(manager.CompareSources(first, second, nullptr), 0);
    EXPECT_EQ(manager.GetFirstText().text, u"gamma\n\n");
    // The refused page keeps its place with length 0; "gamma" and the two closing feeds make 7. As
    // the second document holds just "gamma", the single unchanged record confirms that nothing of
    // "alpha beta" came through.
    EXPECT_EQ(manager.GetFirstText().pageLengths, (std::vector<int32_t>{0, 7}));
    EXPECT_EQ(GetWarningList().TakeEntries().size(), 1u);
    EXPECT_EQ(Kinds(manager.GetDifferences()), std::vector<Kind>{Kind::kUnchanged});
  }
}

TEST(TextCompareManager, TextsOverTheLimitAreRefusedBeforeTheyAreHeld) {
  GetWarningList().Clear();
  TextPageSource first({{u"alpha beta", {}}});
  TextPageSource second({{u"alpha gamma", {}}});
  ZODTextCompareManager manager;
  // The pages have 10 and 11 units, so neither text reaches 20 even with its closing feeds; it is
  // the two together that exceed the limit.
  manager.SetTextLimit(20);
  EXPECT_EQ(manager.CompareSources(first, second, nullptr), 1);
  EXPECT_TRUE(manager.GetFirstText().text.empty());
  const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, kWarningCompareTooLarge);
}

struct PassCase {
  const char* name;
  std::u16string text1, text2;
  std::vector<Record> input, expected;
};

TEST(TextCompareManager, PolishingPasses) {
  // In the first case "xPQy" against "xRSy" fills 3 to 6; the common x goes to the run before and
  // the common y to the run after, which leaves 4 to 5. The next two mark a threshold: a changed
  // run of 11 units is left whole, one of 12 is compared again and splits round its X. Twelve
  // units without a common letter stay one record.
  const PassCase cases[] = {
      {"common ends move to the neighbours", u"ab xPQy cd", u"ab xRSy cd",
       {{Kind::kUnchanged, 0, 2, -1, 0, 2, -1}, {Kind::kChanged, 3, 6, -1, 3, 6, -1}, {Kind::kUnchanged, 7, 9, -1, 7, 9, -1}},
       {{Kind::kUnchanged, 0, 3, -1, 0, 3, -1}, {Kind::kChanged, 4, 5, -1, 4, 5, -1}, {Kind::kUnchanged, 6, 9, -1, 6, 9, -1}}},
      {"eleven characters are not refined", u"abcdeXghijk", u"abcdeYghijk",
       {{Kind::kChanged, 0, 10, -1, 0, 10, -1}}, {{Kind::kChanged, 0, 10, -1, 0, 10, -1}}},
      {"twelve are", u"abcdefXhijkl", u"abcdefYhijkl",
       {{Kind::kChanged, 0, 11, -1, 0, 11, -1}},
       {{Kind::kUnchanged, 0, 5, -1, 0, 5, -1}, {Kind::kChanged, 6, 6, -1, 6, 6, -1}, {Kind::kUnchanged, 7, 11, -1, 7, 11, -1}}},
      {"twelve with one script entry stay", u"abcdefghijkl", u"mnopqrstuvwx",
       {{Kind::kChanged, 0, 11, -1, 0, 11, -1}}, {{Kind::kChanged, 0, 11, -1, 0, 11, -1}}},
      {"a blank side splits off", u"ab  cd", u"abXYcd",
       {{Kind::kUnchanged, 0, 1, -1, 0, 1, -1}, {Kind::kChanged, 2, 3, -1, 2, 3, -1}, {Kind::kUnchanged, 4, 5, -1, 4, 5, -1}},
       // The added run's anchor moves over the blanks, which join the unchanged run before it.
       {{Kind::kUnchanged, 0, 3, -1, 0, 1, -1}, {Kind::kAdded, -1, -1, 4, 2, 3, -1}, {Kind::kUnchanged, 4, 5, -1, 4, 5, -1}}},
  };
  for (const PassCase& c : cases) {
    TextDifferenceList list;
    for (const Record& r : c.input) {
      TextDifference d;
      d.kind = r.kind;
      d.first1 = r.first1, d.last1 = r.last1, d.anchor1 = r.anchor1;
      d.first2 = r.first2, d.last2 = r.last2, d.anchor2 = r.anchor2;
      list.push_back(d);
    }
    PolishDifferences({}, c.text1, c.text2, list);
    EXPECT_EQ(Records(list), c.expected) << c.name;
    EXPECT_TRUE(testsupport::HoldsInvariant(list, static_cast<int32_t>(c.text1.size()),
                                            static_cast<int32_t>(c.text2.size())))
        << c.name;
  }
}

}  // namespace
}  // namespace OXU
