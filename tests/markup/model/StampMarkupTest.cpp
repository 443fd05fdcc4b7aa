// The stamp: token expansion with font fitting, template files, copies and its XML form.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

#include "MarkupWorld.h"
#include "foundation/WarningList.h"
#include "foundation/XMLElement.h"
#include "markup/model/RedlineStampElement.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

using namespace OXU;
using namespace markuptest;

namespace {

// A host that answers tokens from a table and records how it was asked.
class TokenHost : public FakeMeasureHost {
 public:
  void ResolveBannerToken(const char16_t* token, const char16_t*, int number, char16_t* buffer,
                          int capacity) override {
    const auto found = answers.find(Utf8(DLString(token)) + "/" + std::to_string(number));
    if (found != answers.end()) CopyTruncated(DLString(found->second.c_str()), buffer, capacity);
  }
  bool ResolveStampTokens(std::vector<StampToken>& tokens, const uint8_t* id) override {
    asked.push_back("resolve " + std::to_string(tokens.size()));
    return CDLUICallback::ResolveStampTokens(tokens, id);
  }
  bool RefreshStampTokens(std::vector<StampToken>& tokens, const uint8_t* id) override {
    asked.push_back("refresh " + std::to_string(tokens.size()));
    return CDLUICallback::ResolveStampTokens(tokens, id);
  }
  void OnStampsChanged() override { ++stampsChanged; }
  std::map<std::string, std::u16string> answers;
  std::vector<std::string> asked;
  int stampsChanged = 0;
};

// A stamp on a ready page with one auto-width text markup holding a token.
struct StampWorld {
  StampWorld() {
    world.page.SetBasePageKnown(true);
    world.changemarks.callback = &host;
    stamp.reset(static_cast<CRedlineStampElement*>(world.Make(kRedlineStamp, 9).release()));
  }
  ~StampWorld() { stamp->Unregister(); }
  CRedlineTextElement& AddText(const char16_t* shown, const char16_t* tokens) {
    auto made = std::make_unique<CRedlineTextElement>();
    CRedlineTextElement& text = *made;
    stamp->GetElements().Adopt(std::move(made), &world.page);
    text.SetOwner(&world.page);
    text.SetFontName(u"Arial");
    text.SetFontSize(1.0f);
    text.SetAutoWidth(true);
    for (DLPoint p : {DLPoint(10, 50), DLPoint(20, 50), DLPoint(20, 40), DLPoint(10, 40)}) text.AddPoint(p);
    text.SetTextDroppingCR(shown);
    text.SetTokenText(tokens);
    return text;
  }
  static float Width(const CRedlineTextElement& text) { return text.GetPoints()[0].Distance(text.GetPoints()[1]); }

