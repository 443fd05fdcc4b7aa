// The integration manager's markup and stamp-template transfers against a markup store: an
// integration sink that keeps markups and stamp templates by name in a folder of its own, hands
// out its files, takes back what the control wrote, and answers its dialogs as scripted.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "IntegrationFixture.h"
#include "control/services/ZODIntegrationManager.h"
#include "support/RecordingIntegration.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

std::string Narrow16(std::u16string_view text) { return std::string(text.begin(), text.end()); }
std::string Narrow16(const DLString& text) { return Narrow16(std::u16string_view(text.GetData(), text.GetLength())); }
std::u16string Wide8(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class MarkupStore : public testsupport::RecordingIntegration {
 public:
  explicit MarkupStore(std::filesystem::path folder) : folder_(std::move(folder)) {
    text = Text(u"The markup server refused.");
  }

  // The store's content by name.
  std::map<std::u16string, std::string> markups;
  std::map<std::u16string, std::string> stampTemplates;
  // Operations that answer false.
  std::set<std::string> refused;
  // What the choose dialogs answer: a name (empty: cancelled), the review choice, the positions
  // chosen to close.
  std::u16string dialogName;
  std::vector<std::u16string> reviewChoice;
  std::vector<int32_t> closeChoice;
  // What the stamp insertion answers.
  std::u16string insertFile;
  bool insertCancelled = false;
  // Review files to hand out under a different name than asked (the edited markup's name).
  std::map<std::u16string, std::u16string> servedAs;

  // Runs after the store wrote its own copy of a file it hands out.
  std::function<void()> afterServing;

  // What the viewer sent.
  std::vector<std::u16string> reviewNamesAsked;
  bool reviewAllAsked = false;
  std::vector<std::pair<std::u16string, int32_t>> closedMarkups;
  std::vector<std::u16string> openNamesShown;
  std::string dxfReceived;
  struct CsfExport {
    std::u16string file;
    const uint8_t* data;
    uint32_t size;
  } csfExport{};
  bool cancelExports = false;

  bool Intg_PopupOpenMarkupDialog(const Text&, const Text&, Text& name) override { return Dialog("Intg_PopupOpenMarkupDialog", name); }
  bool Intg_PopupSaveAsMarkupDialog(const Text&, const Text&, Text& name) override {
    return Dialog("Intg_PopupSaveAsMarkupDialog", name);
  }
  bool Intg_PopupSaveMarkupAsDXFDialog(const Text&, const Text&, Text& name) override {
    return Dialog("Intg_PopupSaveMarkupAsDXFDialog", name);
  }
  bool Intg_PopupOpenStampTemplateDialog(const Text&, const Text&, Text& name) override {
    return Dialog("Intg_PopupOpenStampTemplateDialog", name);
  }
  bool Intg_PopupSaveAsStampTemplateDialog(const Text&, const Text&, Text& name) override {
    return Dialog("Intg_PopupSaveAsStampTemplateDialog", name);
  }
  bool Intg_PopupOpenMarkupForReviewDialog(const Text&, const Text&, TextList& names) override {
    if (!Answer("Intg_PopupOpenMarkupForReviewDialog")) return false;
    for (const std::u16string& name : reviewChoice) names.emplace_back(name);
    return true;
  }
  bool Intg_OpenMarkup(const Text&, const Text&, Text& name, Text& localFile) override {
    if (!Answer("Intg_OpenMarkup") || markups.count(name.String()) == 0) return false;
    localFile = Serve(markups[name.String()]);
    return true;
  }
  bool Intg_OpenStampTemplate(const Text&, const Text&, Text& name, Text& localFile) override {
    if (!Answer("Intg_OpenStampTemplate") || stampTemplates.count(name.String()) == 0) return false;
    localFile = Serve(stampTemplates[name.String()]);
    return true;
  }
  bool Intg_OpenMarkupForReview(const Text&, const Text&, TextList& names, TextList& localFiles, bool& all) override {
    if (!Answer("Intg_OpenMarkupForReview")) return false;
    reviewAllAsked = all;
    reviewNamesAsked.clear();
    for (const Text& name : names) reviewNamesAsked.push_back(name.String());
    if (all) {
      names.clear();
      for (const auto& entry : markups) names.emplace_back(entry.first);
    }
    for (Text& name : names) {
      localFiles.push_back(markups.count(name.String()) != 0 ? Serve(markups[name.String()]) : Text());
      if (servedAs.count(name.String()) != 0) name = Text(servedAs[name.String()]);
    }
    return true;
  }
  bool Intg_SaveMarkup(const Text&, const Text&, Text& name, const Text& file, bool&) override {
    if (!Answer("Intg_SaveMarkup")) return false;
    markups[name.String()] = ReadBytes(Narrow16(file.View()));
    return true;
  }
  bool Intg_SaveAsMarkup(const Text&, const Text&, const Text& name, const Text& file, Text& stored, bool&) override {
    if (!Answer("Intg_SaveAsMarkup")) return false;
    markups[name.String()] = ReadBytes(Narrow16(file.View()));
    stored = name;
    return true;
  }
  bool Intg_SaveMarkupAsDXF(const Text&, const Text&, const Text&, const Text& file) override {
    dxfReceived = ReadBytes(Narrow16(file.View()));
    return Answer("Intg_SaveMarkupAsDXF");
  }
  bool Intg_SaveStampTemplate(const Text&, const Text&, const Text& name, const Text& file) override {
    if (!Answer("Intg_SaveStampTemplate")) return false;
    stampTemplates[name.String()] = ReadBytes(Narrow16(file.View()));
    return true;
  }
  bool Intg_SaveAsStampTemplate(const Text&, const Text&, const Text& name, const Text& file, Text& stored) override {
    if (!Answer("Intg_SaveAsStampTemplate")) return false;
    stampTemplates[name.String()] = ReadBytes(Narrow16(file.View()));
    stored = name;
    return true;
  }
  bool Intg_CloseMarkup(const Text&, const Text&, const Text& name, int32_t mode) override {
    closedMarkups.emplace_back(name.String(), mode);
    return Answer("Intg_CloseMarkup");
  }
  bool Intg_PopupCloseMarkupForReviewDialog(const Text&, const Text&, const TextList& openNames,
                                            IntegrationPositionList& chosen) override {
    for (const Text& name : openNames) openNamesShown.push_back(name.String());
    chosen = closeChoice;
    return Answer("Intg_PopupCloseMarkupForReviewDialog");
  }
  bool Intg_RetrieveMarkupList(const Text&, const Text&, bool, TextList& names) override {
    for (const auto& entry : markups) names.emplace_back(entry.first);
    return Answer("Intg_RetrieveMarkupList");
  }
  bool Intg_ExportCSFWithMarkupBurnin(const Text&, const Text&, const Text& file, const uint8_t* data, uint32_t size,
                                      bool& cancelled) override {
    csfExport = {file.String(), data, size};
    cancelled = cancelExports;
    return Answer("Intg_ExportCSFWithMarkupBurnin");
  }
  bool Intg_ExportPDFWithMarkupBurnin(const Text&, const Text&, const Text&, bool& cancelled) override {
    cancelled = cancelExports;
    return Answer("Intg_ExportPDFWithMarkupBurnin");
  }
  bool Intg_InsertStampTemplate(const Text&, const Text&, Text& file, bool& cancelled) override {
    file = Text(insertFile);
    cancelled = insertCancelled;
    return Answer("Intg_InsertStampTemplate");
  }

 private:
  bool Answer(const char* operation) {
    Record(operation);
    return refused.count(operation) == 0;
  }
  bool Dialog(const char* operation, Text& name) {
    if (!Answer(operation)) return false;
    name = Text(dialogName);
    return true;
  }
  // The integration's own local copy of a stored file.
  Text Serve(const std::string& content) {
    const std::filesystem::path file = folder_ / ("served" + std::to_string(served_++) + ".bin");
    WriteBytes(file.string(), content);
    if (afterServing) afterServing();
    return Text(file.u16string());
  }

  std::filesystem::path folder_;
  int served_ = 0;
};

class IntegrationTransfersTest : public ::testing::Test {
 protected:
  IntegrationTransfersTest() : store(server.path()) {
    control.hostDisplay = 0;  // the host keeps the error dialogs away
    control.Advise(&store);
  }

  ZODIntegrationManager& Activate(const std::u16string& extra = u"") {
    control.parameters.ParseParameterBlock(DLString((u"docid=D1\ndocversion=3\n" + extra).c_str()));
    manager = std::make_unique<ZODIntegrationManager>(&control);
    EXPECT_TRUE(manager->IsActive());
    return *manager;
  }
  // The private temporary files the manager keeps now.
  std::vector<std::filesystem::path> TempFiles() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) files.push_back(entry.path());
    return files;
  }
  int ErrorsShown() const { return IntegrationErrorsShown(control); }

  testsupport::ScratchFolder server;
  testsupport::ScratchFolder temp;
  testsupport::TempFolderScope tempScope{temp};
  MarkupStore store;
  IntegrationControl control;
  std::unique_ptr<ZODIntegrationManager> manager;
};

