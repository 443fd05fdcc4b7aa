// Reads the records of a stream, after its header, into a group: up to and including the end
// record, or until the stream turns bad (warning 7). With a dump list every record is also
// described there, with what a format-1 stream skipped.
#pragma once

namespace OXU {

class CDLIOIn;
class ZODDumpList;
class ZODElementGroup;

// True when the end record was reached on a sound stream.
bool ReadRecords(CDLIOIn& in, ZODElementGroup& group, ZODDumpList* dump = nullptr);

// The warning of a stream that broke off: 24 "Invalid DL/ZDL file data: <name>" when a named
// stream passed its page budget or its file was cut short while it was read, else 7 "Abort! Attempted to read past record bounds.".
void WarnBrokenStream(const CDLIOIn& in);

}  // namespace OXU
