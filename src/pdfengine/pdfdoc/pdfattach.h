// Embedded files and portfolios. PdfAttachment reads one file specification with an embedded
// file stream; PdfAttachments lists the document's /Names /EmbeddedFiles in tree order;
// PdfCollection and PdfFolder read a portfolio's folder tree (/Collection /Folders) and place
// each embedded file in the folder its key names ("<ID>name"). Names are reported, never used
// as paths. Readers are attached to the dictionary they read, which owns them: the factories
// answer borrowed references.
#pragma once

#include <cstdint>
#include <string>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class FFs;
class PdfArray;
class PdfCollection;
class PdfDictionary;
class PdfDoc;
class PdfStream;
class PdfString;
class ValMap;

// A PDF text string as UTF-8: a text with a byte-order mark is converted, other bytes are kept
// as they are; at most `limit` bytes.
std::string PdfText_ToUtf8(const uint8_t* bytes, int32_t length, size_t limit = 1023);

class PdfAttachment : public Generic {
  GCO_CLASS(PdfAttachment)

 public:
  // Class operation 5: the attachment of a file specification (/Type /F or /Filespec with an
  // /EF /F stream) under a name-tree key (may be null), else null.
  static PdfAttachment* New(PdfString* key, PdfDictionary* fileSpec);

  const char* GetDescription() const { return fDescription.c_str(); }  // 4: UTF-8
  const char* GetName() const { return fName.c_str(); }                // 5
  const char* GetFileName() const { return fFileName.c_str(); }        // 6
  PdfStream* GetStream() const { return fStream; }                     // 7
  int Slot8() const { return 0; }                                      // 8
  FFs* OpenData();                                                     // 9: decoded data, new reference
  PdfAttachment* GetNext() const { return fNext; }                     // 10
  PdfDictionary* GetFileSpec() const { return fFileSpec; }
  void SetNext(PdfAttachment* next) { fNext = next; }

 private:
  std::string fName;
  std::string fDescription;
  std::string fFileName;
  PdfDictionary* fFileSpec = nullptr;  // borrowed: it owns this reader
  PdfStream* fStream = nullptr;        // borrowed
  PdfAttachment* fNext = nullptr;      // the next one of the same folder
};

class PdfAttachments : public Generic {
  GCO_CLASS(PdfAttachments)

 public:
  // Class operation 5: the document's embedded files, or null without an EmbeddedFiles tree.
  static PdfAttachments* New(PdfDoc* doc);

  int32_t Count() const;                         // 4
  PdfAttachment* Get(int32_t index) const;       // 5: null outside
  PdfAttachment* Find(const char* name) const;   // 6: ignoring case

  ~PdfAttachments() override;

 private:
  PdfArray* fSpecs = nullptr;  // file specification dictionaries, owned
};

class PdfFolder : public Generic {
  GCO_CLASS(PdfFolder)

 public:
  // Class operation 5: reads the folder and its /Next chain (children through /Child), answers
  // the first folder of the chain.
  static PdfFolder* New(PdfCollection* collection, PdfDictionary* folder);

  int32_t GetID() const { return fId; }                             // 4: -1 without /ID
  const char* GetName() const { return fName.c_str(); }             // 5
  const char* GetPath() const { return fPath.c_str(); }             // 6
  const char* GetDescription() const { return fDescription.c_str(); }  // 7
  PdfStream* GetThumb() const;                                      // 8
  PdfFolder* GetFirstChild() const { return fFirstChild; }          // 9
  PdfFolder* GetNext() const { return fNext; }                      // 10
  PdfAttachment* GetFirstAttachment() const { return fFirst; }      // 11
  void AddAttachment(PdfAttachment* attachment);                    // 12

 private:
  PdfDictionary* fDict = nullptr;
  PdfCollection* fCollection = nullptr;
  PdfFolder* fFirstChild = nullptr;
  PdfFolder* fNext = nullptr;
  PdfAttachment* fFirst = nullptr;
  PdfAttachment* fLast = nullptr;
  int32_t fId = -1;
  std::string fName;
  std::string fDescription;
  std::string fPath;
};

class PdfCollection : public Generic {
  GCO_CLASS(PdfCollection)

 public:
  // Class operation 5: the portfolio of the catalog's /Collection with /Folders, or null.
  static PdfCollection* New(PdfDoc* doc);

  PdfFolder* GetFolders() const { return fFolders; }  // 4
  PdfFolder* FindFolder(int32_t id) const;
  void RegisterFolder(int32_t id, PdfFolder* folder);

  ~PdfCollection() override;

 private:
  ValMap* fById = nullptr;
  PdfFolder* fFolders = nullptr;
};

}  // namespace pdfengine
