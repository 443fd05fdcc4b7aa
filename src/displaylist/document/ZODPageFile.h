// Page files: the tag "OXDL", the record stream's header, the page's records up to its end
// record. ".dl" holds the bytes as they are, ".zdl" the same bytes gzip-compressed; readers
// open both alike, as gzip reading passes plain data through.
#pragma once

#include "displaylist/elements/ZODElementGroup.h"
#include "foundation/DLString.h"

class DLBinaryInFile;

namespace OXU {

class CDLIOIn;
class ZODDumpList;
class ZODPage;

// The checkpoint interval the page writer uses.
constexpr int32_t kPageFileCheckpointInterval = 64;

// Reads the tag and the stream header of a page file named `name` (for warnings). False, with
// warning 24 (too short), 9 (not our tag) or 13 (a newer format), when no record may be read.
bool ReadPageFileHeader(DLBinaryInFile& file, CDLIOIn& in, const DLString& name);

// Reads records into the page up to its end record; with a dump list each is described
// there too. False, with warning 7, when the stream broke off.
bool ReadPageRecords(CDLIOIn& in, ZODPage& page, ZODDumpList* dump = nullptr);

// Opens, checks and reads a page file into an empty page.
bool LoadPageFile(ZODPage& page, const DLString& path);

// Writes the page (gzip when the name ends in ".zdl"). The file is written beside its final
// name and renamed into place, so a failed write leaves an older file whole. Warning 10 on
// failure.
bool SavePageFile(ZODPage& page, const DLString& path, const ZODWriteOptions& options);

}  // namespace OXU
