// Writes a page read by a fuzz target back as the page writer lays it out, into a memory file
// (the page writer itself replaces disk files by renaming, which memory files do not do).
#pragma once

#include "displaylist/document/ZODPage.h"
#include "displaylist/elements/CDLIOOut.h"
#include "displaylist/elements/ZODFontManager.h"
#include "foundation/BinaryFile.h"

inline void WritePageBack(OXU::ZODPage& page, const char16_t* name, OXU::ZODFontManager& fonts) {
  DLBinaryOutFile file(name, false);
  OXU::CDLIOOut out(file, 64);
  out.WriteHeader();
  OXU::ZODWriteOptions options;
  options.definitions = &page.GetPropTable();
  page.GetDisplayList().WriteFiltered(out, &page, options);
  fonts.WriteFonts(file);
}
