// What the control does with its theme and its extension across its containers, and what a
// click on the drop-down part of a declared button leads to.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/customisation/extensibility/Extension.h"
#include "ui/customisation/extensibility/ImagePath.h"
#include "ui/customisation/extensibility/Theme.h"
#include "ui/customisation/options/CUICustomizationManager.h"
#include "ui/shell/COXControlContainer.h"

namespace OXU {

using Containers = std::vector<COXControlContainer*>;

// Every region, in ascending type, to every top-level container (each passes it on). Here and in
// the two calls below, the pictures of one call are one download batch: an address that fails is
// asked once (HttpClient::FailedAddressBatch).
void ApplyThemeToContainers(const Extensibility::Theme& theme, const Containers& containers,
                            Extensibility::ImageSources sources);

// Removes the buttons of an earlier extension, then adds and places the declared buttons and
// links the drop-down buttons to their delegates. All or nothing: when anything fails the buttons
// of this call are removed again, the registry is emptied, and the BaseException goes on.
void ApplyExtensionToContainers(Extensibility::Extension& extension, Extensibility::ControlDeclRegistry& registry,
                                const Containers& containers, Extensibility::ImageSources sources);

struct CustomButtonDrop {
  enum class Outcome { kNothing, kDropInvoked, kInvoked };
  Outcome outcome = Outcome::kNothing;
  int32_t xid = 0;  // of the button for kDropInvoked, of the invoked control for kInvoked
};

// The drop-down part of button `xid` was clicked: without a delegate the host hears of the drop;
// a delegate that is hidden or disabled does nothing; a menu is shown at the button's lower left
// corner (its items for hidden commands removed, for disabled ones greyed, then cleaned) and the
// chosen item is invoked; a button delegate is invoked.
CustomButtonDrop RunCustomButtonDrop(const Extensibility::ControlDeclRegistry& registry, int32_t xid,
                                     const CUICustomizationManager* customization, const Containers& containers,
                                     HWND owner, Extensibility::ImageSources sources);

}  // namespace OXU
