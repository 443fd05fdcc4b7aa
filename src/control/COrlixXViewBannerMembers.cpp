// The host's members over the banners and watermarks: the screen banner and watermark, the
// twelve positions and the watermark of the print and publish sets, their locks, fonts and
// opacities, and the watermark tile of the view. Getters read the banners as the documents
// and the application merge them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/ParameterKeyIndex.h"
#include "control/services/ZODTriadManager.h"
#include "platform/crt16/wide_numbers.h"
#include "render/ZODIsoBanners.h"
#include "ui/markup/dialogs/ZODIsoBannerCtrl.h"

namespace OXU {

namespace {

// Carries the host's banner and watermark properties to the application's banners and reads them
// back merged with those of the documents. The setters check and convert the host's values, then
// call the overloads of SetBanner and SetWatermark that take a DLString and flags, or go through
// the parameters for fonts. Text and lock getters build a merged copy with GetEffectiveBanners, or
// read the view's banners when resolved text is asked for, so a getter can answer a text that its
// setter never wrote. Font size, font style and opacity are read from the application's banners
// alone.
constexpr int kScreenBannerPosition = 12;
constexpr int kEditBannersCommand = 127;
// A banner text from the host is at most this long: longer texts are refused whole.
constexpr int kMaxBannerTextLength = 1024;
// These values are the Target argument of the host's watermark members, so their numbers are part
// of the interface and must not be reordered.
enum WatermarkTarget { kPrintTarget = 0, kPublishTarget = 1, kScreenTarget = 2 };
// The view's tile when the size text gives fewer than two numbers.
constexpr float kDefaultTileSize = 1000.0f;
constexpr double kInchesPerMillimetre = 0.03937;

// In these two view modes the comparison document's banners stay out of the merge.
bool ShowsPrimaryOnly(int mode) { return mode == 5 || mode == 6; }

HRESULT AnswerLong(LONG value, LONG* result) {
  if (result != nullptr) *result = value;
  return S_OK;
}

// Positions 0 to 11 are lines of the print or publish set, and 12 is the screen banner, which
// belongs to neither set, so print is ignored for it. Any other position gives null. The pointer
// refers into banners and is valid only as long as that object.
const BannerLine* FindBannerLine(const ZODIsoBanners& banners, LONG position, bool print) {
  if (position == kScreenBannerPosition) return &banners.screenBanner;
  if (position < 0 || position > kScreenBannerPosition) return nullptr;
  return &(print ? banners.printSet : banners.publishSet).GetLine(static_cast<int>(position));
}

const BannerLine* FindWatermark(const ZODIsoBanners& banners, LONG target) {
  switch (target) {
    case kPrintTarget: return &banners.printSet.GetWatermark();
    case kPublishTarget: return &banners.publishSet.GetWatermark();
    case kScreenTarget: return &banners.screenWatermark;
    default: return nullptr;
  }
}

// The tile of the view's watermark from "width,height[,unit]": numbers in inches, or millimetres
// with the unit "m"; fewer than two numbers give the default tile.
void ParseWatermarkTileSize(const DLString& text, float& width, float& height) {
  // Starting with one empty token lets characters be appended without a special case, and an empty
  // text still counts as one token, which leads to the default tile.
  std::vector<std::u16string> tokens(1);
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = text.GetAt(i);
    if (c != u',') {
      tokens.back() += c;
    } else if (tokens.size() == 3) {
      // A third comma ends the scan, so "8,4,m,x" is read as "8,4,m".
      break;
    } else {
      tokens.emplace_back();
    }
  }
  if (tokens.size() < 2) {
    width = height = kDefaultTileSize;
    return;
  }
  DLString unit(tokens.size() > 2 ? tokens[2].c_str() : u"");
  unit.Trim();
  // For example "254,127,m" gives about 10 by 5 inches. Another unit, or none, leaves the numbers
  // as inches.
  const double scale = unit.EqualsNoCase(u"m") ? kInchesPerMillimetre : 1.0;
  width = static_cast<float>(_wtof(tokens[0].c_str()) * scale);
  height = static_cast<float>(_wtof(tokens[1].c_str()) * scale);
}

}  // namespace

ZODIsoBanners* COrlixXView::ApplicationBanners() { return triadManager ? &triadManager->GetApp().GetIsoBanners() : nullptr; }

// Without a triadManager, out stays as the caller built it. A document that is absent, or left out
// by the view mode, is passed to the merge as null.
void COrlixXView::GetEffectiveBanners(ZODIsoBanners& out) {
  if (!triadManager) return;
  CDLOXElaborateDocument* primary = triadManager->GetDocument();
  CDLOXElaborateDocument* compare = ShowsPrimaryOnly(GetCompareViewMode()) ? nullptr : triadManager->GetCompareDocument();
  out.Merge(primary != nullptr ? &primary->GetIsoBanners() : nullptr, compare != nullptr ? &compare->GetIsoBanners() : nullptr,
            ApplicationBanners());
}

