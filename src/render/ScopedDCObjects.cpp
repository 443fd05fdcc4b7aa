#include "render/ScopedDCObjects.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"

namespace OXU {

ScopedDCObjects::~ScopedDCObjects() {
  for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it) SelectObject(dc_, it->object);
  if (ropSaved_) SetROP2(dc_, rop_);
  if (bkModeSaved_) ::SetBkMode(dc_, bkMode_);
  if (bkColorSaved_) ::SetBkColor(dc_, bkColor_);
  if (textColorSaved_) ::SetTextColor(dc_, textColor_);
  if (alignSaved_) ::SetTextAlign(dc_, align_);
  for (HGDIOBJ object : made_) DeleteObject(object);
}

void ScopedDCObjects::Select(HGDIOBJ object) {
  if (object == nullptr) return;
  const DWORD type = GetObjectType(object);
  HGDIOBJ previous = SelectObject(dc_, object);
  const bool first = std::none_of(replaced_.begin(), replaced_.end(), [type](const Replaced& r) { return r.type == type; });
  if (first && previous != nullptr) replaced_.push_back({type, previous});
}

void ScopedDCObjects::SelectMade(HGDIOBJ object) {
  if (object == nullptr) return;
  Select(object);
  made_.push_back(object);
}

void ScopedDCObjects::SelectBorrowed(HGDIOBJ object) { Select(object); }

void ScopedDCObjects::SetRop(int rop) {
  const int previous = SetROP2(dc_, rop);
  if (!ropSaved_) {
    rop_ = previous;
    ropSaved_ = true;
  }
}

void ScopedDCObjects::SetBkMode(int mode) {
  const int previous = ::SetBkMode(dc_, mode);
  if (!bkModeSaved_) {
    bkMode_ = previous;
    bkModeSaved_ = true;
  }
}

void ScopedDCObjects::SetBkColor(COLORREF colour) {
  const COLORREF previous = ::SetBkColor(dc_, colour);
  if (!bkColorSaved_) {
    bkColor_ = previous;
    bkColorSaved_ = true;
  }
}

void ScopedDCObjects::SetTextColor(COLORREF colour) {
  const COLORREF previous = ::SetTextColor(dc_, colour);
  if (!textColorSaved_) {
    textColor_ = previous;
    textColorSaved_ = true;
  }
}

void ScopedDCObjects::SetTextAlign(UINT align) {
  const UINT previous = ::SetTextAlign(dc_, align);
  if (!alignSaved_) {
    align_ = previous;
    alignSaved_ = true;
  }
}

}  // namespace OXU