  TokenHost host;  // outlives the document
  MarkupWorld world;
  std::unique_ptr<CRedlineStampElement> stamp;
};

TEST(StampMarkupTest, ExpandedTextsKeepTheirDesignedWidth) {
  struct Row {
    int before, after;  // characters of the shown text and of the answer
    float fontSize;     // after fitting
  };
  // 20 % wider shrinks by 0.95 until it fits; 1 % wider is left; narrower never grows past
  // the designed font size.
  for (const Row& row : {Row{10, 12, std::pow(0.95f, 4)}, Row{100, 101, 1.0f}, Row{10, 8, 1.0f}}) {
    StampWorld w;
    CRedlineTextElement& text = w.AddText(std::u16string(row.before, u'A').c_str(), u"%name");
    const float designed = StampWorld::Width(text);
    w.host.answers["name/0"] = std::u16string(row.after, u'A');
    w.stamp->ExpandTokens(true);
    EXPECT_EQ(text.GetText().GetLength(), row.after);
    EXPECT_NEAR(text.GetFontSize(), row.fontSize, 1e-4) << row.after;
    if (row.fontSize < 1.0f) {
      EXPECT_LE(StampWorld::Width(text), designed);
    }
  }
  // A shrunk text grows back by 1.05 once its answer is short again.
  StampWorld w;
  CRedlineTextElement& text = w.AddText(u"AAAAAAAAAA", u"%name");
  w.host.answers["name/0"] = u"AAAAAAAAAAAA";
  w.stamp->ExpandTokens(true);
  w.host.answers["name/0"] = u"AAAAAAAA";
  w.stamp->ExpandTokens(false);
  EXPECT_NEAR(text.GetFontSize(), std::pow(0.95f, 4) * std::pow(1.05f, 5), 1e-4);
  EXPECT_EQ(w.host.asked, (std::vector<std::string>{"resolve 1", "refresh 1"}));
}

TEST(StampMarkupTest, TokensAreCollectedOnceAcrossTexts) {
  StampWorld w;
  w.AddText(u"a", u"%date+1 %User");
  w.AddText(u"b", u"%USER %date+2 ");
  w.host.answers["User/0"] = u"alice";
  w.stamp->ExpandTokens(true);
  ASSERT_EQ(w.stamp->GetTokens().size(), 3u);
  EXPECT_EQ(Utf8(w.stamp->GetTokens()[1].value), "alice");
  // Trailing white space of the result goes.
  EXPECT_EQ(Utf8(static_cast<CRedlineTextElement&>(*w.stamp->GetElements().GetElements()[1]).GetText()), "alice");
  EXPECT_TRUE(w.world.document.IsModified());
}

TEST(StampMarkupTest, XmlKeepsTokensFactorsAndContents) {
  StampWorld w;
  w.AddText(u"x", u"%user");
  w.host.answers["user/0"] = u"bob";
  w.stamp->ExpandTokens(true);
  w.stamp->SetInchFactors(0.5, 8.5);
  CXMLElement parent;
  w.stamp->XmlWrite(parent);
  CXMLElement& written = *parent.GetChild(0);
  EXPECT_EQ(Utf8(written.GetName()), "Stamp");
  EXPECT_EQ(Utf8(written.FindChild(u"TokenList")->GetChild(0)->GetAttributeValue(u"answer")), "bob");
  ASSERT_NE(written.FindChild(u"Elements"), nullptr);

  // Either decimal separator reads.
  written.SetAttribute(u"stamptoinches", u"0,25");
  CRedlineStampElement read;
  read.SetOwner(&w.world.page);
  ASSERT_TRUE(read.XmlRead(written));
  EXPECT_DOUBLE_EQ(read.GetStampToInches(), 0.25);
  EXPECT_DOUBLE_EQ(read.GetPageHeightInches(), 8.5);
  EXPECT_TRUE(read.HasReadTokens());
  ASSERT_EQ(read.GetElements().GetElementCount(), 1);
  // Read inside a markup document, the texts show the stored answers without a modification.
  EXPECT_EQ(Utf8(static_cast<CRedlineTextElement&>(*read.GetElements().GetElements()[0]).GetText()), "bob");

  auto copy = read.Clone();
  auto& copied = static_cast<CRedlineStampElement&>(*copy);
  EXPECT_DOUBLE_EQ(copied.GetStampToInches(), 1.0);
  EXPECT_DOUBLE_EQ(copied.GetPageHeightInches(), 11.0);
  EXPECT_TRUE(copied.GetTokens().empty());
  EXPECT_EQ(copied.GetElements().GetElementCount(), 1);
  read.GetElements().DeleteAll();
  copied.GetElements().DeleteAll();
}

TEST(StampMarkupTest, TemplatesNewerThan290AreRefused) {
  testsupport::ScratchFolder folder;
  StampWorld w;
  const auto write = [&](const std::string& version) {
    const std::string path = folder.Native("stamp-" + version + ".xml");
    std::ofstream(path) << "<OXUMarkupStamp " << version
                        << "><Stamp stamptoinches=\"0,5\"><Matrix>2|0|0|2|0|0</Matrix><Elements>"
                           "<Polyline linewidth=\"1\"><PointList pointcount=\"2\"><Point><x>0</x><y>0</y></Point>"
                           "<Point><x>10</x><y>5</y></Point></PointList></Polyline></Elements></Stamp>"
                           "</OXUMarkupStamp>";
    return DLString(folder.Wide("stamp-" + version + ".xml").c_str());
  };
  GetWarningList().Clear();
  EXPECT_FALSE(w.stamp->LoadFromFile(write("majorversion=\"2\" minorversion=\"9\" revision=\"1\"")));
  const auto warnings = GetWarningList().TakeEntries();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, 19);
  EXPECT_EQ(w.stamp->GetElements().GetElementCount(), 0);

  const int sequence = w.stamp->GetSequenceId();
  EXPECT_TRUE(w.stamp->LoadFromFile(write("majorversion=\"2\" minorversion=\"9\" revision=\"0\"")));
  EXPECT_EQ(w.stamp->GetElements().GetElementCount(), 1);
  EXPECT_DOUBLE_EQ(w.stamp->GetStampToInches(), 0.5);
  EXPECT_EQ(w.stamp->GetSequenceId(), sequence);
  int major = 0, minor = 0, revision = 0;
  w.world.document.GetVersion(major, minor, revision);
  EXPECT_EQ(revision, 0);  // the document's own version is back
  float width = 0, height = 0, toInches = 0, pageHeight = 0;
  w.stamp->GetStampSize(width, height, toInches, pageHeight);
  EXPECT_FLOAT_EQ(width, 10.0f);
  EXPECT_FLOAT_EQ(height, 5.0f);
  DLRect bounds;
  w.stamp->ComputeBounds(bounds);  // through the stamp's matrix
  EXPECT_FLOAT_EQ(bounds.maxX, 20.0f);
  w.stamp->GetElements().DeleteAll();
}