// The lock follows the parameter that makes banners editable, inverted; without parameters nothing
// is locked. The property setters ask this on each write, so a lock is fixed into the line when
// its text is set.
bool COrlixXView::BannerLocked() const {
  return parameters && !parameters->GetValue(kKeyBannersEditable).flag;
}

HRESULT COrlixXView::SetBanner(BSTR BannerText, LONG Pos, LONG ApplyToPrint, LONG ApplyToPublish, LONG LockForPrint,
                               LONG LockForPublish) {
  DLString text = FromBstr(BannerText);
  // The length is checked before the line break marks are replaced. Each replacement turns four
  // characters into one, so the text can only get shorter and stays within the limit.
  if (!triadManager || Pos < 0 || Pos > kScreenBannerPosition || text.GetLength() > kMaxBannerTextLength) return S_OK;
  // The host writes a line break as the four characters <\n>, so "Top<\n>Bottom" becomes two
  // lines.
  text.Replace(u"<\\n>", u"\n");
  // The bool arguments select the overload that writes the application's banners; the LONG ones
  // would not match it exactly.
  SetBanner(text, static_cast<int>(Pos), ApplyToPrint != 0, ApplyToPublish != 0, LockForPrint != 0, LockForPublish != 0);
  if (Pos == kScreenBannerPosition) UpdateControlVisibility();
  return S_OK;
}

HRESULT COrlixXView::SetWatermark(BSTR MarkText, LONG ApplyToPrint, LONG ApplyToPublish, LONG ApplyToView,
                                  LONG LockForPrint, LONG LockForPublish, LONG LockForView) {
  const DLString text = FromBstr(MarkText);
  if (!triadManager || text.GetLength() > kMaxBannerTextLength) return S_OK;
  SetWatermark(text, ApplyToPrint != 0, ApplyToPublish != 0, ApplyToView != 0, LockForPrint != 0, LockForPublish != 0,
               LockForView != 0);
  // The control's visibility is brought up to date only when the view's own watermark was written,
  // as SetBanner does for the screen banner.
  if (ApplyToView != 0) UpdateControlVisibility();
  return S_OK;
}

HRESULT COrlixXView::GetBanner(LONG Pos, LONG GetPrint, LONG GetResolved, BSTR* BannerText) {
  // Effective must live as long as banners and line, since ReadBanners may return a pointer to it.
  ZODIsoBanners effective;
  const ZODIsoBanners* banners = ReadBanners(GetResolved != 0, effective);
  const BannerLine* line = banners != nullptr ? FindBannerLine(*banners, Pos, GetPrint != 0) : nullptr;
  // An unknown position or missing banners answer an empty text, not a failure.
  return Answer(line != nullptr ? line->text : DLString(), BannerText);
}

HRESULT COrlixXView::GetBannerEditable(LONG Pos, LONG GetPrint, LONG* IsEditable) {
  ZODIsoBanners effective;
  GetEffectiveBanners(effective);
  const BannerLine* line = FindBannerLine(effective, Pos, GetPrint != 0);
  // A position that does not exist is answered as editable.
  return AnswerFlag(line == nullptr || line->editable, IsEditable);
}

HRESULT COrlixXView::GetWatermark(LONG Target, LONG GetResolved, BSTR* MarkText) {
  ZODIsoBanners effective;
  const ZODIsoBanners* banners = ReadBanners(GetResolved != 0, effective);
  const BannerLine* line = banners != nullptr ? FindWatermark(*banners, Target) : nullptr;
  return Answer(line != nullptr ? line->text : DLString(), MarkText);
}

HRESULT COrlixXView::GetWatermarkEditable(LONG Target, LONG* IsEditable) {
  ZODIsoBanners effective;
  GetEffectiveBanners(effective);
  const BannerLine* line = FindWatermark(effective, Target);
  // As with banners, an unknown target is answered as editable.
  return AnswerFlag(line == nullptr || line->editable, IsEditable);
}

// Resolved banners come from the view and leave effective untouched. Without a view, a resolved
// request falls back to the merged banners, whose text is as it was set. The result can be null
// when the view has none, so callers test it before looking for a line.
const ZODIsoBanners* COrlixXView::ReadBanners(bool resolved, ZODIsoBanners& effective) {
  if (resolved && triadManager && triadManager->GetView() != nullptr) return triadManager->GetView()->GetScreenBanners();
  GetEffectiveBanners(effective);
  return &effective;
}

