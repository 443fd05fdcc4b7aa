// The data accessor against the test document server: the requests each operation makes, the
// server's line formats read back, the refusals, and answers too large or malformed to use.
#include <gtest/gtest.h>

#include <filesystem>

#include "http/Logger.h"
#include "http/UrlEncoding.h"
#include "integration/ByteArraySourceStream.h"
#include "integration/DMSDataAccessor.h"
#include "integration/DocData.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"

namespace {

using integration::DocData;
using integration::NameList;
using testsupport::ScratchFolder;

// Drives the data accessor against a local document server and checks both directions: the
// requests that reach the server, read from its operation log, and what the accessor makes of the
// answers. ServerDocument ties a DocData to such a server; its Answer method replaces the reply to
// one operation with chosen bytes. A bare DocData serves where no server is needed or where the
// unconfigured case is the point. Failures are read back through the document's last message and
// detail, which are recorded separately.
std::string Narrow(const std::u16string& text) { return http::ToUtf8(text); }
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each entry is a launch parameter that holds the URL of one operation. Two are left out,
// exportpdf and getlasterror; the tests that need them set them, so the others can see what
// happens without.
constexpr const char16_t* kOperations[] = {u"markuplist",
                                           u"getmarkup",
                                           u"updatemarkup",
                                           u"createmarkup",
                                           u"createdxfmarkup",
                                           u"closemarkup",
                                           u"closedoc",
                                           u"dbvalue",
                                           u"getsecurityxml",
                                           u"getredactlistfile",
                                           u"haspermission",
                                           u"stamptemplatelist",
                                           u"getstamptemplate",
                                           u"updatestamptemplate",
                                           u"createstamptemplate",
                                           u"closestamptemplate",
                                           u"insertstamptemplate",
                                           u"resolvestampentity",
                                           u"exportcsf",
                                           u"exporttif",
                                           u"outputtextcomparereport",
                                           u"retrievesignatureitemdatarules",
                                           u"retrievesignatureitemdata",
                                           u"savesignatureitemdata"};

// A document whose every server operation goes to the test server's document mode.
struct ServerDocument {
  ServerDocument() : server(false, store.Native("")) {
    // One URL serves all operations, so the request itself has to say which one is meant.
    for (const char16_t* operation : kOperations) doc.SetParam(operation, server.Url("/dms"));
    doc.SetParam(u"docid", u"7");
    doc.SetParam(u"docversion", u"2");
    doc.SetParam(u"sessionid", u"s3cr3t");
    doc.SetParam(u"username", u"bob");
  }
  integration::DMSDataAccessor& accessor() { return doc.Accessor(); }
  // The string carries its own length, so an answer can contain a zero byte if the caller builds
  // it with an explicit size.
  void Answer(const std::string& method, const std::string& bytes) {
    testsupport::WriteBytes(files.Native("answer"), bytes);
    server.SetAnswer(method, files.Native("answer"));
  }
  std::string Operations() const { return server.Operations(); }
  std::string Message() const { return Narrow(doc.GetLastErrorMessage()); }
  std::string Detail() const { return Narrow(doc.GetLastErrorDetail()); }

