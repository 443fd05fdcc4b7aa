// Page files: the tag "OXDL", the record stream's header, the page's records up to its end
// record, then the fonts block of the embedded glyphs the page's text uses. ".dl" holds the bytes as they are, ".zdl" the same bytes gzip-compressed; readers
// open both alike, as gzip reading passes plain data through.
#pragma once

#include "displaylist/elements/ZODElementGroup.h"
#include "foundation/DLString.h"

class DLBinaryInFile;

namespace OXU {

class CDLIOIn;
class ZODDumpList;
class ZODFontManager;
class ZODPage;

// The checkpoint interval the page writer uses.
constexpr int32_t kPageFileCheckpointInterval = 64;

// Reads the tag and the stream header of a page file named `name` (for warnings). False, with
// warning 24 (too short), 9 (not our tag) or 13 (a newer format), when no record may be read.
bool ReadPageFileHeader(DLBinaryInFile& file, CDLIOIn& in, const DLString& name);

// Reads records into the page up to its end record; with a dump list each is described
// there too. False, with warning 7, when the stream broke off.
bool ReadPageRecords(CDLIOIn& in, ZODPage& page, ZODDumpList* dump = nullptr);

// The fonts block after a page's records (stream format 2 and later) into the document's
// fonts, or nowhere without them. False, with warning 7, when the block was cut short.
bool ReadPageFonts(DLBinaryInFile& file, const CDLIOIn& in, ZODFontManager* fonts);

// Opens, checks and reads a page file into an empty page, its fonts into the document's fonts.
bool LoadPageFile(ZODPage& page, const DLString& path, ZODFontManager* fonts = nullptr);

// Writes the page (gzip when the name ends in ".zdl") with the fonts block of what its text
// used; the used marks are cleared after it, so that each page file carries its own glyphs.
// The file is written beside its final name and renamed into place, so a failed write leaves
// an older file whole. Warning 10 on failure.
bool SavePageFile(ZODPage& page, const DLString& path, const ZODWriteOptions& options,
                  ZODFontManager* fonts = nullptr);

}  // namespace OXU
