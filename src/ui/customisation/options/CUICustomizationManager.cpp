#include "ui/customisation/options/CUICustomizationManager.h"

#include <algorithm>
#include <initializer_list>

namespace OXU {

namespace {

// Commands that report their own rule while no document is loaded.
constexpr int32_t kWithoutDocument[] = {102, 136, 156, 188, 205, 219, 229, 230, 257, 260, 265};

bool OneOf(int32_t id, std::initializer_list<int32_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool InRange(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

bool IsSingleView(int mode) { return mode == 5 || mode == 6; }
constexpr int kBaseView = 5;
constexpr int kTextCompareView = 10;

}  // namespace

void CUICustomizationManager::Set(IdSet& set, int32_t id, bool in) {
  if (!in) {
    set.erase(id);
  } else if (id != 0) {
    set.insert(id);
  }
}

void CUICustomizationManager::Remove(IdSet& set, const IdSet& ids) {
  for (const int32_t id : ids) set.erase(id);
}

void CUICustomizationManager::ApplyAdjustment(Extensibility::LegacyUIAdjustment& adjustment) {
  adjustment.RemoveConflicts();
  RemoveDisabledCtrls(adjustment.enabled);
  AddDisabledCtrls(adjustment.disabled);
  RemoveHiddenCtrls(adjustment.shown);
  AddHiddenCtrls(adjustment.hidden);
}

void CUICustomizationManager::SetAcceleratorKeyEnabled(int32_t key, bool enabled) {
  if (enabled) {
    disabledAccelerators_.erase(key);
  } else {
    disabledAccelerators_.insert(key);
  }
}

CommandState CUICustomizationManager::GetCommandState(int32_t id) const {
  if (id < 100 || id > 307 || source_ == nullptr) return kCommandAvailable;
  const bool needsDocument = !Fact(CommandFact::DocumentLoaded) &&
                             std::find(std::begin(kWithoutDocument), std::end(kWithoutDocument), id) ==
                                 std::end(kWithoutDocument);
  const int state = Rule(id, source_->GetCompareViewMode());
  if (needsDocument && state != kCommandNotOffered) return kCommandNoDocument;
  return static_cast<CommandState>(state);
}

int CUICustomizationManager::MarkupFileGroup(int32_t id, int mode) const {
  const bool loaded = Fact(CommandFact::DocumentLoaded);
  if (id == 107 && loaded && Fact(CommandFact::ReplayingEditMarkup)) return 0;
  if (id == 114 && loaded && Fact(CommandFact::ReplayingReviewMarkup)) return 0;
  if (!Key(u"enablemarkup")) return 2;
  int preliminary = mode == kBaseView || OneOf(id, {109, 110, 113, 116, 117, 219}) ? 0 : 4;
  if (InRange(id, 106, 111) || OneOf(id, {113, 193, 194, 219, 300, 303}) || InRange(id, 210, 216)) {
    if (!Right(DocumentRight::MarkupEdit)) {
      preliminary = 3;
    } else if (!Key(u"versionmarkup") || !Key(u"enablemarkupedit") ||
               (InRange(id, 211, 216) && !Key(u"enablemarkupstamptemplate"))) {
      preliminary = 2;
    }
  }
  if (OneOf(id, {105, 114, 115, 194})) {
    if (!Right(DocumentRight::Markup)) return 3;
    if (!Key(u"enablemarkupreview")) return 2;
  }
  if (preliminary != 0) return preliminary;
  return MarkupFileOwnRule(id);
}

int CUICustomizationManager::MarkupFileOwnRule(int32_t id) const {
  const bool editOpen = Fact(CommandFact::EditMarkupOpen);
  const bool editDirty = Fact(CommandFact::EditMarkupDirty);
  const bool stampOpen = Fact(CommandFact::StampTemplateOpen);
  const int openMarkups = Count(CommandCount::OpenMarkups);
  const bool integration = Fact(CommandFact::IntegrationMode);
  switch (id) {
    case 104:
      return !Right(DocumentRight::MarkupEdit) && !Right(DocumentRight::Markup) ? 3 : 0;
    case 107:
      if (!Key(u"enablemarkupopen")) return 2;
      return integration && Count(CommandCount::EditableIntegrationMarkups) == 0 ? 4 : 0;
    case 108: return Key(u"enablemarkupnew") ? 0 : 2;
    case 109:
      if (!Key(u"enablemarkupsave")) return 2;
      return editOpen && editDirty ? 0 : 4;
    case 110:
      if (!Key(u"enablemarkupsaveas")) return 2;
      return editOpen ? 0 : 4;
    case 111:
      if (!Key(u"enablemarkupsaveasdxf")) return 2;
      return editOpen || openMarkups > 0 ? 0 : 4;
    case 112:
      if (!Right(DocumentRight::BurnInMrk)) return 3;
      if (!Key(u"enablemarkupburnin") || !Key(u"enablecsfpublish")) return 2;
      return editOpen || openMarkups > 0 ? 0 : 4;
    case 113:
      if (!Key(u"enablemarkupclose")) return 2;
      return editOpen ? 0 : 4;
    case 114:
      if (!Key(u"enablemarkupreviewopen")) return 2;
      return integration && Count(CommandCount::IntegrationMarkups) == 0 ? 4 : 0;
    case 115:
      if (!Key(u"enablemarkupcloseforreview")) return 2;
      return openMarkups > 0 ? 0 : 4;
    case 116:
      return !Key(u"enablechangemarkpanel") && !Key(u"autoloadchangemarkpanel") &&
                     IsVoid(u"autoloadchangemark")
                 ? 2
                 : 0;
    case 117:
      if (!Key(u"enablemarkupreviewpages")) return 2;
      if (Count(CommandCount::TotalPages) <= 1) return 4;
      if (!Fact(CommandFact::MarkupBurnedIn) && openMarkups == 0 && !editOpen) return 4;
      return Fact(CommandFact::LiveMarkupElement) ? 0 : 4;
    case 136:
      return Count(CommandCount::IntegrationMarkups) == 0 && !Fact(CommandFact::ExistingMarkupsRecorded) ? 4 : 0;
    case 193:
      if (!Key(u"enablemarkupchangeowner")) return 2;
      return editOpen ? 0 : 4;
    case 194:
      if (!Key(u"enablemarkupconsolidate")) return 2;
      return openMarkups > 0 && (openMarkups > 1 || editOpen) &&
                     (Key(u"enableconsolidateifmarkupopenedforedit") || !editOpen)
                 ? 0
                 : 4;
    case 210:
      if (!Key(u"enablemarkuptextbackgroundcolorchoice")) return 2;
      return editOpen || stampOpen ? 0 : 4;
    case 212: return Key(u"enablenewmarkupstamptemplate") ? 0 : 2;
    case 213:
      if (!Key(u"enablesavemarkupstamptemplate")) return 2;
      return stampOpen && Fact(CommandFact::StampTemplateDirty) ? 0 : 4;
    case 214:
      if (!Key(u"enablesaveasmarkupstamptemplate")) return 2;
      return stampOpen ? 0 : 4;
    case 215:
      if (!Key(u"enableopenmarkupstamptemplate")) return 2;
      return integration && Count(CommandCount::IntegrationStampTemplates) == 0 ? 4 : 0;
    case 216:
      if (!Key(u"enableclosemarkupstamptemplate")) return 2;
      return stampOpen ? 0 : 4;
    case 219:
      if (!Key(u"enablemarkupsave") || !Key(u"enablemarkupsavebutton")) return 2;
      return editOpen && editDirty ? 0 : 4;
    case 264: return Key(u"enabletakeoffpanel") ? 0 : 2;
    case 297:
      return !Key(u"enablecheckviewpanel") && IsVoid(u"autoloadcheckview") ? 2
                                                                                                              : 0;
    case 300: return Fact(CommandFact::IncompleteSignature) ? 0 : 4;
    case 303: return Fact(CommandFact::ClipboardHasBitmap) ? 0 : 4;
    case 306: return Fact(CommandFact::TakeoffTemplateDirty) ? 0 : 2;
    case 307: return Fact(CommandFact::TakeoffTemplateOpen) || Fact(CommandFact::TakeoffTemplateDirty) ? 0 : 2;
    default: return 0;
  }
}

int CUICustomizationManager::MarkupToolGroup(int32_t id, int mode) const {
  if (mode != kBaseView) return 4;
  const int own = MarkupToolOwnRule(id);
  if (own != 0) return own;
  return Fact(CommandFact::EditMarkupOpen) || Fact(CommandFact::StampTemplateOpen) ? 0 : 4;
}

int CUICustomizationManager::MarkupToolOwnRule(int32_t id) const {
  const bool stampOpen = Fact(CommandFact::StampTemplateOpen);
  const auto keyThenStamp = [&](const char16_t* key) { return !Key(key) ? 2 : stampOpen ? 4 : 0; };
  switch (id) {
    case 142: return Key(u"enablemarkupselecttool") ? 0 : 2;
    case 161:
    case 170: return Key(u"enablemarkupsketchgrouptool") ? 0 : 2;
    case 162:
    case 164:
    case 166:
    case 247: return Key(u"enablemarkupshapegrouptool") ? 0 : 2;
    case 163: return Key(u"enablemarkuptexttool") ? 0 : 2;
    case 165:
    case 167:
    case 168:
    case 171:
    case 180:
    case 244: return Key(u"enablemarkuplineargrouptool") ? 0 : 2;
    case 169: return Key(u"enablemarkuparrowtool") ? 0 : 2;
    case 172:
    case 173:
    case 174:
    case 271:
      if (!Key(u"enablemarkupabcgrouptool")) return 2;
      return stampOpen || Fact(CommandFact::RasterDocument) ? 4 : 0;
    case 175:
    case 267:
    case 269:
    case 270:
    case 296: return keyThenStamp(u"enablemarkupchangemarktool");
    case 268:
    case 304: {
      const int state = keyThenStamp(u"enablemarkupchangemarktool");
      return state == 0 && Fact(CommandFact::RasterDocument) ? 4 : state;
    }
    case 176:
    case 177:
    case 266: return Key(u"enablemarkupcloudgrouptool") ? 0 : 2;
    case 178: return Key(u"enablemarkuprastertool") ? 0 : 2;
    case 179: return keyThenStamp(u"enablemarkupblockouttool");
    case 181: {
      const int state = keyThenStamp(u"enablemarkuphyperlinktool");
      return state == 0 && !source_->IsToolStateEnabled(38) ? 4 : state;
    }
    case 217:
      if (!Key(u"enablemarkupstamptool")) return 2;
      if (stampOpen) return 4;
      return Fact(CommandFact::IntegrationMode) && Count(CommandCount::IntegrationStampTemplates) == 0 &&
                     KeyTextEmpty(u"markupstampentityfile")
                 ? 2
                 : 0;
    case 223: return keyThenStamp(u"enablemarkupblockoutcarvertool");
    case 290: return Fact(CommandFact::RasterDocument) || stampOpen ? 4 : 0;
    case 298: return Key(u"enablemarkupsignaturetool") ? 0 : 2;
    default: return 0;
  }
}

int CUICustomizationManager::MeasurementGroup(int32_t id, int mode) const {
  if (!Key(u"enablemeasurement")) return 2;
  const bool takeoff = id == 272 || InRange(id, 275, 282);
  if (!Right(DocumentRight::Measurement) || (takeoff && !Right(DocumentRight::MarkupEdit))) return 3;
  if (!Fact(CommandFact::DocumentLoaded) || !IsSingleView(mode)) return 4;
  const int kind = Count(CommandCount::MeasureCategoryKind);
  switch (id) {
    case 120: return Fact(CommandFact::PageScaleFixed) ? 4 : 0;
    case 121:
    case 122:
    case 123:
    case 124:
    case 140:
    case 209: return Fact(CommandFact::MeasurementNeedsCalibration) ? 4 : 0;
    case 272: return mode == kBaseView ? 0 : 4;
    case 275:
    case 276: return kind == 0 ? 0 : 4;
    case 277:
    case 278: return kind == 1 ? 0 : 4;
    case 279: return kind < 0 || kind == 2 ? 4 : 0;
    case 280: return kind == 2 ? 0 : 4;
    default: return 0;
  }
}

// The switches of a publish command; 0 when they let it reach the group's ending.
int CUICustomizationManager::PublishSwitches(int32_t id) const {
  switch (id) {
    case 147:
    case 285:
      if (rights_ == nullptr || !rights_->IsRepublishingAllowed()) return 3;
      return Key(u"enablepdfpublish") && Key(u"enablesaveview") ? 0 : 2;
    case 195:
    case 286:
      if (rights_ == nullptr || !rights_->IsRepublishingAllowed()) return 3;
      return Key(u"enabletiffpublish") && Key(u"enablesaveview") ? 0 : 2;
    default: return 0;
  }
}

int CUICustomizationManager::PublishGroup(int32_t id, int mode) const {
  const int single = IsSingleView(mode) ? 0 : 4;
  switch (id) {
    case 103:
      if (!Right(DocumentRight::SaveAs)) return 3;
      return Key(u"enablesaveview") ? 0 : 2;
    case 135:
      if (!Key(u"enablesaveview") || !Key(u"enablecsfpublish")) return 2;
      if (!Fact(CommandFact::DisplayListFile)) return single;
      if (!Right(DocumentRight::BurnInMrk)) return 3;
      if (!Key(u"enablemarkupburnin")) return 2;
      return Count(CommandCount::OpenMarkups) == 0 && !Fact(CommandFact::EditMarkupOpen) ? 4 : 0;
    case 138:
      if (!Right(DocumentRight::SaveAs)) return 3;
      return Key(u"enablesaveview") && Key(u"enablesaveviewasjpg") ? 0 : 2;
    case 147:
    case 195: {
      const int switches = PublishSwitches(id);
      return switches != 0 ? switches : single;
    }
    case 285:
    case 286: {
      const int switches = PublishSwitches(id);
      if (switches != 0) return switches;
      return IsSingleView(mode) && Fact(CommandFact::RedactionsNotBurnedIn) ? 0 : 4;
    }
    default: return 0;
  }
}

int CUICustomizationManager::NavigationRule(int32_t id, int mode) const {
  if (!Fact(CommandFact::AllowPageControl)) return 2;
  const int total = Count(CommandCount::TotalPages);
  const int compareTotal = Count(CommandCount::CompareTotalPages);
  const int current = Count(CommandCount::CurrentPage);
  const int compareCurrent = Count(CommandCount::CompareCurrentPage);
  const bool multi = total > 1 || compareTotal > 1;
  const bool bothViews = Fact(CommandFact::CompareAttached) && !IsSingleView(mode);
  const bool atEnd = current >= total && (!bothViews || compareCurrent >= compareTotal);
  const bool atStart = current <= 1 && (!bothViews || compareCurrent < 2);
  switch (id) {
    case 128:
    case 191: return multi && !atEnd ? 0 : 4;
    case 129:
    case 192: return multi && !atStart ? 0 : 4;
    case 133: return multi && IsSingleView(mode) ? 0 : 4;
    default: return multi ? 0 : 4;
  }
}

int CUICustomizationManager::CompareGroup(int32_t id, int mode) const {
  if (!Fact(CommandFact::CompareSwitch)) return 2;
  const bool attached = Fact(CommandFact::CompareAttached);
  const bool bothRaster = Fact(CommandFact::RasterDocument) && Fact(CommandFact::RasterCompareDocument);
  switch (id) {
    case 159: return attached ? 0 : 4;
    case 182:
    case 273: return attached && IsSingleView(mode) ? 0 : 4;
    case 190: return attached && !IsSingleView(mode) && mode != kTextCompareView ? 0 : 4;
    case 274: return Fact(CommandFact::CompareAligned) ? 0 : 4;
    case 283: return bothRaster ? 4 : 0;
    case 288:
      if (bothRaster) return 4;
      return Right(DocumentRight::Printing) && Right(DocumentRight::CopyText) && Right(DocumentRight::SaveAs) ? 0 : 4;
    default: return 0;
  }
}

int CUICustomizationManager::RedactionGroup(int32_t id, int mode) const {
  if (id != 243 && id != 251 && (!Fact(CommandFact::EditMarkupOpen) || mode != kBaseView)) return 4;
  if (!Right(DocumentRight::MarkupEdit)) return 3;
  switch (id) {
    case 226:
    case 227:
    case 228:
    case 258: return Fact(CommandFact::RasterDocument) ? 4 : 0;
    case 243: return mode == kBaseView ? 0 : 4;
    case 251: return Key(u"enableredactverifypanel") ? 0 : 2;
    default: return 0;
  }
}

int CUICustomizationManager::CopyCheck() const {
  if (!Fact(CommandFact::DocumentLoaded) || !Fact(CommandFact::ViewLoaded)) return 4;
  const bool selectionMode = Fact(CommandFact::SelectionMode);
  if (Fact(CommandFact::TextSelected) && Right(DocumentRight::CopyText) && Key(u"enablecopytext")) return 0;
  if (selectionMode && Fact(CommandFact::SelectionItems)) return 0;
  if (!selectionMode && Count(CommandCount::SelectedMarkups) > 0) return 0;
  return 4;
}

int CUICustomizationManager::PasteCheck() const {
  if (!Fact(CommandFact::EditMarkupOpen) && !Fact(CommandFact::StampTemplateOpen)) return 4;
  if (Fact(CommandFact::ClipboardHasMarkups)) return 0;
  return Fact(CommandFact::SelectionMode) && Fact(CommandFact::ClipboardHasText) ? 0 : 4;
}

int CUICustomizationManager::SelectionRule(bool deletable) const {
  if (Fact(CommandFact::SelectionMode)) return Fact(CommandFact::SelectionItems) ? 0 : 4;
  const CommandCount count = deletable ? CommandCount::DeletableSelectedMarkups : CommandCount::SelectedMarkups;
  return Count(count) > 0 ? 0 : 4;
}

int CUICustomizationManager::ThumbnailRule(int32_t id) const {
  if (!Key(u"enablethumbnailpanel")) return 2;
  if (id == 183) return 0;
  if (!Key(u"enablethumbnailsresize")) return 2;
  const int size = Count(CommandCount::ThumbnailSize);
  if (id == 185) return size == 100 ? 4 : 0;
  if (id == 186) return size <= 20 ? 4 : 0;
  if (id == 187) return size >= 700 ? 4 : 0;
  return 0;
}

int CUICustomizationManager::Rule(int32_t id, int mode) const {
  if (InRange(id, 104, 117) || OneOf(id, {136, 193, 194, 219, 264, 297, 300, 303}) || InRange(id, 210, 216) ||
      InRange(id, 305, 307))
    return MarkupFileGroup(id, mode);
  if (OneOf(id, {142, 217, 223, 238, 244, 247, 290, 296, 298, 304}) || InRange(id, 161, 181) || InRange(id, 266, 271))
    return MarkupToolGroup(id, mode);
  if (InRange(id, 119, 125) || OneOf(id, {140, 209, 272}) || InRange(id, 275, 282)) return MeasurementGroup(id, mode);
  if (OneOf(id, {103, 135, 138, 147, 195, 285, 286})) return PublishGroup(id, mode);
  if (OneOf(id, {128, 129, 133, 191, 192, 203})) return NavigationRule(id, mode);
  if (OneOf(id, {143, 159, 182, 190, 273, 274, 283, 288})) return CompareGroup(id, mode);
  if (OneOf(id, {226, 227, 228, 232, 236, 243, 251, 253, 258})) return RedactionGroup(id, mode);
  if (InRange(id, 183, 187)) return ThumbnailRule(id);
  const bool single = IsSingleView(mode);
  const bool raster = Fact(CommandFact::RasterDocument);
  const auto keyOff = [&](const char16_t* key) { return Key(key) ? 0 : 2; };
  switch (id) {
    case 100: return CopyCheck();
    case 101: return PasteCheck();
    case 102: return keyOff(u"enablefileopen");
    case 118:
      if (!Right(DocumentRight::Printing)) return 3;
      return keyOff(u"enableprinting");
    case 126:
      if (!Right(DocumentRight::Layers)) return 3;
      if (!Key(u"enablelayers")) return 2;
      return Count(CommandCount::Layers) < 1 ? 4 : 0;
    case 127:
      if (!Right(DocumentRight::BannerEdit)) return 3;
      return keyOff(u"enablebanneredit");
    case 130: return keyOff(u"enablerotate");
    case 131: return keyOff(u"enablebackground");
    case 132:
      if (!Key(u"enablemono")) return 2;
      return single ? 0 : 4;
    case 134:
      if (!Key(u"enablemirror")) return 2;
      return Fact(CommandFact::MirrorAccepted) ? 0 : 4;
    case 144:
      if (!Right(DocumentRight::CopyText)) return 3;
      return keyOff(u"enablecopyregion");
    case 145:
      if (!Key(u"enablecopymarkuptoallpages")) return 2;
      if (Fact(CommandFact::StampTemplateOpen)) return 4;
      return Count(CommandCount::TotalPages) <= 1 || Count(CommandCount::SelectedMarkups) == 0 ? 4 : 0;
    case 146: return KeyTextEmpty(u"markuprasterfile") ? 0 : 2;
    case 148:
    case 150:
    case 154:
    case 155:
    case 156:
    case 157: return source_->IsViewToolSwitchOn(id) ? 0 : 2;
    case 149: return keyOff(u"enablezoomwindow");
    case 151: return keyOff(u"enablemagnifier");
    case 152:
      if (!source_->IsViewToolSwitchOn(id)) return 2;
      return single ? 0 : 4;
    case 153: {
      const bool integrationSupplies = Fact(CommandFact::IntegrationMode) &&
                                       Fact(CommandFact::IntegrationSuppliesSource) &&
                                       !Fact(CommandFact::OpenFileIsXdl);
      return KeyTextEmpty(u"downloadoriginal") && !integrationSupplies ? 2 : 0;
    }
    case 158:
    case 301:
      if (!Key(u"allowfind")) return 2;
      if (raster || (!single && mode != kTextCompareView)) return 4;
      return id == 301 && Fact(CommandFact::InfoBarSearchMissingOrEmpty) ? 4 : 0;
    case 188: return keyOff(u"enableanimationsetting");
    case 196:
    case 197: return keyOff(u"enableuserplacekeepers");
    case 198:
    case 199:
    case 200:
    case 207:
      if (!Key(u"enableuserplacekeepers")) return 2;
      return Count(CommandCount::ViewPins) == 0 ? 4 : 0;
    case 201:
    case 202: {
      if (!Key(u"enableautosaveviewstates")) return 2;
      const int entries = Count(CommandCount::ViewHistoryEntries);
      const int position = Count(CommandCount::ViewHistoryPosition);
      if (entries < 2) return 4;
      return (id == 201 ? position <= 1 : position == entries) ? 4 : 0;
    }
    case 205: return 1;
    case 206:
    case 220:
      if (!Key(u"enablecopytext")) return 2;
      return Right(DocumentRight::CopyText) ? 0 : 3;
    case 208: return keyOff(u"enableautosaveviewstates");
    case 218: return KeyTextEmpty(u"markupstampentityfile") ? 0 : 2;
    case 221:
      if (Key(u"enableuserplacekeepers")) return 0;
      return !Key(u"enablechangemarkpanel") && !Key(u"enablebookmarkpanel") ? 2 : 0;
    case 222: return keyOff(u"enablerightmousebuttonmenu");
    case 224: return source_->IsToolStateEnabled(8) ? 0 : 4;
    case 225: return source_->IsToolStateEnabled(9) ? 0 : 4;
    case 229:
      if (!Key(u"enablefilenext")) return 2;
      return keyOff(u"enablefileprevious");
    case 230: return keyOff(u"enablefileprevious");
    case 234:
      return single && !Fact(CommandFact::OcrFile) && !Fact(CommandFact::CurrentPageChecked) ? 0 : 4;
    case 235: return keyOff(u"enablebookmarkpanel");
    case 237: return keyOff(u"showexitbutton");
    case 239:
    case 241: return keyOff(u"enableexternalbookmarks");
    case 240:
    case 242:
      if (!Key(u"enableexternalbookmarks")) return 2;
      return Fact(CommandFact::ExternalCurrentBookmark) ? 0 : 4;
    case 245:
      if (!Key(u"enablebookmarkpanel")) return 2;
      return Fact(CommandFact::DocumentLoaded) && Fact(CommandFact::HasBookmarks) ? 0 : 4;
    case 246: return Fact(CommandFact::TriadEntriesEmpty) ? 4 : 0;
    case 248: return SelectionRule(false);
    case 249: return SelectionRule(true);
    case 250: return Fact(CommandFact::SelectionMode) && Fact(CommandFact::SelectionItems) ? 0 : 4;
    case 252: {
      if (!Key(u"enabledisplaypanelbar")) return 2;
      for (const int32_t panel : {183, 235, 116, 251, 264, 297})
        if (Rule(panel, mode) == 0) return 0;
      return 4;
    }
    case 254: return Fact(CommandFact::AuxiliaryObject) ? 4 : 0;
    case 255: return Fact(CommandFact::AuxiliaryObject) ? 0 : 4;
    case 256: return Fact(CommandFact::DocumentLoaded) && Fact(CommandFact::LiveMarkupElement) ? 0 : 4;
    case 259:
      return !Fact(CommandFact::AttachedSourceProvider) && !Fact(CommandFact::MarkupLoaded) &&
                     !Fact(CommandFact::DisplayListFile)
                 ? 0
                 : 4;
    case 261: return Fact(CommandFact::DisplayListFile) ? 0 : 4;
    case 262: return !Key(u"enablebackground") && !Key(u"enablemono") ? 2 : 0;
    case 265: return keyOff(u"enablenetworkcsf");
    case 287:
      for (const int32_t publish : {147, 195, 135, 138})
        if (PublishGroup(publish, mode) == 0) return 0;
      return 4;
    case 291: return single ? 0 : 4;
    case 292:
    case 293: return Fact(CommandFact::DocumentLoaded) && Fact(CommandFact::ChangemarksConfigured) ? 0 : 4;
    case 302:
      if (!Key(u"allowfind")) return 2;
      return (single || mode == kTextCompareView) && !raster && Fact(CommandFact::InfoBarSearchHasResults) ? 0 : 4;
    default: return 0;
  }
}

}  // namespace OXU
