// Jb2Segment: what the JBIG2 decoder keeps of a decoded segment, by its number: a symbol
// dictionary, a Huffman table, a bitmap (an intermediate region or the page) or a pattern
// dictionary. Each kind answers its own type query with itself, the others with null.
#pragma once

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class Jb2SymDict;
class Jb2Huffman;
class Jb2Bitmap;
class Jb2PatDict;

class Jb2Segment : public Generic {
  GCO_CLASS(Jb2Segment)

 public:
  virtual Jb2SymDict* AsSymbolDict() { return nullptr; }   // 4
  virtual Jb2Huffman* AsHuffman() { return nullptr; }      // 5
  virtual Jb2Bitmap* AsBitmap() { return nullptr; }        // 6
  virtual Jb2PatDict* AsPatternDict() { return nullptr; }  // 7

 protected:
  ~Jb2Segment() override = default;
};

// The errors of the decoder's procedures.
[[noreturn]] void Jb2_FormatError();
[[noreturn]] void Jb2_RangeError();
// The checked allocation size: count × size, refused above kJb2AllocLimit bytes.
constexpr int64_t kJb2AllocLimit = 0x8000000;
int64_t Jb2_CheckedSize(int64_t count, int64_t size);

// Holds one reference to an engine object for the length of a procedure, so that an error
// raised midway releases it.
template <class T>
class Jb2Ref {
 public:
  explicit Jb2Ref(T* object = nullptr) : fObject(object) {}
  Jb2Ref(const Jb2Ref&) = delete;
  Jb2Ref& operator=(const Jb2Ref&) = delete;
  ~Jb2Ref() { gco_Release(fObject); }
  void Reset(T* object) {
    gco_Release(fObject);
    fObject = object;
  }
  T* Take() {
    T* object = fObject;
    fObject = nullptr;
    return object;
  }
  T* get() const { return fObject; }
  T* operator->() const { return fObject; }

 private:
  T* fObject;
};

}  // namespace pdfengine
