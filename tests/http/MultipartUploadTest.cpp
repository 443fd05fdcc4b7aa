// Multipart uploads on the wire, read back by python3's email package: the parameter parts, the
// file part of a markup (text) and of a whole file (raw), and the agent's state afterwards.
#include <gtest/gtest.h>

#include "HttpTestSupport.h"
#include "http/HttpAgentImpl.h"
#include "support/CommandOutput.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"

namespace {

using httptest::TestAgent;
using testsupport::DocServer;
using testsupport::ScratchFolder;

// Uploads files through an agent to the document server, then checks what arrived. PartsOfLastBody
// saves the received body, lets python3 split it and returns one line for each part, with payloads
// in hexadecimal so that zero and non-text bytes can be compared. Header checks use the server's
// request log instead.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each part of the last body the server received, one a line: name, file name (or None),
// content type and the payload in hexadecimal.
std::string PartsOfLastBody(const DocServer& server, const ScratchFolder& folder) {
  server.SaveLastBody(folder.Native("body"));
  // The saved body lacks the request's headers, so the script puts a Content-Type line with the
  // boundary in front before parsing. The boundary must match the one the agent sends, or no parts
  // are found. decode=True undoes a part's transfer encoding before the hexadecimal is printed.
  const std::string script =
      "import email, email.policy, sys\n"
      "body = open(sys.argv[1], 'rb').read()\n"
      "m = email.message_from_bytes(b'Content-Type: multipart/form-data; boundary=OORRLLIIXX\\r\\n\\r\\n' + body,"
      " policy=email.policy.default)\n"
      "for p in m.iter_parts():\n"
      "    print(p.get_param('name', header='content-disposition'),"
      " p.get_param('filename', header='content-disposition'), p.get_content_type(),"
      " (p.get_payload(decode=True) or b'').hex())\n";
  testsupport::WriteBytes(folder.Native("parts.py"), script);
  return testsupport::CommandOutput("python3 '" + folder.Native("parts.py") + "' '" + folder.Native("body") + "'");
}

TEST(MultipartUploadTest, AMarkupGoesAsTextPartsAndAnXmlFilePart) {
  DocServer server;
  ScratchFolder folder;
  testsupport::WriteBytes(folder.Native("m1"), "<markup/>");
  TestAgent agent(http::HttpLibrary::kWinHttp);
  agent->SetUrl(server.Url("/upload"));
  agent->SetParameter(u"docid", u"7");
  agent->SetParameter(u"markupname", u"m1");
  // A parameter with an empty value produces no part: the expected list has docid and markupname
  // but no line for this one.
  agent->SetParameter(u"empty", u"");
  std::u16string response;
  // The first false selects the text form. With no content type given, the file part goes as
  // text/html, and its file name gets .xml although the file on disk is plain m1.
  ASSERT_TRUE(agent->Daskuvel_PostRequestFromFile(folder.Wide("m1"), &response, false, false, "")) << agent.Message();
  EXPECT_EQ(PartsOfLastBody(server, folder),
            "docid None text/plain 37\n"
            "markupname None text/plain 6d31\n"
            "versionFile m1.xml text/html 3c6d61726b75702f3e\n");
  const std::string log = server.Requests();
  EXPECT_TRUE(Has(log, "Content-Type: multipart/form-data; boundary=OORRLLIIXX")) << log;
  EXPECT_TRUE(Has(log, "Accept-Charset: iso-8859-1,utf-8,*"));
  EXPECT_TRUE(Has(log, "Content-Encoding: UTF-8"));
  // The parameters went as parts only.
  EXPECT_FALSE(Has(log, "\r\ndocid: 7")) << log;
}

TEST(MultipartUploadTest, ARawUploadKeepsEveryByte) {
  DocServer server;
  ScratchFolder folder;
  // The explicit length 5 is needed because a plain literal would end at the first zero byte. The
  // same five bytes must come back as 61006200ff.
  testsupport::WriteBytes(folder.Native("burnt.csf"), std::string("a\0b\0\xff", 5));
  TestAgent agent(http::HttpLibrary::kWinInet);
  agent->SetUrl(server.Url("/upload"));
  // The empty value sends no part of its own, yet the file part still carries a file name, an
  // empty one. That is why the expected line has two spaces where None would otherwise stand.
  agent->SetParameter(u"filename", u"");
  std::u16string response;
  ASSERT_TRUE(agent->Daskuvel_PostRequestFromFile(folder.Wide("burnt.csf"), &response, true, false, ""))
      << agent.Message();
  EXPECT_EQ(PartsOfLastBody(server, folder), "versionFile  application/x-orlixx 61006200ff\n");
  server.SaveLastBody(folder.Native("body"));
  EXPECT_TRUE(Has(testsupport::ReadBytes(folder.Native("body")), "; filename=\"\"\r\n"));

  // In the file part's header a quote becomes %22, since a bare one would end the quoted name
  // early. The parameter's own part keeps the quotes, seen as 22 in its hexadecimal payload.
  agent->SetParameter(u"filename", u"plan \"x\".pdf");
  ASSERT_TRUE(agent->Daskuvel_PostRequestFromFile(folder.Wide("burnt.csf"), &response, true, false, "application/pdf"));
  EXPECT_EQ(PartsOfLastBody(server, folder),
            "filename None text/plain 706c616e202278222e706466\n"
            "versionFile plan %22x%22.pdf application/pdf 61006200ff\n");
}

TEST(MultipartUploadTest, Base64AndRefusedTextParts) {
  DocServer server;
  ScratchFolder folder;
  testsupport::WriteBytes(folder.Native("data"), std::string("\x01\x02\xfe", 3));
  TestAgent agent(http::HttpLibrary::kWinHttp);
  agent->SetUrl(server.Url("/upload"));
  std::u16string response;
  // With base64 switched on, the line still shows the original bytes 0102fe, because the script
  // decodes the payload. An empty file name leaves the attribute out, so None is printed.
  ASSERT_TRUE(agent->MultipartPostRequestFromFile(folder.Wide("data"), &response, false, "versionData", "", true, ""));
  EXPECT_EQ(PartsOfLastBody(server, folder), "versionData None text/plain 0102fe\n");

  // A markup holding a zero byte would be sent cut short: it is refused before any request.
  server.Reset();
  testsupport::WriteBytes(folder.Native("zero.xml"), std::string("<a>\0</a>", 8));
  EXPECT_FALSE(agent->Daskuvel_PostRequestFromFile(folder.Wide("zero.xml"), &response, false, false, ""));
  EXPECT_TRUE(Has(agent.Message(), "holds a zero byte")) << agent.Message();
  // This holds only because the server was reset above; the earlier upload in this test went to
  // the same path.
  EXPECT_FALSE(Has(server.Requests(), "POST /upload"));
}

TEST(MultipartUploadTest, AfterAFailedUploadParametersGoAsHeadersAgainAndTheHeadersStay) {
  DocServer server;
  ScratchFolder folder;
  TestAgent agent(http::HttpLibrary::kWinInet);
  agent->SetUrl(server.Url("/after"));
  agent->SetParameter(u"docid", u"7");
  std::u16string response;
  // The upload sends parameters as parts and must switch them back to headers even when the file
  // cannot be opened. The headers set for the upload stay on the agent, and the next plain POST
  // still carries them.
  EXPECT_FALSE(agent->Daskuvel_PostRequestFromFile(folder.Wide("missing.xml"), &response, false, false, ""));
  EXPECT_TRUE(Has(agent.Message(), "missing.xml")) << agent.Message();
  for (const char16_t* name : {u"Accept-Charset", u"Content-Type", u"Content-Encoding"})
    EXPECT_TRUE(agent->HasHeader(name));
  EXPECT_TRUE(agent.options->GetIncludeParametersInHttpHeaders());
  ASSERT_TRUE(agent->ExecutePostRequest(std::u16string(u"plain"), &response)) << agent.Message();
  const std::string log = server.Requests();
  EXPECT_TRUE(Has(log, "\r\ndocid: 7\r\n")) << log;
  EXPECT_TRUE(Has(log, "Content-Type: multipart/form-data; boundary=OORRLLIIXX"));
}

}  // namespace
