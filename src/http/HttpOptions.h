// The connection options every request of the module reads: proxy, session cookies, referer,
// redirects, time-outs, automatic logon and whether parameters also go as header lines. Each
// request library has its own kind with its own option numbers and defaults.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace http {

enum class HttpLibrary { kWinHttp, kWinInet };

class HttpOptionsBase {
 public:
  using OptionMap = std::map<uint32_t, uint32_t>;
  static constexpr uint32_t kAccessDefault = 0;
  static constexpr uint32_t kAccessNamedProxy = 3;

  HttpOptionsBase();
  virtual ~HttpOptionsBase() = default;
  virtual std::unique_ptr<HttpOptionsBase> Clone() const = 0;
  virtual HttpLibrary Library() const = 0;

  // Stores nothing but for WinHTTP.
  virtual void SetProxy(const std::u16string& name, const std::u16string& bypassList);
  void GetProxy(uint32_t* accessType, std::u16string* name, std::u16string* bypassList) const;
  const std::u16string& GetSessionCookies() const { return sessionCookies_; }
  void SetSessionCookies(const std::u16string& cookies) { sessionCookies_ = cookies; }
  const std::u16string& GetRefererUrl() const { return refererUrl_; }
  void SetRefererUrl(const std::u16string& url) { refererUrl_ = url; }
  virtual bool GetEnableRedirects() const = 0;
  virtual void SetEnableRedirects(bool enable) = 0;
  // Whole minutes as text; a text without a number changes nothing.
  virtual void SetConnectTimeout(const std::u16string& minutes) = 0;
  void SetReceiveTimeout(const std::u16string& minutes);
  void SetSendTimeout(const std::u16string& minutes);
  OptionMap& GetOptions() { return options_; }
  const OptionMap& GetOptions() const { return options_; }
  bool GetIncludeParametersInHttpHeaders() const { return includeParametersInHttpHeaders_; }
  void SetIncludeParametersInHttpHeaders(bool include);

  // The credentials a file upload offers to a proxy that asks for them.
  const std::u16string& GetUploadProxyUser() const { return uploadProxyUser_; }
  const std::u16string& GetUploadProxyPassword() const { return uploadProxyPassword_; }
  void SetUploadProxyCredentials(const std::u16string& user, const std::u16string& password);

  // The time-outs in milliseconds as the requests use them; 0 for none.
  virtual uint32_t ConnectTimeout() const = 0;
  uint32_t ReceiveTimeout() const { return Option(kReceiveTimeout); }
  uint32_t SendTimeout() const { return Option(kSendTimeout); }

  // A server that keeps sending a byte now and then never lets the receive time-out pass: a
  // request also ends when it has run for the total time (milliseconds), or when it moves less
  // than kLowSpeedBytesPerSecond over the low-speed window (seconds); 0 switches either off.
  static constexpr uint32_t kLowSpeedBytesPerSecond = 1024;
  void SetTotalTimeout(uint32_t milliseconds) { totalTimeout_ = milliseconds; }
  void SetLowSpeedWindow(uint32_t seconds) { lowSpeedWindow_ = seconds; }
  uint32_t TotalTimeout() const { return totalTimeout_; }
  uint32_t LowSpeedWindow() const { return lowSpeedWindow_; }

  // The leading count of a text (after blanks) times the unit, held to 32 bits, into value;
  // false when no digit leads.
  static bool ReadCount(const std::u16string& text, uint32_t unit, uint32_t* value);
  static constexpr uint32_t kMinute = 60000;

 protected:
  static constexpr uint32_t kSendTimeout = 5;
  static constexpr uint32_t kReceiveTimeout = 6;

  void SetTimeout(uint32_t option, const std::u16string& minutes);
  uint32_t Option(uint32_t option) const;

  uint32_t proxyAccessType_ = kAccessDefault;
  std::u16string proxyName_;
  std::u16string proxyBypassList_;
  std::u16string sessionCookies_;
  std::u16string refererUrl_;
  bool redirectsDisabled_ = false;
  OptionMap options_;
  uint32_t totalTimeout_;    // milliseconds
  uint32_t lowSpeedWindow_;  // seconds
  bool includeParametersInHttpHeaders_ = true;
  std::u16string uploadProxyUser_ = u"Pim";
  std::u16string uploadProxyPassword_ = u"Tarn";
};

class HttpOptionsWH final : public HttpOptionsBase {
 public:
  static constexpr uint32_t kConnectTimeout = 3;
  static constexpr uint32_t kAutologonPolicy = 77;
  static constexpr uint32_t kRedirectPolicy = 88;

  HttpOptionsWH();
  std::unique_ptr<HttpOptionsBase> Clone() const override { return std::make_unique<HttpOptionsWH>(*this); }
  HttpLibrary Library() const override { return HttpLibrary::kWinHttp; }
  void SetProxy(const std::u16string& name, const std::u16string& bypassList) override;
  bool GetEnableRedirects() const override;
  void SetEnableRedirects(bool enable) override;
  void SetConnectTimeout(const std::u16string& minutes) override { SetTimeout(kConnectTimeout, minutes); }
  uint32_t ConnectTimeout() const override { return Option(kConnectTimeout); }
};

class HttpOptionsWI final : public HttpOptionsBase {
 public:
  static constexpr uint32_t kConnectTimeout = 2;

  HttpOptionsWI();
  std::unique_ptr<HttpOptionsBase> Clone() const override { return std::make_unique<HttpOptionsWI>(*this); }
  HttpLibrary Library() const override { return HttpLibrary::kWinInet; }
  bool GetEnableRedirects() const override { return !redirectsDisabled_; }
  void SetEnableRedirects(bool enable) override { redirectsDisabled_ = !enable; }
  void SetConnectTimeout(const std::u16string& minutes) override { SetTimeout(kConnectTimeout, minutes); }
  uint32_t ConnectTimeout() const override { return Option(kConnectTimeout); }
};

}  // namespace http
