// The colour spaces of PDF colour-space arrays that are defined by a profile: ICCBased (from the
// profile stream), and CalGray, CalRGB and Lab (profiles built from their dictionaries). Each
// answers a new reference, or null when no profile or no transform can be made.
#pragma once

namespace pdfengine {

class Clr;
class PdfDictionary;
class PdfStream;

// A stream whose /N differs from its profile's component count is refused.
Clr* ClrIcc_New(PdfStream* stream);
Clr* ClrIccGray_New(PdfDictionary* dict);
Clr* ClrIccRgb_New(PdfDictionary* dict);
Clr* ClrIccLab_New(PdfDictionary* dict);

}  // namespace pdfengine
