// Classification and numbering of the linearizer: which part each object is written in, which
// page needs it, and its number in the new file.
#include "pdfengine/pdfupd/pdflinear.h"

#include <cstring>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfsec.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfLinearizer, Generic);

namespace {

constexpr int kMaxTreeDepth = 64;  // a /Parent chain that loops ends here

bool IsKey(const char* key, const char* name) { return key && std::strcmp(key, name) == 0; }

bool IsImage(PdfItem* object, const char* key) {
  PdfDictionary* dict = key ? object->AsDictionary() : nullptr;
  const char* subtype = dict ? dict->GetName("/Subtype") : nullptr;
  return subtype && std::strcmp(subtype, "/Image") == 0;
}

bool IsFontFile(const char* key) {
  if (!key) return false;
  if (key[0] == '/') ++key;
  return std::strncmp(key, "FontFile", 8) == 0;
}

// An inherited /Resources dictionary that is direct: a new one whose sub-dictionaries are
// copied entry by entry; what is not a dictionary becomes the full procedure set.
PdfDictionary* CopyResources(PdfDoc* doc, PdfDictionary* from) {
  PdfDictionary* copy = PdfDictionary::New(doc);
  PdfDiterator* it = from->NewIterator();
  for (; it->Key(); it->Next()) {
    PdfItem* raw = it->RawValue();
    PdfItem* value = raw && raw->AsIndirect() ? doc->Get(raw->GetObjNum()) : raw;
    if (value && value->AsDictionary()) {
      copy->Put(it->Key(), PdfLinearizer::CopyValue(doc, raw));
    } else if (raw) {
      PdfArray* procSet = PdfArray::New(doc);
      for (const char* name : {"/PDF", "/Text", "/ImageB", "/ImageC", "/ImageI"}) procSet->Append(PdfName::New(doc, name));
      copy->Put("/ProcSet", procSet);
    }
  }
  it->Release();
  return copy;
}

}  // namespace

void PdfLinearizer::UseDirectLength(PdfItem* object) {
  if (PdfStream* stream = object->AsStream()) {
    PdfItem* length = stream->GetRaw("/Length");
    if (!length || !length->AsInteger() || length->AsInteger()->Get() != stream->GetLength()) {
      stream->PutInt("/Length", stream->GetLength());
    }
  }
}

PdfItem* PdfLinearizer::CopyValue(PdfDoc* doc, PdfItem* raw) {
  if (raw->AsIndirect()) return PdfIndirect::New(doc, raw->GetObjNum(), raw->GetGeneration());
  if (PdfDictionary* dict = raw->AsDictionary()) {
    PdfDictionary* copy = PdfDictionary::New(doc);
    PdfDiterator* it = dict->NewIterator();
    for (; it->Key(); it->Next()) {
      if (PdfItem* entry = it->RawValue()) copy->Put(it->Key(), CopyValue(doc, entry));
    }
    it->Release();
    return copy;
  }
  if (PdfArray* array = raw->AsArray()) {
    PdfArray* copy = PdfArray::New(doc);
    for (int32_t i = 0; i < array->Count(); ++i) {
      PdfItem* item = array->GetRaw(i);
      copy->Append(item ? CopyValue(doc, item) : PdfNull::New(doc));
    }
    return copy;
  }
  return raw->CopyToDoc(doc);
}

PdfLinearizer* PdfLinearizer::New(PdfDoc* doc) {
  if (!doc) return nullptr;
  auto* self = static_cast<PdfLinearizer*>(Generic::New(Class()));
  self->fDoc = doc;
  self->fLastObj = doc->GetLastObjNum();
  return self;
}

PdfLinearizer::Record& PdfLinearizer::RecordOf(int32_t number) {
  if (number < 1 || number > fLastObj) RaiseError<PdfException>(PdfException::RangeCheck);
  return fRecords[static_cast<size_t>(number)];
}

