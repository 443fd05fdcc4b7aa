// The parameter object's part in the persisted settings: reading and writing "ViewerConfig.xml"
// with the application's settings and banners around its own objects, the values it takes
// from a read, and the locked banner texts it clears before a write.
#include <vector>

#include "control/services/ApplicationPersistedObjects.h"
#include "control/services/CControlParameters.h"
#include "control/services/ParameterKeyIndex.h"
#include "foundation/SystemFiles.h"
#include "foundation/VirtualFile.h"
#include "generator/CDisplayListApp.h"
#include "generator/ModuleFolders.h"

namespace OXU {

namespace {

// The application's settings store keys the read takes values from.
enum DisplayOptionKey : int32_t {
  kBackgroundColor = 2,
  kAllowAnimate = 19,
  kBorderBackgroundColor = 48,
  kThumbnailSize = 54,
  kDrawMonochrome = 81,
  kPanelWidth = 96,
  kTextCompareHeight = 103,
  kGdiPlusHighQuality = 104,
};
enum RedlineOptionKey : int32_t {
  kRedlineColor = 33,
  kRedlineOpaqueText = 39,
  kRedlineFontName = 40,
  kRedlineSecondaryColor = 62,
  kRedlineBlockoutColor = 65,
  kRedlineSignatureType = 97,
};

const char16_t* BackgroundColorName(int32_t code) {
  switch (code) {
    case 1: return u"black";
    case 2: return u"white";
    case 3: return u"gray";
    default: return u"default";
  }
}

DLString Decimal(int32_t value) {
  DLString text;
  text.Format(u"%d", value);
  return text;
}

// A watermark opacity as the percentage the opacity keys hold, rounded in single precision.
int32_t OpacityPercent(float opacity) { return static_cast<int32_t>(opacity * 100.0f + 0.5f); }

// The persisted colour in its key form, or the start value when the settings hold none usable.
DLString PersistedColor(const DLString& persisted, const char16_t* start) {
  DLString text(persisted);
  return NormalizeColorText(text) ? text : DLString(start);
}

// Every text that the user may not edit is emptied and made editable; answers whether any was.
bool ClearLockedLine(BannerLine& line) {
  if (line.editable) return false;
  line.text.Empty();
  line.editable = true;
  return true;
}

}  // namespace

DLString CControlParameters::GetSettingsFolder() {
  if (persisted_.GetSettingsFolder().GetLength() == 0) ChooseSettingsFolder();
  return persisted_.GetSettingsFolder();
}

void CControlParameters::ChooseSettingsFolder() {
  const DLString& folder = values_[kKeyUserSettingsPath].text;
  if (folder.GetLength() != 0) {
    persisted_.SetPerUser(false);
    persisted_.UseGivenFolder(folder);
    return;
  }
  persisted_.SetPerUser(true);
  persisted_.SetAppDataFolder();
}

void CControlParameters::BeginPersistedSettings() {
  ApplyParameter(kKeyPersistUserSettings, GetParameterDefault(kKeyPersistUserSettings));
  if (!PersistsUserSettings()) return;
  ChooseSettingsFolder();
  ReadPersistedSettings();
}

void CControlParameters::ReadPersistedSettings() {
  if (!PersistsUserSettings()) return;
  CDisplayListApp* app = GetApp();
  QIVSettingsPersistedXMLObject settings(app);
  BannerAndMarksPersistedXMLObject banners(app);
  persisted_.RegisterXmlObject(&settings);
  persisted_.RegisterXmlObject(&banners);
  persisted_.SetDefaults();
  persisted_.ReadSettingsFile();
  // An installation's file beside the module has the last word; it is never written.
  persisted_.ReadModuleFile();
  persisted_.LoadIniFiles();
  persisted_.UnregisterXmlObject(&settings);
  persisted_.UnregisterXmlObject(&banners);
  if (app == nullptr) return;
  TakePersistedValues(*app);
  TakeSearchMacros(*app);
  app->SetColorB(DLColor::FromColorRef(compareOptions_.GetAddColor()));
  app->SetColorC(DLColor::FromColorRef(compareOptions_.GetDeleteColor()));
  app->SetColorD(DLColor::FromColorRef(compareOptions_.GetChangeColor()));
  // The application takes its markup defaults from the settings just read.
  app->LoadDefaults();
}

void CControlParameters::WritePersistedSettings() {
  if (!PersistsUserSettings()) return;
  CDisplayListApp* app = GetApp();
  QIVSettingsPersistedXMLObject settings(app);
  BannerAndMarksPersistedXMLObject banners(app);
  ClearLockedBanners();
  if (app != nullptr) app->SaveDefaults();
  persisted_.RegisterXmlObject(&settings);
  persisted_.RegisterXmlObject(&banners);
  persisted_.Save();
  persisted_.UnregisterXmlObject(&settings);
  persisted_.UnregisterXmlObject(&banners);
}

DLString CControlParameters::GetPersistedValue(const DLString& section, const DLString& name) const {
  return container_.Get(section, name);
}

void CControlParameters::SetPersistedValue(const DLString& section, const DLString& name, const DLString& value) {
  container_.Set(section, name, value);
}

void CControlParameters::ClearPersistedValues() { container_.SetDefaults(); }

void CControlParameters::TakePersistedValues(CDisplayListApp& app) {
  constexpr int32_t kDisplay = CDisplayListApp::kDisplayOptions;
  constexpr int32_t kRedline = CDisplayListApp::kRedlineOptions;
  // The member takes the value, which becomes the key's default too.
  const auto take = [this](int index, const DLString& value) {
    ApplyParameter(index, value);
    SetParameterDefault(index, value);
  };

  take(kKeyMarkupColor, PersistedColor(app.GetStringSetting(kRedline, kRedlineColor), u"0xFF0000"));
  SetParameterDefault(kKeyMarkupBlockoutColor,
                      PersistedColor(app.GetStringSetting(kRedline, kRedlineBlockoutColor), u"0x000000"));
  take(kKeyMarkupTextBackgroundColor,
       PersistedColor(app.GetStringSetting(kRedline, kRedlineSecondaryColor), u"0XFFFF80"));
  const DLString& opaque = app.GetStringSetting(kRedline, kRedlineOpaqueText);
  take(kKeyMarkupTextBackgroundType, opaque.EqualsNoCase(u"HIDE")          ? DLString(u"backgroundfill")
                                     : opaque.EqualsNoCase(u"SECONDCOLOR") ? DLString(u"solid")
                                                                           : DLString(u"transparent"));
  take(kKeyDefaultTextMarkupFont, app.GetStringSetting(kRedline, kRedlineFontName));

  backgroundColorCode_ = app.GetIntSetting(kDisplay, kBackgroundColor);
  SetParameterDefault(kKeyDefaultBackgroundColor, BackgroundColorName(backgroundColorCode_));
  borderBackgroundColorCode_ = app.GetIntSetting(kDisplay, kBorderBackgroundColor);
  take(kKeyThumbnailSize, Decimal(app.GetIntSetting(kDisplay, kThumbnailSize)));
  take(kKeyTabbedPanelWidth, Decimal(app.GetIntSetting(kDisplay, kPanelWidth)));
  textCompareHeight_ = app.GetRealSetting(kDisplay, kTextCompareHeight);

  const ZODIsoBanners& banners = app.GetIsoBanners();
  take(kKeyPrintWatermarkOpacity, Decimal(OpacityPercent(banners.printSet.GetWatermarkOpacity())));
  take(kKeyPublishWatermarkOpacity, Decimal(OpacityPercent(banners.publishSet.GetWatermarkOpacity())));

  take(kKeyAnimationSetting, app.GetBoolSetting(kDisplay, kAllowAnimate) ? u"on" : u"off");
  take(kKeyEnhancedDisplaySetting, app.GetBoolSetting(kDisplay, kGdiPlusHighQuality) ? u"on" : u"off");
  take(kKeyDefaultMono, app.GetBoolSetting(kDisplay, kDrawMonochrome) ? u"TRUE" : u"FALSE");
  take(kKeyAdHocSigCreation, u"TRUE");
  take(kKeySignatureItemType, app.GetStringSetting(kRedline, kRedlineSignatureType));
}

// The search macros of the module folder replace the application's list, search macros first;
// files that cannot be read are left out.
void CControlParameters::TakeSearchMacros(CDisplayListApp& app) {
  std::vector<DLString>& macros = app.GetSearchMacroFiles();
  macros.clear();
  const DLString folder = WithTrailingSeparator(persisted_.GetModuleFolder());
  if (folder.GetLength() == 0) return;
  for (const char16_t* name : {u"search_macros.xml", u"custom_macros.xml"}) {
    const DLString path = Concat(folder, DLString(name));
    if (VFileAccess(path.GetData(), kAccessRead) == 0) macros.push_back(path);
  }
}

void CControlParameters::ClearLockedBanners() {
  CDisplayListApp* app = GetApp();
  if (app == nullptr) return;
  ZODIsoBanners& banners = app->GetIsoBanners();
  if (ClearLockedLine(banners.screenWatermark)) banners.changed = true;
  if (ClearLockedLine(banners.screenBanner)) banners.changed = true;
  for (ZODBannerSet* set : {&banners.printSet, &banners.publishSet}) {
    if (ClearLockedLine(set->GetWatermark())) set->changed = true;
    for (int position = 0; position < kBannerPositionCount; ++position) {
      if (!ClearLockedLine(set->GetLine(position))) continue;
      set->changed = true;
      banners.changed = true;
    }
  }
}

}  // namespace OXU
