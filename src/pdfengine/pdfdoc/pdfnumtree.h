// The document's sorted trees: PdfNameTree reads a name tree of the catalog's /Names (embedded
// files, named destinations...), PdfNumberTree reads and grows a number tree (page labels,
// structure parents), splitting full nodes as keys are inserted. A reader is attached to the
// dictionary it reads, which owns it: New answers a borrowed reference, and asking again for the
// same dictionary answers the same reader. Descent and walks end at a node already visited.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class PdfArray;
class PdfDictionary;
class PdfDoc;
class PdfItem;
class PdfString;

// A name-tree visitor: (data, key, value, the /Names array holding the pair, index of the
// value); a nonzero answer stops the walk and is its result.
using PdfNameTreeVisitor = int (*)(void* data, PdfString* key, PdfItem* value, PdfArray* names, int32_t index);
// A number-tree visitor: (data, key, value).
using PdfNumberTreeVisitor = int (*)(void* data, int32_t key, PdfItem* value);

class PdfNameTree : public Generic {
  GCO_CLASS(PdfNameTree)

 public:
  // Class operation 5: the reader of the catalog's /Names -> treeName ("Dests",
  // "EmbeddedFiles"; with or without "/"), or null when either is missing or the tree is an
  // object of another kind.
  static PdfNameTree* New(PdfDoc* doc, const char* treeName);

  PdfItem* Lookup(PdfString* key);                                  // 4: resolved value or null
  PdfItem* Lookup(const uint8_t* key, int32_t length);
  int ForEach(PdfNameTreeVisitor visitor, void* data);              // 5: -1 without a root
  PdfDictionary* GetRoot() const { return fRoot; }

 private:
  PdfDictionary* fRoot = nullptr;  // borrowed: it owns this reader
};

class PdfNumberTree : public Generic {
  GCO_CLASS(PdfNumberTree)

 public:
  static PdfNumberTree* New(PdfDictionary* root);  // 5: null for null, or a dictionary that carries another object
  // 6: a new root dictionary of the document (indirect, with an empty /Nums) and its reader.
  static PdfNumberTree* Create(PdfDoc* doc);

  PdfItem* Lookup(int32_t number);                        // 4: value or null
  int ForEach(PdfNumberTreeVisitor visitor, void* data);  // 5
  PdfDictionary* GetRoot() const { return fRoot; }        // 6: changes when the root splits
  int32_t GetLastKey();                                   // 7: 0 when empty
  int Insert(int32_t number, PdfItem* value);             // 8: 1; the value is stored as Put stores

 private:
  struct Path;
  void Search(int32_t number, Path& path);
  PdfDictionary* Split(Path& path, int32_t level);
  void UpdateLimits(const Path& path, int32_t from);

  PdfDictionary* fRoot = nullptr;
};

// Byte order of two keys, the shorter first when one begins the other.
int PdfNameTree_Compare(const uint8_t* a, int32_t aLength, const uint8_t* b, int32_t bLength);

}  // namespace pdfengine
