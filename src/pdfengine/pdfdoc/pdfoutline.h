// The document outline (bookmarks). Walking with First and Next passes over items that lead
// nowhere (no destination, no action, no child that leads somewhere) without changing the file,
// and counts them for one warning when the outline goes; loops through /First, /Next or
// /Parent end. Adding items keeps the /Count entries of open and closed items right. The
// wrapper is the attached object of the /Outlines dictionary, which owns it.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class PdfDictionary;
class PdfDoc;

class PdfOutline : public Generic {
  GCO_CLASS(PdfOutline)

 public:
  static PdfOutline* FromDoc(PdfDoc* doc);       // 5: null without /Outlines; borrowed
  static PdfOutline* GetOrCreate(PdfDoc* doc);   // 6: makes /Outlines << /Count 0 >> when missing

  PdfDictionary* Parent(PdfDictionary* item);    // 4
  PdfDictionary* Next(PdfDictionary* item);      // 5: the next sibling that leads somewhere
  PdfDictionary* Prev(PdfDictionary* item);      // 6
  PdfDictionary* First(PdfDictionary* item);     // 7: null item: the root
  PdfDictionary* Last(PdfDictionary* item);      // 8: null item: the root
  int IsOpen(PdfDictionary* item);               // 9
  // 10: resolves /Dest, else /A /D: the view (0 when it does not resolve); page zero-based,
  // rect left, bottom, right, top.
  int GetDest(PdfDictionary* item, int32_t* page, double rect[4], double* zoom);
  // 11: a child of the most recently added item at level 1, its sibling at 0, its parent's
  // sibling at -1...
  PdfDictionary* AddAtLevel(const char* title, int open, int level, int32_t page, double top);
  PdfDictionary* AddXYZ(const char* title, int open, PdfDictionary* parent, int32_t page, double top);  // 12
  // 13: appended to parent's children (null: the root); answers the item with the reference it
  // was made with.
  PdfDictionary* AddItem(const char* title, int open, PdfDictionary* parent, int32_t page, int view,
                         const double* params);

  PdfDictionary* GetRoot() const { return fRoot; }
  int32_t SkippedCount() const { return static_cast<int32_t>(fSkipped.size()); }

  ~PdfOutline() override;

 private:
  bool LeadsSomewhere(PdfDictionary* item);
  PdfDictionary* FirstLeading(PdfDictionary* from);

  PdfDoc* fDoc = nullptr;
  PdfDictionary* fRoot = nullptr;
  std::set<PdfDictionary*> fSkipped;  // items passed over, each counted once
  // Whether an item leads somewhere, decided once; an item still being decided counts as not,
  // so /First loops end.
  std::map<PdfDictionary*, bool> fLeads;
  int fDepth = 0;
};

}  // namespace pdfengine
