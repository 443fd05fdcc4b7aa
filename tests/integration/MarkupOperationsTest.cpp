// The integration's markup, stamp, token, export and signature operations: the cases users
// and the viewer rely on, their messages, and input from the server too large or too strange
// to use as it stands.
#include <gtest/gtest.h>

#include <filesystem>

#include "MarkupSessionFixture.h"
#include "http/Logger.h"
#include "integration/PluginStrings.h"

namespace plugintest {
namespace {

using integration::LoadPluginString;

// Takes the expected text from the plug-in's own string table, so that a change of wording there
// does not break a test. Where a test spells a message out, the wording itself is being checked.
std::string Text8(unsigned id) { return Narrow(LoadPluginString(id)); }

// How many of the server's recorded operations were this one.
size_t Asked(const std::string& operations, const std::string& operation) {
  // The space behind the name keeps a longer operation that begins with the same letters from
  // being counted.
  size_t count = 0;
  for (size_t at = operations.find(operation + " "); at != std::string::npos;
       at = operations.find(operation + " ", at + 1))
    ++count;
  return count;
}

TEST(MarkupOperationsTest, ADisplayNameTakesTheLaterOfTwoEqualEntries) {
  MarkupSession session;
  ASSERT_TRUE(session.Start());
  Text name;
  // Two entries show as "plan", and the later one, plan|bob|2, wins. `name` goes in as the display
  // name and comes back as the full native name.
  ASSERT_TRUE(session.OpenListed("plan|ann|1\nplan|bob|2\nother|bob|3\n", u"plan", &name));
  EXPECT_EQ(Narrow(name), "plan|bob|2");

  Text missing(u"gone"), local;
  // A name that is not in the list fails, and the detail ends with that name so the user can tell
  // which markup was meant.
  EXPECT_FALSE(session.integration.Intg_OpenMarkup(session.doc, session.version, missing, local));
  EXPECT_EQ(session.Message(), Text8(integration::kOpenMarkupFailed));
  EXPECT_EQ(session.Detail(), Text8(integration::kMarkupMissing) + ": gone");
}

TEST(MarkupOperationsTest, ReviewSkipsTheMarkupOpenForEditAndSaysSoOnlyWhenNamed) {
  MarkupSession session;
  ASSERT_TRUE(session.Start());
  http::Logger& logger = http::Logger::GetInstance();
  logger.SetLogFilePath(session.files.Wide("client.log"));
  logger.SetLevel(http::kWarning);
  Text name;
  // Opens plan|ann|1 for edit, which is what both review calls below have to leave out.
  ASSERT_TRUE(session.OpenListed("plan|ann|1\nnotes|bob|2\n", u"plan|ann|1", &name));
  const auto log = [&] {
    std::string text;
    for (const char c : testsupport::ReadBytes(session.files.Native("client.log")))
      if (c != 0) text += c;
    return text;
  };

  // With `all` set, the names are an output: the call fills them with what it opened. The markup
  // under edit is dropped without a word, since the user did not ask for it by name.
  OXU::CIntegration::TextList names, files;
  bool all = true;
  ASSERT_TRUE(session.integration.Intg_OpenMarkupForReview(session.doc, session.version, names, files, all));
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(Narrow(names[0]), "notes|bob|2");
  EXPECT_EQ(files.size(), 1u);
  // Has to be checked before the second call, because the log keeps growing and that call writes
  // this very warning.
  EXPECT_FALSE(Has(log(), "already opened for edit")) << log();

  // Now the names are an input. The display name "plan" is matched to the markup under edit, the
  // call still succeeds with no files, and the warning gives the full native name.
  all = false;
  names = {Text(u"plan")};
  ASSERT_TRUE(session.integration.Intg_OpenMarkupForReview(session.doc, session.version, names, files, all));
  EXPECT_TRUE(files.empty());
  EXPECT_TRUE(Has(log(), "Trying to open a markup for review  that's already opened for edit.; nativename ->plan|ann|1"))
      << log();
  logger.SetLevel(http::Logger::kDefaultLevel);
}

// The markups the plug-in opened for a document: M for edit, R1 and R2 for review; a document
// it has not seen has none, and the queries still answer.
TEST(MarkupOperationsTest, TheCurrentMarkupsAreThoseOpenedForTheDocument) {
  MarkupSession session;
  ASSERT_TRUE(session.Start());
  Text name;
  ASSERT_TRUE(session.OpenListed("M|ann|1\nR1|bob|2\nR2|cy|3\n", u"M|ann|1", &name));
  // The names are given in full and `all` is false, so exactly R1 and R2 are opened for review
  // beside M.
  OXU::CIntegration::TextList names = {Text(u"R1|bob|2"), Text(u"R2|cy|3")}, files;
  bool all = false;
  ASSERT_TRUE(session.integration.Intg_OpenMarkupForReview(session.doc, session.version, names, files, all));

  Text editing;
  // The stale entry shows that the query replaces the list and does not append to it, unlike the
  // list retrieval tested further down.
  OXU::CIntegration::TextList reviewing = {Text(u"stale")};
  EXPECT_TRUE(session.integration.GetCurrentEditingMarkup(session.doc, session.version, editing));
  EXPECT_EQ(Narrow(editing), "M|ann|1");
  EXPECT_TRUE(session.integration.GetCurrentReviewMarkups(session.doc, session.version, reviewing));
  ASSERT_EQ(reviewing.size(), 2u);
  EXPECT_EQ(Narrow(reviewing[0]), "R1|bob|2");
  EXPECT_EQ(Narrow(reviewing[1]), "R2|cy|3");

  // `editing` still holds M|ann|1 from the query above, so an empty result proves that the call
  // cleared it.
  EXPECT_TRUE(session.integration.GetCurrentEditingMarkup(Text(u"unknown"), session.version, editing));
  EXPECT_EQ(Narrow(editing), "");
  EXPECT_TRUE(session.integration.GetCurrentReviewMarkups(Text(u"unknown"), session.version, reviewing));
  EXPECT_TRUE(reviewing.empty());
}

TEST(MarkupOperationsTest, TheOnlyMarkupOpenForEditLeavesNothingToOpen) {
  MarkupSession session;
  ASSERT_TRUE(session.Start());
  Text name;
  ASSERT_TRUE(session.OpenListed("plan|ann|1\n", u"plan", &name));
  std::u16string shown;
  // The box is modal and comes up inside the call below, so its answer must be queued first;
  // `shown` is filled while that call runs.
  session.ReadMessageBox(&shown);
  Text chosen(u"stale");
  // Having nothing to offer is not an error: the call returns true, and the empty name says that
  // nothing was chosen.
  EXPECT_TRUE(session.integration.Intg_PopupOpenMarkupDialog(session.doc, session.version, chosen));
  EXPECT_EQ(Narrow(shown), "There are no more markups available for edit.");
  EXPECT_EQ(Narrow(chosen), "");
}

TEST(MarkupOperationsTest, NamingAsksAgainAfterAnInvalidThenATakenName) {
  MarkupSession session;
  ASSERT_TRUE(session.Start());
  session.Answer("markuplist", "plan|ann|1\n");
  std::u16string invalid, taken;
  // The answers are used in this order: OK with nothing typed gives the invalid name, "plan"
  // collides with the display name of plan|ann|1, and Cancel ends the asking.
  session.driver.Answer(Match::Dialog(109), {Action::Click(IDOK)});
  session.ReadMessageBox(&invalid);
  session.driver.Answer(Match::Dialog(109), {Action::SetText(205, u"plan"), Action::Click(IDOK)});
  session.ReadMessageBox(&taken);
  session.driver.Answer(Match::Dialog(109), {Action::Click(IDCANCEL)});
  Text name(u"stale");
  // Cancel counts as success, and the stale name comes back empty.
  EXPECT_TRUE(session.integration.Intg_PopupSaveAsMarkupDialog(session.doc, session.version, name));
  EXPECT_EQ(Narrow(invalid), Text8(integration::kNameInvalid));
  EXPECT_EQ(Narrow(taken), "Name already exists, please choose another name.");
  EXPECT_EQ(Narrow(name), "");
  // No answer is left over, so the naming dialog really came up three times and each message box
  // once.
  EXPECT_EQ(session.driver.PendingAnswers(), 0u);
}

TEST(MarkupOperationsTest, AStampTemplatePickedAndInsertedAndTheListCached) {
  MarkupSession session;
  session.Store("stamps/approved", "<stamp/>");
  session.Store("stamps/approved.native", "approved|ann|1");
  ASSERT_TRUE(session.Start());
  // OK without a click takes the row the dialog has selected, here the one stored template.
  session.driver.Answer(Match::Dialog(103), {Action::Click(IDOK)});
  Text file;
  // Starts as true, so the false below must come from the call.
  bool cancelled = true;
  ASSERT_TRUE(session.integration.Intg_InsertStampTemplate(session.doc, session.version, file, cancelled))
      << session.Detail();
  EXPECT_FALSE(cancelled);
  // `file` is a local path, and the bytes in it are those the server stores for the template.
  EXPECT_EQ(testsupport::ReadBytes(Narrow(file)), "<stamp/>");
  session.driver.Answer(Match::Dialog(103), {Action::Click(IDCANCEL)});
  // Cancelling also returns true; `cancelled` is what tells the two outcomes apart.
  ASSERT_TRUE(session.integration.Intg_InsertStampTemplate(session.doc, session.version, file, cancelled));
  EXPECT_TRUE(cancelled);

  OXU::CIntegration::TextList names;
  ASSERT_TRUE(session.integration.Intg_RetrieveStampTemplateList(session.doc, session.version, names));
  ASSERT_TRUE(session.integration.Intg_RetrieveStampTemplateList(session.doc, session.version, names));
  // The server has one template, but each call appends to `names`, so two calls give two entries.
  EXPECT_EQ(names.size(), 2u);
  // One list for each dialog, one for the first request; the second came from the cache.
  EXPECT_EQ(Asked(session.Operations(), "stamptemplatelist"), 3u) << session.Operations();
}

TEST(MarkupOperationsTest, AnExportWithoutAnyNameIsPublishedAsExport) {
  MarkupSession session;
  // "folder/" ends in a slash and leaves no file name behind it, so the export falls back to
  // "export". The dialog is switched off with TRUE in capitals, and no answer is queued for one.
  ASSERT_TRUE(session.Start({{u"docid", u"folder/"}, {u"removecsfdialog", u"TRUE"}, {u"multipartmarkupsaves", u""}}));
  const char csf[] = "CSF\0body";
  bool cancelled = true;
  // The length 8 covers the three letters, the zero byte and "body", without the terminator the
  // compiler adds to the array.
  ASSERT_TRUE(session.integration.Intg_ExportCSFWithMarkupBurnin(Text(u"folder/"), session.version, Text(),
                                                                 reinterpret_cast<const uint8_t*>(csf), 8, cancelled))
      << session.Message() << session.Detail();
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(session.Exported("export.csf"), std::string(csf, 8));
}

TEST(MarkupOperationsTest, ServerNamesNeverBecomeLocalPathsAndLongNamesAreRefused) {
  MarkupSession session;
  // Of "../../evil/drawing" just the last part may survive, so both the file and the name sent to
  // the server are drawing.pdf.
  ASSERT_TRUE(session.Start({{u"displayname", u"../../evil/drawing"}, {u"removepdfdialog", u"true"}}));
  testsupport::WriteBytes(session.files.Native("out.pdf"), "%PDF-1.4 body");
  bool cancelled = false;
  ASSERT_TRUE(session.integration.Intg_ExportPDFWithMarkupBurnin(session.doc, session.version,
                                                                 Text(session.files.Wide("out.pdf")), cancelled));
  EXPECT_EQ(session.Exported("drawing.pdf"), "%PDF-1.4 body");
  EXPECT_TRUE(Has(session.Operations(), "filename=drawing.pdf")) << session.Operations();
  // Looks beside the store, where a name used as a path could have made a folder.
  EXPECT_FALSE(std::filesystem::exists(session.store.path().parent_path() / "evil"));

  MarkupSession longName;
  // 300 letters exceed the limit of 255 before the extension is even added.
  ASSERT_TRUE(longName.Start({{u"displayname", std::u16string(300, u'n')}, {u"removepdfdialog", u"true"}}));
  EXPECT_FALSE(longName.integration.Intg_ExportPDFWithMarkupBurnin(longName.doc, longName.version,
                                                                   Text(session.files.Wide("out.pdf")), cancelled));
  EXPECT_EQ(longName.Message(), Text8(integration::kExportPdfFailed));
  EXPECT_TRUE(Has(longName.Detail(), "longer than 255")) << longName.Detail();
  // The refusal has to come before the request, so the server must not have seen an export.
  EXPECT_FALSE(Has(longName.Operations(), "exportpdf"));
}

TEST(MarkupOperationsTest, DatabaseValuesAndStampTokens) {
  MarkupSession session;
  OXU::IntegrationParameterMap failing = session.Params({});
  // Points the operation at an address that answers 404, to get a failure from the server and not
  // from a missing parameter.
  failing[Text(u"dbvalue")] = Text(session.server.Url("/status/404"));
  ASSERT_TRUE(session.integration.Intg_Initialize(failing, nullptr, nullptr));
  Text value;
  EXPECT_FALSE(session.integration.Intg_GetDBValue(session.doc, session.version, Text(u"%DBSTRING9"), value));
  EXPECT_EQ(session.Message(), Text8(integration::kDbValueFailed) + " %DBSTRING9.");

  // Starts the same session again with working addresses, since the map above was made to fail.
  ASSERT_TRUE(session.Start());
  OXU::StampEntityToken first{Text(u"%DBSTRING1"), Text(u"a"), 1, Text()};
  OXU::StampEntityToken second{Text(u"%dbstring2"), Text(u"b"), 2, Text()};
  OXU::StampEntityToken plain{Text(u"%Date"), Text(u"a"), 3, Text()};
  // The list holds plain pointers to the tokens above, which must outlive the call because the
  // values are written into them. The null entry has to be skipped.
  OXU::StampEntityTokenList tokens{&first, nullptr, &plain, &second};
  session.Answer("resolvestampentity", "a=1\nb=2");
  ASSERT_TRUE(session.integration.Intg_ResolveStampEntityTokenSet(tokens));
  EXPECT_EQ(Narrow(first.value), "1");
  EXPECT_EQ(Narrow(second.value), "2");
  EXPECT_EQ(Narrow(first.name), "%dbstring1");
  // %Date is no database token, so it stays empty even though it shares the key "a", for which the
  // server did send a value.
  EXPECT_EQ(Narrow(plain.value), "");
  session.server.SaveLastBody(session.files.Native("body"));
  // One line for each database token, in list order; neither the null entry nor %Date adds one.
  EXPECT_EQ(testsupport::ReadBytes(session.files.Native("body")), "a\nb\n");
}

TEST(MarkupOperationsTest, ATitleNotAllowedReadsNotAvailableAndTheRequestFails) {
  MarkupSession session;
  ASSERT_TRUE(session.Start());
  session.Answer("retrievesignatureitemdatarules",
                 "signatureimagetypeallowed=true\ninitialsimagetypeallowed=true\nsealimagetypeallowed=true\n"
                 "nametypeallowed=true\ntitletypeallowed=false\n");
  // The server would answer "Ann" for the title too, so the N/A below can come only from the rule.
  session.Answer("retrievesignatureitemdata", "Ann");
  Text images[3], name, title;
  // Both flags start opposite to what is expected, so each must be set by the call.
  bool suppress = true, rules = false;
  // The call fails because of the title alone, yet the name and title are filled in and can be
  // checked.
  EXPECT_FALSE(session.integration.Intg_RequestSignatureStrings(Text(u"ann"), session.doc, session.version, images[0],
                                                                images[1], images[2], name, title, suppress, rules));
  EXPECT_TRUE(rules);
  EXPECT_FALSE(suppress);
  EXPECT_TRUE(Narrow(title).ends_with("N/A")) << Narrow(title);
  // A value is made of a flag, the mark <|> and the text, so the title that is not allowed begins
  // with false and ends in N/A.
  EXPECT_TRUE(Narrow(title).starts_with("false<|>")) << Narrow(title);
  EXPECT_TRUE(Narrow(name).ends_with("<|>Ann")) << Narrow(name);
}

TEST(MarkupOperationsTest, AFailedSignatureItemSaveSaysSo) {
  MarkupSession session;
  OXU::IntegrationParameterMap failing = session.Params({});
  // The address answers 500, so the session is set up correctly and the failure arises in the save
  // itself.
  failing[Text(u"savesignatureitemdata")] = Text(session.server.Url("/status/500"));
  ASSERT_TRUE(session.integration.Intg_Initialize(failing, nullptr, nullptr));
  const Text none;
  // The three images are empty; the name and the title give the call something to save.
  EXPECT_FALSE(session.integration.Intg_SignatureItemsCreated(Text(u"ann"), session.doc, session.version, none, none,
                                                              none, Text(u"Ann"), Text(u"Clerk")));
  EXPECT_EQ(session.Message(), "The signature item could not be saved.");
}

TEST(MarkupOperationsTest, AFailedListRefreshAsksTheServerAgain) {
  MarkupSession session;
  ASSERT_TRUE(session.Start());
  std::string tooLong;
  // The bound is inclusive and gives 100001 lines, a list that the plug-in refuses.
  for (int i = 0; i <= 100000; ++i) tooLong += "m|a|1\n";
  session.Answer("markuplist", tooLong);
  OXU::CIntegration::TextList names;
  EXPECT_FALSE(session.integration.Intg_RetrieveMarkupList(session.doc, session.version, false, names));
  session.Answer("markuplist", "m|a|1\n");
  // Success here shows that the failed list was not kept as the cached one. The single name also
  // shows that the failure had added nothing to `names`.
  EXPECT_TRUE(session.integration.Intg_RetrieveMarkupList(session.doc, session.version, false, names));
  EXPECT_EQ(names.size(), 1u);
  EXPECT_TRUE(session.integration.Intg_RetrieveMarkupList(session.doc, session.version, false, names));
  EXPECT_EQ(names.size(), 2u) << "the cached list is appended again";
  // Two requests for three calls: the failed one and the one after it. The third was answered from
  // the cache.
  EXPECT_EQ(Asked(session.Operations(), "markuplist"), 2u) << session.Operations();
}

TEST(MarkupOperationsTest, AServerMethodAnswerWithoutAZeroByteIsReadWithinItsLength) {
  MarkupSession session;
  ASSERT_TRUE(session.Start());
  OXU::IntegrationParameterMap map = session.Params({});
  map[Text(u"invokeservermethod")] = Text(session.server.Url("/dms?oxumethod=big"));
  ASSERT_TRUE(session.integration.Intg_Initialize(map, nullptr, nullptr));
  // 10485760 bytes without a single zero: code that looked for a terminator would read past the
  // end.
  session.Answer("big", std::string(10u << 20, 'x'));
  Text result;
  ASSERT_TRUE(session.integration.Intg_InvokeMethod(session.doc, session.version, Text(u"m"), Text(), result));
  // The whole answer is kept although the request named a range of 20001 bytes, so the length
  // comes from what arrived and not from what was asked for.
  EXPECT_EQ(result.Length(), 10u << 20);
  EXPECT_TRUE(Has(session.server.Requests(), "Range: bytes=0-20000")) << "asked for the first bytes only";

  // The length 5 keeps the zero byte inside the answer. The result stops there, so "ab" remains
  // and "cd" is dropped.
  session.Answer("big", std::string("ab\0cd", 5));
  ASSERT_TRUE(session.integration.Intg_InvokeMethod(session.doc, session.version, Text(u"m"), Text(), result));
  EXPECT_EQ(Narrow(result), "ab");
}

}  // namespace
}  // namespace plugintest
