// The caption of the messages the markup dialogs show.
#pragma once

namespace OXU {

inline constexpr const char16_t* kMarkupMessageCaption = u"Orlix! Client 1";

}  // namespace OXU
