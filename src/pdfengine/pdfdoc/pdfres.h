// PdfRes: one resource dictionary of a page, form, pattern, Type 3 font or annotation
// appearance, with the resources that enclose it. Content asks it for named resources by
// category and receives engine objects made from them (XObject handles, fonts, patterns,
// shadings, property lists, colour spaces); each object is attached to the PDF object it comes
// from, so a resource used many times is built once per document load.
//
// The colour-space factory (pdfrescolor.cpp) turns a colour-space name or array into a colour
// space: device, CIE-based, ICC, Separation, DeviceN, Indexed and Pattern. Content, inline images,
// image XObjects and shading dictionaries all go through it.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class Clr;
class Fnt;
class PdfArray;
class PdfDictionary;
class PdfItem;
class PdfPage;
class PdfPattern;
class PdfShade;
class PdfStream;
class PdfXObject;

// The most colorants a DeviceN space may name.
constexpr int kMaxDeviceNColorants = 31;

class PdfRes : public Generic {
  GCO_CLASS(PdfRes)

 public:
  // Class operation 5: resources over the dictionary (borrowed; null for none) inside parent
  // (borrowed; null for none). The box is the dictionary's /BBox when it has one.
  static PdfRes* New(PdfDictionary* dictionary, PdfRes* parent);
  // 6: the page's resources, its crop box and its rotation.
  static PdfRes* ForPage(PdfPage* page);
  // 7: the colour space of a name or array (new reference); inline-image abbreviations are
  // accepted. A name that resolves to nothing, or an object of another type, raises SyntaxError.
  static Clr* GetColorSpace(PdfRes* resources, PdfItem* object);
  // 8: the colour space of a name (new reference), without abbreviations; null when none.
  static Clr* ColorSpaceByName(PdfRes* resources, const char* name);
  // 9: the font of a font dictionary (new reference), made once per dictionary.
  static Fnt* MakeFont(PdfDictionary* font);

  int GetBox(double box[4]) const;                               // 4: copied only when set
  int32_t GetRotate() const { return fRotate; }                  // 5
  // 6: the named item of the category ("/Font", "/XObject", ...), here or in the enclosing
  // resources; null when none has it. Names carry their leading "/".
  PdfItem* Lookup(const char* category, const char* name);
  PdfDictionary* LookupDict(const char* category, const char* name);  // 7: streams included
  PdfStream* LookupStream(const char* category, const char* name);    // 8
  PdfDictionary* GetProperties(const char* name);                // 9: a marked-content property list
  // 10: borrowed (the stream owns it); null for none and for PostScript XObjects.
  PdfXObject* GetXObject(const char* name);
  // 11: new reference. A name missing from every resource dictionary draws in Helvetica.
  Fnt* GetFont(const char* name);
  PdfPattern* GetPattern(const char* name);                      // 12: new reference
  PdfShade* GetShading(const char* name);                        // 13: new reference, or null
  int SetUseCache(int flag);                                     // 14: answers the previous value

  PdfDictionary* GetDictionary() const { return fDictionary; }
  bool BlockICC() const { return fBlockICC != 0; }
  bool UseCache() const { return fUseCache != 0; }

  PdfRes() = default;

 private:
  PdfRes* fParent = nullptr;            // borrowed
  PdfDictionary* fDictionary = nullptr; // borrowed
  int32_t fRotate = 0;
  int32_t fHasBox = 0;
  double fBox[4] = {};
  int32_t fBlockICC = 0;
  int32_t fUseCache = 1;
};

// The factory's entry points below class operations 7 and 8. `inlineImage` accepts the
// abbreviations of inline images (/G, /RGB, /CMYK, /I) and refuses /Pattern.
Clr* PdfRes_DeviceColorSpace(const char* name, bool inlineImage);
Clr* PdfRes_ColorSpaceFromObject(PdfRes* resources, PdfItem* object, bool inlineImage);

}  // namespace pdfengine
