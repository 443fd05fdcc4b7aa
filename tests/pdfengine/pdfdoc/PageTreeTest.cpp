// Finding pages in the page tree: a page comes from the kids on its way down, passed by their
// /Count, and the count from the root; trees whose counts lie still give the pages they have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PdfFiles.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;
using pdftest::PdfFile;

// Builds PDF files in memory, opens them as documents and checks which object each page index
// leads to. Small helpers write the node and leaf bodies, the tests place them in a file by object
// number, and the fixture writes the built bytes to its scratch folder and opens them. The checks
// then compare object numbers, and in the large trees also the running total of parses, which
// shows how much of the tree was read. Pages are used without a release of their own, while the
// document is released at the end of its test or loop round.
std::string Ref(int number) { return std::to_string(number) + " 0 R"; }

// The count is written as given and not compared with the kids, so a test can make a node lie. A
// parent of 0 leaves out /Parent, as for the root. Node({5, 6}, 4, 2) gives two kids, /Count 4 and
// /Parent 2 0 R.
std::string Node(const std::vector<int>& kids, int count, int parent = 0) {
  std::string body = "<< /Type /Pages /Kids [";
  for (int kid : kids) body += Ref(kid) + " ";
  body += "] /Count " + std::to_string(count);
  if (parent) body += " /Parent " + Ref(parent);
  return body + " >>";
}

std::string Leaf(int parent) { return "<< /Type /Page /Parent " + Ref(parent) + " >>"; }

// How many times objects were parsed from the file so far.
int64_t ObjectsParsed(PdfDoc* doc) {
  int64_t parsed = 0;
  for (int32_t n = 1; n <= doc->GetLastObjNum(); ++n) {
    // Numbers without an entry add nothing. The sum runs from the opening of the document, so a
    // later bound covers the earlier lookups too.
    if (const PdfXRefEntry* e = doc->PeekEntry(n)) parsed += e->uses;
  }
  return parsed;
}

class PageTreeTest : public testsupport::EngineFixture {
 protected:
  // The caller must release the document. Calls in one test write the same file name, so a loop
  // releases its document before it opens the next.
  PdfDoc* Open(const std::string& bytes) { return pdftest::OpenBytes(folder_, bytes); }
  // Gives "" when GetPage returns at all, even with null; exceptions of other types pass through.
  std::string ErrorOf(PdfDoc* doc, int32_t index) {
    try {
      doc->GetPage(index);
    } catch (const EngineException& e) {
      return e.Name();
    }
    return "";
  }
  testsupport::ScratchFolder folder_;
};

// 100,000 pages as writers lay them out: 100 nodes of 10 nodes of 100 pages.
TEST_F(PageTreeTest, TheLastOfAHundredThousandPagesReadsOnlyTheNodesOnItsWay) {
  constexpr int kTop = 100, kMiddle = 10, kLeaves = 100;
  // Objects 1 and 2 are the catalog and root, 3 to 102 the top nodes, 103 to 1102 the middle ones,
  // and the pages run from 1103 to 101102.
  constexpr int kFirstMiddle = 3 + kTop, kFirstPage = kFirstMiddle + kTop * kMiddle;
  PdfFile f;
  std::vector<int> top;
  for (int t = 0; t < kTop; ++t) top.push_back(3 + t);
  f.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  // Position 2 is just after the opening "<<", so the box becomes an entry of the root alone.
  f.objects[2] = Node(top, kTop * kMiddle * kLeaves).insert(2, " /MediaBox [0 0 612 792]");
  for (int t = 0; t < kTop; ++t) {
    std::vector<int> middle;
    for (int m = 0; m < kMiddle; ++m) {
      const int number = kFirstMiddle + t * kMiddle + m;
      middle.push_back(number);
      std::vector<int> pages;
      for (int p = 0; p < kLeaves; ++p) {
        // With t = 54, m = 3 and p = 21 this is 1103 + 543 * 100 + 21 = 55424, the page at index
        // 54321.
        const int page = kFirstPage + (t * kMiddle + m) * kLeaves + p;
        pages.push_back(page);
        f.objects[page] = Leaf(number);
      }
      f.objects[number] = Node(pages, kLeaves, 3 + t);
    }
    f.objects[3 + t] = Node(middle, kMiddle * kLeaves, 2);
  }
  PdfDoc* doc = Open(f.Build());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetPageCount(), 100000);
  const int lastPage = kFirstPage + 99999;
  PdfPage* last = doc->GetPage(99999);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetDict()->GetObjNum(), lastPage);
  double box[4];
  EXPECT_EQ(last->GetBox(kCropBox, box), 1) << "the media box, inherited from the root";
  EXPECT_EQ(box[3], 792);
  EXPECT_LT(ObjectsParsed(doc), 400) << "the nodes on the way and their siblings, not every page";
  EXPECT_EQ(doc->FindPage(kFirstPage + 54321), 54321);
  EXPECT_EQ(doc->GetPage(54321)->GetDict()->GetObjNum(), kFirstPage + 54321);
  EXPECT_LT(ObjectsParsed(doc), 800);
  doc->Release();
}

