// What the virtual file layer asks of a secure-container manager for ":SCFQIV:" names. Each
// operation takes the full entry name: ":SCFQIV:" + container path + "|" + entry name.
#pragma once

struct OXU_FILE;

class IOXUSCFManagerInterface {
 public:
  // Points the record at the entry's bytes: start and position at the data, limit and dataEnd
  // after it, length and capacity its size. A missing entry leaves the record untouched
  // (capacity 0), which the layer takes as failure.
  virtual void GetEntryInfo(OXU_FILE* file) = 0;
  // Takes the entry's bytes back and clears the record's buffer fields. A missing entry: nothing.
  virtual void ReleaseEntry(OXU_FILE* file) = 0;
  // 0 when the text after the first "|" names an entry of the container, else -1.
  virtual int EntryExists(const char16_t* name) = 0;

 protected:
  ~IOXUSCFManagerInterface() = default;
};
