// Outlines: walks pass over items that lead nowhere without changing the file and warn once
// with their number, loops end, destinations resolve as links' do, and added items keep the
// /Count entries of open and closed items right.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/PdfFiles.h"
#include "pdfengine/pdfdoc/pdfannot.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfoutline.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;

std::vector<std::string> gWarnings;

class OutlineTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gWarnings.clear();
    rt_WarnHook = [](const char* text, const char*, int) { gWarnings.emplace_back(text); };
  }
  PdfDoc* Open(const std::string& outlineObjects) {
    pdftest::PdfFile f;
    f.objects[1] = "<< /Type /Catalog /Pages 2 0 R /Outlines 5 0 R >>";
    f.objects[2] = "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 600 800] >>";
    f.objects[3] = "<< /Type /Page /Parent 2 0 R >>";
    f.objects[4] = "<< /Type /Page /Parent 2 0 R >>";
    size_t at = 0;
    while (at < outlineObjects.size()) {
      const size_t end = outlineObjects.find('\n', at);
      const std::string line = outlineObjects.substr(at, end - at);
      const size_t space = line.find(' ');
      f.objects[std::stoi(line.substr(0, space))] = line.substr(space + 1);
      at = end == std::string::npos ? outlineObjects.size() : end + 1;
    }
    return pdftest::OpenBytes(folder_, f.Build());
  }
  static std::string Title(PdfDictionary* item) {
    int32_t length = 0;
    const uint8_t* bytes = item ? item->GetString("/Title", &length) : nullptr;
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)) : "(none)";
  }
  static std::string Walk(PdfOutline* outline, PdfDictionary* parent) {
    std::string out;
    for (PdfDictionary* item = outline->First(parent); item; item = outline->Next(item)) {
      out += Title(item);
      const std::string children = Walk(outline, item);
      if (!children.empty()) out += "(" + children + ")";
      out += " ";
    }
    return out;
  }
  testsupport::ScratchFolder folder_;
};

TEST_F(OutlineTest, ItemsLeadingNowhereArePassedOverAndCounted) {
  PdfDoc* doc = Open(
      "5 << /First 10 0 R /Last 14 0 R /Count 4 >>\n"
      "10 << /Title (A) /Parent 5 0 R /Next 11 0 R /Dest [3 0 R /XYZ null 700 null] >>\n"
      "11 << /Title (empty) /Parent 5 0 R /Prev 10 0 R /Next 12 0 R >>\n"
      "12 << /Title (B) /Parent 5 0 R /Prev 11 0 R /Next 13 0 R /A << /S /GoTo /D [4 0 R /FitR 10 20 30 40] >> "
      "/First 15 0 R /Last 15 0 R /Count -1 >>\n"
      "13 << /Title (only empty kids) /Parent 5 0 R /Prev 12 0 R /Next 14 0 R /First 16 0 R >>\n"
      "14 << /Title (C) /Parent 5 0 R /Prev 13 0 R /Dest /nowhere >>\n"
      "15 << /Title (B1) /Parent 12 0 R /Dest [0 /Fit] >>\n"
      "16 << /Title (nothing) /Parent 13 0 R >>");
  ASSERT_NE(doc, nullptr);
  PdfOutline* outline = PdfOutline::FromDoc(doc);
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(PdfOutline::FromDoc(doc), outline);
  EXPECT_EQ(Walk(outline, nullptr), "A B(B1 ) C ");
  // Reading leaves the file as it was.
  PdfDictionary* a = doc->Get(10)->AsDictionary();
  EXPECT_EQ(a->GetRaw("/Next")->GetObjNum(), 11);
  EXPECT_EQ(outline->SkippedCount(), 3);
  EXPECT_EQ(outline->IsOpen(a), 0);
  EXPECT_EQ(outline->Last(nullptr)->GetObjNum(), 14);
  EXPECT_EQ(outline->Prev(doc->Get(12)->AsDictionary())->GetObjNum(), 11);
  EXPECT_EQ(outline->Parent(a), outline->GetRoot());

  const struct {
    int32_t object;
    int view;
    int32_t page;
    double rect[4];
    double zoom;
  } kCases[] = {{10, kDestXYZ, 0, {-1, -1, -1, 700}, 0},
                {12, kDestFitR, 1, {10, 20, 30, 40}, -1},
                {14, 0, -1, {-1, -1, -1, -1}, -1},
                {11, 0, -1, {-1, -1, -1, -1}, -1}};
  for (const auto& c : kCases) {
    int32_t page = 9;
    double rect[4], zoom = 9;
    EXPECT_EQ(outline->GetDest(doc->Get(c.object)->AsDictionary(), &page, rect, &zoom), c.view) << c.object;
    EXPECT_EQ(page, c.page) << c.object;
    EXPECT_EQ(std::vector<double>(rect, rect + 4), std::vector<double>(c.rect, c.rect + 4)) << c.object;
    EXPECT_EQ(zoom, c.zoom) << c.object;
  }
  doc->Release();
  EXPECT_EQ(gWarnings, (std::vector<std::string>{"outline skipped 3 nodes"}));
}

TEST_F(OutlineTest, LoopsEnd) {
  PdfDoc* doc = Open(
      "5 << /First 10 0 R >>\n"
      "10 << /Title (A) /First 11 0 R /Next 12 0 R >>\n"
      "11 << /Title (A1) /First 10 0 R >>\n"
      "12 << /Title (B) /Next 13 0 R >>\n"
      "13 << /Title (C) /Next 12 0 R >>");
  ASSERT_NE(doc, nullptr);
  PdfOutline* outline = PdfOutline::FromDoc(doc);
  EXPECT_EQ(outline->First(nullptr), nullptr);
  doc->Release();
}

