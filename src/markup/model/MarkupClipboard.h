// The private clipboard format of copied markups: markup XML under one root element, registered
// under its own name so that it never takes the place of the user's text. A block read back is
// bounded and checked before anything is pasted from it, since another program may have put it
// there.
#pragma once

#include <vector>

#include "foundation/DLString.h"

namespace OXU {

class CRedlineElement;
class CXMLTree;

// The registered name of the format.
inline constexpr char16_t kMarkupClipboardFormat[] = u"OXU Markup Elements";
// The most markups and characters one block may hold.
constexpr int kMaxClipboardMarkups = 20000;
constexpr int kMaxClipboardCharacters = 32 * 1024 * 1024;

// The markups as a block; empty for none.
DLString WriteMarkupClip(const std::vector<CRedlineElement*>& markups);
// Parses a block into the tree: false for an empty, oversized or damaged block, one with too
// many markups or with an element that names no markup type.
bool ReadMarkupClip(const DLString& block, CXMLTree& tree);

// Puts the markups on the clipboard in the private format alone (nothing for none).
void CopyMarkupsToClipboard(const std::vector<CRedlineElement*>& markups);
// The clipboard's block of the private format parsed into the tree; false when there is none
// or it is refused (a damaged block adds warning 14, naming the clipboard).
bool ReadMarkupsFromClipboard(CXMLTree& tree);

}  // namespace OXU
