// PdfDoc: an existing PDF file opened for reading, serving its objects by number. Opening reads
// the header, finds the newest cross-reference section through "startxref" and loads classic
// tables, cross-reference streams and hybrid files along the /Prev chain; a file whose
// cross-reference data cannot be used is repaired by scanning it for object headers
// (pdfrepair.cpp). Objects inside object streams come through PdfObjStm (pdfobjstm.h); an
// /Encrypt dictionary brings the standard security handler (pdfsec.h); pages are pdfpage.h.
// The writing document (PdfUpd) is a subclass and overrides the bookkeeping slots 15-21.
#pragma once

#include <cstdint>
#include <string>

#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gco/rt_except.h"

namespace pdfengine {

class FFs;
class FFsBuf;
class IntSet;
class PdfDiterator;
class PdfDoc;
class PdfDictionary;
class PdfItem;
class PdfLayers;
class PdfPage;
class PdfSec;
class PdfString;
class PgArray;
class ValMap;

// One cross-reference entry per object number, zeroed when made.
struct PdfXRefEntry {
  PdfItem* object;      // the parsed object, owned; null until loaded
  int32_t uses;         // times parsed through Get
  int32_t offset;       // > 0: byte offset of the header, or index + 1 in its object stream
  int32_t objStm;       // the object stream holding it; 0 for a plain object
  uint16_t generation;  // 65535 marks an entry that an older section may still fill
  uint16_t flags;       // kXRefKeep, kXRefInherits, kXRefAncestorInherits
};

enum : uint16_t { kXRefKeep = 1, kXRefInherits = 4, kXRefAncestorInherits = 8 };

// The highest object number a table, a stream or repair may declare.
constexpr int32_t kPdfMaxObjNum = 0x7FFFFF;
// The object numbers of temporary objects carry this bit.
constexpr int32_t kPdfTempObjBit = 0x40000000;

// Asks whether a damaged file may be repaired: nonzero allows it.
struct PdfDocOptions {
  void* context;
  int (*repair)(void* context, FFs* stream);
};

// The renumbering hook of a writer that renumbers objects as it writes them.
using PdfRenumberHook = void (*)(void* data, PdfDoc* doc, PdfItem* item, int32_t* number, int32_t* generation);

class PdfDoc : public Generic {
  GCO_CLASS(PdfDoc)

 public:
  // Class operation 5: takes over the stream when given, else opens the path. Null when the
  // file cannot be opened, is no PDF 1.x file or cannot be loaded or repaired; a document that
  // needs a password comes back with password status 0. What stopped a load that failed goes
  // to `failure` when given (no name: no PDF header, or nothing usable was found).
  static PdfDoc* OpenStream(ClassRecord* c, FFs* stream, const char* path, const PdfDocOptions* options,
                            rt_ErrorValues* failure = nullptr);
  static PdfDoc* Open(ClassRecord* c, FFs* stream, const char* path, rt_ErrorValues* failure = nullptr) {
    return OpenStream(c, stream, path, nullptr, failure);
  }
  // The version in a header (major × 256 + minor), -1 without one; the header's offset and 0
  // go to the outputs.
  static int32_t GetVersion(FFs* stream, int32_t* headerOffset, int32_t* bias);

