/*
 * Gives each thread one text state, created on first use and returned by reference.
 */
#include "displaylist/elements/ZODLoadingTextState.h"

namespace OXU {

ZODLoadingTextState& ZODLoadingTextState::Current() {
  thread_local ZODLoadingTextState state;
  return state;
}

}  // namespace OXU
