/*
 * Works out whether a numbered command may run, and keeps the ids and accelerator keys that an
 * adjustment has switched off or hidden. GetCommandState is the way in: it hands the id and the
 * compare view mode to Rule, which picks the group method for the id, and then lets a missing
 * document override most answers. The rules answer in plain numbers: 0 is available, 2 usually
 * means a key is off, 3 a missing right, 4 a view, document or selection that does not fit. When
 * several tests fail, their order decides which of these is reported.
 */
#include "ui/customisation/options/CUICustomizationManager.h"

#include <algorithm>
#include <initializer_list>

namespace OXU {

namespace {

// Commands that report their own rule while no document is loaded.
constexpr int32_t kWithoutDocument[] = {102, 136, 156, 188, 205, 219, 229, 230, 257, 260, 265};

bool OneOf(int32_t id, std::initializer_list<int32_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Both ends belong to the range, so InRange(id, 104, 117) accepts 104 and 117.
bool InRange(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

// Commands whose own rule begins with one key: off, the command is switched off.
struct CommandSwitch {
  // Each id stands here once; SwitchedOff stops at the first match, so a second entry for the same
  // id would have no effect.
  int32_t id;
  const char16_t* key;
};
// Read through SwitchedOff alone, which the two markup groups and the ungrouped part of Rule call.
// The measurement, publish, navigation, compare, redaction and thumbnail methods do not call it,
// so an entry added here for one of their ids would change nothing.
constexpr CommandSwitch kCommandSwitches[] = {
    {102, u"enablefileopen"}, {107, u"enablemarkupopen"}, {108, u"enablemarkupnew"}, {109, u"enablemarkupsave"},
    {110, u"enablemarkupsaveas"}, {111, u"enablemarkupsaveasdxf"}, {113, u"enablemarkupclose"},
    {114, u"enablemarkupreviewopen"}, {115, u"enablemarkupcloseforreview"}, {117, u"enablemarkupreviewpages"},
    {130, u"enablerotate"}, {131, u"enablebackground"}, {132, u"enablemono"}, {134, u"enablemirror"},
    {142, u"enablemarkupselecttool"}, {145, u"enablecopymarkuptoallpages"}, {149, u"enablezoomwindow"},
    {151, u"enablemagnifier"}, {158, u"allowfind"}, {161, u"enablemarkupsketchgrouptool"},
    {162, u"enablemarkupshapegrouptool"}, {163, u"enablemarkuptexttool"}, {164, u"enablemarkupshapegrouptool"},
    {165, u"enablemarkuplineargrouptool"}, {166, u"enablemarkupshapegrouptool"},
    {167, u"enablemarkuplineargrouptool"}, {168, u"enablemarkuplineargrouptool"}, {169, u"enablemarkuparrowtool"},
    {170, u"enablemarkupsketchgrouptool"}, {171, u"enablemarkuplineargrouptool"},
    {172, u"enablemarkupabcgrouptool"}, {173, u"enablemarkupabcgrouptool"}, {174, u"enablemarkupabcgrouptool"},
    {175, u"enablemarkupchangemarktool"}, {176, u"enablemarkupcloudgrouptool"},
    {177, u"enablemarkupcloudgrouptool"}, {178, u"enablemarkuprastertool"}, {179, u"enablemarkupblockouttool"},
    {180, u"enablemarkuplineargrouptool"}, {181, u"enablemarkuphyperlinktool"}, {188, u"enableanimationsetting"},
    {193, u"enablemarkupchangeowner"}, {194, u"enablemarkupconsolidate"}, {196, u"enableuserplacekeepers"},
    {197, u"enableuserplacekeepers"}, {198, u"enableuserplacekeepers"}, {199, u"enableuserplacekeepers"},
    {200, u"enableuserplacekeepers"}, {201, u"enableautosaveviewstates"}, {202, u"enableautosaveviewstates"},
    {206, u"enablecopytext"}, {207, u"enableuserplacekeepers"}, {208, u"enableautosaveviewstates"},
    {210, u"enablemarkuptextbackgroundcolorchoice"}, {212, u"enablenewmarkupstamptemplate"},
    {213, u"enablesavemarkupstamptemplate"}, {214, u"enablesaveasmarkupstamptemplate"},
    {215, u"enableopenmarkupstamptemplate"}, {216, u"enableclosemarkupstamptemplate"},
    {217, u"enablemarkupstamptool"}, {219, u"enablemarkupsave"}, {220, u"enablecopytext"},
    {222, u"enablerightmousebuttonmenu"}, {223, u"enablemarkupblockoutcarvertool"}, {229, u"enablefilenext"},
    {230, u"enablefileprevious"}, {235, u"enablebookmarkpanel"}, {237, u"showexitbutton"},
    {239, u"enableexternalbookmarks"}, {240, u"enableexternalbookmarks"}, {241, u"enableexternalbookmarks"},
    {242, u"enableexternalbookmarks"}, {244, u"enablemarkuplineargrouptool"}, {245, u"enablebookmarkpanel"},
    {247, u"enablemarkupshapegrouptool"}, {252, u"enabledisplaypanelbar"}, {264, u"enabletakeoffpanel"},
    {265, u"enablenetworkcsf"}, {266, u"enablemarkupcloudgrouptool"}, {267, u"enablemarkupchangemarktool"},
    {268, u"enablemarkupchangemarktool"}, {269, u"enablemarkupchangemarktool"},
    {270, u"enablemarkupchangemarktool"}, {271, u"enablemarkupabcgrouptool"},
    {296, u"enablemarkupchangemarktool"}, {298, u"enablemarkupsignaturetool"}, {301, u"allowfind"},
    {302, u"allowfind"}, {304, u"enablemarkupchangemarktool"},
};

// Modes 5 and 6 both count as a single view, but rules that compare with kBaseView accept 5 alone.
// In mode 6, command 272 therefore gives 4 while 121 can still be available.
bool IsSingleView(int mode) { return mode == 5 || mode == 6; }
constexpr int kBaseView = 5;
// Not a single view, so the rules that need one refuse it. The search commands 158, 301 and 302
// let it in by name, and 190, which wants a comparison view, shuts it out by name.
constexpr int kTextCompareView = 10;

}  // namespace

// Id 0 is never stored: adding it does nothing. Taking out an id that is not in the set is
// harmless.
void CUICustomizationManager::Set(IdSet& set, int32_t id, bool in) {
  if (!in) {
    set.erase(id);
  } else if (id != 0) {
    set.insert(id);
  }
}

// The two arguments must be different sets, because elements are erased from the one while the
// other is being walked.
void CUICustomizationManager::Remove(IdSet& set, const IdSet& ids) {
  for (const int32_t id : ids) set.erase(id);
}

// Takes the adjustment by plain reference because RemoveConflicts works on the caller's object. It
// has to run before the four calls below, which read the lists it settles. Enabled and shown ids
// are taken out before disabled and hidden ones are put in.
void CUICustomizationManager::ApplyAdjustment(Extensibility::LegacyUIAdjustment& adjustment) {
  adjustment.RemoveConflicts();
  RemoveDisabledCtrls(adjustment.enabled);
  AddDisabledCtrls(adjustment.disabled);
  RemoveHiddenCtrls(adjustment.shown);
  AddHiddenCtrls(adjustment.hidden);
}

// Only disabled keys are stored, so a key that was never mentioned counts as enabled. Unlike Set,
// this does not filter out key 0.
void CUICustomizationManager::SetAcceleratorKeyEnabled(int32_t key, bool enabled) {
  if (enabled) {
    disabledAccelerators_.erase(key);
  } else {
    disabledAccelerators_.insert(key);
  }
}

// Ids outside 100 to 307 have no rule here and are reported as available, even without a source.
// The source check must stay ahead of Rule, since Rule and MarkupToolOwnRule use source_ without
// testing it.
CommandState CUICustomizationManager::GetCommandState(int32_t id) const {
  if (id < 100 || id > 307) return kCommandAvailable;
  // Nothing to read the states from yet: nothing may run.
  if (source_ == nullptr) return kCommandNoDocument;
  // True when no document is loaded and the command is not in kWithoutDocument. Commands in that
  // list keep whatever their own rule says.
  const bool needsDocument = !Fact(CommandFact::DocumentLoaded) &&
                             std::find(std::begin(kWithoutDocument), std::end(kWithoutDocument), id) ==
                                 std::end(kWithoutDocument);
  // The rule runs even when the document is missing, because its answer is needed next: a command
  // that is not offered at all stays so, and any other answer, including available, becomes the
  // no-document state.
  const int state = Rule(id, source_->GetCompareViewMode());
  if (needsDocument && state != kCommandNotOffered) return kCommandNoDocument;
  return static_cast<CommandState>(state);
}

// Collects a preliminary answer instead of returning at once, so that a missing right or a key
// that is off replaces a mere view mismatch. Only when nothing stands against the command does
// MarkupFileOwnRule look at what is open.
int CUICustomizationManager::MarkupFileGroup(int32_t id, int mode) const {
  const bool loaded = Fact(CommandFact::DocumentLoaded);
  // While a markup is being replayed into a loaded document, its open command is available
  // whatever the keys, the rights or the view say. These two tests must therefore come before the
  // enablemarkup test.
  if (id == 107 && loaded && Fact(CommandFact::ReplayingEditMarkup)) return 0;
  if (id == 114 && loaded && Fact(CommandFact::ReplayingReviewMarkup)) return 0;
  if (!Key(u"enablemarkup")) return 2;
  // Outside the base view the group is refused with 4, except for the listed ids. Example: 108 in
  // mode 6 starts with 4, and becomes 3 if the MarkupEdit right is missing.
  int preliminary = mode == kBaseView || OneOf(id, {109, 110, 113, 116, 117, 219}) ? 0 : 4;
  if (InRange(id, 106, 111) || OneOf(id, {113, 193, 194, 219, 300, 303}) || InRange(id, 210, 216)) {
    if (!Right(DocumentRight::MarkupEdit)) {
      preliminary = 3;
    } else if (!Key(u"versionmarkup") || !Key(u"enablemarkupedit") ||
               (InRange(id, 211, 216) && !Key(u"enablemarkupstamptemplate"))) {
      preliminary = 2;
    }
  }
  // These return directly and so take precedence over the preliminary answer: 114 in a comparison
  // view without the Markup right gives 3, not 4. Command 194 is in both lists and needs both
  // rights.
  if (OneOf(id, {105, 114, 115, 194})) {
    if (!Right(DocumentRight::Markup)) return 3;
    if (!Key(u"enablemarkupreview")) return 2;
  }
  if (preliminary != 0) return preliminary;
  return MarkupFileOwnRule(id);
}

// An id without an entry in the table gives 0, meaning only that no switch stands against it; the
// caller still has to apply its own rule.
int CUICustomizationManager::SwitchedOff(int32_t id) const {
  for (const CommandSwitch& entry : kCommandSwitches)
    if (entry.id == id) return Key(entry.key) ? 0 : 2;
  return 0;
}

// Expects MarkupFileGroup to have tested the rights, the general markup keys and the view. The
// command's own switch comes first, so a command that is switched off gives 2 even when nothing is
// open.
int CUICustomizationManager::MarkupFileOwnRule(int32_t id) const {
  if (const int off = SwitchedOff(id)) return off;
  const bool editOpen = Fact(CommandFact::EditMarkupOpen);
  const bool editSaveable = editOpen && Fact(CommandFact::EditMarkupDirty);
  const bool stampOpen = Fact(CommandFact::StampTemplateOpen);
  const int openMarkups = Count(CommandCount::OpenMarkups);
  const bool integration = Fact(CommandFact::IntegrationMode);
  switch (id) {
    // Either right is enough; 3 is given only when both are missing.
    case 104:
      return !Right(DocumentRight::MarkupEdit) && !Right(DocumentRight::Markup) ? 3 : 0;
    case 107: return integration && Count(CommandCount::EditableIntegrationMarkups) == 0 ? 4 : 0;
    case 109: return editSaveable ? 0 : 4;
    case 110:
    case 113:
    case 193: return editOpen ? 0 : 4;
    case 111: return editOpen || openMarkups > 0 ? 0 : 4;
    // Accepts any open markup, whereas 110, 113 and 193 need one that is open for editing.
    case 112:
      if (!Right(DocumentRight::BurnInMrk)) return 3;
      if (!Key(u"enablemarkupburnin") || !Key(u"enablecsfpublish")) return 2;
      return editOpen || openMarkups > 0 ? 0 : 4;
    case 114: return integration && Count(CommandCount::IntegrationMarkups) == 0 ? 4 : 0;
    case 115: return openMarkups > 0 ? 0 : 4;
    // Any one of the three settings keeps the command available; it gives 2 only when both keys
    // are off and autoloadchangemark is void.
    case 116:
      return !Key(u"enablechangemarkpanel") && !Key(u"autoloadchangemarkpanel") && IsVoid(u"autoloadchangemark") ? 2
                                                                                                                : 0;
    // Needs more than one page, then some markup (burned in, open, or open for editing), and last
    // a live markup element.
    case 117:
      if (Count(CommandCount::TotalPages) <= 1) return 4;
      if (!Fact(CommandFact::MarkupBurnedIn) && openMarkups == 0 && !editOpen) return 4;
      return Fact(CommandFact::LiveMarkupElement) ? 0 : 4;
    case 136:
      return Count(CommandCount::IntegrationMarkups) == 0 && !Fact(CommandFact::ExistingMarkupsRecorded) ? 4 : 0;
    // Consolidating needs more than one open markup, or one together with an edit markup. While an
    // edit markup is open the key must allow it as well: with 2 open markups, an edit markup and
    // the key off, the answer is 4; without the edit markup it is 0.
    case 194:
      return openMarkups > 0 && (openMarkups > 1 || editOpen) &&
                     (Key(u"enableconsolidateifmarkupopenedforedit") || !editOpen)
                 ? 0
                 : 4;
    case 210: return editOpen || stampOpen ? 0 : 4;
    case 213: return stampOpen && Fact(CommandFact::StampTemplateDirty) ? 0 : 4;
    case 214:
    case 216: return stampOpen ? 0 : 4;
    case 215: return integration && Count(CommandCount::IntegrationStampTemplates) == 0 ? 4 : 0;
    // Shares the dirty edit markup condition with 109 but has a second key of its own, so either
    // key turns it off.
    case 219:
      if (!Key(u"enablemarkupsavebutton")) return 2;
      return editSaveable ? 0 : 4;
    case 297: return !Key(u"enablecheckviewpanel") && IsVoid(u"autoloadcheckview") ? 2 : 0;
    case 300: return Fact(CommandFact::IncompleteSignature) ? 0 : 4;
    case 303: return Fact(CommandFact::ClipboardHasBitmap) ? 0 : 4;
    case 306: return Fact(CommandFact::TakeoffTemplateDirty) ? 0 : 2;
    case 307: return Fact(CommandFact::TakeoffTemplateOpen) || Fact(CommandFact::TakeoffTemplateDirty) ? 0 : 2;
    default: return 0;
  }
}

// Tools work in the base view only. The tool's own rule is asked before the test for an open
// markup or stamp template, so a tool that is switched off gives 2 rather than 4 when neither is
// open.
int CUICustomizationManager::MarkupToolGroup(int32_t id, int mode) const {
  if (mode != kBaseView) return 4;
  const int own = MarkupToolOwnRule(id);
  if (own != 0) return own;
  return Fact(CommandFact::EditMarkupOpen) || Fact(CommandFact::StampTemplateOpen) ? 0 : 4;
}

// The cases here differ in what blocks them: a stamp template being edited, a raster document, or
// both. Tools without a case need only their switch.
int CUICustomizationManager::MarkupToolOwnRule(int32_t id) const {
  if (const int off = SwitchedOff(id)) return off;
  const bool stampOpen = Fact(CommandFact::StampTemplateOpen);
  const bool raster = Fact(CommandFact::RasterDocument);
  switch (id) {
    case 172:
    case 173:
    case 174:
    case 268:
    case 271:
    case 290:
    case 304: return stampOpen || raster ? 4 : 0;
    case 175:
    case 179:
    case 223:
    case 267:
    case 269:
    case 270:
    case 296: return stampOpen ? 4 : 0;
    case 181: return stampOpen || !source_->IsToolStateEnabled(38) ? 4 : 0;
    // In integration mode with no stamp templates supplied, the stamp tool still works if
    // markupstampentityfile names something; with neither it gives 2.
    case 217:
      if (stampOpen) return 4;
      return Fact(CommandFact::IntegrationMode) && Count(CommandCount::IntegrationStampTemplates) == 0 &&
                     KeyTextEmpty(u"markupstampentityfile")
                 ? 2
                 : 0;
    default: return 0;
  }
}

// The tests run from key to rights to document and view, so a missing right is reported even when
// no document is loaded. The takeoff commands, 272 and 275 to 282, need the MarkupEdit right on
// top of Measurement.
int CUICustomizationManager::MeasurementGroup(int32_t id, int mode) const {
  if (!Key(u"enablemeasurement")) return 2;
  const bool takeoff = id == 272 || InRange(id, 275, 282);
  if (!Right(DocumentRight::Measurement) || (takeoff && !Right(DocumentRight::MarkupEdit))) return 3;
  if (!Fact(CommandFact::DocumentLoaded) || !IsSingleView(mode)) return 4;
  // The kind chooses which takeoff commands fit. With kind 1, commands 277, 278 and 279 are
  // available while 275, 276 and 280 give 4. A negative kind refuses all six.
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
  // Shared by the plain commands 147 and 195 and by 285 and 286, which add a redaction condition,
  // so each pair keeps the same switches. Without a rights object republishing counts as refused.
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

// Rights and keys are reported ahead of the view. Ids without a case give 0, so a caller must pass
// only ids of this group.
int CUICustomizationManager::PublishGroup(int32_t id, int mode) const {
  const int single = IsSingleView(mode) ? 0 : 4;
  switch (id) {
    case 103:
      if (!Right(DocumentRight::SaveAs)) return 3;
      return Key(u"enablesaveview") ? 0 : 2;
    // For a display list file this needs the burn-in right and key and some open markup, much as
    // 112 does, and the view does not matter. For other files a single view is enough.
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

// The comparison document's position counts only when it is attached and both views are showing.
// Its page total counts towards multi in either case.
int CUICustomizationManager::NavigationRule(int32_t id, int mode) const {
  if (!Fact(CommandFact::AllowPageControl)) return 2;
  const int total = Count(CommandCount::TotalPages);
  const int compareTotal = Count(CommandCount::CompareTotalPages);
  const int current = Count(CommandCount::CurrentPage);
  const int compareCurrent = Count(CommandCount::CompareCurrentPage);
  const bool multi = total > 1 || compareTotal > 1;
  const bool bothViews = Fact(CommandFact::CompareAttached) && !IsSingleView(mode);
  // With both views showing, the end is reached only when both documents are on their last page.
  // Page 10 of 10 beside page 10 of 12 leaves 128 available; in a single view the same position
  // gives 4.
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

// Commands 182 and 273 need the comparison attached but a single view showing, and 190 the
// reverse. For 283 and 288, one raster document is acceptable; only two block them.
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

// Commands 243 and 251 are exempt from needing an open edit markup, though 243 still asks for the
// base view below. The MarkupEdit right applies to the whole group.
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

// Any one of three sources is enough: selected text, which also needs the CopyText right and its
// key; items in selection mode; or selected markups outside it. Markups still selected while
// selection mode is on do not count.
int CUICustomizationManager::CopyCheck() const {
  if (!Fact(CommandFact::DocumentLoaded) || !Fact(CommandFact::ViewLoaded)) return 4;
  const bool selectionMode = Fact(CommandFact::SelectionMode);
  if (Fact(CommandFact::TextSelected) && Right(DocumentRight::CopyText) && Key(u"enablecopytext")) return 0;
  if (selectionMode && Fact(CommandFact::SelectionItems)) return 0;
  if (!selectionMode && Count(CommandCount::SelectedMarkups) > 0) return 0;
  return 4;
}

// Markups on the clipboard can be pasted in either mode, text only in selection mode. Both need an
// edit markup or a stamp template to receive them.
int CUICustomizationManager::PasteCheck() const {
  if (!Fact(CommandFact::EditMarkupOpen) && !Fact(CommandFact::StampTemplateOpen)) return 4;
  if (Fact(CommandFact::ClipboardHasMarkups)) return 0;
  return Fact(CommandFact::SelectionMode) && Fact(CommandFact::ClipboardHasText) ? 0 : 4;
}

// In selection mode the flag has no effect, because only the presence of items is tested. Outside
// it, the flag decides whether markups that cannot be deleted count.
int CUICustomizationManager::SelectionRule(bool deletable) const {
  if (Fact(CommandFact::SelectionMode)) return Fact(CommandFact::SelectionItems) ? 0 : 4;
  const CommandCount count = deletable ? CommandCount::DeletableSelectedMarkups : CommandCount::SelectedMarkups;
  return Count(count) > 0 ? 0 : 4;
}

// The panel key governs the whole group, and the resize key all but 183. At size 20, command 186
// gives 4 while 185 and 187 are available; at 700 it is 187 that gives 4.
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

// Groups are tried from the top and the first that holds the id gives the final answer, so a case
// added to the switch below for a grouped id would never be reached. Needs a source that is not
// null, as GetCommandState makes sure.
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
  // Applies to ungrouped commands only. A case below therefore runs with its table switch already
  // found on, and need not test that key again.
  if (const int off = SwitchedOff(id)) return off;
  const bool single = IsSingleView(mode);
  const bool raster = Fact(CommandFact::RasterDocument);
  switch (id) {
    case 100: return CopyCheck();
    case 101: return PasteCheck();
    case 118:
      if (!Right(DocumentRight::Printing)) return 3;
      return Key(u"enableprinting") ? 0 : 2;
    case 126:
      if (!Right(DocumentRight::Layers)) return 3;
      if (!Key(u"enablelayers")) return 2;
      return Count(CommandCount::Layers) < 1 ? 4 : 0;
    case 127:
      if (!Right(DocumentRight::BannerEdit)) return 3;
      return Key(u"enablebanneredit") ? 0 : 2;
    case 132:
    case 291: return single ? 0 : 4;
    case 134: return Fact(CommandFact::MirrorAccepted) ? 0 : 4;
    case 144:
      if (!Right(DocumentRight::CopyText)) return 3;
      return Key(u"enablecopyregion") ? 0 : 2;
    case 145:
      if (Fact(CommandFact::StampTemplateOpen)) return 4;
      return Count(CommandCount::TotalPages) <= 1 || Count(CommandCount::SelectedMarkups) == 0 ? 4 : 0;
    case 146: return KeyTextEmpty(u"markuprasterfile") ? 0 : 2;
    case 148:
    case 150:
    case 154:
    case 155:
    case 156:
    case 157: return source_->IsViewToolSwitchOn(id) ? 0 : 2;
    // The one view tool of this kind that also needs a single view.
    case 152:
      if (!source_->IsViewToolSwitchOn(id)) return 2;
      return single ? 0 : 4;
    // The original can come from the downloadoriginal setting or from the integration; 2 is given
    // only when neither supplies it.
    case 153: {
      const bool integrationSupplies = Fact(CommandFact::IntegrationMode) &&
                                       Fact(CommandFact::IntegrationSuppliesSource) &&
                                       !Fact(CommandFact::OpenFileIsXdl);
      return KeyTextEmpty(u"downloadoriginal") && !integrationSupplies ? 2 : 0;
    }
    case 158:
    case 301:
      if (raster || (!single && mode != kTextCompareView)) return 4;
      return id == 301 && Fact(CommandFact::InfoBarSearchMissingOrEmpty) ? 4 : 0;
    case 198:
    case 199:
    case 200:
    case 207: return Count(CommandCount::ViewPins) == 0 ? 4 : 0;
    // Positions count from 1 to the number of entries. With 3 entries at position 3, command 201
    // is available and 202 gives 4; at position 1 it is the other way round. Fewer than two
    // entries refuse both.
    case 201:
    case 202: {
      const int entries = Count(CommandCount::ViewHistoryEntries);
      const int position = Count(CommandCount::ViewHistoryPosition);
      if (entries < 2) return 4;
      return (id == 201 ? position <= 1 : position == entries) ? 4 : 0;
    }
    case 205: return 1;
    case 206:
    case 220: return Right(DocumentRight::CopyText) ? 0 : 3;
    case 218: return KeyTextEmpty(u"markupstampentityfile") ? 0 : 2;
    case 221:
      if (Key(u"enableuserplacekeepers")) return 0;
      return !Key(u"enablechangemarkpanel") && !Key(u"enablebookmarkpanel") ? 2 : 0;
    case 224: return source_->IsToolStateEnabled(8) ? 0 : 4;
    case 225: return source_->IsToolStateEnabled(9) ? 0 : 4;
    case 229: return Key(u"enablefileprevious") ? 0 : 2;
    case 234:
      return single && !Fact(CommandFact::OcrFile) && !Fact(CommandFact::CurrentPageChecked) ? 0 : 4;
    case 240:
    case 242: return Fact(CommandFact::ExternalCurrentBookmark) ? 0 : 4;
    case 245:
      return Fact(CommandFact::DocumentLoaded) && Fact(CommandFact::HasBookmarks) ? 0 : 4;
    case 246: return Fact(CommandFact::TriadEntriesEmpty) ? 4 : 0;
    case 248: return SelectionRule(false);
    case 249: return SelectionRule(true);
    // Stricter than 248 and 249: markups selected outside selection mode do not help.
    case 250: return Fact(CommandFact::SelectionMode) && Fact(CommandFact::SelectionItems) ? 0 : 4;
    // The panel bar is available as soon as one of its panels is. The nested calls end because
    // none of the listed ids leads back to 252.
    case 252: {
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
    // Available as soon as one of the four publish commands is. The ids must belong to
    // PublishGroup, whose default of 0 would otherwise make this command available at all times.
    case 287:
      for (const int32_t publish : {147, 195, 135, 138})
        if (PublishGroup(publish, mode) == 0) return 0;
      return 4;
    case 292:
    case 293: return Fact(CommandFact::DocumentLoaded) && Fact(CommandFact::ChangemarksConfigured) ? 0 : 4;
    // Accepts the same views as 158 and 301, but also needs results from the info bar search.
    case 302:
      return (single || mode == kTextCompareView) && !raster && Fact(CommandFact::InfoBarSearchHasResults) ? 0 : 4;
    default: return 0;
  }
}

}  // namespace OXU
