// Optional content: parts of a page shown or hidden by layer.
//   PdfLayer         one optional content group, with its visibility, usage states, place in the
//                    display order and name;
//   PdfOCMD          a membership dictionary whose visibility follows several groups by policy;
//   PdfAILayer       a layer that a drawing program describes with a marked-content property
//                    list (/Title, /Visible) in a document without optional content properties;
//   PdfLayers        a document's optional content properties: the layers, the default
//                    configuration, the display order, and new groups when writing;
//   PdfLayerTracker  follows marked-content sections while a page is interpreted (pdflayertrack.cpp).
// Every layer is attached to the dictionary it comes from, which owns it: the constructors answer
// borrowed layers, and asking again for the same dictionary answers the same layer.
#pragma once

#include <cstdint>
#include <vector>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class PDi;
class PdfArray;
class PdfDictionary;
class PdfDoc;
class PdfItem;
class PdfPage;
class PdfLayers;

// The layer kind the tracker reports.
enum PdfLayerKind : int32_t {
  kLayerVisible = 1,
  kLayerPrinted = 4,
  kLayerExported = 8,
  kLayerOrdered = 0x10,
};

class PdfLayer : public Generic {
  GCO_CLASS(PdfLayer)

 public:
  // Class operation 5: the layer of an OCG or OCMD dictionary, or null for anything else.
  static PdfLayer* New(PdfDictionary* dictionary);

  virtual int IsVisible() { return fVisible; }        // 4
  virtual int IsLocked() { return 0; }                // 5
  PdfLayer* SetVisible(int flag);                     // 6
  const char* GetName() const { return fName; }       // 7: null when the group has no /Name
  // 8, 9: the marks of an optional content section in content being written: the group filed
  // under the page's /Properties, then "/OC /name BDC"; and "EMC".
  virtual void BeginMarked(PdfPage* page, PDi* drawing);
  virtual void EndMarked(PDi* drawing);

  PdfDictionary* GetDict() const { return fDict; }
  int32_t GetOrderIndex() const { return fOrderIndex; }
  void SetOrderIndex(int32_t index) { fOrderIndex = index; }
  // The kind bits (PdfLayerKind) for the layer as it is now.
  int32_t Kind();

  PdfLayer() = default;

 protected:
  PdfDictionary* fDict = nullptr;  // borrowed: it owns the layer
  int32_t fVisible = 1;
  int32_t fExport = 1;
  int32_t fPrint = 1;
  int32_t fOrderIndex = -1;
  const char* fName = nullptr;  // borrowed
};

class PdfOCMD : public PdfLayer {
  GCO_CLASS(PdfOCMD)

 public:
  static constexpr int kNameSize = 256;

  // Class operation 5: the layer of an OCMD dictionary, or null when it names no group.
  static PdfOCMD* New(PdfDictionary* dictionary);

  int IsVisible() override;  // 4: evaluated once, then kept
  PdfLayer* Simplify();      // 10: the single group's layer when the policy is AnyOn

  PdfOCMD() = default;

 private:
  PdfLayer* fFirst = nullptr;   // borrowed
  PdfArray* fGroups = nullptr;  // borrowed, null for a single group
  int32_t fAny = 1;
  int32_t fOn = 1;
  int32_t fEvaluated = 0;
  char fNameBuffer[kNameSize] = {};
};

class PdfAILayer : public PdfLayer {
  GCO_CLASS(PdfAILayer)

 public:
  static constexpr int kTitleUnits = 255;

  // Class operation 5: the layer of a property list with a /Title string and /Visible, or null.
  static PdfAILayer* New(PdfDictionary* dictionary);

  int IsLocked() override { return !fEditable; }  // 5
  // 8, 9: such layers cannot be written; both raise Unimplemented (Error).
  void BeginMarked(PdfPage* page, PDi* drawing) override;
  void EndMarked(PDi* drawing) override;

  PdfAILayer() = default;

 private:
  int32_t fEditable = 1;
  // A byte-order mark (0xFEFF) and up to 254 UTF-16 units with a terminating zero, when the
  // title is UTF-8 beyond ASCII.
  char16_t fTitle[kTitleUnits] = {};
};

class PdfLayers : public Generic {
  GCO_CLASS(PdfLayers)

 public:
  // Class operation 5: the optional content of the document (borrowed), read on first use.
  static PdfLayers* New(PdfDoc* doc);

  PdfLayer* GetLayer(PdfDictionary* properties);  // 4: the layer of a property list, or null
  int32_t Count();                                // 5: the display order's entries
  // 6: the entry's text; the layer goes to `layer` (null for a label). Null outside 0..count-1.
  const char* GetOrderEntry(int32_t index, PdfLayer** layer);
  PdfLayer* AddLayer(const char* name, int on);   // 7
  int32_t AddLabel(const char* text);             // 8: the new count

  PdfLayers() = default;

 protected:
  ~PdfLayers() override;

 private:
  void Init();
  void ApplyDefaultConfig(PdfDictionary* config);
  void CollectDrawingProgramLayers();
  PdfArray* EnsureOrder();

  PdfDoc* fDoc = nullptr;              // borrowed
  int32_t fInitialised = 0;
  PdfDictionary* fProperties = nullptr;  // borrowed
  PdfArray* fGroups = nullptr;           // borrowed
  int32_t fCount = -1;
  std::vector<PdfDictionary*> fDrawingLayers;  // property lists, a reference each
};

class PdfLayerTracker : public Generic {
  GCO_CLASS(PdfLayerTracker)

 public:
  static constexpr int kMaxSavedDepth = 1024;

  static PdfLayerTracker* New(PdfDoc* doc);  // class operation 5

  // 4: a marked-content section begins. Answers the layer's name when the current layer
  // changed, else null; content inside a hidden section stays hidden whatever its own layer.
  // The alternate-content outputs are always null.
  const char* BeginMarked(const char* tag, PdfDictionary* properties, int* visible, int32_t* kind, PdfLayer** layer,
                          PdfItem** alternateContents, PdfDictionary** alternateResources);
  // 5: the section ends; answers the name of the layer left when it changed, else null.
  const char* EndMarked(int* visible);
  void Push();                                  // 6
  PdfLayerTracker* SetVisible(int flag);        // 7
  // 8: the layer of a property list without changing any state; its name, or null.
  const char* Query(PdfDictionary* properties, int* visible, int32_t* kind, PdfLayer** layer);
  int32_t Depth() const { return fDepth; }      // 9

  int IsVisible() const { return fVisible; }
  const char* CurrentName() const { return fName; }

  PdfLayerTracker() = default;

 private:
  PdfLayer* LayerOf(const char* tag, PdfDictionary* properties);

  PdfDoc* fDoc = nullptr;        // borrowed
  PdfLayers* fLayers = nullptr;  // borrowed
  int32_t fVisible = 1;
  const char* fName = nullptr;
  int32_t fDepth = 0;
  int32_t fVisibleStack[kMaxSavedDepth] = {};
  const char* fNameStack[kMaxSavedDepth] = {};
  int32_t fDrawingProgram = 0;
};

}  // namespace pdfengine
