// The command of the user interface that guards each mouse tool: a tool may be chosen only
// while its command is available.
#pragma once

namespace OXU {

constexpr int kFirstMouseTool = 1;
constexpr int kLastMouseTool = 57;

// The command of tool 1 to 57; 0 (which no state withholds) for any other number.
int MouseToolCommand(int tool);
// The tools that make or edit markups: 10 to 28, 31, 33, 38 to 41 and 48 to 57.
bool IsMarkupTool(int tool);

}  // namespace OXU
