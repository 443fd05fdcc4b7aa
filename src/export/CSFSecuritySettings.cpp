// The security-settings file of a CSF: which rights the container grants, from when and until
// when it may be viewed, its passwords, and the banner definition it carries.
#include <algorithm>
#include <climits>
#include <ctime>
#include <vector>

#include "displaylist/document/SCFCrypto.h"
#include "export/XDL2CSFManager.h"
#include "foundation/FileIO.h"
#include "foundation/XMLTree.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Start dates are held to what a 32-bit time value can reach.
constexpr int kLatestStartYear = 137;  // 2037

// The rights that "RightFlags" children set or clear, in the order they are applied.
struct NamedRight {
  const char16_t* name;
  uint32_t bits;
};
constexpr NamedRight kNamedRights[] = {
    {u"Printing", kSCFRightPrinting},
    {u"AuthorAndReviewMarkups", kSCFRightAuthorAndReviewMarkups | kSCFRightReviewMarkups},
    {u"ReviewMarkups", kSCFRightReviewMarkups},
    {u"Measurement", kSCFRightMeasurement},
    {u"CopyToClipboard", kSCFRightCopyToClipboard},
    {u"ChangeLayers", kSCFRightChangeLayers},
    {u"BurnInMarkups", kSCFRightBurnInMarkups},
    {u"SaveAs", kSCFRightSaveAs},
};
// Granted whenever the file lists rights at all.
constexpr uint32_t kAlwaysWithRightFlags = kSCFRightBannerEdit | 0x100 | kSCFRightDownloadOriginal;

bool IsEnabled(const CXMLElement* element) {
  return element != nullptr && element->GetAttributeValue(u"enable").ToBool();
}

// The local calendar date of the element's "year", "month" and "dayofmonth" at the given time
// of day, with the year held to `latestYear` (years since 1900); none when it does not convert.
bool CalendarTime(const CXMLElement& date, int hour, int minute, int second, int latestYear,
                  int64_t& seconds) {
  std::tm calendar{};
  calendar.tm_year = std::min(date.GetAttributeValue(u"year").ToInt() - 1900, latestYear);
  calendar.tm_mon = date.GetAttributeValue(u"month").ToInt() - 1;
  calendar.tm_mday = date.GetAttributeValue(u"dayofmonth").ToInt();
  calendar.tm_hour = hour;
  calendar.tm_min = minute;
  calendar.tm_sec = second;
  calendar.tm_isdst = -1;
  const time_t converted = std::mktime(&calendar);
  if (converted == static_cast<time_t>(-1)) {
    return false;
  }
  seconds = static_cast<int64_t>(converted);
  return true;
}

// 23:59:59 local time on the day of `now`.
int64_t EndOfLocalDay(int64_t now) {
  const time_t at = static_cast<time_t>(now);
  std::tm calendar{};
  localtime_r(&at, &calendar);
  calendar.tm_hour = 23;
  calendar.tm_min = 59;
  calendar.tm_sec = 59;
  calendar.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&calendar));
}

void ReadStartDate(const CXMLElement* element, int64_t now, CSCFDataSecurity& record) {
  if (!IsEnabled(element)) {
    return;
  }
  const DLString& relativeDays = element->GetAttributeValue(u"relativedays");
  int64_t start = 0;
  if (relativeDays.GetLength() > 0) {
    record.SetStartTime(now + int64_t{relativeDays.ToInt()} * kSecondsPerDay);
  } else if (CalendarTime(*element, 0, 0, 0, kLatestStartYear, start)) {
    record.SetStartTime(start);
  }
}

void ReadExpiryDate(const CXMLElement* element, int64_t now, CSCFDataSecurity& record) {
  if (!IsEnabled(element)) {
    return;
  }
  const DLString& relativeDays = element->GetAttributeValue(u"relativedays");
  int64_t expiry = 0;
  if (relativeDays.GetLength() > 0) {
    const int64_t days = std::max(relativeDays.ToInt(), 1);
    expiry = EndOfLocalDay(now) + days * kSecondsPerDay;
  } else if (!CalendarTime(*element, 23, 59, 59, INT32_MAX, expiry)) {
    return;
  }
  record.SetExpirationTime(expiry);
  record.SetRightFlags(record.GetRightFlags() | kSCFRightExpires);
}

