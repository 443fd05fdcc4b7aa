/*
 * Looks up a tool's guarding command in a table indexed by tool number.
 */
#include "control/MouseToolCommands.h"

namespace OXU {

namespace {

// The position is the tool number less 1: tool 29 reads index 28, which is 118. Inserting an entry
// would shift every later tool.
constexpr int kToolCommands[kLastMouseTool] = {
    152, 148, 149, 160, 151, 120, 121, 122, 123, 142,  // tools 1 to 10
    161, 162, 163, 164, 165, 166, 167, 168, 169, 170,  // 11 to 20
    171, 172, 173, 174, 175, 176, 177, 178, 118, 150,  // 21 to 30
    180, 124, 179, 182, 140, 144, 209, 217, 247, 223,  // 31 to 40
    244, 275, 276, 277, 278, 279, 280, 269, 268, 266,  // 41 to 50
    267, 270, 271, 290, 298, 296, 304,                 // 51 to 57
};

}  // namespace

int MouseToolCommand(int tool) {
  return tool >= kFirstMouseTool && tool <= kLastMouseTool ? kToolCommands[tool - kFirstMouseTool] : 0;
}

}  // namespace OXU
