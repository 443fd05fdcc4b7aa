#include "control/services/CControlParameters.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "control/services/IControlOwner.h"
#include "control/services/ParameterKeyIndex.h"
#include "control/services/ProcessTimeZone.h"
#include "foundation/SystemFiles.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

// Keys that keep their last value over a reset (a persisted setting or the user's last choice).
bool KeepsValueOnReset(int index) {
  switch (index) {
    case kKeyMarkupColor:
    case kKeyMarkupBlockoutColor:
    case kKeyMarkupTextBackgroundType:
    case kKeyMarkupTextBackgroundColor:
    case kKeyDefaultTextMarkupFont:
    case kKeyAnimationSetting:
    case kKeyEnhancedDisplaySetting:
    case kKeySkinFilePath:
    case kKeyCompareViewMode:
    case kKeyPrintWatermarkOpacity:
    case kKeyPublishWatermarkOpacity:
      return true;
    default:
      return (index >= kKeyFirstSignatureItem && index <= kKeySignatureItemType) ||
             (index >= kKeyFirstHighlightColour && index <= kKeyLastHighlightColour);
  }
}

// The reset value of keys whose reset differs from their table default; null for the others.
const char16_t* ResetOverride(int index) {
  switch (index) {
    case kKeySecurityOptionsFromServer:
    case kKeyEnableMarkupSignatureTool:
      return u"false";
    case kKeyPdfOutputBlockAttributes:
    case kKeyPdfOutputHyperlinks:
    case kKeyPdfOutputBookmarks:
    case kKeyDwfOutputBlockAttributes:
    case kKeyDwfOutputHyperlinks:
    case kKeyDwfOutputLayers:
      return u"true";
    case kKeyPdfMarkupType:
    case kKeyDateFormat:
      return u"";
    default:
      return nullptr;
  }
}

// Keys that only act on the control and keep no value of their own: a reset leaves them alone.
bool ActsOnlyOnControl(int index) {
  const ParameterForm form = GetParameterForm(index);
  return form == ParameterForm::kBannerText || form == ParameterForm::kFontName ||
         index == kKeyShowPrivacyDialog || index == kKeyBannerFontStyle || index == kKeyBannerFontSize;
}

// The string that a reset gives `signatureitemsacceptancestatement`.
constexpr unsigned kAcceptanceStatementString = 3762;

uint32_t PanelBitOf(int index) {
  switch (index) {
    case kKeyThumbnailPanel: return CControlParameters::kPanelThumbnails;
    case kKeyChangemarkPanel: return CControlParameters::kPanelChangemarks;
    case kKeyRedactVerifyPanel: return CControlParameters::kPanelRedactVerify;
    case kKeyBookmarkPanel: return CControlParameters::kPanelBookmarks;
    case kKeyTakeoffPanel: return CControlParameters::kPanelTakeoff;
    case kKeyCheckviewPanel: return CControlParameters::kPanelCheckview;
    default: return 0;
  }
}

int32_t ReadEnumeration(int index, const DLString& value) {
  switch (index) {
    case kKeyCompareViewMode: return ParseCompareViewMode(value);
    case kKeyFitMode: return ParseFitMode(value);
    case kKeyTiffCompression: return ParseTiffCompression(value);
    case kKeyPdfCompatibility: return value.Compare(u"1") == 0 ? 1 : value.Compare(u"2") == 0 ? 2 : 0;
    default: return 0;
  }
}

DLString Lower(const DLString& text) {
  DLString lower(text);
  lower.MakeLower();
  return lower;
}

DLString FromNarrow(const std::string& text) { return DLString(kernel::FromUtf8(text).c_str()); }

// The per-user settings folder's name.
constexpr const char16_t* kProductFolderName = u"Orlix! Client 1";

// The library this code is part of, beside which the settings files of an installation lie.
HMODULE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

}  // namespace

DLString ReadMachineUserName() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return DLString();
  return FromNarrow(found->pw_name);
}

DLString ReadMachineIpAddress() {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) return DLString();
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* addresses = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &addresses) != 0) return DLString();
  // Every address in turn: the last one remains.
  std::string dotted;
  for (const addrinfo* address = addresses; address != nullptr; address = address->ai_next) {
    char text[INET_ADDRSTRLEN] = {};
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address->ai_addr);
    if (inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text) != nullptr) dotted = text;
  }
  freeaddrinfo(addresses);
  return FromNarrow(dotted);
}

