/*
 * Makes a topmost tooltip window for one tool window, and destroys it with the object or before a
 * new one takes its place.
 */
#include "ui/shell/CTooltip.h"

#include "ui/shell/ShellModule.h"
#include "ui/shell/ToolRecord.h"

namespace OXU {

CTooltip::~CTooltip() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void CTooltip::Create(HWND parent, HWND tool, const DLString& text) {
  if (window_ != nullptr) DestroyWindow(window_);
  window_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, ShellModule(), nullptr);
  if (window_ == nullptr) return;
  // Stored before the tool is registered, because the record points into text_ and not into the
  // caller's string.
  text_ = text;
  SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  TOOLINFOW record = WindowToolRecord(sizeof(TOOLINFOW), tool, tool, const_cast<LPWSTR>(text_.GetData()));
  SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&record));
}

}  // namespace OXU
