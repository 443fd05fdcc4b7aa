/*
 * Binds C++ objects to windows and dialogs and routes their messages to ProcessWindowMessage. Each
 * window keeps a list of layers, an object with the procedure it replaced, and WindowProc picks
 * one with the help of the Running records on the thread's stack. A newly created object is handed
 * over through a thread-local pointer that the first message picks up; a subclassing object is
 * added directly. Dialogs have no layers: DialogProc finds the object through a window property.
 * On WM_NCDESTROY both kinds let go of the window and then call OnFinalMessage.
 */
#include "platform/win/WindowImpl.h"

#include <algorithm>
#include <mutex>

#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win {
namespace {

constexpr LPCWSTR kClassName = u"OxuWindow";

// An object whose window is being created: it takes the window at its first message.
thread_local WindowImpl* creatingWindow = nullptr;
// The same hand-over for dialogs; DialogProc clears it once the object is bound.
thread_local DialogImpl* creatingDialog = nullptr;

// The layers running on this thread, each call's record on its own stack frame and linked to the
// call it runs inside: a layer calling on to the procedure it replaced marks itself so that the
// call reaches the layer before it. The thread's only state is a plain pointer, which no
// thread-exit destructor frees, so windows destroyed as the thread ends still find it.
struct Running {
  Running(HWND window, size_t index, bool onward) : hwnd(window), layer(index), callingOn(onward), outer(innermost) {
    innermost = this;
  }
  ~Running() { innermost = outer; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

  HWND hwnd;
  size_t layer;
  // False while the layer's own handler runs, true while the procedure it replaced runs.
  bool callingOn;
  Running* outer;
  static thread_local Running* innermost;
};
thread_local Running* Running::innermost = nullptr;

void EnsureClass() {
  // The class is global and registered once per process, on the first Create from whichever
  // thread.
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEXW c{sizeof c, CS_DBLCLKS | CS_GLOBALCLASS, WindowImpl::WindowProc, 0, 0, nullptr, nullptr,
                  LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr, kClassName, nullptr};
    RegisterClassExW(&c);
  });
}

// The layer this call is for, and its object and previous procedure.
bool CurrentLayer(HWND hwnd, size_t* index, WindowImpl** object, WNDPROC* previous) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w || w->implLayers.empty()) return false;
  size_t layer = w->implLayers.size() - 1;
  // The innermost record for this window decides; records of other windows are passed over. With
  // layers 0 to 2, no record gives layer 2, and so does a record of a running handler, since a
  // message sent from inside a handler starts at the top. A record of layer 2 calling on gives
  // layer 1.
  for (const Running* it = Running::innermost; it; it = it->outer) {
    if (it->hwnd != hwnd) continue;
    if (!it->callingOn) break;
    // The first layer is calling on, so no object is left and the default procedure answers.
    if (it->layer == 0) return false;
    // Layers may have been removed since the record was made. If layer 3 calls on while two layers
    // remain, index 2 is cut to 1.
    layer = std::min(it->layer - 1, w->implLayers.size() - 1);
    break;
  }
  *index = layer;
  *object = static_cast<WindowImpl*>(w->implLayers[layer].first);
  *previous = w->implLayers[layer].second;
  return true;
}

void AddLayer(HWND hwnd, void* object, WNDPROC previous) {
  auto hold = LockTree();
  if (Window* w = Lookup(hwnd)) w->implLayers.emplace_back(object, previous);
}

// Takes a layer out; the procedures before and after it are joined.
void RemoveLayer(HWND hwnd, void* object) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w) return;
  auto& layers = w->implLayers;
  auto it = std::find_if(layers.begin(), layers.end(), [object](const auto& l) { return l.first == object; });
  if (it != layers.end()) layers.erase(it);
}

}  // namespace

WindowImpl::~WindowImpl() {
  if (hwnd_ && IsWindow(hwnd_)) {
    // The layers hold plain pointers, so the object has to leave the list before its memory goes,
    // also when another object sits on top and unsubclassing is refused.
    if (!UnsubclassWindow(false)) RemoveLayer(hwnd_, this);
  }
}

HWND WindowImpl::Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle, UINT id) {
  if (hwnd_) return nullptr;
  EnsureClass();
  creatingWindow = this;
  HWND created = CreateWindowExW(exStyle, kClassName, name, style, rect.left, rect.top, rect.right - rect.left,
                                 rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)),
                                 nullptr, nullptr);
  // If creation ended before WindowProc saw a message, the pointer is still set; left so, the
  // thread's next window of this kind would be bound to this object.
  creatingWindow = nullptr;
  return created;
}

bool WindowImpl::SubclassWindow(HWND hwnd) {
  if (hwnd_ || !IsWindow(hwnd)) return false;
  auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
  hwnd_ = hwnd;
  // Added before WindowProc is installed, so the first message it receives already finds a layer.
  AddLayer(hwnd, this, previous);
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowImpl::WindowProc));
  return true;
}