void PdfLinearizer::VisitEntries(PdfItem* container, const Rule& rule) {
  // Walked without a stack of calls: a chain of references (outline items, threads) may be as
  // long as the file.
  struct Step {
    PdfItem* raw;
    std::string key;
  };
  struct Frame {
    int32_t number;  // the object whose visiting flag ends with the frame; 0 for none
    std::vector<Step> steps;
    size_t next = 0;
  };
  std::vector<Frame> stack;
  auto expand = [](PdfItem* item, std::vector<Step>* steps) {
    UseDirectLength(item);
    // Direct containers open in place; references become steps.
    std::vector<std::pair<PdfItem*, std::string>> pending{{item, std::string()}};
    while (!pending.empty()) {
      auto [current, key] = pending.back();
      pending.pop_back();
      if (current != item && current->AsIndirect()) {
        steps->push_back({current, key});
      } else if (PdfDictionary* dict = current->AsDictionary()) {
        PdfDiterator* it = dict->NewIterator();
        for (; it->Key(); it->Next()) {
          if (std::strcmp(it->Key(), "/Parent") == 0) continue;
          if (PdfItem* raw = it->RawValue()) pending.push_back({raw, it->Key()});
        }
        it->Release();
      } else if (PdfArray* array = current->AsArray()) {
        for (int32_t i = array->Count() - 1; i >= 0; --i) {
          if (PdfItem* raw = array->GetRaw(i)) pending.push_back({raw, std::string()});
        }
      }
    }
  };
  stack.push_back({0, {}});
  expand(container, &stack.back().steps);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.steps.size()) {
      if (frame.number) fRecords[static_cast<size_t>(frame.number)].flags &= ~kVisiting;
      stack.pop_back();
      continue;
    }
    const Step step = frame.steps[frame.next++];
    const int32_t n = step.raw->GetObjNum();
    Record& r = RecordOf(n);
    if (r.flags & (kBarrier | kVisiting)) continue;
    PdfItem* object = fDoc->Get(n);
    if (!object || !rule(n, object, step.key.empty() ? nullptr : step.key.c_str())) continue;
    r.flags |= kVisiting;
    stack.push_back({n, {}});
    expand(object, &stack.back().steps);
  }
}

void PdfLinearizer::Visit(PdfItem* item, const char* key, const Rule& rule, bool skipResources) {
  if (!item) return;
  const Rule walk = skipResources ? Rule([&](int32_t n, PdfItem* object, const char* k) {
    return !IsKey(k, "/Resources") && rule(n, object, k);
  })
                                  : rule;
  if (!item->AsIndirect()) {
    VisitEntries(item, walk);
    return;
  }
  const int32_t n = item->GetObjNum();
  Record& r = RecordOf(n);
  if (r.flags & (kBarrier | kVisiting)) return;
  PdfItem* object = fDoc->Get(n);
  if (!object || !walk(n, object, key)) return;
  r.flags |= kVisiting;
  VisitEntries(object, walk);
  fRecords[static_cast<size_t>(n)].flags &= ~kVisiting;
}

void PdfLinearizer::Claim(PdfItem* raw, Part part) {
  if (!raw || !raw->AsIndirect()) return;
  const int32_t n = raw->GetObjNum();
  Record& r = RecordOf(n);
  if (r.part != kNoPart || (r.flags & kBarrier) || !fDoc->Get(n)) return;
  r.part = part;
  fParts[part].push_back(n);
}

void PdfLinearizer::VisitBelow(PdfItem* raw, const Rule& rule) {
  if (!raw) return;
  PdfItem* object = raw->AsIndirect() ? (RecordOf(raw->GetObjNum()), fDoc->Get(raw->GetObjNum())) : raw;
  if (object) VisitEntries(object, rule);
}

PdfLinearizer::Rule PdfLinearizer::PartRule(Part part) {
  return [this, part](int32_t n, PdfItem*, const char*) {
    Record& r = fRecords[static_cast<size_t>(n)];
    if (r.part != kNoPart) return false;
    r.part = part;
    fParts[part].push_back(n);
    return true;
  };
}

