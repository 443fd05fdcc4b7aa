/*
 * Keeps the process's table of window classes and answers the class calls from it. Registration
 * copies the caller's structure into a shared WindowClass keyed by atom, in the per-module map or
 * the global one; lookup turns a name into its atom and searches both. The class-long calls start
 * from a window instead, taking its class under the tree lock and then reading or changing it
 * under the table's lock. Because classes are held by shared_ptr, removing one from the table
 * leaves it alive for whoever still holds it.
 */
#include "platform/win/WindowClass.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/crt16/wide_string.h"
#include "platform/kernel/last_error.h"
#include "platform/win/Atoms.h"
#include "platform/win/Win.h"
#include "platform/win/Window.h"

namespace oxu::win {
namespace {

constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;

struct ClassTable {
  std::mutex lock;
  // Per module (system and global classes under no module), by atom.
  std::map<std::pair<HINSTANCE, ATOM>, std::shared_ptr<WindowClass>> local;
  std::map<ATOM, std::shared_ptr<WindowClass>> global;
};

ClassTable& Classes() {
  // Allocated once and not deleted, so the table can still be used while static objects are being
  // destroyed.
  static auto* table = new ClassTable;
  return *table;
}

// An integer name already carries the atom in its pointer value; a string is looked up without
// being added. 0 means no such name, which FindClass takes as not found.
ATOM AtomOf(LPCWSTR name) {
  if (!name) return 0;
  return IsIntegerName(name) ? static_cast<ATOM>(reinterpret_cast<uintptr_t>(name)) : FindAtom(name);
}

// Shared by program and system registration. A class needs a procedure and a string name; an
// integer name is refused here, though lookups accept one.
std::shared_ptr<WindowClass> Register(const WNDCLASSEXW& c, bool system) {
  if (!c.lpszClassName || !c.lpfnWndProc || IsIntegerName(c.lpszClassName)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto cls = std::make_shared<WindowClass>();
  cls->atom = AddAtom(c.lpszClassName);
  cls->name = c.lpszClassName;
  cls->style = c.style;
  cls->proc = c.lpfnWndProc;
  cls->classExtra = c.cbClsExtra;
  // Extra window bytes are held between 0 and 40: a request for 64 is kept as 40, and one for -4
  // as 0.
  cls->windowExtra = std::clamp(c.cbWndExtra, 0, 40);
  cls->instance = c.hInstance;
  cls->icon = c.hIcon;
  cls->cursor = c.hCursor;
  cls->background = c.hbrBackground;
  cls->system = system;
  if (!cls->atom) return nullptr;
  ClassTable& t = Classes();
  std::lock_guard hold(t.lock);
  if (system || (c.style & CS_GLOBALCLASS)) {
    auto [it, added] = t.global.try_emplace(cls->atom, cls);
    // An entry of the system's own may be replaced by a later registration, but a program's global
    // class may not: a second one fails and leaves the first in place.
    if (!added && !it->second->system) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return nullptr;
    }
    it->second = cls;
  } else {
    auto [it, added] = t.local.try_emplace(std::make_pair(c.hInstance, cls->atom), cls);
    if (!added) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return nullptr;
    }
  }
  return cls;
}

// The tree lock is held just long enough to copy the shared pointer. The class then stays valid
// for the caller even if the window is destroyed or the class unregistered.
std::shared_ptr<WindowClass> ClassOfWindow(HWND hwnd) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  return w ? w->windowClass : nullptr;
}

}  // namespace

std::shared_ptr<WindowClass> FindClass(LPCWSTR name, HINSTANCE instance) {
  ATOM atom = AtomOf(name);
  if (!atom) return nullptr;
  ClassTable& t = Classes();
  std::lock_guard hold(t.lock);
  auto local = t.local.find(std::make_pair(instance, atom));
  if (local != t.local.end()) return local->second;
  auto global = t.global.find(atom);
  if (global != t.global.end()) return global->second;
  // A module's class serves windows asked for without a module, as the program's would.
  for (auto& [key, cls] : t.local) {
    if (key.second == atom) return cls;
  }
  return nullptr;
}

// Goes straight to Register and not through RegisterClassExW, which would call EnsureSystemClasses
// again.
void RegisterSystemClass(const WNDCLASSEXW& windowClass) { Register(windowClass, true); }

}  // namespace oxu::win

using namespace oxu::win;

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
  if (!windowClass) return 0;
  EnsureSystemClasses();
  auto cls = Register(*windowClass, false);
  return cls ? cls->atom : 0;
}

ATOM RegisterClassW(const WNDCLASSW* c) {
  if (!c) return 0;
  WNDCLASSEXW ex{sizeof(WNDCLASSEXW), c->style, c->lpfnWndProc, c->cbClsExtra, c->cbWndExtra, c->hInstance,
                 c->hIcon, c->hCursor, c->hbrBackground, c->lpszMenuName, c->lpszClassName, nullptr};
  return RegisterClassExW(&ex);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
  ATOM atom = AtomOf(className);
  ClassTable& t = Classes();
  std::lock_guard hold(t.lock);
  // The module's own class goes first, so a global class of the same name is untouched by that
  // call. System classes are refused below.
  if (t.local.erase(std::make_pair(instance, atom))) return TRUE;
  auto global = t.global.find(atom);
  if (global != t.global.end() && !global->second->system) {
    t.global.erase(global);
    return TRUE;
  }
  SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
  return FALSE;
}

BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* out) {
  EnsureSystemClasses();
  auto cls = FindClass(className, instance);
  // A missing class and a null `out` report the same error. In the filled structure the name is
  // the caller's own pointer, the menu name is null and the one icon serves for both sizes.
  if (!cls || !out) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *out = WNDCLASSEXW{sizeof(WNDCLASSEXW), cls->style, cls->proc, cls->classExtra, cls->windowExtra, cls->instance,
                     cls->icon, cls->cursor, cls->background, nullptr, className, cls->icon};
  return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR name, int size) {
  auto cls = ClassOfWindow(hwnd);
  if (!cls || !name || size <= 0) return 0;
  // One place is kept for the terminator: "OxuWindow" with a size of 4 gives "Oxu" and returns 3.
  size_t n = std::min(cls->name.size(), static_cast<size_t>(size - 1));
  cls->name.copy(name, n);
  name[n] = u'\0';
  return static_cast<int>(n);
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
  auto cls = ClassOfWindow(hwnd);
  if (!cls) return 0;
  std::lock_guard hold(Classes().lock);
  switch (index) {
    case GCL_STYLE: return cls->style;
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(cls->cursor);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(cls->background);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(cls->proc);
    case GCW_ATOM: return cls->atom;
    default: return 0;
  }
}

ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  auto cls = ClassOfWindow(hwnd);
  if (!cls) return 0;
  // Read before the lock is taken: GetClassLongPtrW locks the same mutex, which is not recursive,
  // so calling it further down would deadlock.
  ULONG_PTR old = GetClassLongPtrW(hwnd, index);
  std::lock_guard hold(Classes().lock);
  switch (index) {
    case GCL_STYLE: cls->style = static_cast<UINT>(value); break;
    case GCLP_HCURSOR: cls->cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HBRBACKGROUND: cls->background = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_WNDPROC: cls->proc = reinterpret_cast<WNDPROC>(value); break;
    default: return 0;
  }
  return old;
}
