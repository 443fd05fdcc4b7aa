// The library manager's reading of the launch parameters: which library, proxy, redirects and
// time-outs; what a second configuration keeps; options a running request holds.
#include <gtest/gtest.h>

#include "http/HttpManager.h"
#include "platform/net/Net.h"

namespace {

using http::HttpLibrary;
using http::HttpManager;

// Feeds launch parameters to HttpManager::Initialize and reads the result back through Options()
// and Factory(). Most cases use a new manager, because settings carry over from one Initialize to
// the next while the library stays the same. Values are checked through the named getters and, for
// some, through the numbered option table as well.
TEST(HttpManagerTest, LibraryChoice) {
  const struct {
    const char16_t* value;  // null: no parameter
    HttpLibrary library;
  } cases[] = {{nullptr, HttpLibrary::kWinInet},   {u"WININET", HttpLibrary::kWinInet},
               {u"winhttp ", HttpLibrary::kWinInet}, {u"WinHTTP", HttpLibrary::kWinHttp},
               {u"winhttp", HttpLibrary::kWinHttp},  {u"other", HttpLibrary::kWinInet}};
  for (const auto& c : cases) {
    HttpManager manager;
    http::LaunchParameters params;
    // The value is compared whole but without regard to case: "WinHTTP" selects WinHTTP, while
    // "winhttp " with its trailing space falls back to WinINet, as does an unknown name.
    if (c.value != nullptr) params[u"integrationhttplibrary"] = c.value;
    // Old text in the error string must be gone after a successful call, so a caller may reuse one
    // string.
    std::u16string error = u"stale";
    ASSERT_TRUE(manager.Initialize(params, error));
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(manager.Options()->Library(), c.library);
    ASSERT_NE(manager.Factory(), nullptr);
  }
}

TEST(HttpManagerTest, ProxyTexts) {
  const struct {
    const char16_t* value;
    // The expected access value is 3 when a proxy name was accepted and 0 when the text was
    // ignored. A text is ignored if it lacks the "name:" prefix or has nothing between the prefix
    // and the bypass list; accepted names and lists come back in lower case.
    uint32_t access;
    const char16_t* name;
    const char16_t* bypass;
  } cases[] = {
      {u"NAME:Proxy.Example:8080 BYPASSLIST:*.Local", 3, u"proxy.example:8080", u"*.local"},
      {u"name:proxy:3128", 3, u"proxy:3128", u""},
      {u"name: bypasslist:x", 0, u"", u""},
      {u"proxy:3128", 0, u"", u""},
  };
  for (const auto& c : cases) {
    HttpManager manager;
    std::u16string error;
    // WinHTTP has to be named here, since under WinINet the proxy parameter has no effect, as the
    // end of this test shows.
    ASSERT_TRUE(manager.Initialize({{u"integrationhttplibrary", u"winhttp"}, {u"integrationhttpproxyserver", c.value}},
                                   error));
    // 99 is none of the expected values, so a GetProxy that wrote nothing would be noticed.
    uint32_t access = 99;
    std::u16string name;
    std::u16string bypass;
    manager.Options()->GetProxy(&access, &name, &bypass);
    EXPECT_EQ(access, c.access);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(bypass, c.bypass);
  }
  // WinINet keeps the system's proxy.
  HttpManager manager;
  std::u16string error;
  ASSERT_TRUE(manager.Initialize({{u"integrationhttpproxyserver", u"name:proxy:3128"}}, error));
  uint32_t access = 99;
  // GetProxy accepts null for the texts a caller does not need.
  manager.Options()->GetProxy(&access, nullptr, nullptr);
  EXPECT_EQ(access, 0u);
}

TEST(HttpManagerTest, TimeoutsAndRedirects) {
  const struct {
    const char16_t* value;
    // The parameter is in whole minutes and the option in milliseconds: "2.5" is read as 2, and 2
    // * 60000 gives 120000. Leading blanks are skipped; text without a number and negative values
    // end at 60000.
    uint32_t connect;
  } cases[] = {{u"2", 120000}, {u"2.5", 120000}, {u" 3", 180000}, {u"abc", 60000}, {u"-1", 60000}};
  for (const auto& c : cases) {
    HttpManager manager;
    std::u16string error;
    ASSERT_TRUE(manager.Initialize({{u"integrationhttptimeoutconnect", c.value}}, error));
    // Two characters can be copied from each value because the shortest has one character plus its
    // terminator. An empty value in the table would be read past its end.
    EXPECT_EQ(manager.Options()->ConnectTimeout(), c.connect) << std::string(c.value, c.value + 2);
    EXPECT_EQ(manager.Options()->GetOptions().at(2), c.connect);
  }
  HttpManager manager;
  std::u16string error;
  ASSERT_TRUE(manager.Initialize({{u"integrationhttplibrary", u"winhttp"}, {u"integrationhttptimeoutreceive", u"7"}},
                                 error));
  // Key 6 holds the receive time-out: 7 minutes * 60000 = 420000.
  EXPECT_EQ(manager.Options()->GetOptions().at(6), 420000u);
  EXPECT_EQ(manager.Options()->GetOptions().at(77), 1u);
  for (const char16_t* value : {u"true", u"0"}) {
    // The library is repeated in each call because leaving it out would take the manager back to
    // WinINet. Only the word "false", in any case, turns redirects off; "0" leaves them on.
    ASSERT_TRUE(manager.Initialize({{u"integrationhttplibrary", u"winhttp"}, {u"integrationhttpenableredirects", value}},
                                   error));
    EXPECT_TRUE(manager.Options()->GetEnableRedirects());
  }
  ASSERT_TRUE(manager.Initialize({{u"integrationhttplibrary", u"winhttp"}, {u"integrationhttpenableredirects", u"FALSE"}},
                                 error));
  EXPECT_FALSE(manager.Options()->GetEnableRedirects());
  EXPECT_EQ(manager.Options()->GetOptions().at(88), 0u);

  // The whole exchange and the low-speed window start from the file manager's download limits.
  for (const char16_t* library : {u"winhttp", u"wininet"}) {
    HttpManager fresh;
    ASSERT_TRUE(fresh.Initialize({{u"integrationhttplibrary", library}}, error));
    // The download limit is in seconds and the option in milliseconds, hence the factor 1000; the
    // low-speed window stays in seconds.
    EXPECT_EQ(fresh.Options()->TotalTimeout(), static_cast<uint32_t>(net::TransferLimits().totalSeconds * 1000));
    EXPECT_EQ(fresh.Options()->LowSpeedWindow(), static_cast<uint32_t>(net::TransferLimits().slowSeconds));
    // The two parameters use different units: the total is in minutes, so 12 becomes 720000 ms,
    // while the window is in seconds and " 4 s" is read as 4.
    ASSERT_TRUE(fresh.Initialize({{u"integrationhttplibrary", library},
                                  {u"integrationhttptimeouttotal", u"12"},
                                  {u"integrationhttplowspeedwindow", u" 4 s"}},
                                 error));
    EXPECT_EQ(fresh.Options()->TotalTimeout(), 720000u);
    EXPECT_EQ(fresh.Options()->LowSpeedWindow(), 4u);
  }
}

TEST(HttpManagerTest, ASecondConfigurationKeepsSettingsUnlessTheLibraryChanges) {
  HttpManager manager;
  std::u16string error;
  ASSERT_TRUE(manager.Initialize({{u"integrationhttpsessioncookies", u"s=1"}, {u"integrationhttptimeoutsend", u"9"}},
                                 error));
  // Initialize must build a new options object instead of changing the shared one; otherwise the
  // checks on this held pointer would see the later referer and the lost cookies.
  const std::shared_ptr<const http::HttpOptionsBase> held = manager.Options();
  ASSERT_TRUE(manager.Initialize({{u"integrationhttprefererurl", u"http://portal/"}}, error));
  EXPECT_EQ(manager.Options()->GetSessionCookies(), u"s=1");
  EXPECT_EQ(manager.Options()->SendTimeout(), 540000u);
  EXPECT_EQ(manager.Options()->GetRefererUrl(), u"http://portal/");
  // A request that started before keeps reading the options it started with.
  EXPECT_TRUE(held->GetRefererUrl().empty());

  // Changing the library drops the earlier settings: the cookies are empty and the send time-out
  // goes from 540000 (9 minutes) to 300000.
  ASSERT_TRUE(manager.Initialize({{u"integrationhttplibrary", u"winhttp"}}, error));
  EXPECT_TRUE(manager.Options()->GetSessionCookies().empty());
  EXPECT_EQ(manager.Options()->SendTimeout(), 300000u);
  EXPECT_EQ(held->GetSessionCookies(), u"s=1");
  // Back to WinINet without the parameter: its defaults again.
  ASSERT_TRUE(manager.Initialize({{u"integrationhttpsessioncookies", u"t=2"}}, error));
  EXPECT_EQ(manager.Options()->Library(), HttpLibrary::kWinInet);
  EXPECT_EQ(manager.Options()->GetSessionCookies(), u"t=2");
  // The 9 minutes set during the first WinINet configuration do not come back either.
  EXPECT_EQ(manager.Options()->SendTimeout(), 300000u);
}

}  // namespace
