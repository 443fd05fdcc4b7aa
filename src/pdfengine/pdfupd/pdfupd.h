// PdfUpd: a document being written, a new file or an incremental update of an existing one. It
// keeps the object bookkeeping (numbers handed out and freed with their generations, objects
// changed and written), makes the file identifier, files standard-font dictionaries, edits the
// page tree, and ends the file with a classic cross-reference table and trailer or a
// cross-reference stream. A new file is written as it is made, into a file beside its target
// that replaces the target when finished (a device or pipe target: made in memory and written
// when finished); an update is made in memory and replaces its target the same way. A failure
// leaves the target as it was.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pdfengine/pdfdoc/pdfdoc.h"

namespace kernel {
class AtomicFileWriter;
}

namespace pdfengine {

class PdfDictionary;
class PdfItem;
class StringMap;

// What PdfUpd::NewFont makes a font of: kind 0 a composite font over a CID font, 1 Type 1,
// 2 TrueType; the metrics in font units.
struct PdfFontSpec {
  int kind = 1;
  const char* fontName = nullptr;
  const char* encoding = nullptr;
  int32_t flags = 0;
  int32_t bbox[4] = {};
  int32_t ascent = 0, descent = 0, italicAngle = 0, capHeight = 0, stemV = 0, xHeight = 0;
  // Kind 0 only.
  const char* baseName = nullptr;
  const char* registry = nullptr;
  const char* ordering = nullptr;
  int32_t supplement = 0;
  int32_t defaultWidth = 0;
};

class PdfUpd : public PdfDoc {
  GCO_CLASS(PdfUpd)

 public:
  static constexpr size_t kMaxPathLength = 255;
  static constexpr int32_t kDefaultVersion = 0x104;

  // A new, empty document of the PDF version (major × 256 + minor, 0 for 1.4) that Finish
  // writes to path; its trailer is empty. Null for a path longer than kMaxPathLength.
  static PdfUpd* Create(const char* path, int32_t version);

  // An existing file opened for an incremental update: read as the reader reads it; what
  // changes is appended after its bytes by Finish, which leaves an unchanged file as it was.
  // Null when the path is too long, cannot be opened, is no PDF the reader can load, is
  // encrypted or could only be read by repairing it. Finish writes the updated file to target
  // (null: in the path's own place).
  static PdfUpd* Open(const char* path, const char* target = nullptr);

  PdfItem* Get(int32_t number) override;
  // 14: nothing: what the document made stays, as its output cannot be read back.
  void Unload(int32_t) override {}
  int NewObjectNumber(PdfItem* item, int32_t* number, int32_t* generation) override;  // 16
  void ObjectChanged(int32_t number) override;                                         // 17
  void ObjectWritten(int32_t number, int32_t offset) override;                         // 18
  void FreeObjectNumber(int32_t number) override;                                      // 20
  void MakeFileId() override;                                                          // 21
  // 50: the font dictionary the document uses for a base font: one made before for the name,
  // else a new standard-font dictionary (borrowed).
  PdfDictionary* StandardFont(const char* baseFont, const char* secondName) override;
  FFs* Output() override { return fOutput ? fOutput : fFile; }

