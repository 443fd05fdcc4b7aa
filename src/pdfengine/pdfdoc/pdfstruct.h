// The tagged structure tree: structure elements under the catalog's /StructTreeRoot, tied to
// marked-content sequences of page content by marked-content identifiers (MCIDs), and the
// /ParentTree number tree that leads from a page's MCID back to its element. A writer makes
// elements and asks them for MCIDs on a page; a reader asks which element a sequence belongs to.
//
// The wrappers hold nothing that the dictionaries do not: each is the attached object of its
// dictionary, which owns it, so asking twice answers the same wrapper, and no operation here
// gives the caller a reference of its own. Lookups answer null or -1 rather than fail.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class PdfArray;
class PdfDictionary;
class PdfDoc;
class PdfItem;
class PdfNumberTree;
class PdfStructTree;

// The standard structure types, numbered 1 to 48 ("Document" 1 ... "Form" 48).
constexpr int kStructTypeCount = 48;
constexpr int kStructSpan = 32;
constexpr int kStructFigure = 46;
// Type indexes that are not standard types.
constexpr int kStructTransient = 0;    // a "Span" made from marked content alone
constexpr int kStructRoot = -4;        // the tree root
constexpr int kStructNotStandard = -5; // not standard even after role mapping
constexpr int kStructUnknown = -1;     // not yet computed

// The name of a standard type (1..48), or null.
const char* PdfStruct_TypeName(int index);

// A new element: its standard type index (1..48), its /S, /Alt and /ActualText (texts as
// PdfString takes them, or null), and a dictionary to make into the element (null: a new one).
struct PdfStructElemSpec {
  int typeIndex;
  const char* type;
  const char* alternateText;
  const char* actualText;
  PdfDictionary* dictionary;
};

class PdfStructElem : public Generic {
  GCO_CLASS(PdfStructElem)

 public:
  // The wrapper of the dictionary (the one attached to it, else a new one, recording the
  // owner); null for null.
  static PdfStructElem* New(PdfItem* owner, PdfDictionary* dict);
  // The element a marked-content sequence belongs to: by the /MCID of its properties through
  // the parent tree of the page or form running (owner), or, without /MCID, for the tag "Span"
  // an element wrapping the properties themselves (to read their /ActualText). Else null.
  static PdfStructElem* FromMarkedContent(PdfDictionary* owner, const char* tag, PdfItem* properties);
  // The element of an annotation's or XObject's /StructParent, or null.
  static PdfStructElem* FromStructParent(PdfDictionary* dict);
  // A new element under parent (null: the root, made when the document has none) for content
  // on page (or null); null when the document has no catalog.
  static PdfStructElem* Create(PdfDoc* doc, PdfStructElem* parent, PdfDictionary* page, const PdfStructElemSpec& spec);

  // The standard index of the type after role mapping (kStructNotStandard when none).
  virtual int TypeIndex();
  const char* GetType();  // /S without its slash, or null
  virtual PdfStructElem* GetParent();
  PdfDictionary* GetPage();  // /Pg or null
  int32_t GetPageIndex();    // from 0; -1 without /Pg or for a page not in the document
  int32_t KidCount();
  // The kid at index that is a dictionary (a PdfStructMCR for a marked-content reference);
  // null for an MCID, past the end, or for the element itself.
  PdfStructElem* GetKid(int32_t index);
  // The raw bytes of the text string under the key (/T, /Lang, /Alt, /E, /ActualText), or null.
  const uint8_t* GetText(const char* key, int32_t* length);
  // The first MCID of the kids (an integer, or an MCR's /MCID, -1 without one); -1 for none.
  int32_t GetMcid();
  // The element's MCID on the page, allocated in the page's parent-tree array when it has none:
  // MCIDs count from 0 per page in the order they are given.
  int32_t McidForPage(PdfDictionary* page);
  virtual PdfItem* GetOwner() { return fOwner; }
  PdfStructTree* GetTree();
  void AppendKid(PdfStructElem* kid);
  PdfDictionary* GetDict() const { return fDict; }

  PdfStructElem() = default;

 protected:
  void Attach(PdfItem* owner, PdfDictionary* dict, int typeIndex);
  PdfArray* KidsArray();  // /K as an array, a single kid moved into it first

  PdfDictionary* fDict = nullptr;  // borrowed: it owns this wrapper
  PdfItem* fOwner = nullptr;       // borrowed
  int fTypeIndex = kStructUnknown;
};

// A marked-content reference kid (<< /Type /MCR /Pg page /MCID n >>) of an element.
class PdfStructMCR : public PdfStructElem {
  GCO_CLASS(PdfStructMCR)

 public:
  static PdfStructMCR* New(PdfStructElem* parent, PdfDictionary* mcr);
  PdfStructElem* GetParent() override { return fParent; }

 private:
  PdfStructElem* fParent = nullptr;  // borrowed
};

class PdfStructTree : public PdfStructElem {
  GCO_CLASS(PdfStructTree)

 public:
  static PdfStructTree* Get(PdfDoc* doc);  // null without /StructTreeRoot
  // The tree, made with an empty parent tree and /MarkInfo << /Marked true >> when missing;
  // null without a catalog.
  static PdfStructTree* GetOrCreate(PdfDoc* doc);

  int TypeIndex() override { return kStructRoot; }
  PdfItem* ParentTreeGet(int32_t key);
  PdfArray* PageElements(PdfDictionary* page);     // by the page's /StructParents, or null
  PdfArray* NewPageElements(PdfDictionary* page);  // a new array under a new key
  PdfStructElem* ElementForMcid(PdfDictionary* page, int32_t mcid);
  PdfStructElem* ElementForStructParent(PdfDictionary* dict);
  // The /RoleMap entry of the type (one level), else the type itself.
  const char* MapRole(const char* type);
  // Maps a type that is not the standard name of the index onto it in /RoleMap.
  void AddRoleMapping(int typeIndex, const char* type);

 private:
  PdfNumberTree* ParentTree();  // made when the root has none
  int32_t NewParentKey();
};

}  // namespace pdfengine