// A stamp file is written from the markups of the template's page: its texts go with it, as
// xmllint reads the file; a text box left empty does not.
TEST(StampMarkupTest, AStampFileKeepsTheTextsOfItsPage) {
  if (testsupport::CommandOutput("command -v xmllint").empty()) GTEST_SKIP() << "xmllint is not installed";
  testsupport::ScratchFolder folder;
  ZODRedlineDocument document;
  document.SetAuthorName(u"alice");
  ZODRedlinePage* page = document.GetPage(0);
  page->SetExtents(0.0f, 0.0f, 100.0f, 60.0f);
  const auto addText = [&](const char16_t* shown) {
    auto* text = static_cast<CRedlineTextElement*>(
        page->FindOrAddAuthor(u"alice")->CreateElement(kRedlineText, nullptr, page, nullptr, 0, 0, true));
    for (DLPoint p : {DLPoint(10, 50), DLPoint(40, 50), DLPoint(40, 40), DLPoint(10, 40)}) text->AddPoint(p);
    text->SetTextDroppingCR(shown);
  };
  addText(u"APPROVED");
  addText(u"");
  const std::string path = folder.Native("approved.xsp");
  ASSERT_TRUE(document.WriteStampXml(DLString(folder.Wide("approved.xsp").c_str())));
  const auto read = [&](const std::string& xpath) {
    return testsupport::CommandOutput("xmllint --xpath '" + xpath + "' '" + path + "'");
  };
  EXPECT_EQ(read("count(//*[local-name()=\"Stamp\"]//*[local-name()=\"Text\"])"), "1\n");
  EXPECT_EQ(read("string(//*[local-name()=\"Text\"]/*[local-name()=\"TextLine\"])"), "APPROVED\n");
}

TEST(StampMarkupTest, TwoStampsFromOneTemplateKeepTheirContentsApart) {
  testsupport::ScratchFolder folder;
  const std::string path = folder.Native("stamp.xml");
  std::ofstream(path) << "<OXUMarkupStamp majorversion=\"2\" minorversion=\"9\" revision=\"0\"><Stamp><Elements>"
                         "<Polyline guid=\"00112233445566778899AABBCCDDEEFF\" linewidth=\"1\"><PointList "
                         "pointcount=\"2\"><Point><x>0</x><y>0</y></Point><Point><x>10</x><y>5</y></Point>"
                         "</PointList></Polyline></Elements></Stamp></OXUMarkupStamp>";
  StampWorld w;
  std::unique_ptr<CRedlineElement> second = w.world.Make(kRedlineStamp, 10);
  auto& other = static_cast<CRedlineStampElement&>(*second);
  const DLString file(folder.Wide("stamp.xml").c_str());
  ASSERT_TRUE(w.stamp->LoadFromFile(file));
  ASSERT_TRUE(other.LoadFromFile(file));
  // Both show their contents; neither content is one of the document's own markups.
  for (CRedlineStampElement* stamp : {w.stamp.get(), &other}) {
    ASSERT_EQ(stamp->GetElements().GetElementCount(), 1);
    const CRedlineElement& inner = *stamp->GetElements().GetElements()[0];
    EXPECT_FALSE(inner.IsSuppressed());
    EXPECT_EQ(w.world.host.FindElementByGuid(&inner.GetGuid()), nullptr);
  }
  EXPECT_EQ(w.world.host.FindElementByGuid(&other.GetGuid()), &other);
  // The contents keep the template's GUID in the file.
  CXMLElement parent;
  other.XmlWrite(parent);
  EXPECT_EQ(Utf8(parent.GetChild(0)->FindChild(u"Elements")->GetChild(0)->GetAttributeValue(u"guid")),
            "00112233445566778899AABBCCDDEEFF");
  other.Unregister();
}

TEST(StampMarkupTest, DeletingOrBringingBackAStampTellsTheHost) {
  StampWorld w;
  w.stamp->Delete();
  EXPECT_TRUE(w.stamp->IsDeleted());
  EXPECT_EQ(w.host.stampsChanged, 1);
  w.stamp->UnDelete();
  EXPECT_FALSE(w.stamp->IsDeleted());
  EXPECT_EQ(w.host.stampsChanged, 2);
}

}  // namespace