  Generic* Clone() const override;                       // 3: fatal
  FFs* GetStream() const { return fFile; }               // 4
  int32_t GetFileVersion() const { return fVersion; }    // 5
  PdfDictionary* GetTrailer() const { return fTrailer; } // 6
  PdfDictionary* GetRoot();                              // 7
  // 8 (pdfpage.cpp): null for a page the tree counts but does not have (a damaged tree);
  // RangeCheck outside the count.
  PdfPage* GetPage(int32_t index);
  // The page's dictionary; null outside the count and for a page the tree does not have.
  PdfDictionary* PageDict(int32_t index);
  PdfSec* GetSecurity() const { return fSecurity; }      // 9
  PdfLayers* GetLayers();                                // 10: borrowed, made on first use
  int32_t GetPageCount();                                // 11
  int32_t GetLastObjNum() const { return fLastObj; }     // 12
  virtual PdfItem* Get(int32_t number);                  // 13: borrowed
  virtual void Unload(int32_t number);                   // 14
  virtual void Slot15() {}
  // 16: a number for a new item (null: reserved); a reading document files it as a temporary.
  virtual int NewObjectNumber(PdfItem* item, int32_t* number, int32_t* generation);
  virtual void ObjectChanged(int32_t) {}                 // 17
  virtual void ObjectWritten(int32_t, int32_t) {}        // 18
  virtual void Slot19() {}
  virtual void FreeObjectNumber(int32_t) {}              // 20
  virtual void MakeFileId() {}                           // 21
  PdfDictionary* GetPageRef(int32_t index, PdfDictionary** parent, PdfItem** kids, int32_t* indexInParent);  // 22
  int IsEncrypted() const { return fSecurity != nullptr; }  // 23
  int UsesAESV2() const;                                 // 24
  int AuthenticateOwner(const char* password);           // 25
  int AuthenticateUser(const char* password);            // 26
  int32_t GetP() const;                                  // 27
  int32_t SetPassword(const char* password);             // 28
  int32_t GetPasswordStatus() const { return fPasswordStatus; }  // 29
  int32_t DecryptString(int32_t number, int32_t generation, uint8_t* buffer, int32_t length);  // 30
  FFs* DecryptStream(int32_t number, int32_t generation, FFs* stream);  // 31
  int32_t EncryptString(int32_t number, int32_t generation, const uint8_t* source, int32_t length,
                        uint8_t* destination);  // 32
  FFs* EncryptStream(int32_t number, int32_t generation, FFs* stream);  // 33
  // 34 (pdfnumtree.cpp): the value of the key in the named tree of the catalog's /Names
  // ("Dests", "EmbeddedFiles"...), or null.
  PdfItem* LookupName(const char* treeName, PdfString* key);
  int32_t FindPage(int32_t objectNumber);                // 35
  virtual PdfItem* LoadFontFile(PdfItem* fontFile, int flag, int32_t* error);  // 36
  int32_t GetProducerQuirk() const { return fProducerQuirk; }  // 37
  void SetProducerQuirk(int32_t value) { fProducerQuirk = value; }  // 38
  int32_t GetPageTableState() const { return fPageTableState; }  // 39
  Generic* GetEditContext() const { return fEditContext; }  // 40
  // 42-49 (pdfmeta.cpp): piece information (catalog or page /PieceInfo, a name, /Private) and
  // the catalog's XMP metadata, decoded once and kept.
  PdfDictionary* GetPieceData(const char* name);                    // 42
  PdfDictionary* GetPagePieceData(int32_t index, const char* name);  // 43
  FFs* OpenStreamData(PdfItem* object);                              // 44: new reference or null
  PdfDiterator* GetPieceInfo();                                      // 45: new, or null
  PdfDiterator* GetPagePieceInfo(int32_t index);                     // 46: new, or null
  // 47: "dc:format" of the metadata into the destination: 1 for "application/pdf", -1 for
  // another format, 0 without one.
  int GetMetadataFormat(char* destination, int32_t size);
  FFsBuf* GetMetadata();                                             // 48: new reference or null
  // 49: the text of the metadata's first element of the name, trimmed; answers its length
  // (0 when there is none).
  int32_t GetMetadataProperty(const char* element, char* destination, int32_t size);
  // The output a writing document's items go to when no stream is named; null when reading.
  virtual FFs* Output() { return nullptr; }
  // Whether the strings written are encrypted (an encrypted document that writes: a writing
  // one, or a reading one rewritten elsewhere, as the linearizer does while it writes).
  bool EncryptsWrites() { return IsEncrypted() && (Output() || fRewriting); }
  void SetRewriting(bool on) { fRewriting = on; }
  // Where a new stream object's data goes and is read from: the output of a writing document
  // (after an opened file's bytes, for an update), else the file.
  FFs* StreamHome() {
    FFs* out = Output();
    return out ? out : fFile;
  }
  // 50: the font dictionary a writing document files for a base font (borrowed); a reading
  // document files none.
  virtual PdfDictionary* StandardFont(const char*, const char*) { return nullptr; }

