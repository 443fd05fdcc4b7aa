// Pens, brushes, fonts and modes selected into a device context for the length of one drawing
// and put back afterwards: the overlays leave a device context as they found it.
#pragma once

#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace OXU {

class ScopedDCObjects {
 public:
  explicit ScopedDCObjects(HDC dc) : dc_(dc) {}
  // Reselects what was replaced, restores the modes changed and deletes the objects made here.
  ~ScopedDCObjects();
  ScopedDCObjects(const ScopedDCObjects&) = delete;
  ScopedDCObjects& operator=(const ScopedDCObjects&) = delete;

  // Objects made for this drawing: selected now, deleted at the end.
  void SelectMade(HGDIOBJ object);
  // Stock or borrowed objects: selected now, never deleted.
  void SelectBorrowed(HGDIOBJ object);
  void SetRop(int rop);
  void SetBkMode(int mode);
  void SetBkColor(COLORREF colour);
  void SetTextColor(COLORREF colour);
  void SetTextAlign(UINT align);

  HDC dc() const { return dc_; }

 private:
  void Select(HGDIOBJ object);

  struct Replaced {
    DWORD type;
    HGDIOBJ object;
  };
  HDC dc_;
  std::vector<Replaced> replaced_;
  std::vector<HGDIOBJ> made_;
  bool ropSaved_ = false, bkModeSaved_ = false, bkColorSaved_ = false, textColorSaved_ = false, alignSaved_ = false;
  int rop_ = 0;
  int bkMode_ = 0;
  COLORREF bkColor_ = 0;
  COLORREF textColor_ = 0;
  UINT align_ = 0;
};

}  // namespace OXU
