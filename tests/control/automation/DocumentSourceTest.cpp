// The document source members on a control that records what they ask of it: no-file names,
// reopening the shown name, a close the user refuses, pending names replayed once the window
// exists, the compare file and the markup names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/automation/CDocumentSource.h"

namespace OXU::testing {
namespace {

// A CDocumentSource is driven against a control that opens nothing: it notes each request as a
// line in calls and keeps just the flags the source depends on, documentLoaded and compareActive.
// The two refer to each other, the source through a reference and the control through a plain
// pointer. Tests put names and compare calls with the exact sequence expected, so the order of
// requests is part of what they check. While windowReady is false, names are only stored, and
// FinishInitialisation replays them.
std::u16string U(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

class RecordingSourceControl : public IDocumentSourceControl {
 public:
  // Returning false tells the source that the user kept the document, and documentLoaded then
  // stays set. The forced flag is only recorded; it does not overrule userKeepsDocument.
  bool CloseDocument(bool forced) override {
    calls.push_back(forced ? "close forced" : "close");
    if (!userKeepsDocument && source) source->documentLoaded = false;
    return !userKeepsDocument;
  }
  // Setting opens to false plays a failed open: the request is recorded, but documentLoaded ends
  // up false.
  void OpenDocument() override {
    calls.push_back("open " + Narrow(source->filename));
    source->documentLoaded = opens;
  }
  void OpenCompareFile() override {
    calls.push_back("open compare " + Narrow(source->compareFilename));
    compareActive = true;
  }
  bool IsCompareActive() override { return compareActive; }
  void LeaveCompareMode() override {
    calls.push_back("leave compare");
    compareActive = false;
  }
  DLString GetReviewMarkupNames() override { return reviewNames; }
  DLString GetEditMarkupName() override { return {}; }
  void OpenMarkupReview(const DLString& names) override { calls.push_back("review " + Narrow(names)); }
  void OpenMarkupEdit(const DLString& name) override { calls.push_back("edit " + Narrow(name)); }
  void FireCompareFileClosed(const DLString& name) override { calls.push_back("event closed " + Narrow(name)); }
  DLString GetNoFileText() override { return u"No File Loaded"; }

  // Each UTF-16 unit is cut to one char, which is exact for the ASCII names used in these tests
  // only.
  static std::string Narrow(const DLString& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) out.push_back(static_cast<char>(text.GetData()[i]));
    return out;
  }

  // Not owned. The fixture sets it before any test body runs, and OpenDocument relies on it.
  CDocumentSource* source = nullptr;
  std::vector<std::string> calls;
  bool userKeepsDocument = false;
  bool opens = true;
  bool compareActive = false;
  DLString reviewNames;
};

class DocumentSourceTest : public ::testing::Test {
 protected:
  // The source is built from a reference to the control, so the pointer back can only be filled in
  // here. With the window ready, names take effect at once unless a test turns that off.
  DocumentSourceTest() {
    control.source = &source;
    source.windowReady = true;
  }
  // Forgets the calls made by the opening itself, so a test sees only what its own steps cause.
  void Loaded(const char16_t* name) {
    source.PutFilename(name);
    control.calls.clear();
  }