  // Must stay ahead of server: members are initialised in declaration order, and the server is
  // given this folder's path. Destruction runs the other way, so the folder outlives the server.
  ScratchFolder store;
  ScratchFolder files;
  testsupport::DocServer server;
  DocData doc;
};

TEST(DataAccessorTest, MarkupListsInTheServersLineFormat) {
  // Lines end at \n alone, so a \r stays part of the name. Empty lines and DXF entries are
  // dropped. In the last row the line "|||" has no display name: the call fails, and the entry
  // read before it remains in the list.
  const struct {
    const char* answer;
    bool listed;
    NameList names;
    const char* message;
  } cases[] = {
      {"A|bob|42\nplan.DXF|bob|1\n\nB", true, {u"A|bob|42", u"B"}, ""},
      {"A\r\nB", true, {u"A\r", u"B"}, ""},
      {"", true, {}, ""},
      {"A|x|1\n|||\nC", false, {u"A|x|1"}, "Failed to get markup display name"},
  };
  for (const auto& c : cases) {
    ServerDocument server;
    server.Answer("markuplist", c.answer);
    // The stale entry shows that the list is replaced and not appended to.
    NameList names{u"stale"};
    EXPECT_EQ(server.accessor().RetrieveMarkupList(true, names), c.listed) << c.answer;
    EXPECT_EQ(names, c.names) << c.answer;
    EXPECT_EQ(server.Message(), c.message) << c.answer;
  }
  ServerDocument server;
  server.Answer("markuplist", "A|bob|42\nplan.DXF|bob|1\n\nB");
  // Four lines are answered, but the DXF entry and the empty line do not count.
  EXPECT_EQ(server.accessor().GetMarkupCount(), 2);
  const std::string ops = server.Operations();
  EXPECT_TRUE(Has(ops, "markuplist ")) << ops;
  for (const char* part : {"docid=7", "docversion=2", "readonly=false", "username=bob", "sessionid=s3cr3t"})
    EXPECT_TRUE(Has(ops, part)) << part << " in " << ops;
}

TEST(DataAccessorTest, NativeNameFields) {
  DocData doc;
  auto& accessor = doc.Accessor();
  // A native name is display name, author and date between bars. Empty fields are skipped, so
  // "|a||b" reads as name a, author b and no date. The author "none" reads as no author, a missing
  // date after an author gives 0, and "12abc" gives its leading number, 12.
  const struct {
    const char16_t* name;
    bool dated;
    int64_t date;
    const char16_t* author;
  } cases[] = {{u"x|none|5", true, 5, u""},
               {u"x", false, -1, u""},
               {u"x|y", true, 0, u"y"},
               {u"x|y|12abc", true, 12, u"y"},
               {u"|a||b", true, 0, u"b"},
               {u"x|y| -3", true, -3, u"y"},
               {u"x|y|99999999999999999999", false, -1, u"y"}};
  for (const auto& c : cases) {
    // Starts at -1 so that the rows expecting -1 show the date was left untouched, as for a bare
    // name or a number too large for 64 bits.
    int64_t date = -1;
    EXPECT_EQ(accessor.GetMarkupDate(c.name, &date), c.dated) << Narrow(c.name);
    EXPECT_EQ(date, c.date) << Narrow(c.name);
    std::u16string author = u"unset";
    // Succeeds even for a name without an author; the output is then emptied, replacing "unset".
    EXPECT_TRUE(accessor.GetMarkupAuthor(c.name, &author));
    EXPECT_EQ(author, c.author) << Narrow(c.name);
  }
  // The message speaks of the author while the detail still comes from the date that overflowed:
  // one does not clear the other.
  EXPECT_EQ(Narrow(doc.GetLastErrorMessage()), "Failed to get markup author");
  EXPECT_TRUE(Has(Narrow(doc.GetLastErrorDetail()), "GetMarkupDate(): the date of x does not fit 64 bits"))
      << Narrow(doc.GetLastErrorDetail());

  const struct {
    const char16_t* name;
    bool valid;
  } names[] = {{u".hidden", false}, {u"", false},    {u"a.b", true},   {u"a:b", false}, {u"plain", true},
               {u"a|b", false},     {u"a/b", false}, {u"a\\b", false}, {u"a?", false}};
  for (const auto& n : names) {
    // Starts as the opposite of the expected answer, so an output that is never written fails the
    // test. The return value only says that the check was made; the verdict is in valid.
    bool valid = !n.valid;
    EXPECT_TRUE(accessor.IsValidMarkupName(n.name, &valid));
    EXPECT_EQ(valid, n.valid) << Narrow(n.name);
    EXPECT_TRUE(accessor.IsValidStampTemplateName(n.name, &valid));
    EXPECT_EQ(valid, n.valid) << Narrow(n.name);
  }
}

TEST(DataAccessorTest, DisplayNamesOfTheDocumentAndTheComparison) {
  // The display names are used when both are given. The first row has one alone and falls back to
  // the two ids. Folders are cut off, dots become underscores, and two underscores join the
  // halves, even when the second half is empty, as in "notes__".
  const struct {
    const char16_t* displayName;
    const char16_t* compareDisplayName;
    const char16_t* docid;
    const char16_t* comparedocid;
    const char16_t* expected;
  } cases[] = {{u"Shown", u"", u"a/b/plan.dwg", u"c\\plan2.dwg", u"plan_dwg__plan2_dwg"},
               {u"Shown.one", u"dir\\rev4.final copy", u"x", u"y", u"Shown_one__rev4_final copy"},
               {u"", u"", u"notes", u"", u"notes__"}};
  for (const auto& c : cases) {
    DocData doc;
    doc.SetParam(u"DisplayName", c.displayName);
    doc.SetParam(u"CompareDisplayName", c.compareDisplayName);
    doc.SetParam(u"docid", c.docid);
    doc.SetParam(u"comparedocid", c.comparedocid);
    std::u16string name;
    EXPECT_TRUE(doc.Accessor().GetDocCompareDocDisplayName(&name));
    EXPECT_EQ(name, c.expected);
  }
  DocData doc;
  doc.SetParam(u"docid", u"http://h/a\\b/plan.dwg");
  std::u16string name;
  EXPECT_TRUE(doc.Accessor().GetDocDisplayName(&name));
  // Both kinds of slash end a folder, and the last of either decides.
  EXPECT_EQ(name, u"plan.dwg");
  // The capital T is accepted as true.
  doc.SetParam(u"displayfullpathoffile", u"True");
  EXPECT_TRUE(doc.Accessor().GetDocDisplayName(&name));
  EXPECT_EQ(name, u"http://h/a\\b/plan.dwg");
}

TEST(DataAccessorTest, MarkupsAreSavedFetchedAndListedOnTheServer) {
  ServerDocument server;
  server.doc.SetParam(u"multipartmarkupsaves", u"false");
  testsupport::WriteBytes(server.files.Native("m1.xml"), "<markup>one</markup>");
  std::u16string name = u"m1";
  // The name goes in as the display name m1 and comes back as the native name, which later calls
  // must use to address this markup.
  ASSERT_TRUE(server.accessor().SaveAsMarkup(&name, server.files.Wide("m1.xml"))) << server.Detail();
  EXPECT_TRUE(name.starts_with(u"m1|bob|")) << Narrow(name);
  // The last number is the size in bytes: 8 for the opening tag, 3 for the text and 9 for the
  // closing tag make 20.
  EXPECT_TRUE(Has(server.Operations(), "file=versionFile:m1.xml:text/html:20")) << server.Operations();

  NameList names;
  ASSERT_TRUE(server.accessor().RetrieveMarkupList(false, names));
  EXPECT_EQ(names, NameList{name});
  std::u16string local;
  ASSERT_TRUE(server.accessor().RetrieveMarkup(name, true, &local)) << server.Detail();
  EXPECT_EQ(testsupport::ReadBytes(Narrow(local)), "<markup>one</markup>");
  EXPECT_EQ(std::filesystem::path(Narrow(local)).extension(), ".mrk");

  testsupport::WriteBytes(server.files.Native("m1.xml"), "<markup>two</markup>");
  // Saving under the native name replaces the content of the existing markup.
  ASSERT_TRUE(server.accessor().SaveMarkup(name, server.files.Wide("m1.xml")));
  // The earlier fetch must not answer for this one, or the old text would come back.
  ASSERT_TRUE(server.accessor().RetrieveMarkup(name, false, &local));
  EXPECT_EQ(testsupport::ReadBytes(Narrow(local)), "<markup>two</markup>");

  ASSERT_TRUE(server.accessor().SaveMarkupAsDXF(u"plan.DXF|bob|1", server.files.Wide("m1.xml")));
  EXPECT_TRUE(Has(server.Operations(), "createdxfmarkup ")) << server.Operations();
  // The display name already ends in .DXF, and the extension is added all the same.
  EXPECT_TRUE(Has(server.Operations(), "markupname=plan.DXF.dxf"));
  // Markups saved as DXF are not offered in the list.
  ASSERT_TRUE(server.accessor().RetrieveMarkupList(false, names));
  EXPECT_EQ(names.size(), 1u);

  bool duplicate = false;
  // The plain name m1 is matched against the display part of the listed native name, not against
  // the whole entry.
  ASSERT_TRUE(server.accessor().IsDuplicateMarkupName(u"m1", &duplicate));
  EXPECT_TRUE(duplicate);
  ASSERT_TRUE(server.accessor().IsDuplicateMarkupName(u"m2", &duplicate));
  EXPECT_FALSE(duplicate);
  EXPECT_TRUE(server.accessor().CloseMarkup(name));
  EXPECT_TRUE(Has(server.Operations(), "closemarkup ")) << server.Operations();
}

TEST(DataAccessorTest, ANewNameNotInTheListFailsInsteadOfTakingAnotherMarkup) {
  ServerDocument server;
  // An empty reply to the creation gives no native name, so the accessor has to look for the new
  // entry in the list. Neither listed entry is called mine, and settling for the last one would
  // make later saves overwrite someone else's markup.
  server.Answer("createmarkup", "");
  server.Answer("markuplist", "other|x|1\nlast|x|2");
  server.Answer("createstamptemplate", "");
  server.Answer("stamptemplatelist", "stampA|x|1");
  testsupport::WriteBytes(server.files.Native("m.xml"), "<m/>");
  std::u16string name = u"mine";
  EXPECT_FALSE(server.accessor().SaveAsMarkup(&name, server.files.Wide("m.xml")));
  // On failure the caller's name stays as it was, so the save can be tried again with it.
  EXPECT_EQ(name, u"mine");
  EXPECT_TRUE(Has(server.Detail(), "SaveAsMarkup(): the server's list holds no entry named mine")) << server.Detail();
  std::u16string native = u"kept";
  EXPECT_FALSE(server.accessor().SaveAsStampTemplate(u"stampB", &native, server.files.Wide("m.xml")));
  EXPECT_EQ(native, u"kept");

  server.Answer("markuplist", "other|x|1\nmine|x|3");
  ASSERT_TRUE(server.accessor().SaveAsMarkup(&name, server.files.Wide("m.xml")));
  // Now that the list has a matching entry, the full native name is taken from there.
  EXPECT_EQ(name, u"mine|x|3");
}

TEST(DataAccessorTest, StampTemplatesAndTheirCachedInsertion) {
  ServerDocument server;
  testsupport::WriteBytes(server.files.Native("t.xml"), "<stamp/>");
  std::u16string native;
  ASSERT_TRUE(server.accessor().SaveAsStampTemplate(u"Approved", &native, server.files.Wide("t.xml")))
      << server.Detail();
  EXPECT_TRUE(native.starts_with(u"Approved|")) << Narrow(native);
  NameList names;
  ASSERT_TRUE(server.accessor().RetrieveStampTemplateList(names));
  EXPECT_EQ(names, NameList{native});
  std::u16string first;
  std::u16string second;
  ASSERT_TRUE(server.accessor().InsertStampTemplate(native, &first)) << server.Detail();
  // The same template again: the path must match the first, and the count below shows that the
  // server was asked once.
  ASSERT_TRUE(server.accessor().InsertStampTemplate(native, &second));
  EXPECT_EQ(first, second);
  // The local file carries the display name, without the author and date fields.
  EXPECT_EQ(std::filesystem::path(Narrow(first)).filename(), "Approved");
  EXPECT_EQ(testsupport::ReadBytes(Narrow(first)), "<stamp/>");
  const std::string ops = server.Operations();
  size_t inserts = 0;
  for (size_t at = ops.find("insertstamptemplate "); at != std::string::npos;
       at = ops.find("insertstamptemplate ", at + 1))
    ++inserts;
  EXPECT_EQ(inserts, 1u) << ops;
}

TEST(DataAccessorTest, CustomIntegrationParametersJoinEveryRequestButNeverReplaceTheIdentity) {
  ServerDocument server;
  // Parameters that start with the integration's name and a dot are sent along with that prefix
  // removed, so acme.repository arrives as repository. The capital A shows that the prefix is
  // matched regardless of case.
  server.doc.SetParam(u"integrationname", u"Acme");
  server.doc.SetParam(u"acme.repository", u"main");
  // Without their prefix, this and the next two would collide with names the accessor sends
  // itself. Its own values have to win, or a launch parameter could change the document, the
  // operation or the user.
  server.doc.SetParam(u"acme.docid", u"999");
  server.doc.SetParam(u"acme.oxumethod", u"closedoc");
  server.doc.SetParam(u"acme.username", u"mallory");
  server.Answer("resolvestampentity", "a=1");
  NameList names;
  std::u16string value;
  bool allowed = false;
  server.accessor().RetrieveMarkupList(false, names);
  server.accessor().GetDBValue(u"author", &value);
  server.accessor().HasPermission(&allowed);
  server.accessor().CloseDoc();
  std::u16string response;
  // The exception among the five calls: resolving tokens sends no custom parameters.
  ASSERT_TRUE(server.accessor().ResolveStampEntityTokenSet(u"a\n", &response, nullptr)) << server.Detail();
  EXPECT_EQ(response, u"a=1");
  EXPECT_EQ(value, u"value of author");
  EXPECT_TRUE(allowed);
  const std::string ops = server.Operations();
  size_t lines = 0;
  for (size_t start = 0; start < ops.size();) {
    const size_t end = ops.find('\n', start);
    const std::string line = ops.substr(start, end - start);
    start = end + 1;
    ++lines;
    const bool tokens = line.starts_with("resolvestampentity ");
    EXPECT_EQ(Has(line, "repository=main"), !tokens) << line;
    EXPECT_FALSE(Has(line, "999")) << line;
    EXPECT_FALSE(Has(line, "mallory")) << line;
    if (!tokens) {
      EXPECT_TRUE(Has(line, "docid=7")) << line;
    }
  }
  // One line for each of the five calls, so none of them caused an extra request.
  EXPECT_EQ(lines, 5u) << ops;
  // Together with the next check, this shows that each call kept its own operation name in spite
  // of acme.oxumethod.
  EXPECT_TRUE(Has(ops, "closedoc ")) << ops;
  EXPECT_TRUE(Has(ops, "haspermission ")) << ops;
}

TEST(DataAccessorTest, PermissionIsGivenOnlyByATrueAnswer) {
  // Surrounding white space and case are ignored, but the rest must be exactly "true"; an empty
  // answer or extra words deny access.
  const struct {
    const char* answer;
    bool allowed;
  } cases[] = {{"  TRUE \n", true}, {"yes", false}, {"", false}, {"true false", false}};
  for (const auto& c : cases) {
    ServerDocument server;
    server.Answer("haspermission", c.answer);
    bool allowed = !c.allowed;
    // A denial is still a successful call. The return value tells whether an answer was obtained,
    // and allowed holds the answer.
    EXPECT_TRUE(server.accessor().HasPermission(&allowed)) << c.answer;
    EXPECT_EQ(allowed, c.allowed) << c.answer;
    EXPECT_EQ(server.Detail(), c.allowed ? "" : "You do not have permission to view this file.");
  }
  ServerDocument failing;
  failing.doc.SetParam(u"haspermission", failing.server.Url("/status/500"));
  // Starts as true to show that a failed request takes the permission away and does not merely
  // leave the flag alone.
  bool allowed = true;
  EXPECT_FALSE(failing.accessor().HasPermission(&allowed));
  EXPECT_FALSE(allowed);
  // With no haspermission URL there is nobody to ask, and access is granted.
  DocData unconfigured;
  allowed = false;
  EXPECT_TRUE(unconfigured.Accessor().HasPermission(&allowed));
  EXPECT_TRUE(allowed);
}

TEST(DataAccessorTest, ExportsGoUpWholeOrNotAtAll) {
  ServerDocument server;
  // The length of 6 keeps the zero byte and the byte after it, which a plain literal would cut
  // off.
  testsupport::WriteBytes(server.files.Native("out.pdf"), std::string("%PDF\0\xff", 6));
  bool cancelled = true;
  // No "exportpdf": nothing is sent, and there is nothing to tell.
  EXPECT_FALSE(
      server.accessor().ExportPDFWithMarkupBurnin(u"out.pdf", server.files.Wide("out.pdf"), &cancelled, nullptr));
  EXPECT_EQ(server.Operations(), "");
  EXPECT_EQ(server.Detail(), "");

  server.doc.SetParam(u"exportpdf", server.server.Url("/dms"));
  server.doc.SetParam(u"multipartmarkupsaves", u"true");
  ASSERT_TRUE(
      server.accessor().ExportPDFWithMarkupBurnin(u"out.pdf", server.files.Wide("out.pdf"), &cancelled, nullptr))
      << server.Detail();
  // All 6 bytes were sent, so the zero byte did not end the upload.
  EXPECT_TRUE(Has(server.Operations(), "file=versionFile:out.pdf:application/x-orlixx:6")) << server.Operations();

  server.doc.SetParam(u"multipartmarkupsaves", u"");
  // Takes precedence over the file name that the caller passes.
  server.doc.SetParam(u"csffilename", u"fixed.csf");
  const char csf[] = "CSF\0data";
  // The 8 bytes are "CSF", the zero byte and "data", without the literal's own terminator.
  integration::ByteArraySourceStream source(csf, 8);
  ASSERT_TRUE(server.accessor().ExportCSFWithMarkupBurnin(u"given.csf", &source, &cancelled, nullptr));
  EXPECT_TRUE(Has(server.Operations(), "filename=fixed.csf")) << server.Operations();
  // With multipartmarkupsaves empty, the bytes are logged as a body with no file name, not as a
  // versionFile part.
  EXPECT_TRUE(Has(server.Operations(), "file=body::text/html:8")) << server.Operations();
}

TEST(DataAccessorTest, SignatureRulesAndItems) {
  std::u16string rules[5];
  bool allowed[5];
  bool suppress = false;
  bool requested = true;
  const auto ask = [&](DocData& doc) {
    // Raised before each call, so a false found afterwards must have been written by the call.
    for (bool& flag : allowed) flag = true;
    doc.Accessor().GetRulesForSignatureDataItems(u"bob", &rules[0], &allowed[0], &rules[1], &allowed[1], &rules[2],
                                                 &allowed[2], &rules[3], &allowed[3], &rules[4], &allowed[4], &suppress,
                                                 &requested);
  };
  DocData unconfigured;
  ask(unconfigured);
  EXPECT_FALSE(requested);
  for (int i = 0; i < 5; ++i) {
    // Without a server operation each rule has fixed defaults, four fields joined by <|>, and
    // nothing is allowed.
    EXPECT_EQ(rules[i], u"false<|>false<|>false<|>N/A");
    EXPECT_FALSE(allowed[i]);
  }

  ServerDocument server;
  server.Answer("retrievesignatureitemdatarules", "unknown=1");
  ask(server.doc);
  EXPECT_TRUE(requested);
  for (int i = 0; i < 5; ++i) {
    // Once the server has been asked, a key it does not mention leaves its field empty, and
    // silence about permission counts as allowed.
    EXPECT_EQ(rules[i], u"<|><|><|>");
    EXPECT_TRUE(allowed[i]);
  }
  // The value is all that follows the first equals sign after the key, so "a=b" stays whole, and
  // equals signs before a key are skipped. The later lower-case repeat of NameTypeAllowed does not
  // change the first value.
  server.Answer("retrievesignatureitemdatarules",
                "NameTypeAllowed=true\nnametypeallowed=false\nNameTypeEditable=a=b\n==TitleTypeAllowed=TRUE\n"
                "SuppressEditDialog=true");
  // The helper does not reset this flag, so it is cleared here to make sure that a true comes from
  // this answer.
  suppress = false;
  ask(server.doc);
  // Index 3 holds the rule for the name and index 4 the one for the title; fields without a key in
  // the answer stay empty.
  EXPECT_EQ(rules[3], u"true<|>a=b<|><|>");
  EXPECT_TRUE(allowed[3]);
  EXPECT_EQ(rules[4], u"TRUE<|><|><|>");
  EXPECT_TRUE(suppress);
  EXPECT_TRUE(Has(server.Operations(), "signatureuserid=bob"));

  server.doc.SetParam(u"retrievesignatureitemdata", server.server.Url("/dms"));
  server.Answer("retrievesignatureitemdata", "Robert Smith");
  std::u16string data;
  // For the type TXT the output is the text itself. For an image type, as below, it is the path of
  // a local file that holds the bytes.
  ASSERT_TRUE(server.accessor().GetSignatureItemData(u"bob", u"name", u"TXT", &data));
  EXPECT_EQ(data, u"Robert Smith");
  ASSERT_TRUE(server.accessor().GetSignatureItemData(u"bob", u"signatureimage", u"png", &data));
  EXPECT_EQ(std::filesystem::path(Narrow(data)).extension(), ".png");
  EXPECT_EQ(testsupport::ReadBytes(Narrow(data)), "Robert Smith");
  // An item without a name is refused, and so is an extension that would lead out of the folder,
  // as in the next line.
  EXPECT_FALSE(server.accessor().GetSignatureItemData(u"bob", u"", u"png", &data));
  EXPECT_FALSE(server.accessor().GetSignatureItemData(u"bob", u"x", u"../../evil", &data));

  ASSERT_TRUE(server.accessor().SaveSignatureItemData(u"bob", u"title", u"Engineer", false));
  // The caller gives no extension for the title; the request states txt.
  EXPECT_TRUE(Has(server.Operations(), "signatureext=txt")) << server.Operations();
}

TEST(DataAccessorTest, AFailureCarriesTheServersOwnLastError) {
  ServerDocument server;
  // Makes the operation fail with a status code, while getlasterror still points at a working
  // address.
  server.doc.SetParam(u"dbvalue", server.server.Url("/status/500"));
  server.doc.SetParam(u"getlasterror", server.server.Url("/dms"));
  std::u16string value;
  EXPECT_FALSE(server.accessor().GetDBValue(u"author", &value));
  // The transport error comes first, and the server's own explanation is added on a new line.
  EXPECT_EQ(server.Detail(), "HTTP Response Code is 500, not 2XX.\r\nFrom Server: the server's last error");
  EXPECT_TRUE(Has(server.Operations(), "getlasterror sessionid=s3cr3t")) << server.Operations();
}

TEST(DataAccessorTest, TheLogNeverHoldsTheSessionOrPasswords) {
  ServerDocument server;
  // There is one logger for the whole process, so its level is put back further down, before the
  // file is read.
  http::Logger& logger = http::Logger::GetInstance();
  logger.SetLogFilePath(server.files.Wide("client.log"));
  // At trace level the individual SetParameter calls are logged, which is where a secret would
  // show up.
  logger.SetLevel(http::kTrace);
  server.doc.SetParam(u"integrationname", u"acme");
  server.doc.SetParam(u"acme.password", u"hunter2");
  server.doc.SetParam(u"getlasterror", server.server.Url("/dms"));
  server.doc.SetParam(u"multipartmarkupsaves", u"true");
  // Forces a failure, so the getlasterror exchange, which also sends the session id, is logged as
  // well.
  server.doc.SetParam(u"dbvalue", server.server.Url("/status/404"));
  testsupport::WriteBytes(server.files.Native("m.xml"), "<m/>");
  std::u16string name = u"m1";
  EXPECT_TRUE(server.accessor().SaveAsMarkup(&name, server.files.Wide("m.xml")));
  std::u16string value;
  EXPECT_FALSE(server.accessor().GetDBValue(u"x", &value));
  logger.SetLevel(http::Logger::kDefaultLevel);
  std::string log;
  for (const char c : testsupport::ReadBytes(server.files.Native("client.log")))
    if (c != 0) log += c;
  EXPECT_TRUE(Has(log, "HttpAgent::SetParameter(\"oxumethod\",\"createmarkup\") called.")) << log;
  // The parameter's name is still logged and its value is masked, which proves that the call was
  // logged at all.
  EXPECT_TRUE(Has(log, "HttpAgent::SetParameter(\"sessionid\",\"***\") called."));
  EXPECT_TRUE(Has(log, "Got error from server: the server's last error"));
  for (const char* secret : {"s3cr3t", "hunter2"}) EXPECT_FALSE(Has(log, secret)) << secret;
}

TEST(DataAccessorTest, AnswersBeyondTheBoundsFailNamingTheOperation) {
  // Each row breaks one bound. The million short lines come to 2,000,000 bytes, under the size
  // limit, so it is their number that fails. 100u << 20 is 104,857,600 bytes, over 16,777,216. The
  // last row needs its length of 12 to carry the zero byte: 6 bytes before it and 5 after.
  const struct {
    std::string answer;
    const char* reason;
  } cases[] = {
      {std::string(1000000, 'a'), "longer than 4096"},
      {[] {
         std::string lines;
         for (int i = 0; i < 1000000; ++i) lines += "a\n";
         return lines;
       }(),
       "more than 100000"},
      {std::string(100u << 20, 'a'), "larger than 16777216 bytes"},
      {std::string("A|b|1\n\0B|c|2", 12), "zero byte"},
  };
  for (const auto& c : cases) {
    ServerDocument server;
    server.Answer("markuplist", c.answer);
    NameList names;
    EXPECT_FALSE(server.accessor().RetrieveMarkupList(false, names));
    // Not even the good first line of the last row is handed over: a zero byte spoils the whole
    // answer.
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(Has(server.Detail(), "RetrieveMarkupList(): ")) << server.Detail();
    EXPECT_TRUE(Has(server.Detail(), c.reason)) << server.Detail();
    EXPECT_EQ(server.Message(), "Failed to retrieve markup list.  Please check MarkupList methodurl parameter.");
  }
  // An upload file that changes between its size and its read.
  ServerDocument server;
  server.doc.SetParam(u"multipartmarkupsaves", u"yes");
  std::u16string name = u"m1";
  // On Linux this file reports a size of 0 and yet yields text when read, so it stands in for one
  // that grows in between.
  EXPECT_FALSE(server.accessor().SaveAsMarkup(&name, u"/proc/self/status"));
  EXPECT_TRUE(Has(server.Detail(), "/proc/self/status")) << server.Detail();
  // The mismatch is noticed before anything is sent, so no partial markup reaches the server.
  EXPECT_EQ(server.Operations(), "");
  // A name without a display name asks nothing.
  std::u16string local;
  EXPECT_FALSE(server.accessor().RetrieveMarkup(u"||", false, &local));
  EXPECT_EQ(server.Message(), "Failed to get markup display name");
  EXPECT_EQ(server.Operations(), "");
}

}  // namespace