PdfLinearizer::Rule PdfLinearizer::PageRule(int32_t index) {
  return [this, index](int32_t n, PdfItem* object, const char* key) {
    Record& r = fRecords[static_cast<size_t>(n)];
    const int32_t page = index + 1;
    // What the open-document part holds is no page's; what this page recorded before has had
    // everything below it recorded too.
    if (r.part == kOpenDocument || r.firstPage == page) return false;
    // What the outline reaches goes with the outline, not with the later pages.
    if (index > 0 && (r.flags & kOutlineLevel)) return false;
    // What the document reaches elsewhere as well (an optional-content group of /OCProperties)
    // and the first page does not is a later page's only when a second page uses it too:
    // readers count the pages among its users and take one page and the document for the
    // document alone. The first page to reach it lists it when the second does.
    const bool documentLevel = index > 0 && (r.flags & kDocumentLevel) && !(r.flags & kFirstPage);
    if (r.firstPage) {
      if ((r.flags & kShared) && r.lastPage == page) return false;
      if (documentLevel && !(r.flags & kShared)) fPages[static_cast<size_t>(r.firstPage - 1)].objects.push_back(n);
      r.flags |= kShared;
      r.lastPage = page;
    } else {
      r.firstPage = page;
      if (index == 0) r.flags |= kFirstPage;
      if (documentLevel) return true;
    }
    r.flags |= kPageContent;
    if (IsImage(object, key)) r.flags |= kImage;
    if (IsFontFile(key)) r.flags |= kFontFile;
    fPages[static_cast<size_t>(index)].objects.push_back(n);
    return true;
  };
}

PdfLinearizer::Rule PdfLinearizer::ThumbRule(int32_t index) {
  return [this, index](int32_t n, PdfItem*, const char*) {
    Record& r = fRecords[static_cast<size_t>(n)];
    const int32_t page = index + 1;
    if (r.part == kOpenDocument) return false;
    if (!r.firstPage) r.firstPage = page;
    else if (r.firstPage != page) r.flags |= kShared;
    if (r.flags & kThumbnail) return false;
    r.flags |= kThumbnail;
    fPages[static_cast<size_t>(index)].thumbs.push_back(n);
    return true;
  };
}

void PdfLinearizer::CopyInherited() {
  for (Page& page : fPages) {
    for (const char* key : {"/Rotate", "/MediaBox", "/CropBox", "/Resources"}) {
      if (page.dict->GetRaw(key)) continue;
      PdfItem* raw = nullptr;
      PdfDictionary* node = page.dict->GetDict("/Parent");
      for (int depth = 0; node && !raw && depth < kMaxTreeDepth; ++depth) {
        raw = node->GetRaw(key);
        if (!raw) node = node->GetDict("/Parent");
      }
      if (!raw) continue;
      PdfItem* value = raw->AsIndirect() ? fDoc->Get(raw->GetObjNum()) : raw;
      if (!value) continue;
      if (PdfArray* array = value->AsArray()) {
        PdfArray* box = PdfArray::New(fDoc);
        for (int32_t i = 0; i < 4; ++i) {
          double number = 0;
          PdfItem* item = array->Get(i);
          if (item && item->NumberValue(&number)) box->Append(PdfDecimal::New(fDoc, number));
        }
        page.dict->Put(key, box);
      } else if (double number = 0; value->NumberValue(&number)) {
        page.dict->Put(key, PdfInteger::New(fDoc, static_cast<int32_t>(number)));
      } else if (value->AsDictionary() && raw->AsIndirect()) {
        page.dict->Put(key, CopyValue(fDoc, raw));
      } else if (value->AsDictionary() && std::strcmp(key, "/Resources") == 0) {
        page.dict->Put(key, CopyResources(fDoc, value->AsDictionary()));
      }
    }
  }
}

