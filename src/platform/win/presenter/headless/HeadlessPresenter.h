// The presenter of tests and scripted hosts: a virtual 1920 by 1080 screen with nothing behind
// it. The top-level windows' buffers are what it shows.
#pragma once

#include "platform/win/presenter/Presenter.h"

namespace oxu::win {

class HeadlessPresenter : public Presenter {
 public:
  void CreateSurface(HWND, SurfaceKind, HWND, const RECT&, const std::u16string&) override {}
  void DestroySurface(HWND) override {}
  void ShowSurface(HWND, bool) override {}
  void MoveSurface(HWND, const RECT&) override {}
  void SetTitle(HWND, const std::u16string&) override {}
  void FocusSurface(HWND) override {}
  void Present(HWND, const RECT&) override {}
  void SetCursor(HCURSOR) override {}
  void GrabPointer(HWND) override {}
  SIZE ScreenSize() const override { return SIZE{1920, 1080}; }
};

}  // namespace oxu::win
