// Taking over markups: the user who keeps a markup document becomes the author of markups
// that others made in it.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"

namespace OXU {

class ZODRedlineDocument;

// Every markup of the type (all types for 0) on every page of the document becomes the named
// author's, in the order it had under its former author. True when any
// markup moved; the document is then modified.
bool TakeOwnershipOfMarkups(ZODRedlineDocument& document, const DLString& author, int32_t typeId);

}  // namespace OXU
