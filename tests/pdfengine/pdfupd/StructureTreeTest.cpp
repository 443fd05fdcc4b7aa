// The structure tree of a written document: the root and its parent tree, the role map, MCIDs
// on an element's own page and marked-content references for another, kids that become an
// array; read back by pikepdf, which also finds every MCID of the parent tree in its page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdfstruct.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfupd/PikepdfReader.h"
#include "pdfengine/pdfupd/pdfrw.h"
#include "pdfengine/pdfupd/pdfupd.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;

class StructureTreeTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    if (!pdftest::PikepdfAvailable()) GTEST_SKIP() << "python3-pikepdf is not installed";
    path_ = folder_.Native("tagged.pdf");
    writer_ = PdfRW::Create(path_.c_str(), 0);
    ASSERT_NE(writer_, nullptr);
  }
  void TearDown() override {
    gco_Release(writer_);
    EngineFixture::TearDown();
  }
  PdfDictionary* Page(int32_t index) { return writer_->Doc()->GetPage(index)->GetDict(); }
  std::string Read(const std::string& program) { return pdftest::Pikepdf(path_, program); }

  testsupport::ScratchFolder folder_;
  std::string path_;
  PdfRW* writer_ = nullptr;
};

TEST_F(StructureTreeTest, RootRoleMapAndMcids) {
  PdfUpd* doc = writer_->Doc();
  EXPECT_EQ(PdfStructTree::Get(doc), nullptr);
  PdfStructTree* tree = PdfStructTree::GetOrCreate(doc);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(PdfStructTree::GetOrCreate(doc), tree) << "one wrapper for the root";
  EXPECT_EQ(tree->GetDict()->GetInt("/ParentTreeNextKey", -1), 0);

  writer_->AddPage(612, 792);
  writer_->ClosePage();
  writer_->AddPage(612, 792);
  writer_->ClosePage();
  PdfDictionary* first = Page(0);
  PdfDictionary* second = Page(1);
  PdfStructElem* figure = PdfStructElem::Create(doc, nullptr, first, {kStructFigure, "Figure", "Alt", nullptr, nullptr});
  EXPECT_EQ(tree->GetDict()->GetRaw("/RoleMap"), nullptr) << "a standard type is not mapped";
  PdfStructElem* mine = PdfStructElem::Create(doc, nullptr, first, {kStructFigure, "MyFigure", nullptr, "Text", nullptr});
  EXPECT_EQ(mine->TypeIndex(), kStructFigure);
  EXPECT_EQ(figure->McidForPage(first), 0);
  EXPECT_EQ(figure->McidForPage(first), 0) << "asked again, nothing new";
  EXPECT_EQ(mine->McidForPage(first), 1);
  EXPECT_EQ(first->GetInt("/StructParents", -1), 0);
  // An element of the first page tagged on the second gets a reference there, numbered by what
  // the second page holds already.
  PdfStructElem* other = PdfStructElem::Create(doc, nullptr, second, {13, "P", nullptr, nullptr, nullptr});
  EXPECT_EQ(other->McidForPage(second), 0);
  EXPECT_EQ(figure->McidForPage(second), 1);
  EXPECT_EQ(tree->ElementForMcid(second, 1), figure);
  EXPECT_EQ(tree->ElementForMcid(second, 2), nullptr);
  // A single kid that is a dictionary moves into an array when a second one comes.
  PdfStructElem* section = PdfStructElem::Create(doc, nullptr, nullptr, {4, "Sect", nullptr, nullptr, nullptr});
  PdfStructElem* part = PdfStructElem::Create(doc, section, nullptr, {2, "Part", nullptr, nullptr, nullptr});
  section->GetDict()->Put("/K", part->GetDict());
  EXPECT_EQ(section->KidCount(), 1);
  EXPECT_EQ(section->GetKid(0), part);
  EXPECT_EQ(section->GetKid(1), nullptr);
  PdfStructElem::Create(doc, section, nullptr, {13, "P", nullptr, nullptr, nullptr});
  EXPECT_EQ(section->KidCount(), 2);
  EXPECT_EQ(section->GetKid(0), part);
  EXPECT_EQ(part->GetParent(), section);

  // Marked content without /MCID: a Span wraps its properties, another tag finds nothing.
  PdfDictionary* span = PdfDictionary::New(doc);
  span->PutString("/ActualText", "said", 4);
  for (const char* tag : {"Span", "/Span"}) {
    PdfStructElem* element = PdfStructElem::FromMarkedContent(first, tag, span);
    ASSERT_NE(element, nullptr) << tag;
    int32_t length = 0;
    const uint8_t* text = element->GetText("/ActualText", &length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length)), "said");
  }
  EXPECT_EQ(PdfStructElem::FromMarkedContent(first, "P", span), nullptr);
  span->Release();

  writer_->OpenPage(0);
  for (PdfStructElem* element : {figure, mine}) {
    writer_->BeginMarkedContent(element);
    writer_->EndMarkedContent();
  }
  writer_->ClosePage();
  writer_->OpenPage(1);
  writer_->BeginMarkedContent(other);
  writer_->Rectangle(0, 0, 10, 10);
  writer_->Fill();
  writer_->EndMarkedContent();
  writer_->BeginMarkedContent(figure);
  writer_->EndMarkedContent();
  writer_->ClosePage();
  ASSERT_TRUE(writer_->Finish());

  EXPECT_EQ(Read("r = pdf.Root.StructTreeRoot\n"
                 "print(bool(pdf.Root.MarkInfo.Marked), int(r.ParentTreeNextKey), {k: str(v) for k, v in r.RoleMap.items()})\n"
                 "f = r.K[0]\n"
                 "print(f.S, f.Alt, f.Pg.objgen == pdf.pages[0].obj.objgen, [k if isinstance(k, int) else (str(k.Type), int(k.MCID)) for k in f.K])\n"
                 "print(r.K[1].S, r.K[1].ActualText, list(r.K[1].K), list(r.K[2].K), int(pdf.pages[1].StructParents), len(r.K[3].K))"),
            "True 2 {'/MyFigure': '/Figure'}\n"
            "/Figure Alt True [0, ('/MCR', 1)]\n"
            "/MyFigure Text [1] [0] 1 2\n");
  // Every MCID of the parent tree is marked in its page's content by the element's type.
  EXPECT_EQ(Read("import re\n"
                 "nums = pdf.Root.StructTreeRoot.ParentTree.Nums\n"
                 "for i in range(0, len(nums), 2):\n"
                 "  page = [p for p in pdf.pages if p.obj.get('/StructParents') == nums[i]][0]\n"
                 "  c = page.obj.Contents\n"
                 "  text = b''.join(s.read_bytes() for s in (c if isinstance(c, pikepdf.Array) else [c])).decode()\n"
                 "  for m, e in enumerate(nums[i + 1]):\n"
                 "    print(int(nums[i]), m, str(e.S), bool(re.search(r'%s\\s*<<\\s*/MCID %d\\s*>>\\s*BDC' % (str(e.S), m), text)))"),
            "0 0 /Figure True\n0 1 /MyFigure True\n1 0 /P True\n1 1 /Figure True\n");
}

}  // namespace