// One node listing 100,000 pages, as ps2pdf writes them: the page sits at its place.
TEST_F(PageTreeTest, AFlatListOfPagesGivesItsLastWithoutReadingTheOthers) {
  constexpr int kPages = 100000, kFirstPage = 3;
  PdfFile f;
  std::vector<int> pages;
  for (int p = 0; p < kPages; ++p) {
    pages.push_back(kFirstPage + p);
    f.objects[kFirstPage + p] = Leaf(2);
  }
  f.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  f.objects[2] = Node(pages, kPages);
  PdfDoc* doc = Open(f.Build());
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->GetPageCount(), kPages);
  EXPECT_EQ(doc->GetPage(kPages - 1)->GetDict()->GetObjNum(), kFirstPage + kPages - 1);
  EXPECT_EQ(doc->GetPage(500)->GetDict()->GetObjNum(), kFirstPage + 500);
  // Catalog, root and the two pages asked for make four objects, so the bound leaves little room
  // for reading neighbours.
  EXPECT_LT(ObjectsParsed(doc), 10);
  doc->Release();
}

struct LyingTree {
  const char* what;
  std::vector<std::pair<int, std::string>> objects;  // besides the catalog
  int32_t countAsked;                                // what GetPageCount answers first
  std::vector<int> pages;                            // object number of each page there is
};

// Pages 5, 6 and 7 under node 2, or under nodes 3 and 4 whose /Count says otherwise.
const LyingTree kLyingTrees[] = {
    {"a root count larger than the file can hold",
     {{2, Node({5, 6, 7}, 2147483647)}, {5, Leaf(2)}, {6, Leaf(2)}, {7, Leaf(2)}},
     3, {5, 6, 7}},
    {"a negative root count",
     {{2, Node({5, 6, 7}, -4)}, {5, Leaf(2)}, {6, Leaf(2)}, {7, Leaf(2)}},
     3, {5, 6, 7}},
    {"a root count above the leaves",
     {{2, Node({5, 6, 7}, 6)}, {5, Leaf(2)}, {6, Leaf(2)}, {7, Leaf(2)}, {8, "null"}, {9, "null"}},
     6, {5, 6, 7}},
    {"a kid counting more pages than it holds",
     {{2, Node({3, 4}, 5)}, {3, Node({5, 6}, 4, 2)}, {4, Node({7}, 1, 2)}, {5, Leaf(3)}, {6, Leaf(3)}, {7, Leaf(4)}},
     5, {5, 6, 7}},
};

TEST_F(PageTreeTest, CountsThatLieStillGiveEveryPageThereIs) {
  for (const LyingTree& tree : kLyingTrees) {
    SCOPED_TRACE(tree.what);
    PdfFile f;
    f.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
    for (const auto& [number, body] : tree.objects) f.objects[number] = body;
    PdfDoc* doc = Open(f.Build());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPageCount(), tree.countAsked);
    // Index 3 is the first past the real pages, and asking for it is what exposes a believable
    // count. In the last tree node 3 claims four pages but holds two, so index 2 must still lead
    // to page 7 under node 4.
    if (tree.countAsked > 3) {
      EXPECT_EQ(doc->GetPage(3), nullptr) << "a page the tree does not have";
      EXPECT_EQ(doc->GetPageCount(), 3) << "once the tree was found out, its leaves count";
    }
    for (size_t i = 0; i < tree.pages.size(); ++i) {
      PdfPage* page = doc->GetPage(static_cast<int32_t>(i));
      ASSERT_NE(page, nullptr) << "page " << i;
      EXPECT_EQ(page->GetDict()->GetObjNum(), tree.pages[i]) << "page " << i;
      EXPECT_EQ(doc->FindPage(tree.pages[i]), static_cast<int32_t>(i));
    }
    doc->Release();
  }
}

TEST_F(PageTreeTest, LoopsOfKidsEndInASyntaxError) {
  // The counts claim that page 0 exists, so the search goes down into the loop, which has no leaf
  // to end it.
  const std::vector<std::pair<const char*, std::vector<std::pair<int, std::string>>>> loops = {
      {"a node among its own kids", {{2, Node({2}, 1)}}},
      {"a kid holding the root", {{2, Node({3}, 5)}, {3, Node({2}, 5, 2)}, {9, "null"}}},
  };
  for (const auto& [what, objects] : loops) {
    SCOPED_TRACE(what);
    PdfFile f;
    f.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
    for (const auto& [number, body] : objects) f.objects[number] = body;
    PdfDoc* doc = Open(f.Build());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(ErrorOf(doc, 0), "SyntaxError");
    doc->Release();
  }
}

TEST_F(PageTreeTest, ARepairedFileCountsTheLeaves) {
  PdfFile f;
  f.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  f.objects[2] = Node({3, 4}, 4);
  f.objects[3] = Leaf(2);
  f.objects[4] = Leaf(2);
  for (int n = 5; n < 9; ++n) f.objects[n] = "null";
  std::string bytes = f.Build();
  // "startxref\n" is 10 characters long, so this changes the first digit of the table's offset,
  // from 296 to 996, past the end of the file. The length stays the same and no object moves.
  bytes.replace(bytes.find("startxref\n") + 10, 1, "9");  // the table is not where it says
  PdfDoc* doc = Open(bytes);
  ASSERT_NE(doc, nullptr);
  // Without a repair the count below would say nothing about how repaired files are counted.
  ASSERT_TRUE(doc->Repaired());
  EXPECT_EQ(doc->GetPageCount(), 2);
  EXPECT_EQ(doc->GetPage(1)->GetDict()->GetObjNum(), 4);
  doc->Release();
}

}  // namespace
