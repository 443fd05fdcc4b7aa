/*
 * Moves the container options between the record, the settings store and a rights mask. The three
 * rights in the mask are plain integers in which only 1 grants; copying, reading keys and setting
 * the mask each bring them to 0 or 1. The passwords take no part in ReadKeys and WriteKeys, which
 * handle just the flags that say whether one applies.
 */
#include "ui/customisation/export/COXCSFExportSettings.h"

#include "foundation/SecretWipe.h"
#include "platform/crt16/wide_numbers.h"
#include "ui/customisation/export/ExpiryDays.h"
#include "ui/customisation/options/COXContainerSettings.h"

namespace OXU {

namespace {

// Anything but 1 is a refusal: a source holding 2 gives a copy holding 0. GetRightFlags tests for
// 1 as well, so source and copy yield the same mask.
int32_t Granted(int32_t right) { return right == 1 ? 1 : 0; }

}  // namespace

COXCSFExportSettings::COXCSFExportSettings() : ExpirationDate(ExpiryDays::ToExpirationTime(1)) {
  // The field belongs to the base, which starts it at 1, so it has to be changed in the body and
  // not in the initialiser list.
  FinalizeRedactions = 0;
}

// The list is explicit: a field added to the class must be added here too, or copies silently get
// its default.
COXCSFExportSettings::COXCSFExportSettings(const COXCSFExportSettings& other)
    : COXExportSettings(other),
      PasswordProtected(other.PasswordProtected),
      RedactionPasswordProtected(other.RedactionPasswordProtected),
      LayerSetting(other.LayerSetting),
      PermitPrintCopySave(Granted(other.PermitPrintCopySave)),
      PermitMeasurement(Granted(other.PermitMeasurement)),
      PermitMarkup(Granted(other.PermitMarkup)),
      ExpirationDate(other.ExpirationDate),
      DaysToExpiration(other.DaysToExpiration),
      ExpireDateChoice(other.ExpireDateChoice),
      PermitUnredactedView(other.PermitUnredactedView),
      password_(other.password_),
      redactionPassword_(other.redactionPassword_) {}

COXCSFExportSettings::~COXCSFExportSettings() {
  WipeSecret(password_);
  WipeSecret(redactionPassword_);
}

void COXCSFExportSettings::SetPassword(const DLString& password) {
  // Wiped before the assignment, since afterwards the old characters can no longer be reached
  // through password_.
  WipeSecret(password_);
  password_ = password;
}

void COXCSFExportSettings::SetRedactionPassword(const DLString& password) {
  WipeSecret(redactionPassword_);
  redactionPassword_ = password;
}

// Print 1, measure 0 and markup 1 give 0x1 | 0x4 = 0x5.
uint32_t COXCSFExportSettings::GetRightFlags() const {
  uint32_t mask = 0;
  if (PermitPrintCopySave == 1) mask |= kCsfRightPrintCopySave;
  if (PermitMeasurement == 1) mask |= kCsfRightMeasure;
  if (PermitMarkup == 1) mask |= kCsfRightMarkup;
  return mask;
}

// Overwrites all three rights, so a clear bit withdraws one granted before; other bits of the mask
// are ignored.
void COXCSFExportSettings::SetRightFlags(uint32_t mask) {
  PermitPrintCopySave = (mask & kCsfRightPrintCopySave) != 0 ? 1 : 0;
  PermitMeasurement = (mask & kCsfRightMeasure) != 0 ? 1 : 0;
  PermitMarkup = (mask & kCsfRightMarkup) != 0 ? 1 : 0;
}

// A missing key leaves its field as it was, so the constructor's values serve as defaults. The
// result is true even when no key was found.
bool COXCSFExportSettings::ReadKeys(const ISettingsStore& store) {
  ReadPageSizeKeys(store, u"CSFPageSize", kDefaultPageSize, u"CSFCustomPageSizeIndex", u"CSFUseCustomPageSize");
  DLString value;
  if (ReadKey(store, u"CSFPasswordProtect", value)) PasswordProtected = KeyNonZero(value);
  if (ReadKey(store, u"CSFRedactionPasswordProtect", value)) RedactionPasswordProtected = KeyNonZero(value);
  if (ReadKey(store, u"CSFLayersSetting", value)) LayerSetting = KeyNumber(value);
  if (ReadKey(store, u"CSFPermitPrintCopySave", value)) PermitPrintCopySave = KeyNonZero(value);
  if (ReadKey(store, u"CSFPermitMeasurement", value)) PermitMeasurement = KeyNonZero(value);
  if (ReadKey(store, u"CSFPermitMarkup", value)) PermitMarkup = KeyNonZero(value);
  if (ReadKey(store, u"CSFExpireDateChoice", value)) ExpireDateChoice = KeyNumber(value);
  // Read as 64 bits, because KeyNumber yields 32 and would limit the time to 2147483647 seconds.
  if (ReadKey(store, u"CSFExpirationDate", value)) ExpirationDate = _wtoi64(value.GetData());
  if (ReadKey(store, u"CSFDaysToExpiration", value)) DaysToExpiration = KeyNumber(value);
  if (ReadKey(store, u"CSFDoUnredactedView", value)) PermitUnredactedView = KeyNonZero(value);
  return true;
}

bool COXCSFExportSettings::WriteKeys(ISettingsStore& store) const {
  WriteCustomPageSizes(store, u"CSFPageSize");
  WriteKey(store, u"CSFUseCustomPageSize", UseCustomPageSize);
  WriteKey(store, u"CSFCustomPageSizeIndex", CustomPageSizeIndex);
  WriteKey(store, u"CSFPasswordProtect", PasswordProtected);
  WriteKey(store, u"CSFRedactionPasswordProtect", RedactionPasswordProtected);
  WriteKey(store, u"CSFLayersSetting", LayerSetting);
  WriteKey(store, u"CSFPermitPrintCopySave", PermitPrintCopySave);
  WriteKey(store, u"CSFPermitMeasurement", PermitMeasurement);
  WriteKey(store, u"CSFPermitMarkup", PermitMarkup);
  WriteKey(store, u"CSFExpireDateChoice", ExpireDateChoice);
  WriteKey(store, u"CSFExpirationDate", ExpirationDate);
  WriteKey(store, u"CSFDaysToExpiration", DaysToExpiration);
  WriteKey(store, u"CSFDoUnredactedView", PermitUnredactedView);
  return true;
}

}  // namespace OXU