  RecordingSourceControl control;
  CDocumentSource source{control};
};

TEST_F(DocumentSourceTest, NoFileNamesCloseTheDocumentAndOpenNothing) {
  // The no-file text matches in any case. Each pass loads plan.xdl again so that there is a
  // document to close.
  for (const char16_t* none : {u"No File Loaded", u"no file loaded", u"NO FILE LOADED", u""}) {
    Loaded(u"plan.xdl");
    source.PutFilename(none);
    EXPECT_EQ(control.calls, std::vector<std::string>{"close"});
    EXPECT_EQ(U(source.GetFilename()), u"No File Loaded");
    EXPECT_FALSE(source.filenamePending);
  }
}

TEST_F(DocumentSourceTest, TheNameShownIsClosedAndOpenedAgain) {
  Loaded(u"plan.xdl");
  source.PutFilename(u"plan.xdl");
  EXPECT_EQ(control.calls, (std::vector<std::string>{"close", "open plan.xdl"}));
  EXPECT_EQ(U(source.GetFilename()), u"plan.xdl");
}

TEST_F(DocumentSourceTest, ARefusedCloseChangesNothing) {
  Loaded(u"plan.xdl");
  // The close is asked for before the new name is stored; otherwise GetFilename would answer
  // other.xdl for a document that is still plan.xdl.
  control.userKeepsDocument = true;
  source.PutFilename(u"other.xdl");
  EXPECT_EQ(control.calls, std::vector<std::string>{"close"});
  EXPECT_EQ(U(source.GetFilename()), u"plan.xdl");
  EXPECT_TRUE(source.documentLoaded);
}

TEST_F(DocumentSourceTest, NamesGivenBeforeTheWindowExistsAreReplayedInOrder) {
  source.windowReady = false;
  // The names are put in a different order from the one expected in the replay: document, edit
  // markup, review markups, compare file. The document has to come first because a compare file is
  // opened only once a document is loaded.
  source.PutCompareFilename(u"before.xdl");
  source.PutMrkReviewFilename(u"a.xml*b.xml");
  source.PutMrkEditFilename(u"mine.xml");
  source.PutFilename(u"plan.xdl");
  EXPECT_TRUE(control.calls.empty());
  EXPECT_EQ(U(source.GetFilename()), u"No File Loaded");
  EXPECT_EQ(U(source.GetCompareFilename()), u"No File Loaded");
  EXPECT_EQ(U(source.GetMrkReviewFilename()), u"a.xml*b.xml") << "the stored names until the window exists";
  source.FinishInitialisation();
  EXPECT_EQ(control.calls, (std::vector<std::string>{"open plan.xdl", "edit mine.xml", "review a.xml*b.xml",
                                                     "open compare before.xdl"}));
  EXPECT_FALSE(source.filenamePending || source.compareFilenamePending || source.mrkReviewPending ||
               source.mrkEditPending);
}

TEST_F(DocumentSourceTest, ACompareFileWaitsForTheDocument) {
  source.PutCompareFilename(u"other.xdl");
  EXPECT_TRUE(control.calls.empty());
  EXPECT_TRUE(source.compareFilenamePending);
  EXPECT_EQ(U(source.GetCompareFilename()), u"No File Loaded");

  // The replay of a failed open leaves it waiting still.
  control.opens = false;
  // With the window not ready the put only stores the name, so the failing open happens inside
  // FinishInitialisation, where the compare file pending since the first put is considered again.
  source.windowReady = false;
  source.PutFilename(u"broken.xdl");
  source.FinishInitialisation();
  EXPECT_TRUE(source.compareFilenamePending);
}

TEST_F(DocumentSourceTest, ClosingTheCompareFileTellsTheHostItsName) {
  source.CloseCompareFile();  // no comparison shown: nothing at all
  Loaded(u"plan.xdl");
  source.CloseCompareFile();
  EXPECT_TRUE(control.calls.empty());

  source.PutCompareFilename(u"other.xdl");
  // The closing event must carry other.xdl, so the old name has to be read before third.xdl
  // replaces it.
  source.PutCompareFilename(u"third.xdl");  // a shown comparison closes first
  EXPECT_EQ(control.calls, (std::vector<std::string>{"open compare other.xdl", "leave compare",
                                                     "event closed other.xdl", "open compare third.xdl"}));
  EXPECT_EQ(U(source.secondCompareFilename), u"No File Loaded");
}

TEST_F(DocumentSourceTest, ReviewMarkupsReadBackJoinedAndAnEmptyAnswerIsNoFile) {
  EXPECT_EQ(U(source.GetMrkReviewFilename()), u"No File Loaded");
  // The getter asks the control for the open review markups, and the source itself turns an empty
  // answer into the no-file text.
  control.reviewNames = u"first.xml*second.xml";
  EXPECT_EQ(U(source.GetMrkReviewFilename()), u"first.xml*second.xml");
  EXPECT_EQ(U(source.GetMrkEditFilename()), u"No File Loaded");
}

TEST_F(DocumentSourceTest, OverlongNamesFromHostsAreNotTaken) {
  Loaded(u"plan.xdl");
  // One character over the limit is enough to be refused. The check comes before the close, so
  // calls stays empty and plan.xdl remains shown.
  const std::u16string huge(CDocumentSource::kMaxNameLength + 1, u'a');
  source.PutFilename(huge.c_str());
  source.PutCompareFilename(huge.c_str());
  EXPECT_TRUE(control.calls.empty());
  EXPECT_EQ(U(source.GetFilename()), u"plan.xdl");
}

}  // namespace
}  // namespace OXU::testing
