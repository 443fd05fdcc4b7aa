// Optional content: the default configuration, the display order, membership policies, the
// section tracker, drawing-program layers and adding layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PdfFiles.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/pdfdoc/pdflayer.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "support/pdfengine/EngineFixture.h"
#include "support/pdfengine/RecordingPDi.h"

namespace {

using namespace pdfengine;
using pdftest::PdfFile;

// One reference to the current document is held in doc_, and the cases reach it through Open and
// Group. Opening a second document in a case drops the first, so layers taken from the first must
// not be used afterwards.
class LayersTest : public testsupport::EngineFixture {
 protected:
  void TearDown() override {
    gco_Release(doc_);
    EngineFixture::TearDown();
  }
  // A one-page document whose groups A, B, C, D are objects 10-13; `properties` is the
  // catalog's /OCProperties (empty for none), extra objects from 20 on.
  PdfLayers* Open(const std::string& properties, const std::map<int, std::string>& extra = {},
                  const std::string& pageResources = "") {
    // On the first call in a case doc_ is still null; on later calls this lets go of the previous
    // document. The strings in usage_ are not reset here, so they carry over into the next
    // document.
    gco_Release(doc_);
    PdfFile f;
    // Empty properties leave the key out of the catalog altogether, which is a different case from
    // an empty /OCProperties dictionary.
    f.objects[1] = "<< /Type /Catalog /Pages 2 0 R " + (properties.empty() ? "" : "/OCProperties " + properties) + " >>";
    f.objects[2] = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
    f.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] " + pageResources + " >>";
    for (int i = 0; i < 4; ++i) {
      f.objects[10 + i] = "<< /Type /OCG /Name (" + std::string(1, static_cast<char>('A' + i)) + ") " + usage_[i] + " >>";
    }
    // Extra objects go in last, so one numbered 1-3 or 10-13 would replace the standard object of
    // that number.
    for (const auto& [n, body] : extra) f.objects[n] = body;
    doc_ = pdftest::OpenBytes(folder_, f.Build());
    return doc_->GetLayers();
  }
  // Cases compare the result by pointer with layers got in other ways, so they rely on one group
  // dictionary giving the same PdfLayer each time.
  PdfLayer* Group(int i) { return PdfLayer::New(doc_->Get(10 + i)->AsDictionary()); }
  std::vector<int> Visibility() {
    std::vector<int> out;
    for (int i = 0; i < 4; ++i) out.push_back(Group(i)->IsVisible());
    return out;
  }
  // Text spliced into the dictionaries of A to D. It has to be set before Open, which is where it
  // is read.
  std::string usage_[4];
  PdfDoc* doc_ = nullptr;
  testsupport::ScratchFolder folder_;
};

const std::string kGroups = "/OCGs [10 0 R 11 0 R 12 0 R 13 0 R] ";

