// The control's parameter object: one value per key of the key table, set one key at a time by
// name or as a block of name=value lines. Every block starts from the reset values and applies
// every key, given or not, in the alphabetical order of the key names.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "control/services/MeasureCategorySettings.h"
#include "control/services/ParameterKeyTable.h"
#include "control/services/ParameterValues.h"
#include "foundation/DLString.h"
#include "ui/customisation/options/CCompareOptions.h"
#include "ui/customisation/options/COXContainerSettings.h"
#include "ui/customisation/options/CPersistedSettings.h"
#include "ui/customisation/options/CRedactionOptions.h"

namespace OXU {

class CDisplayListApp;
class IControlOwner;

// A key's value as stored: its text, and what its form reads from it (a flag, a number).
struct ParameterValue {
  DLString text;
  int32_t number = 0;
  bool flag = false;
};

class CControlParameters {
 public:
  // A block is outside input: longer blocks and lines beyond the count are not read.
  static constexpr int kMaxBlockLength = 1 << 20;
  static constexpr int kMaxBlockLines = 4096;
  // The panel bits that the panel keys set or clear.
  enum PanelBit : uint32_t {
    kPanelThumbnails = 1,
    kPanelChangemarks = 2,
    kPanelRedactVerify = 4,
    kPanelBookmarks = 8,
    kPanelTakeoff = 16,
    kPanelCheckview = 32,
    kAllPanels = 63,
  };

  // Keys that act on the control (banners, fonts, colours, signature items...) do nothing
  // without one.
  explicit CControlParameters(IControlOwner* control = nullptr);
  ~CControlParameters();
  CControlParameters(const CControlParameters&) = delete;
  CControlParameters& operator=(const CControlParameters&) = delete;

  // Applies the value to the key named `name` in any letter case; false for a name that is no
  // key. Nothing else is reset or filled in.
  bool SetParameter(const DLString& name, const DLString& value);
  // Resets, keeps the block as given, and applies every key: the block's value, or the default.
  // A block without any line applies nothing.
  void ParseParameterBlock(const DLString& block);
  // Reads and stores one value for the key at `index`; a slot without a key changes nothing.
  void ApplyParameter(int index, const DLString& value);
  void ResetToDefaults();

  // The banner font of the application's banners: the common font and the print and publish
  // sets. The name is the print set's (empty without a control).
  DLString GetBannerFontName() const;
  void SetBannerFontName(const DLString& name);
  // -2 leaves the style.
  void SetBannerFontStyle(int32_t code);
  // Points 4 to 72; others are ignored.
  void SetBannerFontSize(int32_t points);
  // After a document opened: the page `pagenumber` asks for.
  void ApplyOnDocumentOpened();
  // At the end of the control's initialisation: the five stored signature items.
  void ApplySignatureItems();
  // The source document can be had: by the `downloadoriginal` address, or as the file shown
  // when that is not a package.
  bool CanDownloadOriginal() const;
  void DownloadOriginal();
  // The version parameter of the document with that id; `version` is left alone for others.
  void GetDocumentVersion(const DLString& id, DLString& version) const;

  // The control's start: `persistusersettings` takes its table default, so that a host that
  // never hands over a parameter block has the user's settings read now and saved when the
  // window goes, as one that does; a block decides again.
  void BeginPersistedSettings();
  // With `persistusersettings` true: the registered objects reset and read the settings file of
  // the user settings folder (then the module folder's), or write it. Nothing otherwise.
  void ReadPersistedSettings();
  void WritePersistedSettings();
  // The host's named values, kept in the settings file with the rest; names compare exactly.
  DLString GetPersistedValue(const DLString& section, const DLString& name) const;
  void SetPersistedValue(const DLString& section, const DLString& name, const DLString& value);
  // Forgets every named value; the next write leaves them out of the file.
  void ClearPersistedValues();
  CPersistedSettings& GetPersistedSettings() { return persisted_; }
  // The named values of the containers, kept in the persisted settings file.
  ISettingsStore& GetSettingsStore() { return container_; }
  // The folder of the user's settings files, chosen now when no parameter block chose it yet;
  // empty when there is none.
  DLString GetSettingsFolder();
  // Banner texts the user may not edit are emptied and made editable, so that locked texts
  // never reach the settings file.
  void ClearLockedBanners();
  CRedactionOptions& GetRedactionOptions() { return redactionOptions_; }
  CMeasureCategorySettings& GetMeasureCategorySettings() { return measureCategories_; }
  CCompareOptions& GetCompareOptions() { return compareOptions_; }

  const DLString& GetParameterBlock() const { return block_; }
  // The pairs of the stored block as given: names in lower case, no defaults added.
  std::map<std::u16string, DLString> GetGivenParameters() const;
  // The value of the key at `index`, or of the key named `name`; an empty value for no key.
  const ParameterValue& GetValue(int index) const;
  const ParameterValue& GetValue(const DLString& name) const;
  uint32_t GetPanelBits() const { return panelBits_; }
  const ParameterTimeZone& GetTimeZone() const { return timeZone_; }
  const DLString& GetMachineUserName() const { return machineUserName_; }
  const DLString& GetMachineIpAddress() const { return machineIp_; }
  // Taken from the persisted settings by a read.
  int32_t GetBackgroundColorCode() const { return backgroundColorCode_; }
  int32_t GetBorderBackgroundColorCode() const { return borderBackgroundColorCode_; }
  float GetTextCompareHeight() const { return textCompareHeight_; }
  void SetTextCompareHeight(float share) { textCompareHeight_ = share; }
  // The host's page-control switch: a flag beside the keys, which no parameter block sets or
  // resets.
  bool GetAllowPageControl() const { return allowPageControl_; }
  void SetAllowPageControl(bool allow) { allowPageControl_ = allow; }

 private:
  // Cuts the stored block into the pair map; false when the block holds no line at all.
  bool ParseParameterText();
  void AddMissingDefaults();
  void ApplyParameterMap();
  void InitMachineValues();
  void SetTimeZone(const DLString& text);
  void SetPanelBit(int index, bool on);
  bool PersistsUserSettings() const;
  // `usersettingspath` when set (it must be an existing folder), else the per-user data folder.
  void ChooseSettingsFolder();
  // The application object of the control's triad manager; null without one.
  CDisplayListApp* GetApp() const;
  // After a read: the persisted values become members and key defaults.
  void TakePersistedValues(CDisplayListApp& app);
  void TakeSearchMacros(CDisplayListApp& app);
  // Keys that act on the control; each answers whether it handled the key.
  bool ApplyControlKey(int index, const DLString& value);
  void SetBannerText(int index, const DLString& text);
  void SetHighlightColor(int index, const DLString& value);
  void SetSignatureItem(int index, const DLString& text);

  std::array<ParameterValue, kParameterKeySlots> values_{};
  std::map<std::u16string, DLString> pairs_;
  DLString block_;
  uint32_t panelBits_ = kAllPanels;
  ParameterTimeZone timeZone_;
  DLString machineUserName_;
  DLString machineIp_;
  int32_t backgroundColorCode_ = 0;
  int32_t borderBackgroundColorCode_ = 0;
  float textCompareHeight_ = 0.5f;
  bool allowPageControl_ = true;
  IControlOwner* control_;
  CPersistedSettings persisted_;
  COXContainerSettings container_;
  CRedactionOptions redactionOptions_;
  CMeasureCategorySettings measureCategories_;
  CCompareOptions compareOptions_;
};

// The user the process runs as, and the last IPv4 address its host name resolves to (dotted);
// empty when unknown.
DLString ReadMachineUserName();
DLString ReadMachineIpAddress();

}  // namespace OXU
