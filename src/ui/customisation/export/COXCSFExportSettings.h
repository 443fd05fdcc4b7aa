// The option record of publishing to a secure container: the open password and the password of
// the unredacted view (held in memory only, wiped when replaced or destroyed), layering, the
// recipient's rights, the expiry and unredacted viewing; keys "CSF..." in the store. Its
// metadata is the base's.
#pragma once

#include "ui/customisation/export/COXExportSettings.h"

namespace OXU {

// The rights as one mask.
constexpr uint32_t kCsfRightPrintCopySave = 0x1;
constexpr uint32_t kCsfRightMeasure = 0x2;
constexpr uint32_t kCsfRightMarkup = 0x4;

class COXCSFExportSettings : public COXExportSettings {
 public:
  COXCSFExportSettings();
  COXCSFExportSettings(const COXCSFExportSettings& other);
  ~COXCSFExportSettings() override;

  bool ReadKeys(const ISettingsStore& store) override;
  bool WriteKeys(ISettingsStore& store) const override;

  void SetPassword(const DLString& password);
  const DLString& GetPassword() const { return password_; }
  void SetRedactionPassword(const DLString& password);
  const DLString& GetRedactionPassword() const { return redactionPassword_; }

  uint32_t GetRightFlags() const;
  void SetRightFlags(uint32_t mask);

  int32_t PasswordProtected = 0;
  int32_t RedactionPasswordProtected = 0;
  int32_t LayerSetting = 2;  // 0 none, 2 all layers, 3 the visible ones
  int32_t PermitPrintCopySave = 1;
  int32_t PermitMeasurement = 1;
  int32_t PermitMarkup = 1;
  int64_t ExpirationDate = 0;  // seconds since 1970 UTC
  int32_t DaysToExpiration = 1;
  int32_t ExpireDateChoice = 0;  // 0 never, 1 at ExpirationDate, 2 DaysToExpiration after publishing
  int32_t PermitUnredactedView = 1;

 private:
  DLString password_;
  DLString redactionPassword_;
};

}  // namespace OXU