HRESULT COrlixXView::get_ScreenBanner(BSTR* result) { return GetBanner(kScreenBannerPosition, 1, 0, result); }

HRESULT COrlixXView::put_ScreenBanner(BSTR value) {
  const LONG lock = BannerLocked() ? 1 : 0;
  // Both locks get the same value because the screen banner has a single editable flag, which is
  // cleared only when print and publish are both locked.
  return SetBanner(value, kScreenBannerPosition, 1, 1, lock, lock);
}

HRESULT COrlixXView::get_ScreenWatermark(BSTR* result) { return GetWatermark(kScreenTarget, 0, result); }

HRESULT COrlixXView::put_ScreenWatermark(BSTR value) {
  const LONG lock = BannerLocked() ? 1 : 0;
  // Only the view flag is set, so the print and publish watermarks keep their text and their
  // locks.
  return SetWatermark(value, 0, 0, 1, lock, lock, lock);
}

HRESULT COrlixXView::get_Watermark(BSTR* result) { return GetWatermark(kPrintTarget, 0, result); }

HRESULT COrlixXView::put_Watermark(BSTR value) {
  const LONG lock = BannerLocked() ? 1 : 0;
  // The counterpart of put_ScreenWatermark: print and publish are written together and the screen
  // watermark is left alone. The getter reads back the print one.
  return SetWatermark(value, 1, 1, 0, lock, lock, lock);
}

// Reads the print set only; PutPositionBanner writes the same text to print and publish. If a host
// has given the two sets different texts through SetBanner, the publish text has to be read with
// GetBanner.
HRESULT COrlixXView::GetPositionBanner(int position, BSTR* result) {
  ZODIsoBanners effective;
  GetEffectiveBanners(effective);
  const DLString& text = effective.printSet.GetLine(position).text;
  // "<blank>" is how a host writes an empty position that still overrides a document's.
  return Answer(text.EqualsNoCase(u"<blank>") ? DLString() : text, result);
}

HRESULT COrlixXView::PutPositionBanner(int position, BSTR value) {
  const LONG lock = BannerLocked() ? 1 : 0;
  return SetBanner(value, position, 1, 1, lock, lock);
}

// Each use defines one getter and setter pair bound to a fixed position. These positions are not
// range checked in GetPositionBanner, so only the positions of the print set belong here, not the
// screen banner's.
#define OXU_POSITION_BANNER(Name, position)                                                          \
  HRESULT COrlixXView::get_##Name(BSTR* result) { return GetPositionBanner(position, result); }     \
  HRESULT COrlixXView::put_##Name(BSTR value) { return PutPositionBanner(position, value); }
OXU_POSITION_BANNER(TopLeft, kBannerTopLeft)
OXU_POSITION_BANNER(TopCenter, kBannerTopCenter)
OXU_POSITION_BANNER(TopRight, kBannerTopRight)
OXU_POSITION_BANNER(BottomLeft, kBannerBottomLeft)
OXU_POSITION_BANNER(BottomCenter, kBannerBottomCenter)
OXU_POSITION_BANNER(BottomRight, kBannerBottomRight)
OXU_POSITION_BANNER(LeftTop, kBannerLeftTop)
OXU_POSITION_BANNER(LeftCenter, kBannerLeftCenter)
OXU_POSITION_BANNER(LeftBottom, kBannerLeftBottom)
OXU_POSITION_BANNER(RightTop, kBannerRightTop)
OXU_POSITION_BANNER(RightCenter, kBannerRightCenter)
OXU_POSITION_BANNER(RightBottom, kBannerRightBottom)
#undef OXU_POSITION_BANNER

HRESULT COrlixXView::EditIsoBanners(LONG EditPrintBanners) {
  // The target is the application's own object, not a copy, so what the dialog writes takes effect
  // directly.
  ZODIsoBanners* target = ApplicationBanners();
  if (!documentOpen || target == nullptr || triadManager->GetController() == nullptr ||
      !IsCommandAvailable(kEditBannersCommand))
    return S_OK;
  // The dialog shows the banners as the documents and the application merge them, and writes
  // the application's.
  ZODIsoBanners shown;
  GetEffectiveBanners(shown);
  ZODIsoBannerCtrl dialog(Window(), &containerOwner, shown, EditPrintBanners != 0, *target);
  dialog.DoModal();
  // The flag is set however the dialog was closed, since the result of DoModal is not used.
  target->changed = true;
  UpdateControlVisibility();
  return S_OK;
}

HRESULT COrlixXView::get_WatermarkBannerFontName(BSTR* result) {
  return Answer(parameters ? parameters->GetBannerFontName() : DLString(), result);
}

