// Which mouse tools are markup tools.
#pragma once

namespace OXU {

// The tools that make or edit markups: 10 to 28, 31, 33, 38 to 41 and 48 to 57. Selection, zoom,
// measuring and the measurement markup tools 42 to 47 are not among them.
inline bool IsMarkupTool(int tool) {
  return (tool >= 10 && tool <= 28) || tool == 31 || tool == 33 || (tool >= 38 && tool <= 41) ||
         (tool >= 48 && tool <= 57);
}

}  // namespace OXU
