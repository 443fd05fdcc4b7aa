// A document's parameters and the facts drawn from them: names, date formats, extensions, the
// rule that turns an operation's parameter into a request, and the multi-source probe.
#include <gtest/gtest.h>

#include "http/HttpAgent.h"
#include "http/Logger.h"
#include "http/UrlEncoding.h"
#include "integration/DocData.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"

namespace {

using integration::DocData;

std::string Narrow(const std::u16string& text) { return http::ToUtf8(text); }

TEST(DocDataTest, ParametersIgnoreTheCaseOfTheirNames) {
  DocData doc;
  doc.SetParam(u"DocID", u"first");
  EXPECT_EQ(doc.GetParam(u"docid"), u"first");
  doc.SetParam(u"docid", u"second");
  EXPECT_EQ(doc.GetParam(u"DOCID"), u"second");
  EXPECT_EQ(doc.GetParams().size(), 1u);
  doc.SetParam(u"convertonclient", u"TRUE");
  EXPECT_TRUE(doc.ConvertOnClient());
  EXPECT_TRUE(doc.GetParam(u"absent").empty());
}

TEST(DocDataTest, DateFormatsStrftimeCannotReadBecomeTheDefault) {
  const struct {
    const char16_t* given;
    const char16_t* stored;
  } cases[] = {{u"%Y-%m-%d", u"%Y-%m-%d"}, {u"%Q", u"%c"}, {u"100%", u"%c"}, {u"%", u"%c"}, {u"50%% %d", u"50%% %d"},
               {u"%H:%M %%", u"%H:%M %%"}};
  for (const auto& c : cases) {
    DocData doc;
    doc.SetParam(u"DateFormat", c.given);
    EXPECT_EQ(doc.GetParam(u"dateformat"), c.stored) << Narrow(c.given);
  }
}

TEST(DocDataTest, ExtensionsComeFromTheParameterOrTheName) {
  const struct {
    const char16_t* name;
    const char16_t* value;
    const char16_t* extension;
    bool displayList;
  } cases[] = {
      {u"docid", u"report.final.pdf&x=1", u"pdf", false}, {u"docid", u"archive.longextension", u"longex", false},
      {u"docid", u"noextension", u"tmp", false},          {u"docextension", u"XDL", u"XDL", false},
      {u"docsource", u"http://h/p.xdl", u"xdl", true},    {u"docid", u"drawing.csf", u"csf", true}};
  for (const auto& c : cases) {
    DocData doc;
    doc.SetParam(c.name, c.value);
    EXPECT_EQ(doc.GetExtension(), c.extension) << Narrow(c.value);
    EXPECT_EQ(doc.IsDisplayListFile(), c.displayList) << Narrow(c.value);
  }
  DocData doc;
  doc.SetParam(u"docid", u"plan.dwg");
  EXPECT_EQ(doc.GetExtension(), u"dwg");
  doc.SetParam(u"docid", u"plan.pdf");
  EXPECT_EQ(doc.GetExtension(), u"dwg");
}

TEST(DocDataTest, AnOperationsParameterSetsUpItsRequest) {
  const struct {
    const char16_t* value;
    bool resolved;
    const char16_t* url;
    const char16_t* mode;
    const char16_t* error;
  } cases[] = {
      {u"http://h/dms", true, u"http://h/dms", u"", u""},
      {u"https://h/dms", true, u"https://h/dms", u"", u""},
      {u"methodurl,http://h/dms,mode,1", true, u"http://h/dms", u"1", u""},
      {u"http://h/dms,,mode,,2", true, u"http://h/dms", u"2", u""},
      {u"methodurl,http://h/dms,mode", false, u"http://h/dms", u"",
       u"Invalid format for parameter. Parameter name:getxdl"},
      {u"ftp://h/dms", false, u"", u"", u"URL parameter not properly set. Parameter name: getxdl : ftp://h/dms"},
      {u"", false, u"", u"", u"URL parameter not properly set. Parameter name: getxdl : "},
      // A comma ends the URL; the rest is read as pairs, and what a bad pair follows stays set.
      {u"http://h/a,mode,4", true, u"http://h/a", u"4", u""},
      {u"methodurl,http://h/a,mode,3,b", false, u"http://h/a", u"3",
       u"Invalid format for parameter. Parameter name:getxdl"},
  };
  for (const auto& c : cases) {
    DocData doc;
    doc.SetParam(u"getxdl", c.value);
    doc.SetParam(u"errorresponsetag", u"ERR:");
    http::HttpAgent agent(&doc);
    EXPECT_EQ(doc.PrepareServerRequest(u"getxdl", *agent.Impl()), c.resolved) << Narrow(c.value);
    EXPECT_EQ(agent->GetUrl(), c.url) << Narrow(c.value);
    EXPECT_EQ(agent->GetParameter(u"mode"), c.mode) << Narrow(c.value);
    EXPECT_EQ(doc.GetLastErrorDetail(), c.error) << Narrow(c.value);
    EXPECT_EQ(agent->GetParameter(u"oxumethod"), std::u16string(c.url).empty() ? u"" : u"getxdl");
  }
}

TEST(DocDataTest, TheMultiSourceProbeAsksAPlainHttpDocumentOnly) {
  testsupport::DocServer server;
  const std::u16string page = server.Url("/header?name=X-Custom-Param1&value=PageCount:12&page=1");
  DocData probed;
  probed.SetParam(u"taskspacemultisourcecheck", u"true");
  probed.SetParam(u"docid", page);
  EXPECT_TRUE(probed.isMultiSourceDocument());
  EXPECT_EQ(probed.GetParam(u"multisourcepages"), u"12");
  EXPECT_EQ(
      probed.GetParam(u"getmultisource"),
      u"methodurl," + server.Url("/header?name=X-Custom-Param1&value=PageCount:12&&transient=getpagecount::true"));
  EXPECT_NE(server.Requests().find("HEAD /header?"), std::string::npos);

  // Only "http://" exactly, and only the check value "true" exactly, start the probe.
  server.Reset();
  testsupport::ScratchFolder scratch;
  http::Logger& logger = http::Logger::GetInstance();
  logger.SetLogFilePath(scratch.Wide("client.log"));
  logger.SetLevel(http::kTrace);
  const struct {
    const char16_t* check;
    std::u16string docid;
    const char16_t* pages;
    bool multiSource;
  } cases[] = {{u"true", u"https://127.0.0.1:1/doc", u"", false},
               {u"true", u"https://127.0.0.1:1/doc", u"3", true},
               {u"true", u"HTTP" + page.substr(4), u"", false},
               {u"TRUE", page, u"", false}};
  for (const auto& c : cases) {
    DocData doc;
    doc.SetParam(u"taskspacemultisourcecheck", c.check);
    doc.SetParam(u"docid", c.docid);
    doc.SetParam(u"multisourcepages", c.pages);
    EXPECT_EQ(doc.isMultiSourceDocument(), c.multiSource) << Narrow(c.docid);
  }
  logger.Log(http::kTrace, u"cases done");
  logger.SetLevel(http::Logger::kDefaultLevel);
  EXPECT_EQ(server.Requests().find("HEAD "), std::string::npos);
  std::string log;
  for (const char c : testsupport::ReadBytes(scratch.Native("client.log")))
    if (c != 0) log += c;
  EXPECT_NE(log.find("cases done"), std::string::npos);
  EXPECT_EQ(log.find("isMultiSourceDocument() - docURL"), std::string::npos) << log;
}

}  // namespace
