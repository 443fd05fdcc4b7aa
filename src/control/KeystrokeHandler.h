// The control's keyboard shortcuts. Every key its drawing window receives is offered here: a key
// bound to a shortcut runs its action unless the action's command is unavailable or the host
// switched the key off (then the key is consumed without acting); every other key goes to the
// active controller as a tool key or a typed character, for the mouse tools and the markup text
// editor.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "platform/win/Win.h"

namespace OXU {

class COrlixXView;
class ZODCompareController;

class KeystrokeHandler {
 public:
  enum Modifier : uint8_t { kNoModifier = 0, kCtrl = 1, kShift = 2, kAlt = 4 };
  // The modifiers of a shortcut that must be down, and no others.
  using Modifiers = uint8_t;

  explicit KeystrokeHandler(COrlixXView& owner);

  // WM_KEYDOWN, WM_KEYUP, WM_CHAR or WM_SYSKEYDOWN with its first parameter; true when the key
  // was taken.
  bool HandleKey(UINT message, WPARAM parameter);
  // The same key typed in one of the bars: only a shortcut acts on it, and a key that is none
  // stays with the bar (it never reaches the tool); true when a shortcut took it.
  bool HandleShortcutKey(UINT message, WPARAM parameter);

  // The controller's tool key of a virtual key (0 for none) with the modifiers held.
  static int MapToolKey(UINT key, bool ctrl, bool shift);
  // The key of a control character that WM_CHAR delivers while Ctrl is down (1..36); 0 for none.
  static UINT MapControlCharacter(unsigned code);

 private:
  struct Shortcut {
    // Answers whether the key counts as handled.
    std::function<bool(COrlixXView&)> action;
    UINT key = 0;
    Modifiers modifiers = kNoModifier;
    // A command whose state must be 0 for the action to run; 0 for none.
    int commandId = 0;
  };

  static uint32_t Code(UINT key, Modifiers modifiers);
  void AddShortcut(UINT key, Modifiers modifiers, int commandId, std::function<bool(COrlixXView&)> action);
  // An action that always counts as handled.
  void AddShortcut(UINT key, Modifiers modifiers, int commandId, void (*action)(COrlixXView&));
  bool IsShortcutEligible(UINT message, WPARAM parameter, bool ctrl, bool alt, bool shift) const;
  bool Invoke(const Shortcut& shortcut);
  // The key of the message as the table holds it, and whether its shortcut took it.
  struct Lookup {
    UINT key = 0;
    bool ctrl = false, shift = false, alt = false;
    bool handled = false;
  };
  Lookup RunShortcut(UINT message, WPARAM parameter);
  void AddTable();
  // Moves the compared document one step in overlay modes; the key stays with the text while
  // markup text is edited.
  bool OnNudgeCompare(void (ZODCompareController::*nudge)());
  // The menu key opens the drawing window's menu at its top-left corner; false without one.
  bool OnContextMenuKey();
  // Shows the other document of a comparison of two.
  void OnToggleCompareSide();

  COrlixXView& owner_;
  std::unordered_map<uint32_t, Shortcut> shortcuts_;
};

}  // namespace OXU
