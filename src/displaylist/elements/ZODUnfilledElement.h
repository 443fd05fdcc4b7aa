// A record whose family has no class of its own yet: it carries its type code and its
// intermediate base, skips its payload where the stream can say how long it is (format 1),
// and writes nothing, so that a page never stores bytes it could not read back.
#pragma once

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODElementBases.h"

namespace OXU {

template <typename Base>
class ZODUnfilledElement : public Base {
 public:
  explicit ZODUnfilledElement(uint32_t typeCode) : Base(typeCode) {}

  void Initialize(const void*, const DLMatrix&, ZODPageContext*) override {}
  void Read(CDLIOIn& in, int32_t, ZODPageContext*) override { in.SkipUnknown(nullptr); }
  void Write(CDLIOOut&) override {}
  void Dump(ZODDumpList& dump) const override {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    const uint32_t code = this->GetTypeCode();
    const char16_t title[] = {u'R', u'e', u'c', u'o', u'r', u'd', u' ', u'0', u'x',
                              kHex[(code >> 12) & 0xF], kHex[(code >> 8) & 0xF],
                              kHex[(code >> 4) & 0xF], kHex[code & 0xF], 0};
    dump.AddTitle(title);
  }
};

}  // namespace OXU
