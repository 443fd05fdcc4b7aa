// The command of the user interface that guards each mouse tool: a tool may be chosen only
// while its command is available.
#pragma once

namespace OXU {

constexpr int kFirstMouseTool = 1;
constexpr int kLastMouseTool = 57;

// The command of tool 1 to 57; 0 (which no state withholds) for any other number.
int MouseToolCommand(int tool);

}  // namespace OXU
