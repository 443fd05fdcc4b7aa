// The dictionary view the function readers take, over a PDF dictionary or stream: keys without
// their leading "/", indirect references resolved, array readers that count when given no room.
#pragma once

#include "pdfengine/gfx/function.h"

namespace pdfengine {

class PdfDictionary;
class PdfItem;

class PdfUniDict : public UniDict {
  GCO_CLASS(PdfUniDict)

 public:
  // Class operation 5: a new view that keeps a reference to the dictionary, unless `borrow`: a
  // view owned by an object that the dictionary itself owns must not keep it alive.
  static PdfUniDict* New(PdfDictionary* dict, bool borrow = false);
  ~PdfUniDict() override;

  int32_t GetInt(const char* key, int32_t fallback) override;
  int32_t GetIntArray(const char* key, int32_t* out, int32_t max) override;
  double GetReal(const char* key, double fallback) override;
  int32_t GetRealArray(const char* key, double* out, int32_t max) override;
  int32_t GetDictArray(const char* key, UniDict** out, int32_t max) override;
  uint8_t* ReadStream(int32_t* length, int32_t ceiling) override;
  int32_t ArrayLength(const char* key) override;
  UniDict* ArrayItem(const char* key, int32_t i) override;
  bool Has(const char* key) override;

  PdfDictionary* Dictionary() const { return fDict; }

 private:
  PdfDictionary* fDict = nullptr;
  bool fBorrowed = false;
};

}  // namespace pdfengine
