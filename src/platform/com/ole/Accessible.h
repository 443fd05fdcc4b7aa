// The accessible object of a window, as assistive tools reach it: its name, value, description,
// role and state come from the properties set on the window (its text stands in for a name none
// set), its place from the window's rectangle. Only the window itself (CHILDID_SELF) answers.
#pragma once

#include "platform/com/Variant.h"
#include "platform/com/dispatch/Dispatch.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinTypes.h"

struct IAccessible : IDispatch {
  using Base = IDispatch;
  static constexpr IID iid = com::Guid(u"{618736E0-3C3D-11CF-810C-00AA00389B71}");
  virtual HRESULT get_accParent(IDispatch** parent) = 0;
  virtual HRESULT get_accChildCount(LONG* count) = 0;
  virtual HRESULT get_accChild(VARIANT child, IDispatch** object) = 0;
  virtual HRESULT get_accName(VARIANT child, BSTR* name) = 0;
  virtual HRESULT get_accValue(VARIANT child, BSTR* value) = 0;
  virtual HRESULT get_accDescription(VARIANT child, BSTR* description) = 0;
  virtual HRESULT get_accRole(VARIANT child, VARIANT* role) = 0;
  virtual HRESULT get_accState(VARIANT child, VARIANT* state) = 0;
  virtual HRESULT get_accHelp(VARIANT child, BSTR* help) = 0;
  virtual HRESULT get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) = 0;
  virtual HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) = 0;
  virtual HRESULT get_accFocus(VARIANT* child) = 0;
  virtual HRESULT get_accSelection(VARIANT* children) = 0;
  virtual HRESULT get_accDefaultAction(VARIANT child, BSTR* action) = 0;
  virtual HRESULT accSelect(LONG flags, VARIANT child) = 0;
  virtual HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) = 0;
  virtual HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) = 0;
  virtual HRESULT accHitTest(LONG x, LONG y, VARIANT* child) = 0;
  virtual HRESULT accDoDefaultAction(VARIANT child) = 0;
  virtual HRESULT put_accName(VARIANT child, BSTR name) = 0;
  virtual HRESULT put_accValue(VARIANT child, BSTR value) = 0;
};
inline constexpr IID IID_IAccessible = IAccessible::iid;

// OBJID_WINDOW and OBJID_CLIENT give the window's object; E_INVALIDARG for a window that is
// gone, E_NOINTERFACE for another interface than IAccessible (or IDispatch, IUnknown).
HRESULT AccessibleObjectFromWindow(HWND window, DWORD objectId, REFIID riid, void** object);
