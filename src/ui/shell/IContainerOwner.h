// What an owned container asks of the control that owns it, without knowing the control.
#pragma once

#include <cstdint>

#include "platform/win/Win.h"

namespace OXU {

class CUICustomizationManager;

class IContainerOwner {
 public:
  virtual ~IContainerOwner() = default;
  virtual HWND GetOwnerWindow() const = 0;
  virtual CUICustomizationManager* GetCustomizationManager() const = 0;
  virtual int32_t GetCurrentMouseTool() const = 0;
  // False until the host has given the control a parameter text that is not empty.
  virtual bool IsReady() const = 0;
  virtual void SetFocusWindow(HWND window) = 0;
};

}  // namespace OXU