// A markup opened for editing is a private copy of the integration's file; saving uploads that
// copy under the markup's name and tells the listener; closing forgets it, so a later save sends
// nothing.
TEST_F(IntegrationTransfersTest, AMarkupIsEditedThroughAPrivateCopy) {
  store.markups[u"Site plan"] = "<markup v1/>";
  ZODIntegrationManager& m = Activate();
  DLString name(u"Site plan");
  DLString local;
  ASSERT_TRUE(m.OpenMarkupForEdit(name, local));
  EXPECT_EQ(control.markupCalls,
            (std::vector<std::string>{"CloseMarkupTakeoffTemplate", "CloseMarkupEdit", "CloseMarkupStampTemplate"}));
  ASSERT_EQ(TempFiles().size(), 1u);
  EXPECT_EQ(Narrow16(local), TempFiles()[0].string());
  EXPECT_EQ(std::filesystem::path(Narrow16(local)).extension(), ".xrl");
  EXPECT_EQ(ReadBytes(Narrow16(local)), "<markup v1/>");
  EXPECT_EQ(std::filesystem::status(Narrow16(local)).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  DLString known;
  EXPECT_TRUE(m.GetMarkupNameForFile(local, known));
  EXPECT_EQ(Narrow16(known), "Site plan");

  WriteBytes(Narrow16(local), "<markup v2/>");
  EXPECT_TRUE(m.StoreMarkup());
  EXPECT_EQ(store.markups[u"Site plan"], "<markup v2/>");
  ASSERT_EQ(control.notifications.size(), 1u);
  EXPECT_EQ(control.notifications[0].first, 5) << "MARKUP_SAVE_COMPLETE";
  EXPECT_EQ(Narrow16(control.notifications[0].second), Narrow16(local));

  EXPECT_TRUE(m.CloseEditedMarkup());
  ASSERT_EQ(store.closedMarkups.size(), 1u);
  EXPECT_EQ(store.closedMarkups[0], (std::pair<std::u16string, int32_t>(u"Site plan", 0)));
  EXPECT_FALSE(m.StoreMarkup()) << "nothing is open any more";
  EXPECT_EQ(store.CallCount("Intg_SaveMarkup"), 1);
  EXPECT_EQ(ErrorsShown(), 0);

  // A copy the disk has no room for: false without a message, and the caller holds the
  // integration's own file; no partial copy stays.
  std::unique_ptr<testsupport::FileSizeLimit> diskFull;
  store.afterServing = [&] { diskFull = std::make_unique<testsupport::FileSizeLimit>(4); };
  name = u"Site plan";
  EXPECT_FALSE(m.OpenMarkupForEdit(name, local));
  diskFull.reset();
  EXPECT_EQ(std::filesystem::path(Narrow16(local)).parent_path(), server.path());
  EXPECT_EQ(ReadBytes(Narrow16(local)), "<markup v2/>");
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_EQ(ErrorsShown(), 0);

  manager.reset();
  EXPECT_TRUE(TempFiles().empty()) << "the manager's temporary copy goes with it";
}

// The user keeps the open markup at its save prompt: nothing is asked of the integration, the
// name is emptied, and a pending preload markup stays pending.
TEST_F(IntegrationTransfersTest, KeepingTheOpenMarkupRequestsNothing) {
  ZODIntegrationManager& m = Activate(u"preloadmarkupname=Site plan\n");
  control.keptOpenBy = "CloseMarkupEdit";
  DLString name(u"Site plan");
  DLString local;
  EXPECT_FALSE(m.OpenMarkupForEdit(name, local));
  EXPECT_EQ(name.GetLength(), 0);
  EXPECT_EQ(control.markupCalls.size(), 3u) << "every close of the chain runs";
  EXPECT_EQ(store.CallCount("Intg_OpenMarkup"), 0);

  // Still pending: the missing preload markup is created at the next open.
  control.keptOpenBy.clear();
  name = u"Site plan";
  EXPECT_FALSE(m.OpenMarkupForEdit(name, local));
  EXPECT_EQ(control.markupCalls.back(), "SaveMarkupAs");
}

// The preload markup the server lacks: a new markup is made (with `enablemarkupnew` on just for
// that), saved locally under the preload name without a dialog, and uploaded with a save-as at
// the first plain save, which reports MARKUP_SAVE_AS_COMPLETE.
TEST_F(IntegrationTransfersTest, AMissingPreloadMarkupIsCreatedAndUploadedAtTheFirstSave) {
  ZODIntegrationManager& m = Activate(u"preloadmarkupname=Site plan\nenablemarkupnew=false\n");
  DLString written;
  control.onSaveMarkupAs = [&] {
    DLString path(u"proposal.xrl");
    ASSERT_TRUE(m.PrepareMarkupSaveAs(path));
    written = path;
    WriteBytes(Narrow16(path), "<new markup/>");
    EXPECT_FALSE(m.StoreMarkupAs(path)) << "deferred while the preload markup is being created";
  };
  DLString name(u"Site plan");
  DLString local(u"untouched");
  EXPECT_FALSE(m.OpenMarkupForEdit(name, local));
  EXPECT_EQ(local.GetLength(), 0);
  EXPECT_EQ(control.markupCalls,
            (std::vector<std::string>{"CloseMarkupTakeoffTemplate", "CloseMarkupEdit", "CloseMarkupStampTemplate",
                                      "NewMarkup", "SaveMarkupAs"}));
  EXPECT_FALSE(control.parameters.GetValue(u"enablemarkupnew").flag) << "switched off again";
  EXPECT_EQ(store.CallCount("Intg_PopupSaveAsMarkupDialog"), 0);
  EXPECT_EQ(store.CallCount("Intg_SaveAsMarkup"), 0);
  EXPECT_EQ(ErrorsShown(), 0);

  ASSERT_TRUE(m.StoreMarkup());
  EXPECT_EQ(store.markups[u"Site plan"], "<new markup/>");
  ASSERT_EQ(control.notifications.size(), 1u);
  EXPECT_EQ(control.notifications[0].first, 6) << "MARKUP_SAVE_AS_COMPLETE";
  EXPECT_EQ(Narrow16(control.notifications[0].second), Narrow16(written));
  // From now on the markup is stored under its name.
  EXPECT_TRUE(m.StoreMarkup());
  EXPECT_EQ(store.CallCount("Intg_SaveMarkup"), 1);

  // The preload is done: a later missing markup is an error, not a new markup.
  name = u"Elsewhere";
  EXPECT_FALSE(m.OpenMarkupForEdit(name, local));
  EXPECT_EQ(ErrorsShown(), 1);
}

// A save-as the integration refuses: the control's markup forgets its saved name and counts as
// changed, the message is shown, and the next plain save has no name and stores nothing.
TEST_F(IntegrationTransfersTest, ARefusedSaveAsLeavesNothingToStore) {
  ZODIntegrationManager& m = Activate();
  store.dialogName = u"Review notes";
  DLString path(u"proposal.xrl");
  ASSERT_TRUE(m.PrepareMarkupSaveAs(path));
  WriteBytes(Narrow16(path), "<markup/>");
  store.refused = {"Intg_SaveAsMarkup"};
  EXPECT_FALSE(m.StoreMarkupAs(path));
  EXPECT_EQ(control.markupCalls, (std::vector<std::string>{"ForgetEditMarkupSaveName", "MarkEditMarkupModified"}));
  EXPECT_EQ(ErrorsShown(), 1);
  EXPECT_FALSE(m.StoreMarkup());
  EXPECT_EQ(store.CallCount("Intg_SaveMarkup"), 0);
  EXPECT_TRUE(control.notifications.empty());

  // A save-as dialog that fails still saves under the caller's proposal, after the message.
  store.refused = {"Intg_PopupSaveAsMarkupDialog"};
  DLString proposal(u"Proposal");
  ASSERT_TRUE(m.PrepareMarkupSaveAs(proposal));
  EXPECT_EQ(ErrorsShown(), 2);
  EXPECT_EQ(TempFiles().size(), 1u) << "the earlier temporary file was deleted";
  store.refused.clear();
  EXPECT_TRUE(m.StoreMarkupAs(proposal));
  EXPECT_EQ(store.markups.count(u"Proposal"), 1u);
}

// Names cross the interface in one text: "*" between them, "<comma>" for a comma inside one. A
// review file handed out for the markup open for editing is neither returned nor remembered.
TEST_F(IntegrationTransfersTest, ReviewListsKeepCommasAndSkipTheEditedMarkup) {
  store.markups = {{u"Plan, rev 2", "<a/>"}, {u"Notes", "<b/>"}, {u"Mine", "<c/>"}};
  ZODIntegrationManager& m = Activate();
  DLString edit(u"Mine");
  DLString editFile;
  ASSERT_TRUE(m.OpenMarkupForEdit(edit, editFile));

  store.reviewChoice = {u"Plan, rev 2", u"Notes", u"Mine"};
  DLString list;
  ASSERT_TRUE(m.ChooseMarkupsForReview(list));
  EXPECT_EQ(Narrow16(list), "Plan<comma> rev 2*Notes*Mine");
  store.servedAs = {{u"Mine", u"MINE"}};
  ASSERT_TRUE(m.OpenMarkupsForReview(list));
  EXPECT_EQ(store.reviewNamesAsked, (std::vector<std::u16string>{u"Plan, rev 2", u"Notes", u"Mine"}));
  const std::string files = Narrow16(list);
  ASSERT_EQ(std::count(files.begin(), files.end(), '*'), 1) << files;
  const std::string first = files.substr(0, files.find('*'));
  const std::string second = files.substr(files.find('*') + 1);
  EXPECT_EQ(ReadBytes(first), "<a/>");
  EXPECT_EQ(ReadBytes(second), "<b/>");
  DLString name;
  ASSERT_TRUE(m.FindReviewMarkupName(DLString(Wide8(first).c_str()), name));
  EXPECT_EQ(Narrow16(name), "Plan, rev 2");

  // Closing: kind 4 for a file never opened for review calls nothing; for a review file it
  // closes that markup for review and forgets it.
  EXPECT_TRUE(m.CloseReviewMarkup(DLString(u"/nowhere/other.xrl")));
  EXPECT_TRUE(store.closedMarkups.empty());
  EXPECT_TRUE(m.CloseReviewMarkup(DLString(Wide8(first).c_str())));
  EXPECT_EQ(store.closedMarkups, (std::vector<std::pair<std::u16string, int32_t>>{{u"Plan, rev 2", 1}}));
  EXPECT_FALSE(m.FindReviewMarkupName(DLString(Wide8(first).c_str()), name));

  // A choice the user cancelled, and a failing dialog.
  store.reviewChoice.clear();
  EXPECT_FALSE(m.ChooseMarkupsForReview(list));
  EXPECT_EQ(list.GetLength(), 0);
  EXPECT_EQ(ErrorsShown(), 0);
  store.refused = {"Intg_PopupOpenMarkupForReviewDialog"};
  EXPECT_FALSE(m.ChooseMarkupsForReview(list));
  EXPECT_EQ(ErrorsShown(), 1);
}

// "all" as the only name of a pending preload review, in any letter case, with no markup on the
// server: an empty list and success, without asking to open anything. With markups it asks for
// all of them; once the preload is done, "all" is an ordinary name.
TEST_F(IntegrationTransfersTest, PreloadingAllReviewMarkups) {
  for (const char16_t* all : {u"all", u"ALL", u"All"}) {
    ZODIntegrationManager& m = Activate(u"preloadreadonlymarkupnames=all\n");
    DLString list(all);
    EXPECT_TRUE(m.OpenMarkupsForReview(list));
    EXPECT_EQ(list.GetLength(), 0);
    EXPECT_EQ(store.CallCount("Intg_OpenMarkupForReview"), 0);
  }
  store.markups = {{u"A", "<a/>"}, {u"B", "<b/>"}};
  ZODIntegrationManager& m = Activate(u"preloadreadonlymarkupnames=all\n");
  DLString list(u"All");
  ASSERT_TRUE(m.OpenMarkupsForReview(list));
  EXPECT_TRUE(store.reviewAllAsked);
  EXPECT_TRUE(store.reviewNamesAsked.empty());
  const std::string files = Narrow16(list);
  EXPECT_EQ(std::count(files.begin(), files.end(), '*'), 1) << files;

  list = u"all";
  ASSERT_TRUE(m.OpenMarkupsForReview(list));
  EXPECT_FALSE(store.reviewAllAsked);
  EXPECT_EQ(store.reviewNamesAsked, std::vector<std::u16string>{u"all"});
  EXPECT_EQ(list.GetLength(), 0) << "no markup of that name";
  list.Empty();
  EXPECT_FALSE(m.OpenMarkupsForReview(list)) << "an empty list asks for nothing";
}

// Closing review markups through the integration's dialog: every open one chosen closes all at
// once; a few chosen close one by one from the last, positions outside the list ignored.
TEST_F(IntegrationTransfersTest, ClosingReviewMarkupsThroughTheDialog) {
  store.markups = {{u"A", "<a/>"}, {u"B", "<b/>"}, {u"C", "<c/>"}};
  ZODIntegrationManager& m = Activate();
  DLString list(u"A*B*C");
  ASSERT_TRUE(m.OpenMarkupsForReview(list));
  const std::string files = Narrow16(list);
  for (size_t start = 0, end; start <= files.size(); start = end + 1) {
    end = files.find('*', start);
    if (end == std::string::npos) end = files.size();
    control.reviewFiles.emplace_back(Wide8(files.substr(start, end - start)).c_str());
  }
  ASSERT_EQ(control.reviewFiles.size(), 3u);

  store.closeChoice = {0, 1, 2};
  EXPECT_TRUE(m.CloseMarkupsForReview());
  EXPECT_EQ(store.openNamesShown, (std::vector<std::u16string>{u"A", u"B", u"C"}));
  EXPECT_EQ(control.markupCalls, std::vector<std::string>{"CloseAllMarkupReview"});
  EXPECT_TRUE(control.closedReviews.empty());

  store.closeChoice = {0, 7, 2};
  control.markupCalls.clear();
  EXPECT_TRUE(m.CloseMarkupsForReview());
  EXPECT_EQ(control.markupCalls, std::vector<std::string>{"CloseAllMarkupReview"}) << "as many as are open";
  store.closeChoice = {0, 2};
  EXPECT_TRUE(m.CloseMarkupsForReview());
  EXPECT_EQ(control.closedReviews, (std::vector<int16_t>{2, 0}));

  // A markup opened for editing first leaves its review.
  DLString name(u"B");
  DLString local;
  control.closedReviews.clear();
  ASSERT_TRUE(m.OpenMarkupForEdit(name, local));
  EXPECT_EQ(control.closedReviews, std::vector<int16_t>{1});
}

// DXF and stamp-template stores answer what the integration answered; the DXF file goes either
// way. A stamp template follows the markup's road with its own name and file.
TEST_F(IntegrationTransfersTest, DxfAndStampTemplateStores) {
  ZODIntegrationManager& m = Activate();
  store.dialogName = u"Plan.dxf";
  for (const bool refuse : {false, true}) {
    store.refused.clear();
    if (refuse) store.refused.insert("Intg_SaveMarkupAsDXF");
    DLString path;
    ASSERT_TRUE(m.PrepareMarkupSaveAsDXF(path));
    EXPECT_EQ(std::filesystem::path(Narrow16(path)).extension(), ".dxf");
    WriteBytes(Narrow16(path), "0\nEOF\n");
    EXPECT_EQ(m.StoreMarkupAsDXF(), !refuse);
    EXPECT_EQ(store.dxfReceived, "0\nEOF\n");
    EXPECT_FALSE(std::filesystem::exists(Narrow16(path)));
  }
  EXPECT_EQ(ErrorsShown(), 1);

  store.refused.clear();
  store.dialogName = u"Approved";
  DLString path;
  ASSERT_TRUE(m.PrepareStampTemplateSaveAs(path));
  WriteBytes(Narrow16(path), "<stamp v1/>");
  ASSERT_TRUE(m.StoreStampTemplateAs(path));
  EXPECT_EQ(store.stampTemplates[u"Approved"], "<stamp v1/>");
  WriteBytes(Narrow16(path), "<stamp v2/>");
  EXPECT_TRUE(m.StoreStampTemplate());
  EXPECT_EQ(store.stampTemplates[u"Approved"], "<stamp v2/>");
  store.refused = {"Intg_SaveStampTemplate"};
  EXPECT_FALSE(m.StoreStampTemplate());
  EXPECT_EQ(ErrorsShown(), 2);
  ASSERT_EQ(control.notifications.size(), 2u);
  EXPECT_EQ(control.notifications[0].first, 12) << "MARKUPSTAMPTEMPLATE_SAVE_AS_COMPLETE";
  EXPECT_EQ(control.notifications[1].first, 11) << "MARKUPSTAMPTEMPLATE_SAVE_COMPLETE";
  EXPECT_TRUE(m.CloseStampTemplate());
  EXPECT_FALSE(m.StoreStampTemplate()) << "closed: nothing to store";

  // Opening one: a private copy; a refusal is silent.
  store.refused.clear();
  DLString name(u"Approved");
  DLString local;
  ASSERT_TRUE(m.OpenStampTemplate(name, local));
  EXPECT_EQ(std::filesystem::path(Narrow16(local)).extension(), ".xsp");
  EXPECT_EQ(ReadBytes(Narrow16(local)), "<stamp v2/>");
  name = u"Unknown";
  EXPECT_FALSE(m.OpenStampTemplate(name, local));
  EXPECT_EQ(ErrorsShown(), 2);
}

// The stamp file of a stamp entity: a file that exists, or nothing with the integration's message;
// a cancel shows nothing.
TEST_F(IntegrationTransfersTest, InsertedStampFilesMustExist) {
  ZODIntegrationManager& m = Activate();
  const std::string stamp = server.Native("stamp.xsp");
  WriteBytes(stamp, "<stamp/>");
  struct Case {
    std::string file;
    bool cancelled;
    bool result;
    int errors;
  };
  for (const Case& c : {Case{stamp, false, true, 0}, Case{server.Native("gone.xsp"), false, false, 1},
                        Case{stamp, true, false, 1}}) {
    store.insertFile = Wide8(c.file);
    store.insertCancelled = c.cancelled;
    DLString file;
    EXPECT_EQ(m.InsertStampTemplate(file), c.result) << c.file;
    if (!c.cancelled) {
      EXPECT_EQ(Narrow16(file), c.result ? c.file : "");
    }
    EXPECT_EQ(ErrorsShown(), c.errors);
  }
}

// Exports hand the file over and pass the caller's cancel flag back; a refusal is shown. The
// numbers of a CSF output text never become a memory block: the integration reads the file.
TEST_F(IntegrationTransfersTest, ExportsHandTheFileOver) {
  ZODIntegrationManager& m = Activate();
  const DLString file(u"/tmp/published.csf");
  for (const bool refuse : {false, true}) {
    store.refused.clear();
    if (refuse) store.refused = {"Intg_ExportCSFWithMarkupBurnin", "Intg_ExportPDFWithMarkupBurnin"};
    store.cancelExports = !refuse;
    bool cancel = false;
    EXPECT_EQ(m.ExportCSF(file, 2, 0x10, cancel), !refuse);
    EXPECT_EQ(cancel, !refuse);
    EXPECT_EQ(store.csfExport.file, u"/tmp/published.csf");
    EXPECT_EQ(store.csfExport.data, nullptr);
    cancel = false;
    EXPECT_EQ(m.ExportPDF(file, cancel), !refuse);
    EXPECT_EQ(cancel, !refuse);
  }
  EXPECT_EQ(ErrorsShown(), 2);
}

}  // namespace
}  // namespace OXU::testing
