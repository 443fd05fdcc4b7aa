// The security record of a secure container: the rights word, the dates, the banner and
// watermark texts and the marking flags. The passwords are held only until the container is
// sealed; the container keeps verifiers and wrapped keys, never the passwords themselves.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "displaylist/document/SCFString.h"

namespace OXU {

// Bits of the rights word.
enum SCFRight : uint32_t {
  kSCFRightPrinting = 0x1,
  kSCFRightReviewMarkups = 0x2,
  kSCFRightMeasurement = 0x4,
  kSCFRightCopyToClipboard = 0x8,
  kSCFRightChangeLayers = 0x10,
  kSCFRightBannerEdit = 0x20,
  kSCFRightAuthorAndReviewMarkups = 0x80,
  kSCFRightDownloadOriginal = 0x200,
  kSCFRightExpires = 0x400,
  kSCFRightOpenPassword = 0x800,
  kSCFRightBurnInMarkups = 0x1000,
  kSCFRightSaveAs = 0x2000,
  kSCFRightNetworkPassword = 0x4000,
  kSCFRightOnlineForExpireCheck = 0x8000,
};

constexpr uint32_t kSCFDefaultRights = 0x33BF;
constexpr int kSCFBannerCount = 12;

class CSCFDataSecurity {
 public:
  ~CSCFDataSecurity();

  void SetRightFlags(uint32_t rights) { rights_ = rights; }
  uint32_t GetRightFlags() const { return rights_; }
  // Seconds since 1970 (UTC); 0 is "none".
  void SetStartTime(int64_t seconds) { start_ = seconds; }
  int64_t GetStartTime() const { return start_; }
  void SetExpirationTime(int64_t seconds) { expiry_ = seconds; }
  int64_t GetExpirationTime() const { return expiry_; }

  void SetPassword(const char16_t* password) { Assign(openPassword_, password); }
  void SetRedactionPassword(const char16_t* password) { Assign(redactionPassword_, password); }
  void SetNetworkPassword(const char16_t* password) { Assign(networkPassword_, password); }
  const std::u16string& GetPassword() const { return openPassword_; }
  const std::u16string& GetRedactionPassword() const { return redactionPassword_; }
  const std::u16string& GetNetworkPassword() const { return networkPassword_; }
  // Wipes the passwords once the container no longer needs them.
  void ForgetPasswords();

  void SetName(const CSCFString& name) { name_ = name; }
  const CSCFString& GetName() const { return name_; }
  // Banners 0..11; other indexes are ignored on setting and read as empty.
  void SetBannerText(int index, const CSCFString& text);
  const CSCFString& GetBannerText(int index) const;
  void SetWatermark(const CSCFString& text) { watermark_ = text; }
  const CSCFString& GetWatermark() const { return watermark_; }
  void SetScreenWatermark(const CSCFString& text) { screenWatermark_ = text; }
  const CSCFString& GetScreenWatermark() const { return screenWatermark_; }
  void SetScreenBanner(const CSCFString& text) { screenBanner_ = text; }
  const CSCFString& GetScreenBanner() const { return screenBanner_; }

  void SetSecurityMarking(int which, bool on);
  bool GetSecurityMarking(int which) const;

 private:
  static void Assign(std::u16string& secret, const char16_t* value);
  static void Wipe(std::u16string& secret);

  uint32_t rights_ = kSCFDefaultRights;
  int64_t start_ = 0;
  int64_t expiry_ = 0;
  std::u16string openPassword_;
  std::u16string redactionPassword_;
  std::u16string networkPassword_;
  CSCFString name_;
  std::array<CSCFString, kSCFBannerCount> banners_;
  CSCFString watermark_;
  CSCFString screenWatermark_;
  CSCFString screenBanner_;
  std::array<bool, 2> markings_{};
};

}  // namespace OXU