void PdfLinearizer::ClassifyPages() {
  const size_t count = fPages.size();
  for (size_t i = 0; i < count; ++i) {
    Page& page = fPages[i];
    const Rule rule = PageRule(static_cast<int32_t>(i));
    rule(page.number, page.dict, nullptr);
    Visit(page.dict->GetRaw("/Annots"), "/Annots", rule);
    Visit(page.dict->GetRaw("/Resources"), "/Resources", rule);
  }
  for (size_t i = 0; i < count; ++i) Visit(fPages[i].dict->GetRaw("/Contents"), "/Contents", PageRule(static_cast<int32_t>(i)));
  for (size_t i = 0; i < count; ++i) Visit(fPages[i].dict->GetRaw("/Thumb"), "/Thumb", ThumbRule(static_cast<int32_t>(i)));
  for (size_t i = 0; i < count; ++i) {
    const Rule rule = PageRule(static_cast<int32_t>(i));
    PdfDiterator* it = fPages[i].dict->NewIterator();
    std::vector<PdfItem*> others;
    for (; it->Key(); it->Next()) {
      const char* key = it->Key();
      if (IsKey(key, "/Resources") || IsKey(key, "/Annots") || IsKey(key, "/Contents") || IsKey(key, "/Thumb") ||
          IsKey(key, "/Parent")) {
        continue;
      }
      if (PdfItem* raw = it->RawValue()) others.push_back(raw);
    }
    it->Release();
    for (PdfItem* raw : others) Visit(raw, nullptr, rule);
  }
  auto assign = [this](int32_t n, Part part) {
    Record& r = fRecords[static_cast<size_t>(n)];
    if (r.part != kNoPart) return;
    r.part = part;
    fParts[part].push_back(n);
  };
  for (const Page& page : fPages) {
    for (int32_t n : page.thumbs) {
      const uint16_t flags = fRecords[static_cast<size_t>(n)].flags;
      if (flags & kPageContent) continue;
      assign(n, (flags & kShared) ? kSharedThumbnails : kThumbnails);
    }
  }
  for (Page& page : fPages) {
    for (int32_t n : page.objects) {
      if (fRecords[static_cast<size_t>(n)].flags & kShared) ++page.sharedCount;
    }
  }
  // The first page: its dictionary, what is neither image nor font file, images, font files.
  auto kind = [this](int32_t n) {
    const uint16_t flags = fRecords[static_cast<size_t>(n)].flags;
    return (flags & kFontFile) ? 2 : (flags & kImage) ? 1 : 0;
  };
  if (!fPages.empty()) {
    assign(fPages[0].number, kFirstPagePart);
    for (int pass = 0; pass < 3; ++pass) {
      for (int32_t n : fPages[0].objects) {
        if (kind(n) == pass) assign(n, kFirstPagePart);
      }
    }
  }
  for (size_t i = 1; i < count; ++i) {
    assign(fPages[i].number, kOtherPages);
    for (int pass = 0; pass < 3; ++pass) {
      for (int32_t n : fPages[i].objects) {
        if (!(fRecords[static_cast<size_t>(n)].flags & kShared) && kind(n) == pass) assign(n, kOtherPages);
      }
    }
    for (int32_t n : fPages[i].objects) {
      const Record& r = fRecords[static_cast<size_t>(n)];
      if ((r.flags & kShared) && !(r.flags & kFirstPage)) assign(n, kSharedPart);
    }
  }
}

void PdfLinearizer::ClassifyDocument() {
  const char* mode = fCatalog->GetName("/PageMode");
  fUseOutlines = mode && std::strcmp(mode, "/UseOutlines") == 0;
  Visit(fCatalog->GetRaw("/Outlines"), "/Outlines", PartRule(kOutlines));
  Visit(fCatalog->GetRaw("/Pages"), "/Pages", PartRule(kOther), true);
  if (PdfDictionary* names = fCatalog->GetDict("/Names")) {
    Visit(names->GetRaw("/Dests"), "/Dests", PartRule(kDests));
    VisitBelow(fCatalog->GetRaw("/Names"), PartRule(kOther));
  }
  Visit(fCatalog->GetRaw("/Dests"), "/Dests", PartRule(kDests));
  Visit(fCatalog->GetRaw("/PageLabels"), "/PageLabels", PartRule(kPageLabels));
  Visit(fDoc->GetTrailer()->GetRaw("/Info"), "/Info", PartRule(kInfoPart));
  Visit(fCatalog, nullptr, PartRule(kOther));
  if (fUseOutlines) {
    std::vector<int32_t>& outlines = fParts[kOutlines];
    for (int32_t n : outlines) fRecords[static_cast<size_t>(n)].part = kFirstPagePart;
    fParts[kFirstPagePart].insert(fParts[kFirstPagePart].end(), outlines.begin(), outlines.end());
    fMovedOutlines = static_cast<int32_t>(outlines.size());
    outlines.clear();
  }
  int32_t id = 0;
  const size_t firstPageEntries = fParts[kFirstPagePart].size() - static_cast<size_t>(fMovedOutlines);
  for (size_t i = 0; i < firstPageEntries; ++i) fRecords[static_cast<size_t>(fParts[kFirstPagePart][i])].sharedId = id++;
  for (int32_t n : fParts[kSharedPart]) fRecords[static_cast<size_t>(n)].sharedId = id++;
}

