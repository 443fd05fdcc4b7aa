// Pdf: the engine's document interface. It answers the reading questions over a PdfDoc (pages,
// boxes, rotation, the document information, security, piece information, layers) and draws a
// page onto a graphics device. The writing operations belong to the writer, which derives from
// it. Opening can present several PDF files stored one after another in one file as one
// document (PdfMulti, pdfmulti.h) when the multi-file switch or the option "PdfMultiFile" says so.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class FFs;
class FFsBuf;
class GfxSink;
class PdfAnnots;
class PdfAttachments;
class PdfDiterator;
class PdfDictionary;
class PdfDoc;
class PdfDraw;
class PdfItem;
class PdfOutline;
class PdfPage;

class Pdf : public Generic {
  GCO_CLASS(Pdf)

 public:
  // Progress of a drawing, 0-100; a nonzero answer aborts it (Abort, FFsError).
  using ProgressFn = int32_t (*)(int32_t value, void* data);

  // Class operations.
  static void SetMultiFile(int value);  // 5: negative asks the option, 0 off, positive on
  static int IsPdfFile(const char* path);  // 7
  // 8: the page's box of the type in the file; 0 when the file cannot be opened.
  static int GetFilePageBox(const char* path, int32_t page, int type, double box[4]);
  static Pdf* New(PdfDoc* doc);         // 9: takes over the reference; null for null
  static Pdf* OpenStream(FFs* stream);  // 10: takes over the stream; null when it is no document
  static Pdf* Open(const char* path);   // 11

  void Close() { Release(); }                               // 4
  int32_t GetVersion() const;                               // 5
  // 6: the document information entry of the index (0 Author, 1 CreationDate, 2 ModDate,
  // 3 Creator, 4 Producer, 5 Title, 6 Subject, 7 Keywords, 8 Trapped): a name's characters or a
  // string's bytes, borrowed; null for anything else.
  const char* GetInfo(int key);
  void SetCallback(ProgressFn callback, void* data);        // 7
  virtual int32_t GetPageCount();                           // 8
  virtual PdfPage* GetPage(int32_t index);                  // 9: borrowed
  // 10: the box seen with the page's rotation applied; answers the rotation.
  int32_t GetPageBoxRotated(int32_t index, int type, double box[4]);
  PdfAnnots* GetPageAnnots(int32_t index);                  // 11 (pdfmarks.cpp): null without the page
  PdfDoc* GetDoc() const { return fDoc; }                   // 12: borrowed
  // 13: [0 0 612 792] without the page.
  int GetPageBox(int32_t index, int type, double box[4]);
  int32_t GetPageRotate(int32_t index);                     // 14
  // 15: draws the page on the device (a graphics sink); 0 without the page, else 1.
  int DrawPage(int32_t index, GfxSink* device);
  // 16: 0 when the document is not encrypted; query 0 answers 1, 1 whether the user password
  // fails, 2 whether the owner password fails, 3 stores the permissions and answers 1.
  int CheckSecurity(int query, const char* password, int32_t* permissions);
  // 17: 0 encrypted, 1 user password, 2 owner password, 3 permissions.
  virtual int32_t QuerySecurity(int query, const char* password);
  int32_t SetPasswordAlias(const char* password) { return SetPassword(password); }  // 18
  virtual int32_t SetPassword(const char* password);        // 19
  PdfDictionary* GetPieceData(const char* name);            // 22
  PdfDictionary* GetPagePieceData(int32_t index, const char* name);  // 23
  FFs* OpenStreamData(PdfItem* object);                     // 24
  PdfDiterator* GetPieceInfo();                             // 25
  PdfDiterator* GetPagePieceInfo(int32_t index);            // 26
  int GetMetadataFormat(char* destination, int32_t size);   // 27
  PdfOutline* GetOutlines();                                // 125: null without /Outlines
  int32_t GetLayerCount();                                  // 146
  // 147: the display order's entry: its text, and `isLabel` 1 for a label, 0 for a layer.
  const char* GetLayerEntry(int32_t index, int* isLabel);
  PdfAttachments* GetAttachments();                         // 148: null without embedded files

  // The progress callback's answer to a value (0 without a callback).
  int32_t ReportProgress(int32_t value);

  Pdf() = default;

 protected:
  ~Pdf() override;
  static Pdf* Wrap(ClassRecord* c, PdfDoc* doc);

  PdfDoc* fDoc = nullptr;  // owned
  PdfDraw* fDraw = nullptr;  // owned, made on the first drawing
  ProgressFn fProgress = nullptr;
  void* fProgressData = nullptr;
};

}  // namespace pdfengine
