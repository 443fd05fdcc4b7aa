// PdfLinearizer: rewrites an opened document as a linearized file (fast web view): the first
// page and what it needs come first, after a linearization dictionary, a first-page
// cross-reference section and the primary hint stream, so that a viewer reading over a slow
// connection shows the first page before the rest arrives. The objects are read from the
// document and written again under new, dense numbers (generation 0) in the order of thirteen
// parts; what neither a page nor the catalog reaches is left out. The source is never changed
// on disk.
//
// Calling order: New, Prepare, Write (or WriteStream) once, Release. Errors are the engine's:
// SyntaxError for a document without catalog or trailer, RangeCheck for a page that is no
// indirect object, an object number outside the document met while classifying, a value
// longer than the room reserved for it (a file too small for its placeholders) or an object
// that does not land where it was planned; IOError "Can't create file" when the target cannot
// be created. An encrypted document (opened with its password) is written encrypted the same
// way, every string and stream again under its new number; one encrypted with 256-bit AES,
// which the engine reads but never writes, gives PDE notimplemented.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class FFs;
class PdfDictionary;
class PdfDoc;
class PdfItem;

class PdfLinearizer : public Generic {
  GCO_CLASS(PdfLinearizer)

 public:
  // Null without a document; the document stays the caller's and must outlive the linearizer.
  static PdfLinearizer* New(PdfDoc* doc);
  // Classifies and numbers the objects.
  void Prepare();
  // Writes the whole linearized file to an open stream positioned at its start.
  void WriteStream(FFs* out);
  // Writes the linearized file at the path (narrow, or UTF-16 after a byte-order mark): into
  // a temporary file beside it (readable by its owner alone, as a new target stays) that
  // replaces the target only when complete; any failure leaves the target as it was and no
  // temporary file.
  void Write(const char* path);

  PdfLinearizer() = default;

  // A copy of a value of the document for another place in it: containers copied deeply,
  // references kept.
  static PdfItem* CopyValue(PdfDoc* doc, PdfItem* raw);
  // A stream's /Length becomes its stored length, direct, before anything below it is visited:
  // an indirect length object of the source would otherwise be written unreferenced.
  static void UseDirectLength(PdfItem* object);

  // The thirteen parts, in the order they are written.
  enum Part : uint8_t {
    kNoPart = 0, kOpenDocument = 1, kFirstPagePart = 2, kOtherPages = 3, kSharedPart = 4, kOutlines = 5,
    kFormsPart = 6, kThumbnails = 7, kSharedThumbnails = 8, kThreads = 9, kDests = 10, kPageLabels = 11,
    kInfoPart = 12, kOther = 13, kPartCount = 14
  };

 private:
  enum Flag : uint16_t {
    kBarrier = 1, kVisiting = 2, kShared = 4, kPageContent = 8, kThumbnail = 16, kImage = 32, kFontFile = 64,
    kFirstPage = 128, kDocumentLevel = 256, kOutlineLevel = 512,
  };
  struct Record {
    int32_t newNumber = 0;
    int32_t reverse = 0;  // the source number of the object written under this record's number
    int32_t length = 0;
    int32_t offset = 0;
    int32_t firstPage = 0;  // page index + 1
    int32_t lastPage = 0;
    int32_t sharedId = 0;
    uint16_t flags = 0;
    uint8_t part = kNoPart;
  };
  struct Page {
    PdfDictionary* dict = nullptr;
    int32_t number = 0;
    std::vector<int32_t> objects;  // the page dictionary first
    std::vector<int32_t> thumbs;   // what its /Thumb reaches, in the order found
    int32_t sharedCount = 0;
    int32_t length = 0;
  };
  // A classification rule: true when the traversal is to go below the object.
  using Rule = std::function<bool(int32_t number, PdfItem* object, const char* key)>;

  // pdflinear.cpp: classification.
  Record& RecordOf(int32_t number);
  void Visit(PdfItem* item, const char* key, const Rule& rule, bool skipResources = false);
  void VisitEntries(PdfItem* container, const Rule& rule);
  // What a reference or a direct item leads to, without the object itself.
  void VisitBelow(PdfItem* raw, const Rule& rule);
  // The object of a reference alone, when no part has it yet.
  void Claim(PdfItem* raw, Part part);
  Rule PartRule(Part part);
  Rule PageRule(int32_t index);
  Rule ThumbRule(int32_t index);
  void CopyInherited();
  void ClassifyPages();
  void ClassifyDocument();
  void Number();

  // pdflinearwrite.cpp: measuring and writing.
  int32_t WriteObject(FFs* out, int32_t number, bool withData);
  void Measure();
  std::string LinearizationDict(int32_t fileLength, int32_t firstPageEnd, int32_t mainXrefOffset, int32_t hintOffset,
                                int32_t hintLength);
  std::string FirstPageSection(PdfDictionary* trailer);
  std::string MainSection(PdfDictionary* trailer, int32_t firstXrefOffset);
  std::string HintObject(const std::string& compressed);

  // pdflinearhint.cpp: the primary hint stream, uncompressed.
  std::string HintStream();

  PdfDoc* fDoc = nullptr;
  int32_t fPageCount = 0;
  int32_t fLastObj = 0;
  std::vector<Record> fRecords;  // by source number, 0 to fLastObj
  std::vector<Page> fPages;
  std::array<std::vector<int32_t>, kPartCount> fParts;
  int32_t fMovedOutlines = 0;  // outline objects written with the first page
  bool fUseOutlines = false;
  PdfDictionary* fCatalog = nullptr;
  int32_t fLinearizationNumber = 0;
  int32_t fHintNumber = 0;
  int32_t fTotalLength = 0;
  int32_t fHintOffset = 0;
  std::string fHintLetters;
  std::vector<std::string> fKept;  // objects as measured, by source number (AES only)  // "/S 123 /O 456 " and so on, for the hint stream's dictionary
};

}  // namespace pdfengine