CControlParameters::CControlParameters(IControlOwner* control)
    : control_(control), persisted_(kProductFolderName, ThisModule(), false) {
  RegisterParameterKeys();
  // The keys that a reset leaves alone start from their defaults.
  for (int index = 0; index < kParameterKeySlots; ++index) {
    if (KeepsValueOnReset(index)) ApplyParameter(index, GetParameterDefault(index));
  }
  persisted_.RegisterXmlObject(&container_);
  persisted_.RegisterXmlObject(&redactionOptions_);
  persisted_.RegisterIniPersister(&redactionOptions_);
  persisted_.RegisterXmlObject(&measureCategories_);
  persisted_.RegisterXmlObject(&compareOptions_);
  ResetToDefaults();
}

CControlParameters::~CControlParameters() {
  persisted_.UnregisterXmlObject(&compareOptions_);
  persisted_.UnregisterXmlObject(&measureCategories_);
  persisted_.UnregisterXmlObject(&redactionOptions_);
  persisted_.UnregisterXmlObject(&container_);
}

bool CControlParameters::PersistsUserSettings() const { return values_[kKeyPersistUserSettings].flag; }

const ParameterValue& CControlParameters::GetValue(int index) const {
  static const ParameterValue kNoValue;
  return index >= 0 && index < kParameterKeySlots ? values_[index] : kNoValue;
}

const ParameterValue& CControlParameters::GetValue(const DLString& name) const {
  return GetValue(FindParameterKey(name));
}

bool CControlParameters::SetParameter(const DLString& name, const DLString& value) {
  const int index = FindParameterKey(name);
  if (index < 0) return false;
  ApplyParameter(index, value);
  return true;
}

void CControlParameters::ResetToDefaults() {
  pairs_.clear();
  InitMachineValues();
  for (int index = 0; index < kParameterKeySlots; ++index) {
    if (GetParameterKey(index).index < 0 || KeepsValueOnReset(index) || ActsOnlyOnControl(index) ||
        index == kKeyThumbnailSize || index == kKeyTabbedPanelWidth || index == kKeyPersistUserSettings)
      continue;
    const char16_t* override = ResetOverride(index);
    ApplyParameter(index, override != nullptr ? DLString(override) : GetParameterDefault(index));
  }
  values_[kKeyPersistUserSettings] = ParameterValue{u"false", 0, false};
  values_[kKeySignatureAcceptanceStatement].text =
      control_ != nullptr ? LoadResourceString(*control_, kAcceptanceStatementString) : DLString();
  timeZone_ = ParameterTimeZone{};
  panelBits_ = kAllPanels;
}

void CControlParameters::InitMachineValues() {
  machineUserName_ = ReadMachineUserName();
  machineIp_ = ReadMachineIpAddress();
  SetParameterDefault(kKeyUserName, machineUserName_);
  SetParameterDefault(kKeyMachineIp, machineIp_);
  const DLString url = control_ != nullptr ? control_->GetCurrentUrl() : DLString();
  const DLString helpFile = control_ != nullptr ? control_->GetHelpFile() : DLString();
  values_[kKeyCurrentUrl].text = url;
  SetParameterDefault(kKeyCurrentUrl, url);
  values_[kKeyHelpFile].text = helpFile;
  SetParameterDefault(kKeyHelpFile, helpFile);
  values_[kKeyThumbnailSize] = ParameterValue{u"100", 100, false};
  values_[kKeyTabbedPanelWidth] = ParameterValue{u"212", 212, false};
  textCompareHeight_ = 0.5f;
}

void CControlParameters::ParseParameterBlock(const DLString& block) {
  ResetToDefaults();
  block_ = block;
  if (!ParseParameterText()) return;
  AddMissingDefaults();
  ApplyParameterMap();
  if (!PersistsUserSettings()) return;
  // The persisted values replace defaults; a second pass applies them to every key the block
  // does not give.
  RegisterParameterKeys();
  // Registering again restored the table's empty defaults of the machine values.
  SetParameterDefault(kKeyUserName, machineUserName_);
  SetParameterDefault(kKeyMachineIp, machineIp_);
  SetParameterDefault(kKeyCurrentUrl, values_[kKeyCurrentUrl].text);
  SetParameterDefault(kKeyHelpFile, values_[kKeyHelpFile].text);
  ChooseSettingsFolder();
  ReadPersistedSettings();
  ParseParameterText();
  AddMissingDefaults();
  ApplyParameterMap();
}

bool CControlParameters::ParseParameterText() {
  pairs_.clear();
  if (block_.GetLength() == 0) return false;
  pairs_ = GetGivenParameters();
  return true;
}

