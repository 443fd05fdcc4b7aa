// Owning handles of drawing objects: the object is deleted with its owner.
#pragma once

#include <memory>

#include "platform/gdi/Gdi.h"

struct GdiObjectDeleter {
  void operator()(void* object) const { DeleteObject(object); }
};

using UniqueRegion = std::unique_ptr<HRGN__, GdiObjectDeleter>;
