// What a loader last asked for in its text records, before the page's matrix was applied.
// Height and width records are transformed in the direction of the loader's own baseline, and
// the page re-emits height and orientation under a new matrix from these raw values. Each
// thread that builds pages keeps its own state; the end record of a page resets it.
#pragma once

namespace OXU {

struct ZODLoadingTextState {
  float orientation = 0.0f;  // radians
  float height = 0.0f;
  float widthFactor = 1.0f;

  static ZODLoadingTextState& Current();
  static void Reset() { Current() = ZODLoadingTextState(); }
};

}  // namespace OXU