void ReadPassword(const CXMLElement* element, CSCFDataSecurity& record) {
  if (!IsEnabled(element)) {
    return;
  }
  // An empty password protects nothing: the container would open without one while its
  // rights claimed a password.
  const DLString& password = element->GetAttributeValue(u"string");
  if (password.GetLength() == 0) {
    return;
  }
  record.SetPassword(password.GetData());
  record.SetRightFlags(record.GetRightFlags() | kSCFRightOpenPassword);
}

// The password of the unredacted view; it needs the unredacted files when the container is sealed.
void ReadRedactionPassword(const CXMLElement* element, CSCFDataSecurity& record) {
  if (!IsEnabled(element)) {
    return;
  }
  const DLString& password = element->GetAttributeValue(u"string");
  if (password.GetLength() > 0) {
    record.SetRedactionPassword(password.GetData());
  }
}

// True when a network password is required and the provider gave none.
bool ReadNetworkPassword(const CXMLElement* element, CSCFNetworkPasswordProvider* provider,
                         CSCFDataSecurity& record) {
  if (!IsEnabled(element)) {
    return false;
  }
  if (provider == nullptr) {
    return true;
  }
  std::vector<char16_t, scf::WipingAllocator<char16_t>> answer(
      CSCFNetworkPasswordProvider::kMaxLength + 1, u'\0');
  if (!provider->GetNetworkPassword(answer.data(), answer.size())) {
    return true;
  }
  answer.back() = u'\0';
  if (answer[0] == u'\0') {
    return true;
  }
  record.SetNetworkPassword(answer.data());
  record.SetRightFlags(record.GetRightFlags() | kSCFRightNetworkPassword);
  return false;
}

uint32_t ApplyRightFlags(const CXMLElement* rightFlags, uint32_t rights) {
  if (rightFlags == nullptr) {
    return rights;
  }
  const auto apply = [&](const char16_t* name, uint32_t bits) {
    if (const CXMLElement* flag = rightFlags->FindChild(name)) {
      rights = IsEnabled(flag) ? rights | bits : rights & ~bits;
    }
  };
  for (const NamedRight& right : kNamedRights) {
    apply(right.name, right.bits);
  }
  rights |= kAlwaysWithRightFlags;
  apply(u"OnlineForExpireCheck", kSCFRightOnlineForExpireCheck);
  return rights;
}

// The banner element as a UTF-8 XML document of its own, with the settings file's stylesheet.
CSFBannerText BannerText(const CXMLTree& settings, const CXMLElement& banners) {
  CXMLTree tree;
  tree.CopyFrom(banners);
  if (settings.HasStylesheet()) {
    tree.SetStylesheet(settings.GetStylesheetType().GetData(), settings.GetStylesheetHref().GetData());
  }
  DLString text;
  tree.WriteStringUTF8(text);
  return kernel::ToUtf8(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
}

}  // namespace

bool CXDL2CSFManager::ReadSecuritySettings(const CXMLElement& root, CSCFDataSecurity& record,
                                           CSCFNetworkPasswordProvider* provider) {
  record.SetRightFlags(kSCFDefaultRights);
  const int64_t now = LocalTime();
  ReadStartDate(root.FindChild(u"StartDate"), now, record);
  ReadExpiryDate(root.FindChild(u"DateExpired"), now, record);
  ReadPassword(root.FindChild(u"Password"), record);
  ReadRedactionPassword(root.FindChild(u"RedactionPassword"), record);
  const bool networkPasswordMissing =
      ReadNetworkPassword(root.FindChild(u"NetworkPassword"), provider, record);
  record.SetRightFlags(ApplyRightFlags(root.FindChild(u"RightFlags"), record.GetRightFlags()));
  return networkPasswordMissing;
}

bool CXDL2CSFManager::ReadSecurityFile(const char16_t* securityFile,
                                       std::shared_ptr<CSCFDataSecurity>& record,
                                       CSFBannerText& bannerText) {
  record = CreateSecurityRecord(static_cast<int>(scf::kSecurityRecordKind));
  System::FileIOStandard io;
  CXMLTree settings;
  if (!record || securityFile == nullptr ||
      !settings.ReadFile(securityFile, CXMLFileAccess{&io, false, false})) {
    record.reset();
    return false;
  }
  record->SetExpirationTime(0);
  record->SetStartTime(0);
  if (ReadSecuritySettings(settings, *record, GetNetworkPasswordProvider())) {
    record.reset();
    return false;
  }
  bannerText.clear();
  if (const CXMLElement* banners = settings.FindChild(u"IsoBanners")) {
    bannerText = BannerText(settings, *banners);
  }
  return true;
}

}  // namespace OXU
