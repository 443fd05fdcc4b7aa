// Reading a document's cross-reference data: the last section through "startxref", classic
// tables and their trailers, cross-reference streams, and the /Prev chains of both. A chain
// that comes back to an offset already read ends there.
#pragma once

#include <cstdint>
#include <set>

namespace pdfengine {

class PdfDictionary;
class PdfDoc;

struct PdfXRefReader {
  PdfDoc* doc;

  // The newest section's offset (> 0), 0 when there is none, -1 when the end cannot be read.
  int32_t FindXRef();
  // The cross-reference streams from the offset along /Prev: 0 when a table stands there or
  // the object there is no stream.
  int32_t LoadXRefStreams(int32_t offset);
  // The tables from the document's newest offset along /Prev, then the trailer's checks.
  int LoadXRefTables();
  // The entries of one cross-reference stream.
  void AddXRefStream(PdfDictionary* stream);
  // Whether "xref" stands (after white space) at the offset; the position is restored.
  bool IsXRefTableAt(int32_t offset);

 private:
  int32_t FindEOF(char* window, int32_t* windowStart);
  int LoadTable(int32_t offset);
  int ReadEntry(int32_t* offset, int32_t* generation);
  PdfDictionary* ReadTrailer(int32_t offset);
  bool CheckObject(int32_t number);
};

}  // namespace pdfengine
