// The two password dialogs of an open: the file password (template 189; asked by a loader, it
// says so in its caption) and the password of a redacted file's unredacted content (template
// 3242, whose other way out views the file redacted). Each lives for one request; the typed
// password goes straight to the caller and is wiped with the dialog.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "foundation/SecretWipe.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class IControlOwner;

class ZODPasswordCtrl {
 public:
  static constexpr int kTemplate = 189;
  static constexpr int kPrompt = 455;
  static constexpr int kPassword = 369;
  static constexpr int kCancel = 701;

  // `titleMode`: a loader asks, so the caption names the request instead of the prompt.
  ZODPasswordCtrl(IControlOwner* owner, bool titleMode) : owner_(owner), titleMode_(titleMode) {}
  ~ZODPasswordCtrl() { WipeSecret(password_); }
  ZODPasswordCtrl(const ZODPasswordCtrl&) = delete;
  ZODPasswordCtrl& operator=(const ZODPasswordCtrl&) = delete;

  // 1 (OK), 2 (cancelled) or -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);
  const DLString& GetText() const { return password_; }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  IControlOwner* owner_;
  bool titleMode_;
  DLString password_;
};

class CRedactionPasswordDlg {
 public:
  static constexpr int kTemplate = 3242;
  static constexpr int kPassword = 3243;
  static constexpr int kEnter = 1;
  static constexpr int kViewRedacted = 2;

  explicit CRedactionPasswordDlg(IControlOwner* owner) : owner_(owner) {}
  ~CRedactionPasswordDlg() { WipeSecret(password_); }
  CRedactionPasswordDlg(const CRedactionPasswordDlg&) = delete;
  CRedactionPasswordDlg& operator=(const CRedactionPasswordDlg&) = delete;

  // 1 ("Enter" with a password), 2 (view the file redacted) or -1 when it could not be made.
  intptr_t DoModal(HWND parent);
  const DLString& GetText() const { return password_; }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  IControlOwner* owner_;
  DLString password_;
};

}  // namespace OXU
