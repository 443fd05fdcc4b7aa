// The control's parameter object: one value per key of the key table, set one key at a time by
// name or as a block of name=value lines. Every block starts from the reset values and applies
// every key, given or not, in the alphabetical order of the key names.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "control/services/COXContainerSettings.h"
#include "control/services/CPersistedSettings.h"
#include "control/services/ParameterKeyTable.h"
#include "control/services/ParameterValues.h"
#include "foundation/DLString.h"

namespace OXU {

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

  CControlParameters();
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

  // With `persistusersettings` true: the registered objects reset and read the settings file of
  // the user settings folder, or write it. Nothing otherwise.
  void ReadPersistedSettings();
  void WritePersistedSettings();
  // The host's named values, kept in the settings file with the rest.
  DLString GetPersistedValue(const DLString& section, const DLString& name) const;
  void SetPersistedValue(const DLString& section, const DLString& name, const DLString& value);
  CPersistedSettings& GetPersistedSettings() { return persisted_; }

  const DLString& GetParameterBlock() const { return block_; }
  // The value of the key at `index`, or of the key named `name`; an empty value for no key.
  const ParameterValue& GetValue(int index) const;
  const ParameterValue& GetValue(const DLString& name) const;
  uint32_t GetPanelBits() const { return panelBits_; }
  const ParameterTimeZone& GetTimeZone() const { return timeZone_; }
  const DLString& GetMachineUserName() const { return machineUserName_; }
  const DLString& GetMachineIpAddress() const { return machineIp_; }

 private:
  // Cuts the stored block into the pair map; false when the block holds no line at all.
  bool ParseParameterText();
  void AddMissingDefaults();
  void ApplyParameterMap();
  void InitMachineValues();
  void SetTimeZone(const DLString& text);
  void SetPanelBit(int index, bool on);
  bool PersistsUserSettings() const;
  // `usersettingspath` when set, else the per-user data folder.
  void ChooseSettingsFolder();

  std::array<ParameterValue, kParameterKeySlots> values_{};
  std::map<std::u16string, DLString> pairs_;
  DLString block_;
  uint32_t panelBits_ = kAllPanels;
  ParameterTimeZone timeZone_;
  DLString machineUserName_;
  DLString machineIp_;
  COXContainerSettings container_;
  CPersistedSettings persisted_;
};

// The user the process runs as, and the last IPv4 address its host name resolves to (dotted);
// empty when unknown.
DLString ReadMachineUserName();
DLString ReadMachineIpAddress();

}  // namespace OXU