  // Files an object under its own number (a copy from another document); takes the reference.
  void Adopt(int32_t number, int32_t generation, PdfItem* object);
  // A copy of an item of another document that belongs to this one (new reference): containers
  // are copied deeply, references keep their numbers, strings their decrypted bytes; a stream
  // becomes a stream object of this document with the dictionary without /Length, numbered
  // as the original, whose data the caller writes.
  PdfItem* Import(PdfItem* item);
  // The catalog; a document without one gets a catalog and an empty page tree, both indirect.
  PdfDictionary* GetCatalog();
  // Puts the page dictionary (made indirect) into the page tree before the page at index, or
  // after the last page when index is negative or not below the count.
  void InsertPage(int32_t index, PdfDictionary* page);
  void AppendPage(PdfDictionary* page) { InsertPage(-1, page); }
  // Takes the page out of the page tree; index must name a page.
  void RemovePage(int32_t index);
  // Takes the page tree of the trailer's /Root as the document's pages (after a copy or once
  // the catalog is built), so pages are found by index.
  void UsePageTree();
  // Page pieces (pdfupdpieces.cpp): the /Private dictionary of the application's piece under the
  // catalog's or the page's /PieceInfo, made when missing, the piece dated now (/LastModified; the
  // document's /Info /ModDate, the page's /LastModified). Null for a page outside the document
  // and for one a damaged page tree does not have.
  PdfDictionary* DocPieceData(const char* name);
  PdfDictionary* PagePieceData(int32_t index, const char* name);
  // A writer on a stream item (new reference); null when the item is no stream.
  FFs* OpenPieceDataStream(PdfItem* item);
  void RemoveDocPieceData(const char* name);
  void RemovePagePieceData(int32_t index, const char* name);
  // Encrypts what is written from now on with the standard handler (version 0: by the
  // document's version); the passwords are written nowhere (the handler holds the user's, padded,
  // in memory for SetPermissions). Once only: fatal "assert: !self->Security"
  // the second time.
  void Encrypt(int32_t version, const char* ownerPassword, const char* userPassword, int32_t permissions);
  // A new permission word for the handler Encrypt made, before anything is written encrypted
  // (fatal "assert: self->Security" without one; PDE VersionError once data was encrypted).
  void SetPermissions(int32_t permissions);
  // A new file ends with a cross-reference stream instead of a table (PDF 1.5 and later).
  void UseXrefStream() { fXrefStreamForm = true; }
  // ---- Fonts (pdfupdfonts.cpp). The font dictionary of a name and encoding (null: none),
  // borrowed: one found before in this document or recorded in its file, else a standard
  // font; null when there is none.
  PdfDictionary* FindFont(const char* name, const char* encoding);
  // The font file map FindFont consults before the standard fonts: a font-map file read into it
  // (false when it cannot be read), or one name and its file entered (1 when the file is an
  // alias of another name, which the map does not follow).
  bool LoadFontMapFile(const char* path);
  int AddFontFile(const char* name, const char* file);
  // A simple font embedding the TrueType or Type 1 file (pdfemfont.cpp), borrowed; null with the
  // status (pdfemfont.h) when the file cannot be read or embedded. A font whose licence bits
  // forbid embedding is taken only when force is set.
  PdfDictionary* LoadFontFile(const char* path, bool force, int32_t* status);
  // A font of the description with 256 zero widths (kinds 1 and 2), borrowed; another kind is
  // fatal "unknown font type".
  PdfDictionary* NewFont(const PdfFontSpec& spec);

  // Writes every object not yet written, the table and the trailer, and puts the file in the
  // target's place; false (the target untouched) when the file could not be written.
  bool Finish();

  PdfUpd() = default;

 protected:
  ~PdfUpd() override;

 private:
  struct State {
    bool inUse = false;
    bool changed = false;
    bool written = false;
    bool freed = false;  // listed as a free row
    int32_t offset = 0;
  };
  State& StateOf(int32_t number);
  int32_t NextFree(int32_t number) const;
  // Whether the table lists the number: slot 0, written objects and freed numbers; each run of
  // listed numbers is one subsection.
  bool Listed(int32_t number);
  void WriteRow(FFs* out, int32_t number);
  void WriteTable(FFs* out);

  bool Changed();
  // Whether what the update made opens with the reader, its tables trusted as they stand.
  bool ReadsBack();
  bool Store();  // the output into the target's place
  // The stream a new file is written to: the file beside the target when one can be made,
  // else memory.
  FFs* NewFileOutput();
  static constexpr int kMaxTreeDepth = 64;  // a /Parent chain that loops ends here
  // Adds change to /Count from node up through /Parent, stopping at a node without one.
  void AddToCounts(PdfDictionary* node, int32_t change);
  // The cross-reference data of an update of a file whose latest section is a stream.
  void WriteXrefStream(FFs* out, int32_t xref);

  std::string fTarget;
  bool fXrefStreamForm = false;
  FFs* fOutput = nullptr;  // an update: the file's bytes, then what the update appends
  // A new file written beside its target as it is made: renamed over the target by Store,
  // removed with the document otherwise.
  std::unique_ptr<kernel::AtomicFileWriter> fWriter;
  std::vector<State> fStates;       // by object number
  std::vector<int32_t> fFreeList;   // numbers given back, reused first
  std::map<std::string, int32_t> fFonts;  // base font -> object number
  // Fonts found by name and encoding -> object number, and the file's record of them.
  PdfDictionary* KeptFont(const std::string& key);
  void KeepFont(const std::string& key, PdfDictionary* font);
  PdfDictionary* NewStandardFont(const char* baseFont);
  // The font the font file map names a file for, embedded with the licence honoured: the file
  // as given, else as the thread's search path finds it; null when there is none or it fails.
  PdfDictionary* FontFromFileMap(const char* name);
  StringMap* FontFiles();
  StringMap* fFontFiles = nullptr;  // made on first use
  std::map<std::string, int32_t> fFoundFonts;
  PdfDictionary* fFontRecord = nullptr;  // borrowed: the document piece's /Private
  bool fFontRecordRead = false;
};

}  // namespace pdfengine
