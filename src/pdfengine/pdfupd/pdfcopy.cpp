#include "pdfengine/pdfupd/pdfcopy.h"

#include <cstring>
#include <vector>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/pdfdoc/pdfdraw.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdiout.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfupd/pdfupd.h"

namespace pdfengine {

namespace {

// Objects the copy leaves out: the old encryption dictionary and the cross-reference data
// and object streams that a classic table replaces.
bool LeftOut(PdfDoc* source, int32_t number, PdfItem* object) {
  if (number == source->EncryptObjNum()) return true;
  PdfStream* stream = object->AsStream();
  const char* type = stream ? stream->GetName("/Type") : nullptr;
  return type && (std::strcmp(type, "/XRef") == 0 || std::strcmp(type, "/ObjStm") == 0);
}

void CopyStreamData(PdfStream* from, PdfStream* to) {
  FFs* in = from->Open(FFS_READ, 1, 0);
  int32_t length = 0;
  uint8_t* data = FFS_ReadAll(in, &length);
  FFs* out = nullptr;
  try {
    out = to->Open(FFS_WRITE, 1, 0);
    out->Write(data, length);
  } catch (...) {
    rt_free(data);
    gco_Release(out);
    throw;
  }
  rt_free(data);
  out->Release();
}

// The name under which the owner's /Properties resources hold an indirect property list, or null.
PdfName* PropertiesName(PdfDictionary* owner, PdfItem* properties) {
  if (!owner || !properties || !properties->GetObjNum()) return nullptr;
  PdfDictionary* resources = owner->GetDict("/Resources");
  if (!resources) resources = PdfPage::New(owner) ? PdfPage::New(owner)->GetResources() : nullptr;
  PdfDictionary* lists = resources ? resources->GetDict("/Properties") : nullptr;
  if (!lists) return nullptr;
  PdfDiterator* it = lists->NewIterator();
  PdfName* name = nullptr;
  for (; it->Key() && !name; it->Next()) {
    PdfItem* raw = it->RawValue();
    if (raw && raw->AsIndirect() && raw->GetObjNum() == properties->GetObjNum()) name = PdfName::New(owner->GetDoc(), it->Key());
  }
  it->Release();
  return name;
}

// The content writer of a rewrite: a property list the content named in its resources
// (optional content must be) is named again rather than written out.
class RewriteOut : public PDiOut {
  GCO_CLASS(RewriteOut)

 public:
  void BeginMarked(PdfDictionary* owner, const char* tag, PdfItem* properties) override {
    PdfName* name = PropertiesName(owner, properties);
    PDiOut::BeginMarked(owner, tag, name ? name : properties);
    gco_Release(name);
  }
  void MarkPoint(PdfDictionary* owner, const char* tag, PdfItem* properties) override {
    PdfName* name = PropertiesName(owner, properties);
    PDiOut::MarkPoint(owner, tag, name ? name : properties);
    gco_Release(name);
  }
};

GCO_DEFINE_CLASS(RewriteOut, PDiOut);

}  // namespace

void PdfCopy_Document(PdfDoc* source, PdfUpd* target, const PdfCopyEncryption* encryption) {
  // Stream data goes to the output as soon as its object is copied, so that no source object
  // stays loaded; an encrypted copy writes it once the encryption is set up, after every object.
  // The numbers the writing of a stream takes (its /Length) come after the last object copied,
  // as when every object is copied first.
  int32_t last = source->GetLastObjNum();
  for (; last > 0; --last) {
    PdfItem* object = source->Get(last);
    if (object && !object->IsNull() && !LeftOut(source, last, object)) break;
  }
  target->RaiseLastObj(last);
  std::vector<int32_t> streams;
  for (int32_t n = 1; n <= last; ++n) {
    PdfItem* object = source->Get(n);
    if (!object || object->IsNull() || LeftOut(source, n, object)) continue;
    target->Adopt(n, object->GetGeneration(), target->Import(object));
    if (PdfStream* stream = object->AsStream()) {
      if (encryption) streams.push_back(n);
      else CopyStreamData(stream, target->Get(n)->AsStream());
    }
    source->Unload(n);
  }
  PdfDictionary* trailer = source->GetTrailer();
  for (const char* key : {"/Root", "/Info", "/ID"}) {
    if (PdfItem* raw = trailer->GetRaw(key)) target->GetTrailer()->Put(key, target->Import(raw));
  }
  target->UsePageTree();
  if (encryption) {
    target->Encrypt(encryption->version, encryption->ownerPassword, encryption->userPassword,
                    encryption->permissions);
  }
  for (const int32_t n : streams) CopyStreamData(source->Get(n)->AsStream(), target->Get(n)->AsStream());
}

void PdfCopy_RewritePages(PdfDoc* source, PdfUpd* target) {
  PdfDraw* draw = PdfDraw::New(source);
  FFs* out = nullptr;
  PDiOut* writer = nullptr;
  auto release = [&] {
    draw->SetPDi(nullptr);
    gco_Release(writer);
    writer = nullptr;
    gco_Release(out);
    out = nullptr;
  };
  try {
    const int32_t pages = source->GetPageCount();
    for (int32_t index = 0; index < pages; ++index) {
      PdfPage* from = source->GetPage(index);
      PdfPage* to = target->GetPage(index);
      if (!from || !to) RaiseError<PDE>(PDE::undefinedobject);
      out = to->ReplaceContentsFlate();
      writer = PDiOut::New(out, RewriteOut::Class());
      draw->SetPDi(writer);
      draw->DrawPage(index, from, nullptr);
      release();
    }
  } catch (...) {
    release();
    draw->Release();
    throw;
  }
  draw->Release();
}

}  // namespace pdfengine