HRESULT COrlixXView::put_WatermarkBannerFontName(BSTR value) {
  const DLString name = FromBstr(value);
  // An empty name is refused, so the font cannot be reset by putting an empty string.
  if (!parameters || name.GetLength() == 0) return S_OK;
  parameters->SetBannerFontName(name);
  // Before initialisation the name is only stored in the parameters.
  if (initialised) UpdateControlVisibility();
  return S_OK;
}

HRESULT COrlixXView::get_WatermarkBannerFontStyle(SHORT* result) {
  if (result == nullptr) return S_OK;
  *result = initialised && ApplicationBanners() != nullptr ? static_cast<SHORT>(ApplicationBanners()->printSet.fontStyle) : 0;
  return S_OK;
}

HRESULT COrlixXView::put_WatermarkBannerFontStyle(SHORT value) {
  // The unsigned cast lets one comparison refuse negative values too: -1 becomes 65535, which is
  // above 3.
  const auto style = static_cast<uint16_t>(value);
  if (!parameters || style > 3) return S_OK;
  parameters->SetBannerFontStyle(style);
  if (initialised) UpdateControlVisibility();
  return S_OK;
}

HRESULT COrlixXView::get_BannerFontSize(SHORT* result) {
  if (result == nullptr) return S_OK;
  // The height is turned into points at 72 to the unit and rounded by adding a half before the
  // cast: 0.125 gives 9.5, which is cut to 9.
  const ZODIsoBanners* banners = ApplicationBanners();
  *result = banners != nullptr ? static_cast<SHORT>(banners->printSet.fontHeight * 72.0f + 0.5f) : 0;
  return S_OK;
}

HRESULT COrlixXView::put_BannerFontSize(SHORT value) {
  // Sizes are in points, and those outside 4 to 72 are ignored rather than clamped.
  if (!parameters || value < 4 || value > 72) return S_OK;
  parameters->SetBannerFontSize(value);
  if (initialised) UpdateControlVisibility();
  return S_OK;
}

HRESULT COrlixXView::GetWatermarkOpacity(LONG Target, LONG* pOpacity) {
  ZODIsoBanners* banners = ApplicationBanners();
  // The screen target has no opacity here: for it, as for unknown targets, the caller's variable
  // is left unwritten.
  if (banners == nullptr || (Target != kPrintTarget && Target != kPublishTarget)) return S_OK;
  const ZODBannerSet& set = Target == kPrintTarget ? banners->printSet : banners->publishSet;
  // Rounding matters because a fraction such as 0.29 may come out just below 29 after the
  // multiplication, and a plain cast would then answer 28.
  return AnswerLong(static_cast<LONG>(std::lround(set.GetWatermarkOpacity() * 100.0f)), pOpacity);
}

HRESULT COrlixXView::SetWatermarkOpacity(LONG Target, LONG Opacity) {
  ZODIsoBanners* banners = ApplicationBanners();
  if (banners == nullptr || (Target != kPrintTarget && Target != kPublishTarget)) return S_OK;
  ZODBannerSet& set = Target == kPrintTarget ? banners->printSet : banners->publishSet;
  const float opacity = static_cast<float>(Opacity) * 0.01f;
  // The percentage is held between 20 and 100, so a watermark cannot be made invisible: 10 becomes
  // 0.2, 50 stays 0.5 and 150 becomes 1.0.
  set.SetWatermarkOpacity(opacity >= 1.0f ? 1.0f : std::max(opacity, 0.2f));
  set.changed = true;
  return S_OK;
}

HRESULT COrlixXView::get_WatermarkTileSize(BSTR* result) {
  return Answer(parameters ? parameters->GetValue(u"watermarktilesize").text : DLString(), result);
}

HRESULT COrlixXView::put_WatermarkTileSize(BSTR value) {
  if (!parameters) return S_OK;
  const DLString text = FromBstr(value);
  // The text is stored as given even with no document open, so the getter returns it unparsed.
  // Only the view receives the parsed numbers.
  parameters->SetParameter(DLString(u"watermarktilesize"), text);
  if (!documentOpen || !triadManager || triadManager->GetController() == nullptr) return S_OK;
  float width = 0.0f;
  float height = 0.0f;
  ParseWatermarkTileSize(text, width, height);
  triadManager->GetView()->SetBannerScale(width, height);
  return S_OK;
}

HRESULT COrlixXView::get_PersistBanners(LONG* result) { return AnswerFlag(persistBanners, result); }

HRESULT COrlixXView::put_PersistBanners(LONG value) {
  persistBanners = value != 0;
  return S_OK;
}

}  // namespace OXU