// Found by the pdf_marks fuzz target: a page tree that names the outline's root as a kid. Finding
// the page an item leads to climbs the tree through its counts and read that kid on the way; it
// unloaded it after, and the outline's reader, which the root owns, went with it while the walk
// still used it. What others hold stays loaded: the walk goes on over the same reader.
TEST_F(OutlineTest, FindingAnItemsPageLeavesTheOutlineStanding) {
  PdfDoc* doc = Open(
      "2 << /Type /Pages /Kids [5 0 R 3 0 R] /Count 2 >>\n"
      "5 << /First 10 0 R /Last 11 0 R /Count 2 >>\n"
      "10 << /Title (A) /Parent 5 0 R /Next 11 0 R /Dest [3 0 R /Fit] >>\n"
      "11 << /Title (B) /Parent 5 0 R /Prev 10 0 R /Dest [3 0 R /Fit] >>");
  ASSERT_NE(doc, nullptr);
  PdfOutline* outline = PdfOutline::FromDoc(doc);
  ASSERT_NE(outline, nullptr);
  PdfDictionary* first = outline->First(nullptr);
  ASSERT_NE(first, nullptr);
  int32_t page = -1;
  EXPECT_EQ(Raised([&] { outline->GetDest(first, &page, nullptr, nullptr); }), "");
  EXPECT_NE(doc->PeekEntry(5)->object, nullptr) << "the outline's root was unloaded under its reader";
  EXPECT_EQ(PdfOutline::FromDoc(doc), outline);
  EXPECT_EQ(Title(outline->Next(first)), "B");
  doc->Release();
}

// The files the pdf_marks fuzz target found faults with (tests/fixtures/fuzz/pdf_marks/): their
// outlines are walked to the end with every destination resolved, as the target walks them.
TEST_F(OutlineTest, FuzzFindingsWalkCleanly) {
  for (const auto& entry : std::filesystem::directory_iterator(std::string(OXU_FIXTURES) + "/fuzz/pdf_marks")) {
    SCOPED_TRACE(entry.path().string());
    PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, nullptr, entry.path().c_str());
    if (!doc) continue;
    Raised([&] {
      PdfOutline* outline = PdfOutline::FromDoc(doc);
      if (!outline) return;
      std::set<PdfDictionary*> seen;
      std::vector<PdfDictionary*> pending{outline->First(nullptr)};
      while (!pending.empty()) {
        PdfDictionary* item = pending.back();
        pending.pop_back();
        if (!item || !seen.insert(item).second) continue;
        int32_t page = -1;
        outline->GetDest(item, &page, nullptr, nullptr);
        pending.push_back(outline->Next(item));
        pending.push_back(outline->First(item));
      }
    });
    doc->Release();
  }
}

TEST_F(OutlineTest, AddedItemsKeepTheCounts) {
  PdfDoc* doc = Open("6 << /Title (unused) >>");
  ASSERT_NE(doc, nullptr);
  doc->GetRoot()->Put("/Outlines", nullptr);
  ASSERT_EQ(PdfOutline::FromDoc(doc), nullptr);
  PdfOutline* outline = PdfOutline::GetOrCreate(doc);
  ASSERT_NE(outline, nullptr);
  PdfDictionary* root = outline->GetRoot();
  EXPECT_EQ(root->GetInt("/Count", -99), 0);
  EXPECT_EQ(root->GetRaw("/Type"), nullptr);

  PdfDictionary* first = outline->AddAtLevel("first", 1, 1, 0, 700);  // on an empty outline: at the root
  EXPECT_EQ(outline->Parent(first), root);
  PdfDictionary* a = outline->AddXYZ("A", 0, nullptr, 1, 500);
  PdfDictionary* third = outline->AddXYZ("third", 0, nullptr, 0, 100);
  EXPECT_EQ(root->GetInt("/Count", -99), 3);
  PdfDictionary* a1 = outline->AddXYZ("A1", 0, a, 0, 10);
  PdfDictionary* a2 = outline->AddXYZ("A2", 0, a, 0, 20);
  EXPECT_EQ(a->GetInt("/Count", 99), -2);
  EXPECT_EQ(root->GetInt("/Count", -99), 3);
  EXPECT_EQ(first->GetInt("/Count", -99), 0);  // added open
  EXPECT_EQ(third->GetRaw("/Count"), nullptr);
  // Levels count from the deepest last item, "third": its child, that child's sibling, then a top item.
  PdfDictionary* t1 = outline->AddAtLevel("third.1", 0, 1, 1, 5);
  EXPECT_EQ(outline->Parent(t1), third);
  PdfDictionary* t2 = outline->AddAtLevel("third.2", 0, 0, 1, 5);
  EXPECT_EQ(outline->Parent(t2), third);
  PdfDictionary* fourth = outline->AddAtLevel("fourth", 0, -1, 1, 5);
  EXPECT_EQ(outline->Parent(fourth), root);
  EXPECT_EQ(Walk(outline, nullptr), "first A(A1 A2 ) third(third.1 third.2 ) fourth ");
  EXPECT_EQ(a1->GetDict("/Next"), a2);
  EXPECT_EQ(a2->GetDict("/Prev"), a1);
  EXPECT_EQ(a->GetDict("/First"), a1);
  EXPECT_EQ(a->GetDict("/Last"), a2);
  int32_t page = -1;
  double rect[4], zoom = 0;
  EXPECT_EQ(outline->GetDest(a, &page, rect, &zoom), kDestXYZ);
  EXPECT_EQ(page, 1);
  EXPECT_EQ(rect[3], 500);
  for (PdfDictionary* item : {first, a, third, a1, a2, t1, t2, fourth}) item->Release();
  doc->Release();
}

}  // namespace