  // What the reader found, for hosts and tests.
  const char* FileName() const { return fFileName.c_str(); }
  int32_t HeaderVersion() const { return fHeaderVersion; }  // major × 256 + minor
  int32_t HeaderOffset() const { return fHeaderOffset; }
  int32_t OffsetBias() const { return fOffsetBias; }
  bool Repaired() const { return fRepaired; }
  bool Hybrid() const { return fHybrid != 0; }
  int32_t EncryptObjNum() const { return fEncryptObjNum; }

  // The entry of an object number (created), or null outside 0..kPdfMaxObjNum.
  PdfXRefEntry* Entry(int32_t number);
  PdfXRefEntry* PeekEntry(int32_t number) const;
  int32_t& ParseDepth() { return fParseDepth; }
  PdfRenumberHook RenumberHook() const { return fRenumberHook; }
  void* RenumberHookData() const { return fRenumberHookData; }
  void SetRenumberHook(PdfRenumberHook hook, void* data) {
    fRenumberHook = hook;
    fRenumberHookData = data;
  }
  // Runs the renumbering hook over a number and generation when one is installed.
  void Renumber(PdfItem* item, int32_t* number, int32_t* generation);
  void DisposeObjStms();
  void NoteObjStmUsed(int32_t number);
  void RaiseLastObj(int32_t number) {
    if (number > fLastObj) fLastObj = number;
  }

  PdfDoc();

 protected:
  ~PdfDoc() override;
  friend class PdfObjStm;
  friend class PdfPage;
  friend struct PdfRepair;
  friend struct PdfXRefReader;
  friend struct PdfPageTree;

  void Reset();
  int Load(const PdfDocOptions* options);
  int FinishTrailer();
  int SetupSecurity();
  void ReplaceTrailer(PdfDictionary* trailer);  // takes over the reference

  std::string fFileName;  // the whole path given at open
  FFs* fFile = nullptr;
  int32_t fVersion = 0;
  int32_t fHeaderVersion = 0;
  int32_t fXrefOffset = 0;
  int32_t fHeaderOffset = 0;
  int32_t fOffsetBias = 0;
  int32_t fFileLength = 0;
  int32_t fStartxrefPos = 0;
  int32_t fTrailerEnd = 0;
  PgArray* fPages = nullptr;
  PgArray* fXref = nullptr;
  int32_t fLastObj = 0;
  PdfDictionary* fXrefStm = nullptr;
  PdfDictionary* fTrailer = nullptr;
  PdfDictionary* fRoot = nullptr;
  PdfDictionary* fPagesRoot = nullptr;
  PdfSec* fSecurity = nullptr;
  int32_t fEncryptObjNum = 0;
  int32_t fParseDepth = 0;
  int32_t fPasswordStatus = 0;
  int32_t fPageCount = 0;
  int32_t fProducerQuirk = 0;
  PdfRenumberHook fRenumberHook = nullptr;
  void* fRenumberHookData = nullptr;
  IntSet* fUsedObjStms = nullptr;
  Generic* fEditContext = nullptr;
  int32_t fPageTableState = -1;
  ValMap* fTempObjects = nullptr;
  int32_t fTempCount = 0;
  int32_t fHybrid = 0;
  FFsBuf* fMetadata = nullptr;
  PdfLayers* fLayers = nullptr;
  bool fRepaired = false;
  bool fRewriting = false;
  rt_ErrorValues fLoadError;  // the last engine error a load step caught
};

}  // namespace pdfengine
