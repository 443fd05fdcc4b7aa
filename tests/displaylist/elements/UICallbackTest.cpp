#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "displaylist/elements/CDLUIDoNothingCallback.h"

namespace OXU {
namespace {

// Finds referenced files where it is told to and notes what reaches the host.
class CountingHost : public CDLUIDoNothingCallback {
 public:
  bool FindReferencedFile(const char16_t* document, const char16_t* name, char16_t* buffer, int capacity,
                          bool passOn) override {
    ++finds;
    lastPassOn = passOn;
    if (answer.GetLength() == 0) return CDLUIDoNothingCallback::FindReferencedFile(document, name, buffer, capacity, passOn);
    CopyTruncated(answer, buffer, capacity);
    return true;
  }
  void HandleDocumentReference(const char16_t* path, int, int, int, int) override {
    references.push_back(DLString(path).ToMultiByte());
  }
  void ResolveBannerToken(const char16_t* token, const char16_t* parameter, int number, char16_t* buffer,
                          int capacity) override {
    ++tokens;
    DLString value(token);
    value += u"=";
    value += parameter;
    value += DLString(number);
    CopyTruncated(value, buffer, capacity);
  }

  int finds = 0;
  int tokens = 0;
  bool lastPassOn = false;
  DLString answer;
  std::vector<std::string> references;
};

std::string Text(const char16_t* buffer) { return DLString(buffer).ToMultiByte(); }

TEST(UICallback, SecureContainersAreTheReferencesOfMoreThanEightCharactersEndingInCsf) {
  const struct {
    const char16_t* path;
    bool reachesHost;
  } cases[] = {{u"abcd.csf", true}, {u"abcde.csf", false}, {u"a.c", true}, {u"plan.CSF", true},
               {u"C:/docs/plan.csf", false}, {u"C:/docs/plan.xdl", true}};
  for (const auto& c : cases) {
    CountingHost host;
    host.NotifyDocumentReference(c.path, 1, 2, 3, 4);
    EXPECT_EQ(host.references.size(), c.reachesHost ? 1u : 0u) << Text(c.path);
  }
}

TEST(UICallback, ContainerModeJoinsPlainNamesThatFitTheBuffer) {
  CountingHost host;
  host.SetContainerMode(true);
  const DLString document(u"/d/plan.csf");  // 11 characters
  const DLString name(u"r.png");            // 5 characters
  // 11 + 5 + 9 = 25: a capacity of 25 refuses, 26 holds the joined name and its terminator.
  char16_t buffer[64];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  EXPECT_FALSE(host.ResolveReferencedFile(document.GetData(), name.GetData(), buffer, 25));
  EXPECT_EQ(buffer[0], u'#');
  ASSERT_TRUE(host.ResolveReferencedFile(document.GetData(), name.GetData(), buffer, 26));
  EXPECT_EQ(Text(buffer), ":SCFQIV:/d/plan.csf|r.png");
  EXPECT_EQ(host.finds, 0);
  // A name that would lead out of the container's entries is refused whatever the room.
  for (const char16_t* bad : {u"../r.png", u"sub/r.png", u"a|b", u"..", u""}) {
    buffer[0] = u'#';
    EXPECT_FALSE(host.ResolveReferencedFile(document.GetData(), bad, buffer, 64)) << Text(bad);
    EXPECT_EQ(buffer[0], u'#');
  }
}

TEST(UICallback, AResolvedReferenceIsCachedWhileItsFileCanBeRead) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("ui-callback-" + std::to_string(::getpid()) + ".png");
  std::ofstream(file) << "x";
  CountingHost host;
  host.SetPassOnFlag(true);
  host.answer = DLString(file.c_str());
  char16_t buffer[512];
  ASSERT_TRUE(host.ResolveReferencedFile(u"/d/plan.xdl", u"r.png", buffer, 512));
  EXPECT_TRUE(host.lastPassOn);
  ASSERT_TRUE(host.ResolveReferencedFile(u"/d/plan.xdl", u"r.png", buffer, 512));
  EXPECT_EQ(host.finds, 1);
  EXPECT_EQ(Text(buffer), file.string());
  // Another document's reference of the same name is its own.
  host.ResolveReferencedFile(u"/e/plan.xdl", u"r.png", buffer, 512);
  EXPECT_EQ(host.finds, 2);
  // A file that went away is looked for again.
  std::filesystem::remove(file);
  host.ResolveReferencedFile(u"/d/plan.xdl", u"r.png", buffer, 512);
  EXPECT_EQ(host.finds, 3);
  // A short buffer gets the cached path cut, still terminated.
  std::ofstream(file) << "x";
  host.ResolveReferencedFile(u"/d/plan.xdl", u"r.png", buffer, 512);
  char16_t shortBuffer[5];
  ASSERT_TRUE(host.ResolveReferencedFile(u"/d/plan.xdl", u"r.png", shortBuffer, 5));
  EXPECT_EQ(Text(shortBuffer), file.string().substr(0, 4));
  std::filesystem::remove(file);
}

TEST(UICallback, MarkupImagesAreFittedIntoSixtyUnits) {
  const struct {
    int kind;
    float width, height;
    bool changed;
    float fittedWidth, fittedHeight;
  } cases[] = {{3, 120, 30, true, 60, 15}, {3, 50, 60, false, 50, 60}, {3, 30, 90, true, 20, 60},
               {2, 120, 30, false, 120, 30}};
  for (const auto& c : cases) {
    CountingHost host;
    float width = c.width, height = c.height;
    EXPECT_EQ(host.FitImageSize(c.kind, 0, 0, width, height), c.changed);
    EXPECT_FLOAT_EQ(width, c.fittedWidth);
    EXPECT_FLOAT_EQ(height, c.fittedHeight);
  }
}

TEST(UICallback, StampTokensResolveOneByOneThroughTheBannerTokens) {
  CountingHost host;
  std::vector<StampToken> none;
  EXPECT_TRUE(host.ResolveStampTokens(none, nullptr));
  EXPECT_EQ(host.tokens, 0);
  std::vector<StampToken> tokens(2);
  tokens[0].name = u"date";
  tokens[0].number = 3;
  tokens[1].name = u"user";
  tokens[1].parameter = u"p";
  EXPECT_TRUE(host.RefreshStampTokens(tokens, nullptr));
  EXPECT_EQ(tokens[0].value.ToMultiByte(), std::string("date=3"));
  EXPECT_EQ(tokens[1].value.ToMultiByte(), std::string("user=p0"));
}

TEST(UICallback, TimesAreWrittenInTheFixedLongForms) {
  const char* zone = std::getenv("TZ");
  const std::string saved = zone != nullptr ? zone : "";
  setenv("TZ", "UTC", 1);
  tzset();
  CDLUIDoNothingCallback host;
  char16_t buffer[128];
  ASSERT_TRUE(host.FormatTime(86400 * 40 + 3600 * 13 + 5, buffer, 128, true));
  EXPECT_EQ(Text(buffer), "Tuesday, February 10, 1970 13:00:05");
  ASSERT_TRUE(host.FormatTime(86400 * 40, buffer, 128, false));
  EXPECT_EQ(Text(buffer), "Tuesday, February 10, 1970");
  // A time the runtime cannot convert is a failure, not an empty success.
  EXPECT_FALSE(host.FormatTime(-5, buffer, 128, true));
  if (zone != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(DoNothingCallback, AnswersWithoutAHost) {
  CDLUIDoNothingCallback host;
  char16_t buffer[256];
  ASSERT_TRUE(host.FindReferencedFile(u"/docs/plan.xdl", u"r.png", buffer, 256, false));
  EXPECT_EQ(Text(buffer), "/docs/r.png");

  host.BeginOutputPage(4, 9, 0, 0, 1);
  const struct {
    const char16_t* token;
    const char* text;
  } tokens[] = {{u"Page", "5"},
                {u"PAGENUMBER", "5"},
                {u"totalpages", "9"},
                {u"title", "<CDLUIDoNothingCallback cannot access Document>"},
                {u"UserName", "<CDLUIDoNothingCallback cannot access User>"},
                {u"other", "untouched"}};
  for (const auto& t : tokens) {
    CopyTruncated(DLString(u"untouched"), buffer, 256);
    host.ResolveBannerToken(t.token, nullptr, 0, buffer, 256);
    EXPECT_EQ(Text(buffer), t.text) << Text(t.token);
  }
  host.ResolveBannerToken(u"Date", nullptr, 0, buffer, 256);
  EXPECT_NE(Text(buffer).find(','), std::string::npos);

  // The network password is a setting with a fixed default.
  ASSERT_TRUE(host.GetNetworkDocumentPassword(buffer, 256));
  EXPECT_EQ(Text(buffer), "QIVHEADLESSNETWORKDOCUMENT");
  host.SetNetworkDocumentPassword(DLString(u"secret"));
  ASSERT_TRUE(host.GetNetworkDocumentPassword(buffer, 256));
  EXPECT_EQ(Text(buffer), "secret");
  EXPECT_TRUE(host.ReportTextComparePageProgress(0, 1, true, false, 0, 0));
  EXPECT_FALSE(host.GetSettingsText(buffer, 256));
}

}  // namespace
}  // namespace OXU