HWND WindowImpl::UnsubclassWindow(bool force) {
  if (!hwnd_) return nullptr;
  WNDPROC previous = nullptr;
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd_);
    if (!w) return nullptr;
    // Current means last in the list with WindowProc still installed. Code that replaced the
    // procedure by hand afterwards also makes an unforced call fail, as restoring would cut it
    // off.
    const bool current = !w->implLayers.empty() && w->implLayers.back().first == this && w->proc == &WindowImpl::WindowProc;
    if (!current && !force) return nullptr;
    for (const auto& layer : w->implLayers) {
      if (layer.first == this) previous = layer.second;
    }
  }
  RemoveLayer(hwnd_, this);
  SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  HWND released = hwnd_;
  hwnd_ = nullptr;
  return released;
}

LRESULT WindowImpl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  size_t layer;
  WindowImpl* object;
  WNDPROC previous;
  if (!CurrentLayer(hwnd_, &layer, &object, &previous)) return ::DefWindowProcW(hwnd_, message, wParam, lParam);
  Running call(hwnd_, layer, true);
  return CallWindowProcW(previous, hwnd_, message, wParam, lParam);
}

LRESULT WindowImpl::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (WindowImpl* created = creatingWindow) {
    // Cleared before the message is handled, so a window the handler creates is not bound to this
    // object. The new window's bottom layer has the system default as its previous procedure.
    creatingWindow = nullptr;
    created->hwnd_ = hwnd;
    AddLayer(hwnd, created, ::DefWindowProcW);
  }
  size_t layer;
  WindowImpl* object;
  WNDPROC previous;
  if (!CurrentLayer(hwnd, &layer, &object, &previous)) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  LRESULT result = 0;
  bool handled;
  {
    // The record lasts for the handler alone.
    Running call(hwnd, layer, false);
    handled = object->ProcessWindowMessage(hwnd, message, wParam, lParam, result, 0);
  }
  if (!handled) {
    Running call(hwnd, layer, true);
    result = CallWindowProcW(previous, hwnd, message, wParam, lParam);
  }
  // By now the handler, and the previous procedure if the message was left to it, have run. The
  // layer and handle are dropped before OnFinalMessage, which may delete the object: its
  // destructor then finds no window, and nothing below touches the object.
  if (message == WM_NCDESTROY) {
    RemoveLayer(hwnd, object);
    object->hwnd_ = nullptr;
    object->OnFinalMessage(hwnd);
  }
  return result;
}

DialogImpl::DialogImpl(std::vector<uint8_t> templateBytes, int templateId)
    : template_(std::move(templateBytes)), templateId_(templateId) {}

DialogImpl::~DialogImpl() {
  // The dialog can outlive the object, and its property still points here; without its dialog
  // procedure, messages no longer reach DialogProc.
  if (hwnd_ && IsWindow(hwnd_)) SetWindowLongPtrW(hwnd_, DWLP_DLGPROC, 0);
}

INT_PTR DialogImpl::DoModal(HWND parent, LPARAM init) {
  creatingDialog = this;
  INT_PTR result = RunModalDialog(nullptr, template_.data(), template_.size(), templateId_, parent,
                                  &DialogImpl::DialogProc, init);
  // Already null if DialogProc bound the object; this covers a dialog that failed before its first
  // message.
  creatingDialog = nullptr;
  return result;
}

HWND DialogImpl::Create(HWND parent, LPARAM init) {
  creatingDialog = this;
  HWND dialog = CreateDialogFromTemplate(nullptr, template_.data(), template_.size(), templateId_, parent,
                                         &DialogImpl::DialogProc, init);
  creatingDialog = nullptr;
  return dialog;
}

BOOL DialogImpl::EndDialog(INT_PTR result) { return ::EndDialog(hwnd_, result); }

INT_PTR DialogImpl::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* object = reinterpret_cast<DialogImpl*>(GetPropW(hwnd, u"OxuDialogImpl"));
  // The first message of a new dialog: the object is stored as a property, which later messages
  // find on their own.
  if (!object && creatingDialog) {
    object = creatingDialog;
    creatingDialog = nullptr;
    object->hwnd_ = hwnd;
    SetPropW(hwnd, u"OxuDialogImpl", object);
  }
  if (!object) return FALSE;
  LRESULT result = 0;
  const BOOL handled = object->ProcessWindowMessage(hwnd, message, wParam, lParam, result, 0);
  if (message == WM_NCDESTROY) {
    RemovePropW(hwnd, u"OxuDialogImpl");
    object->hwnd_ = nullptr;
    object->OnFinalMessage(hwnd);
    return handled;
  }
  if (!handled) return FALSE;
  // The listed messages give their answer as the return value itself, such as the brush for
  // WM_CTLCOLOREDIT. For others the return value just says handled, so a WM_COMMAND result goes
  // into DWLP_MSGRESULT and TRUE is returned.
  switch (message) {
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN: case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC: case WM_COMPAREITEM: case WM_VKEYTOITEM: case WM_CHARTOITEM:
    case WM_INITDIALOG:
      return static_cast<INT_PTR>(result);
    default:
      SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
      return TRUE;
  }
}

}  // namespace oxu::win