TEST_F(LayersTest, DefaultConfigurationOrder) {
  usage_[1] = "/Usage << /View << /ViewState /OFF >> >>";
  PdfLayers* layers = Open("<< " + kGroups + "/D << /BaseState /OFF /ON [10 0 R 11 0 R] >> >>");
  // The result is dropped, but the call stays ahead of Visibility(), which goes to the groups
  // directly and not through this object.
  layers->Count();
  EXPECT_EQ(Visibility(), (std::vector<int>{1, 0, 0, 0})) << "only A: B's view state hides it though it is ON";

  // Without this B's view state would still be written into the next document and would hide B
  // there as well.
  usage_[1].clear();
  PdfLayers* on = Open("<< " + kGroups + "/D << /OFF [12 0 R] /ON [12 0 R] >> >>");
  on->Count();
  EXPECT_EQ(Visibility(), (std::vector<int>{1, 1, 0, 1})) << "/OFF wins over /ON, the base state is ON";

  // With no /D there are no order entries to count, although four groups exist; each of them is
  // then visible.
  PdfLayers* noConfig = Open("<< " + kGroups + ">>");
  EXPECT_EQ(noConfig->Count(), 0);
  EXPECT_EQ(Visibility(), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(LayersTest, OrderEntriesAreTheLeaves) {
  // The nested array is flattened and the label takes a place of its own: A is 0, B 1, C 2, the
  // label 3 and D 4.
  PdfLayers* layers = Open("<< " + kGroups + "/D << /Order [10 0 R [11 0 R 12 0 R] (Label) 13 0 R] >> >>");
  ASSERT_EQ(layers->Count(), 5);
  const char* expected[] = {"A", "B", "C", "Label", "D"};
  for (int i = 0; i < 5; ++i) {
    // A junk value that is never dereferenced. It shows that the null seen for the label was
    // written by GetOrderEntry and not left over.
    PdfLayer* layer = reinterpret_cast<PdfLayer*>(1);
    EXPECT_STREQ(layers->GetOrderEntry(i, &layer), expected[i]) << i;
    EXPECT_EQ(layer == nullptr, i == 3) << "only the label has no layer";
  }
  EXPECT_EQ(Group(1)->GetOrderIndex(), 1);
  EXPECT_EQ(Group(3)->GetOrderIndex(), 4);
  PdfLayer* none = nullptr;
  EXPECT_EQ(layers->GetOrderEntry(5, &none), nullptr);
  EXPECT_EQ(layers->GetOrderEntry(-1, &none), nullptr);
  EXPECT_EQ(Group(1)->Kind(), kLayerVisible | kLayerExported | kLayerPrinted | kLayerOrdered);
}

TEST_F(LayersTest, AnOrderThatContainsItselfEnds) {
  PdfLayers* layers = Open("<< " + kGroups + "/D << /Order 20 0 R >> >>", {{20, "[10 0 R 20 0 R 11 0 R]"}});
  // The bound is loose on purpose of the check: A and B must be reached and the reading must end,
  // while the exact number of entries is left open.
  EXPECT_GE(layers->Count(), 2);
}

TEST_F(LayersTest, MembershipPolicies) {
  // A is on, B and C are off.
  struct Case {
    // The groups text is the /OCGs value, an array or a single reference, and an empty policy
    // leaves /P out, which must act as /AnyOn. With A = 1 and B = 0, /AnyOff is ~(1&0) = 1 and
    // /AllOff is ~(1|0) = 0.
    std::string groups, policy;
    int visible;
    const char* name;
  } cases[] = {
      {"[10 0 R 11 0 R]", "/AllOn", 0, "A&B"},
      {"[10 0 R 11 0 R]", "/AnyOn", 1, "A|B"},
      {"[11 0 R 12 0 R]", "/AnyOn", 0, "B|C"},
      {"[10 0 R 11 0 R]", "/AnyOff", 1, "~(A&B)"},
      {"[10 0 R 11 0 R]", "/AllOff", 0, "~(A|B)"},
      {"11 0 R", "/AllOff", 1, "~(B)"},
      {"[10 0 R 11 0 R]", "", 1, "A|B"},
  };
  for (const Case& c : cases) {
    PdfLayers* layers = Open("<< " + kGroups + "/D << /OFF [11 0 R 12 0 R] >> >>",
                             {{20, "<< /Type /OCMD /OCGs " + c.groups + (c.policy.empty() ? "" : " /P " + c.policy) + " >>"}});
    layers->Count();
    PdfLayer* ocmd = layers->GetLayer(doc_->Get(20)->AsDictionary());
    ASSERT_NE(ocmd, nullptr) << c.groups << c.policy;
    EXPECT_EQ(ocmd->IsVisible(), c.visible) << c.groups << c.policy;
    EXPECT_STREQ(ocmd->GetName(), c.name);
  }
  // AnyOn over a single group is that group's layer.
  PdfLayers* layers = Open("<< " + kGroups + "/D << >> >>", {{20, "<< /Type /OCMD /OCGs [11 0 R] >>"}});
  // The collapse depends on the policy: /AllOff over the single group B in the table keeps a layer
  // of its own, named ~(B).
  EXPECT_EQ(layers->GetLayer(doc_->Get(20)->AsDictionary()), Group(1));
}

TEST_F(LayersTest, MembershipNamingItselfDoesNotLoop) {
  // Object 20 names itself beside the visible A under /AllOn, so the expected 1 means that the
  // inner reference to itself must not count as a hidden member. Object 21 has no other member at
  // all and still has to give a visible layer.
  PdfLayers* layers = Open("<< " + kGroups + ">>", {{20, "<< /Type /OCMD /OCGs [20 0 R 10 0 R] /P /AllOn >>"},
                                                    {21, "<< /Type /OCMD /OCGs 21 0 R >>"}});
  PdfLayer* ocmd = layers->GetLayer(doc_->Get(20)->AsDictionary());
  ASSERT_NE(ocmd, nullptr);
  EXPECT_EQ(ocmd->IsVisible(), 1);
  PdfLayer* self = layers->GetLayer(doc_->Get(21)->AsDictionary());
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->IsVisible(), 1);
}

TEST_F(LayersTest, TrackerFollowsNestedSections) {
  Open("<< " + kGroups + "/D << /OFF [10 0 R] >> >>");
  PdfLayerTracker* tracker = PdfLayerTracker::New(doc_);
  PdfDictionary* a = doc_->Get(10)->AsDictionary();
  PdfDictionary* b = doc_->Get(11)->AsDictionary();
  int visible = -1;
  int32_t kind = -1;
  PdfLayer* layer = nullptr;
  // Contents and resources start as junk pointers, so the null checks below prove that BeginMarked
  // clears both.
  PdfItem* contents = reinterpret_cast<PdfItem*>(1);
  PdfDictionary* resources = reinterpret_cast<PdfDictionary*>(1);
  EXPECT_STREQ(tracker->BeginMarked("/OC", a, &visible, &kind, &layer, &contents, &resources), "A");
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(contents, nullptr);
  EXPECT_EQ(resources, nullptr);
  EXPECT_STREQ(tracker->BeginMarked("/OC", b, &visible, &kind, &layer, nullptr, nullptr), "B");
  EXPECT_EQ(visible, 0) << "a visible layer inside a hidden section stays hidden";
  EXPECT_EQ(layer, Group(1));
  // The tag decides, not the dictionary: /Span with B's dictionary yields no name and no layer. It
  // still opens a level, so the first EndMarked below belongs to it and returns null.
  EXPECT_EQ(tracker->BeginMarked("/Span", b, &visible, &kind, &layer, nullptr, nullptr), nullptr);
  EXPECT_EQ(layer, nullptr);
  EXPECT_EQ(tracker->EndMarked(&visible), nullptr);
  EXPECT_STREQ(tracker->EndMarked(&visible), "B");
  EXPECT_STREQ(tracker->CurrentName(), "A");
  EXPECT_STREQ(tracker->EndMarked(&visible), "A");
  EXPECT_EQ(visible, 1);
  EXPECT_EQ(tracker->Depth(), 0);
  EXPECT_EQ(tracker->EndMarked(&visible), nullptr) << "an end at depth 0 changes nothing";

  // Sections beyond the saved depth are counted; their ends restore nothing.
  EXPECT_STREQ(tracker->BeginMarked("/OC", a, &visible, nullptr, nullptr, nullptr, nullptr), "A");
  // One section is open already, so kMaxSavedDepth + 10 more make the depth kMaxSavedDepth + 11.
  // The same number of ends must lead back to A's section with its saved state intact.
  for (int i = 0; i < PdfLayerTracker::kMaxSavedDepth + 10; ++i) tracker->BeginMarked("/OC", b, &visible, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(tracker->Depth(), PdfLayerTracker::kMaxSavedDepth + 11);
  for (int i = 0; i < PdfLayerTracker::kMaxSavedDepth + 10; ++i) tracker->EndMarked(&visible);
  EXPECT_EQ(tracker->Depth(), 1);
  EXPECT_STREQ(tracker->EndMarked(&visible), "A");
  EXPECT_EQ(tracker->IsVisible(), 1);
  tracker->Release();
}

TEST_F(LayersTest, DrawingProgramLayersWithoutProperties) {
  PdfLayers* layers = Open("", {{20, "<< /Title (Zeta) /Visible false >>"},
                                {21, "<< /Title <C3A9746532> /Visible true /Editable false >>"},
                                {22, "<< /Title (No visibility) >>"}},
                           "/Resources << /Properties << /MC1 20 0 R /MC0 21 0 R /MC2 22 0 R /MC3 (x) >> >>");
  // /MC3 is a string and /MC2 lacks /Visible, which leaves two layers. Entry 0 is the one from
  // /MC0 although /MC1 is written first.
  ASSERT_EQ(layers->Count(), 2) << "the property list without /Visible is no layer";
  PdfLayer* layer = nullptr;
  const char* first = layers->GetOrderEntry(0, &layer);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->IsLocked(), 1);
  // The name comes back as const char* but holds 16-bit units here, starting with the mark U+FEFF
  // and ending in a 16-bit zero, so it must not be read as a plain C string.
  const auto* wide = reinterpret_cast<const char16_t*>(first);
  EXPECT_EQ(std::u16string(wide), u"\xFEFF\u00E9te2") << "UTF-8 beyond ASCII reads as a marked 16-bit text";
  EXPECT_STREQ(layers->GetOrderEntry(1, &layer), "Zeta");
  EXPECT_EQ(layer->IsVisible(), 0);
  EXPECT_THROW(layer->EndMarked(nullptr), EngineException) << "drawing-program layers cannot be written";
  EXPECT_THROW(layer->BeginMarked(nullptr, nullptr), EngineException);
}

TEST_F(LayersTest, AddedLayersGoUnderTheLabel) {
  PdfLayers* layers = Open("<< " + kGroups + "/D << /Order [10 0 R] >> >>");
  ASSERT_EQ(layers->Count(), 1);
  layers->AddLabel("Scans");
  PdfLayer* first = layers->AddLayer("L1", 1);
  PdfLayer* second = layers->AddLayer("L2", 0);
  // A, the label, L1 and L2 make four entries, whereas /Order itself has only two elements: A and
  // the nested array that starts with the label.
  EXPECT_EQ(layers->Count(), 4);
  EXPECT_STREQ(first->GetName(), "L1");
  EXPECT_EQ(second->IsVisible(), 1) << "visible whatever the configuration says";
  PdfDictionary* config = doc_->GetRoot()->GetDict("/OCProperties/D");
  PdfArray* order = config->GetArray("/Order");
  ASSERT_EQ(order->Count(), 2);
  PdfArray* group = order->GetArray(1);
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->Count(), 3);
  int32_t length = 0;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(group->GetString(0, &length))), "Scans");
  EXPECT_EQ(group->GetDict(1), first->GetDict());
  // Index 0 is right because the configuration had neither an /ON nor an /OFF list before. L2 was
  // added with 0 and is filed under /OFF, even though its layer reports itself visible.
  EXPECT_EQ(config->GetArray("/ON")->GetDict(0), first->GetDict());
  EXPECT_EQ(config->GetArray("/OFF")->GetDict(0), second->GetDict());
  EXPECT_EQ(doc_->GetRoot()->GetArray("/OCProperties/OCGs")->Count(), 6);
}

