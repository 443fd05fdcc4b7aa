/*
 * Turns PDF colour-space data into a Clr that converts through a colour profile. The stream route
 * loads a ready profile and takes the model from it. The dictionary routes read their numbers, put
 * defaults in for unusable entries and have the current colour manager build a profile from them.
 * All routes end in ClrCms::New, and a null from there goes back to the caller unchanged.
 */
#include "pdfengine/pdfdoc/clricc.h"

#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gfx/clrcmmi.h"
#include "pdfengine/gfx/clrcms.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

namespace {

// The dictionary's three or nine numbers under key, or the fallback when the entry is not an
// array of exactly that many numbers.
void ReadNumbers(PdfDictionary* dict, const char* key, double* out, int count, const double* fallback) {
  PdfArray* array = dict ? dict->GetArray(key) : nullptr;
  // One bad element rejects the whole array: if the ninth matrix entry is a name, the eight
  // numbers already stored are overwritten too, so given and fallback values are never mixed.
  bool usable = array && array->Count() == count;
  for (int i = 0; usable && i < count; ++i) {
    PdfItem* item = array->Get(i);
    usable = item && item->NumberValue(&out[i]);
  }
  if (!usable) {
    for (int i = 0; i < count; ++i) out[i] = fallback[i];
  }
}

// D65, the white point assumed when a dictionary names none.
constexpr double kDefaultWhite[3] = {0.9504, 1.0, 1.0888};

}  // namespace

Clr* ClrIcc_New(PdfStream* stream) {
  if (!stream) return nullptr;
  int32_t length = 0;
  uint8_t* bytes = stream->ReadAll(&length);
  ColorMgr* manager = ColorMgr_Current();
  ColorProfile* profile = bytes ? manager->ProfileFromMemory(bytes, length) : nullptr;
  rt_free(bytes);
  if (!profile) return nullptr;
  int count = stream->GetInt("N", 0);
  // A space must not hold fewer or more values than its profile converts.
  if (count != profile->GetNComponents()) {
    // ClrCms::New has not been given the profile yet, so this exit has to release it itself.
    profile->Release();
    return nullptr;
  }
  int model = profile->GetModel();
  bool lab = model == kModelLab;
  ClrCms* clr = ClrCms::New(lab ? ClrIccLab::Class() : ClrIcc::Class(), manager, nullptr, profile, count,
                            lab ? kClrLab : kClrIccBased);
  // The model number is compared with the component count, so a profile whose model value differs
  // from /N gets a space without block options.
  if (clr && model == count) clr->ApplyBlockOptions(model);
  return clr;
}

Clr* ClrIccGray_New(PdfDictionary* dict) {
  double white[3];
  ReadNumbers(dict, "WhitePoint", white, 3, kDefaultWhite);
  double gamma = dict ? dict->GetReal("Gamma", 1.0) : 1.0;
  ColorMgr* manager = ColorMgr_Current();
  ClrCms* clr = ClrCms::New(ClrIccGray::Class(), manager, nullptr, manager->GrayProfile(white, gamma), 1, kClrCalGray);
  if (clr) clr->ApplyBlockOptions(kModelGray);
  return clr;
}

Clr* ClrIccRgb_New(PdfDictionary* dict) {
  static const double kOnes[3] = {1, 1, 1};
  static const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  double white[3], gammas[3], matrix[9];
  ReadNumbers(dict, "WhitePoint", white, 3, kDefaultWhite);
  ReadNumbers(dict, "Gamma", gammas, 3, kOnes);
  ReadNumbers(dict, "Matrix", matrix, 9, kIdentity);
  ColorMgr* manager = ColorMgr_Current();
  ClrCms* clr =
      ClrCms::New(ClrIccRgb::Class(), manager, nullptr, manager->RgbProfile(white, matrix, gammas), 3, kClrCalRgb);
  if (clr) clr->ApplyBlockOptions(kModelRgb);
  return clr;
}

Clr* ClrIccLab_New(PdfDictionary* dict) {
  double white[3];
  ReadNumbers(dict, "WhitePoint", white, 3, kDefaultWhite);
  ColorMgr* manager = ColorMgr_Current();
  // Unlike the gray and RGB spaces, a Lab space gets no block options here.
  return ClrCms::New(ClrIccLab::Class(), manager, nullptr, manager->LabProfile(white), 3, kClrLab);
}

}  // namespace pdfengine