std::map<std::u16string, DLString> CControlParameters::GetGivenParameters() const {
  std::map<std::u16string, DLString> pairs;
  if (block_.GetLength() == 0) return pairs;
  const char16_t* text = block_.GetData();
  const int length = std::min(block_.GetLength(), kMaxBlockLength);
  int lines = 0;
  for (int start = 0; start < length && lines < kMaxBlockLines; ++lines) {
    int end = start;
    while (end < length && text[end] != u'\r' && text[end] != u'\n') ++end;
    const DLString line = block_.Mid(start, end - start);
    start = end + 1;  // one terminator: CR LF leaves an empty line
    if (line.GetLength() == 0) continue;
    const int equals = line.Find(u"=");
    DLString name = equals < 0 ? line : line.Left(equals);
    DLString value = equals < 0 ? DLString() : line.Mid(equals + 1, line.GetLength() - equals - 1);
    name.Trim();
    value.Trim();
    if (name.GetLength() == 0 || value.GetLength() == 0) continue;
    name.MakeLower();
    pairs.emplace(std::u16string(name.GetData(), name.GetLength()), value);
  }
  const std::pair<const char16_t*, const DLString*> machine[] = {
      {u"machineusername", &machineUserName_},
      {u"machineip", &machineIp_},
      {u"currenturl", &values_[kKeyCurrentUrl].text},
      {u"helpfile", &values_[kKeyHelpFile].text},
  };
  for (const auto& [name, value] : machine) {
    if (value->GetLength() != 0) pairs.emplace(name, Lower(*value));
  }
  return pairs;
}

void CControlParameters::AddMissingDefaults() {
  for (int index = 0; index < kParameterKeySlots; ++index) {
    const ParameterKeyRecord key = GetParameterKey(index);
    if (key.index < 0) continue;
    pairs_.emplace(std::u16string(key.name.GetData(), key.name.GetLength()), key.defaultText);
  }
}

void CControlParameters::ApplyParameterMap() {
  for (const auto& [name, value] : pairs_) {
    const int index = FindParameterKey(DLString(name.c_str()));
    if (index >= 0) ApplyParameter(index, value);
  }
}

void CControlParameters::ApplyParameter(int index, const DLString& value) {
  const ParameterForm form = GetParameterForm(index);
  if (form == ParameterForm::kNone || ApplyControlKey(index, value)) return;
  ParameterValue& slot = values_[index];
  switch (index) {
    case kKeyDateFormat:
      slot.text = IsValidDateFormat(value) ? value : DLString(u"%c");
      return;
    case kKeyTimeZone:
      SetTimeZone(value);
      return;
    case kKeyPreloadReadOnlyMarkupNames:
      slot.text = value;
      slot.text.Replace(u',', u'*');
      return;
    case kKeyRedactionScriptsDirectory:
      slot.text = value;
      if (slot.text.GetLength() != 0 && slot.text.EndsWith(u"\\") == nullptr && slot.text.EndsWith(u"/") == nullptr)
        slot.text += u"\\";
      return;
    default:
      break;
  }
  slot.text = value;
  switch (form) {
    case ParameterForm::kFlag:
    case ParameterForm::kByteFlag:
      slot.flag = ParseFlag(value);
      break;
    case ParameterForm::kPrefixFlag:
      // The takeoff panel's own member reads the whole value; its panel bit the prefix.
      slot.flag = index == kKeyTakeoffPanel ? ParseFlag(value) : ParsePrefixFlag(value);
      SetPanelBit(index, ParsePrefixFlag(value));
      break;
    case ParameterForm::kNumber:
      slot.number = ParseInteger(value);
      break;
    case ParameterForm::kColourMode:
      slot.number = ParseColorMode(value);
      break;
    case ParameterForm::kEnumeration:
      slot.number = ReadEnumeration(index, value);
      if (index == kKeyCompareViewMode) compareOptions_.SetMode(slot.number);
      break;
    default:
      break;
  }
}

void CControlParameters::SetPanelBit(int index, bool on) {
  const uint32_t bit = PanelBitOf(index);
  panelBits_ = on ? panelBits_ | bit : panelBits_ & ~bit;
}

void CControlParameters::SetTimeZone(const DLString& text) {
  ParameterValue& slot = values_[kKeyTimeZone];
  slot.text = text;
  timeZone_.name.Empty();
  if (text.GetLength() != 0 && !ParseTimeZone(text, timeZone_)) {
    // Too long or out of range: the zone is emptied again; the offset keeps its last value.
    slot.text.Empty();
    timeZone_.name.Empty();
  }
  SetProcessTimeZone(slot.text);
}

}  // namespace OXU