void PdfLinearizer::Number() {
  int32_t next = 1;
  auto give = [this, &next](int32_t n) {
    fRecords[static_cast<size_t>(n)].newNumber = next;
    fRecords[static_cast<size_t>(next)].reverse = n;
    ++next;
  };
  for (int part = kOtherPages; part < kPartCount; ++part) {
    for (int32_t n : fParts[static_cast<size_t>(part)]) give(n);
  }
  fLinearizationNumber = next++;
  for (int part : {kOpenDocument, kFirstPagePart}) {
    for (int32_t n : fParts[static_cast<size_t>(part)]) give(n);
  }
  fHintNumber = next;
}

void PdfLinearizer::Prepare() {
  if (!fDoc->GetTrailer()) RaiseError<PdfException>(PdfException::SyntaxError);
  // 256-bit AES is read but never written by this engine: such a file is not rewritten.
  if (PdfSec* security = fDoc->GetSecurity();
      security && (security->StreamMethod() == PdfSec::kAESV3 || security->StringMethod() == PdfSec::kAESV3)) {
    RaiseError<PDE>(PDE::notimplemented);
  }
  fPageCount = fDoc->GetPageCount();  // reading the page tree may raise: here, not in New
  // Three spare records: the two objects the linearizer adds take numbers up to fLastObj + 2.
  fRecords.assign(static_cast<size_t>(fLastObj) + 3, Record{});
  fPages.assign(static_cast<size_t>(fPageCount), Page{});
  for (int32_t i = 0; i < fPageCount; ++i) {
    PdfDictionary* parent = nullptr;
    PdfDictionary* dict = fDoc->GetPageRef(i, &parent, nullptr, nullptr);
    if (!dict || !dict->IsIndirectObject()) RaiseError<PdfException>(PdfException::RangeCheck);
    fPages[static_cast<size_t>(i)].dict = dict;
    fPages[static_cast<size_t>(i)].number = dict->GetObjNum();
    RecordOf(dict->GetObjNum()).flags |= kBarrier;
  }
  CopyInherited();
  fCatalog = fDoc->GetRoot();
  if (!fCatalog || !fCatalog->IsIndirectObject()) RaiseError<PdfException>(PdfException::SyntaxError);
  const int32_t catalog = fCatalog->GetObjNum();
  RecordOf(catalog).flags |= kBarrier;
  fRecords[static_cast<size_t>(catalog)].part = kOpenDocument;
  fParts[kOpenDocument].push_back(catalog);
  // What opening the document needs goes first, with everything below it, before any page
  // claims it: readers take an object that both need as the open document's.
  for (const char* key : {"/ViewerPreferences", "/Threads", "/AcroForm", "/OpenAction"}) {
    Visit(fCatalog->GetRaw(key), key, PartRule(kOpenDocument));
  }
  Visit(fDoc->GetTrailer()->GetRaw("/Encrypt"), "/Encrypt", PartRule(kOpenDocument));
  Claim(fCatalog->GetRaw("/Names"), kOpenDocument);
  if (PdfDictionary* names = fCatalog->GetDict("/Names")) {
    Visit(names->GetRaw("/JavaScript"), "/JavaScript", PartRule(kOpenDocument));
  }
  // What the catalog and the document information reach besides the pages, and what of it
  // the outline reaches.
  const auto documentLevel = [this](uint16_t flags) {
    return [this, flags](int32_t n, PdfItem*, const char*) {
      Record& r = fRecords[static_cast<size_t>(n)];
      if (r.part != kNoPart || (r.flags & flags) == flags) return false;
      r.flags |= flags;
      return true;
    };
  };
  Visit(fCatalog->GetRaw("/Outlines"), "/Outlines", documentLevel(kDocumentLevel | kOutlineLevel));
  std::vector<std::pair<std::string, PdfItem*>> entries;
  PdfDiterator* it = fCatalog->NewIterator();
  for (; it->Key(); it->Next()) {
    if (std::strcmp(it->Key(), "/Pages") != 0 && it->RawValue()) entries.emplace_back(it->Key(), it->RawValue());
  }
  it->Release();
  for (const auto& [key, raw] : entries) Visit(raw, key.c_str(), documentLevel(kDocumentLevel));
  Visit(fDoc->GetTrailer()->GetRaw("/Info"), "/Info", documentLevel(kDocumentLevel));
  ClassifyPages();
  ClassifyDocument();
  Number();
}

}  // namespace pdfengine