TEST_F(LayersTest, MarksOfASectionInWrittenContent) {
  Open("<< " + kGroups + ">>");
  auto* drawing = pdfengine::gco_New<testsupport::RecordingPDi>();
  PdfPage* page = doc_->GetPage(0);
  Group(2)->BeginMarked(page, drawing);
  Group(2)->EndMarked(drawing);
  PdfDictionary* properties = page->GetResources()->GetDict("/Properties");
  ASSERT_NE(properties, nullptr);
  PdfDiterator* it = properties->NewIterator();
  ASSERT_NE(it->Key(), nullptr);
  // Copied into a string because the name is still needed after the iterator has been released.
  const std::string name = it->Key();
  EXPECT_EQ(it->Value(), doc_->Get(12)) << "the group is filed under the page's /Properties";
  it->Release();
  // The recorded text shows the property operand as <<>>, so the resource name is not compared; it
  // only appears in the failure message.
  EXPECT_EQ(drawing->Text(), "/OC <<>> BDC\nEMC\n") << name;
  drawing->Release();
}

TEST_F(LayersTest, AddingToADocumentWithoutOptionalContent) {
  PdfLayers* layers = Open("");
  EXPECT_EQ(layers->Count(), 0);
  // No label was added, so the layer becomes entry 0 itself, and the missing /OCProperties with
  // its configuration has to be created on the way.
  PdfLayer* layer = layers->AddLayer("New", 1);
  EXPECT_EQ(layers->Count(), 1);
  PdfLayer* entry = nullptr;
  EXPECT_STREQ(layers->GetOrderEntry(0, &entry), "New");
  EXPECT_EQ(entry, layer);
  EXPECT_STREQ(doc_->GetRoot()->GetName("/OCProperties/D/Intent"), "/View");
}

}  // namespace
