/*
 * Walks a PDF document's annotations, outline and embedded files, prints them to standard output
 * as indented lines, and can write one embedded file to disk. The public functions open the engine
 * object for their part and hand its entries to the helpers in the unnamed namespace. Strings of
 * the document become UTF-8 first and then go through Quoted, so a line break in a title cannot
 * split a printed line. The walks along outline items, folders and field parents remember the
 * nodes they have visited, because links in a malformed document can form a loop.
 */
#include "hosts/PdfInfoMarks.h"

#include <cstdint>
#include <cstdio>
#include <set>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/pdfdoc/pdfannot.h"
#include "pdfengine/pdfdoc/pdfappear.h"
#include "pdfengine/pdfdoc/pdfattach.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfoutline.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/utf16_path.h"

namespace pdfhost {

using namespace pdfengine;

namespace {

// A text of the document, quoted, with control characters and quotes escaped.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  // The unsigned type matters: as signed chars, UTF-8 bytes from 0x80 up would be negative, fall
  // below 0x20 and be escaped. As it is they pass through unchanged.
  for (const unsigned char c : text) {
    // The backslash is escaped too, so a literal \x09 in the text stays distinct from an escaped
    // tab.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Gives an empty string for a null item, an item that is not a string, or a string without bytes,
// so callers can pass the result of a lookup unchecked.
std::string TextOf(PdfItem* item) {
  PdfString* s = item ? item->AsString() : nullptr;
  int32_t length = 0;
  const uint8_t* bytes = s ? s->GetData(&length) : nullptr;
  return bytes ? PdfText_ToUtf8(bytes, length, 4096) : std::string();
}

// Exactly -1 prints as a dash; other values get at most six significant digits, so 700.0 prints as
// 700 and 0.5 as 0.5.
std::string Number(double v) {
  if (v == -1) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// "page 2 XYZ left - top 700 zoom 0", or "unresolved".
std::string DestText(int view, int32_t page, const double rect[4], double zoom) {
  // View 0 means that no destination was found, so page, rect and zoom are not read then. The page
  // counts from 0 here and from 1 in the output.
  if (!view) return "unresolved";
  std::string out = "page " + std::to_string(page + 1) + " " + PdfDest_ViewName(view);
  switch (view) {
    case kDestXYZ:
      out += " left " + Number(rect[0]) + " top " + Number(rect[3]) + " zoom " + Number(zoom);
      break;
    case kDestFitH:
    case kDestFitBH:
      out += " top " + Number(rect[3]);
      break;
    case kDestFitV:
    case kDestFitBV:
      out += " left " + Number(rect[0]);
      break;
    case kDestFitR:
      out += " [" + Number(rect[0]) + " " + Number(rect[1]) + " " + Number(rect[2]) + " " + Number(rect[3]) + "]";
      break;
    default:
      break;
  }
  return out;
}

// The field's full name: the /T of it and its /Parent fields, joined with ".".
std::string FieldName(PdfDictionary* field) {
  std::string name;
  std::set<PdfDictionary*> seen;
  // Walks from the field up to the root, putting each parent's name in front: "city" under
  // "address" gives "address.city". Levels without a /T string add nothing, and a /Parent chain
  // that returns to a visited dictionary ends the walk.
  for (PdfDictionary* d = field; d && seen.insert(d).second; d = d->GetDict("/Parent")) {
    if (PdfItem* t = d->Get("/T"); t && t->AsString()) name = name.empty() ? TextOf(t) : TextOf(t) + "." + name;
  }
  return name;
}

// The type may stand on a parent field, hence the inherited lookup. The result skips the leading
// slash and points into the name object's own text, so the caller must not free it; null means
// there is no type name.
const char* FieldType(PdfDictionary* field) {
  PdfItem* type = PdfField_Inherited(field, "/FT");
  return type && type->AsName() ? type->AsName()->GetText() + 1 : nullptr;
}

void PrintAnnotation(PdfDictionary* dict, PdfAnnot* annot, int32_t index) {
  // An annotation whose type number is 0 is shown by the /Subtype name from its dictionary,
  // without the slash. A null annot still gets its line with the object number, and the function
  // returns after it.
  std::printf("  annotation %d: object %d %s", index, dict->GetObjNum(),
              annot ? (annot->GetType() ? PdfAnnot_TypeName(annot->GetType()) : dict->GetName("/Subtype") + 1)
                    : "(no subtype)");
  double rect[4];
  if (annot && annot->GetRect(rect)) {
    std::printf(" rect [%s %s %s %s]", Number(rect[0]).c_str(), Number(rect[1]).c_str(), Number(rect[2]).c_str(),
                Number(rect[3]).c_str());
  }
  if (annot) std::printf(" flags %d", annot->GetFlags());
  std::printf("\n");
  if (!annot) return;
  if (PdfString* contents = annot->GetContents()) std::printf("    contents %s\n", Quoted(TextOf(contents)).c_str());
  if (PdfAction* action = annot->GetAction()) {
    const char* name = PdfAction_TypeName(action->GetType());
    std::printf("    action %s\n", name ? name : "(unknown)");
  }
  if (PdfLink* link = annot->AsLink()) {
    if (link->HasDest()) {
      double r[4], zoom = 0;
      const int view = link->GetDestView(r, &zoom);
      // Only a positive HasDest passes the view on; a negative one passes 0 and prints as
      // "unresolved".
      std::printf("    destination %s\n", DestText(link->HasDest() > 0 ? view : 0, link->GetDestPage(), r, zoom).c_str());
    }
    int32_t length = 0;
    if (const char* target = link->GetTargetText(&length)) {
      std::printf("    %s %s\n", link->IsUri() ? "uri" : "file",
                  Quoted(PdfText_ToUtf8(reinterpret_cast<const uint8_t*>(target), length, 4096)).c_str());
    }
    if (link->HasEmbeddedFile()) std::printf("    embedded file\n");
  }
  if (annot->GetType() == kAnnotWidget) {
    const char* type = FieldType(dict);
    std::printf("    field %s type %s\n", Quoted(FieldName(dict)).c_str(), type ? type : "-");
  }
}

// Prints one level of siblings, then each item's children two columns further in; a null parent
// stands for the top level. All levels share the one set, so an item reached again from anywhere
// counts as a loop.
void PrintItems(PdfOutline* outline, PdfDictionary* parent, int depth, std::set<PdfDictionary*>& seen) {
  for (PdfDictionary* item = outline->First(parent); item; item = outline->Next(item)) {
    // The return ends only this level of siblings; the callers go on with theirs. The depth limit
    // also bounds the recursion where no item repeats.
    if (!seen.insert(item).second || depth > 64) {
      std::printf("%*s(the outline loops here)\n", 2 * depth + 2, "");
      return;
    }
    int32_t page = -1;
    double rect[4], zoom = 0;
    const int view = outline->GetDest(item, &page, rect, &zoom);
    // A bar marks an item without children, a minus an open one and a plus a closed one.
    const char* state = !item->GetRaw("/First") ? "|" : outline->IsOpen(item) ? "-" : "+";
    std::printf("%*s%s %s (object %d, count %d): %s\n", 2 * depth + 2, "", state,
                Quoted(TextOf(item->Get("/Title"))).c_str(), item->GetObjNum(), item->GetInt("/Count", 0),
                DestText(view, page, rect, zoom).c_str());
    PrintItems(outline, item, depth + 1, seen);
  }
}

void PrintFolders(PdfFolder* folder, std::set<PdfFolder*>& seen) {
  // Siblings are followed by the loop and children by recursion. A folder already in the set ends
  // its chain without a message.
  for (; folder && seen.insert(folder).second; folder = folder->GetNext()) {
    std::printf("  folder %s (ID %d)\n", Quoted(folder->GetPath()).c_str(), folder->GetID());
    for (PdfAttachment* a = folder->GetFirstAttachment(); a; a = a->GetNext()) {
      std::printf("    %s\n", Quoted(a->GetName()).c_str());
    }
    PrintFolders(folder->GetFirstChild(), seen);
  }
}

}  // namespace

void PrintAnnotations(PdfDoc* doc) {
  const int32_t pages = doc->GetPageCount();
  for (int32_t i = 0; i < pages; ++i) {
    PdfPage* page = doc->GetPage(i);
    PdfAnnots* list = page ? PdfAnnots::New(page) : nullptr;
    const int32_t count = list ? list->Count() : 0;
    std::printf("page %d: %d annotation%s\n", i + 1, count, count == 1 ? "" : "s");
    for (int32_t k = 0; k < count; ++k) {
      // The dictionary is taken from the page's own array at the same index, so the object number
      // can be printed even where the list has no annotation for the entry.
      PdfArray* annots = page->GetDict()->GetArray("/Annots");
      PdfItem* entry = annots ? annots->Get(k) : nullptr;
      PdfDictionary* dict = entry ? entry->AsDictionary() : nullptr;
      if (!dict) {
        std::printf("  annotation %d: not a dictionary\n", k);
        continue;
      }
      PrintAnnotation(dict, list->Get(k), k);
    }
  }
}

void PrintOutline(PdfDoc* doc) {
  PdfOutline* outline = PdfOutline::FromDoc(doc);
  if (!outline) {
    std::printf("outline: none\n");
    return;
  }
  std::printf("outline: count %d\n", outline->GetRoot()->GetInt("/Count", 0));
  std::set<PdfDictionary*> seen;
  PrintItems(outline, nullptr, 0, seen);
  if (outline->SkippedCount()) std::printf("  (%d items lead nowhere)\n", outline->SkippedCount());
}

void PrintAttachments(PdfDoc* doc) {
  PdfAttachments* list = PdfAttachments::New(doc);
  const int32_t count = list ? list->Count() : 0;
  std::printf("attachments: %d\n", count);
  for (int32_t i = 0; i < count; ++i) {
    PdfAttachment* a = list->Get(i);
    // The count above includes entries that cannot be fetched, so fewer lines than that number may
    // follow.
    if (!a) continue;
    std::printf("  %s file %s", Quoted(a->GetName()).c_str(), Quoted(a->GetFileName()).c_str());
    if (a->GetDescription()[0]) std::printf(" description %s", Quoted(a->GetDescription()).c_str());
    std::printf("\n");
  }
  if (PdfCollection* portfolio = PdfCollection::New(doc)) {
    std::printf("portfolio:\n");
    std::set<PdfFolder*> seen;
    PrintFolders(portfolio->GetFolders(), seen);
  }
}

bool ExtractAttachment(PdfDoc* doc, const std::string& name, const std::string& output, std::string* why) {
  PdfAttachments* list = PdfAttachments::New(doc);
  PdfAttachment* a = list ? list->Find(name.c_str()) : nullptr;
  if (!a) {
    *why = "no embedded file is named " + Quoted(name);
    return false;
  }
  FFs* in = a->OpenData();
  int32_t length = 0;
  uint8_t* data = in ? FFS_ReadAll(in, &length) : nullptr;  // consumes the stream
  const std::u16string target = kernel::FromUtf8(output);
  kernel::AtomicFileWriter writer(reinterpret_cast<LPCWSTR>(target.c_str()));
  // The tests run in this order and stop at the first failure, so Commit, which puts the file in
  // place, is reached only after a complete write. The buffer is released afterwards on either
  // result.
  const bool written = writer.IsOpen() && writer.Write(data, static_cast<size_t>(length)) && writer.Commit();
  rt_free(data);
  if (!written) *why = "cannot write " + output;
  return written;
}

}  // namespace pdfhost
