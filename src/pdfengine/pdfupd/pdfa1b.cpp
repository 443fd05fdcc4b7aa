#include "pdfengine/pdfupd/pdfa1b.h"

#include <string>
#include <vector>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gfx/clrcmmi.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfupd/pdfupd.h"
#include "pdfengine/pdfupd/pdfxmp.h"
#include "platform/kernel/rpc_uuid.h"

namespace pdfengine {

namespace {

struct Marking {
  const char* intentSubtype;
  const char* identification;
};

constexpr Marking kPdfA1b = {"/GTS_PDFA1",
                             "    <rdf:Description rdf:about=\"\"\n"
                             "     xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                             "       <pdfaid:part>1</pdfaid:part>\n"
                             "       <pdfaid:conformance>B</pdfaid:conformance>\n"
                             "    </rdf:Description>\n"};
constexpr Marking kPdfA1a = {"/GTS_PDFA1",
                             "    <rdf:Description rdf:about=\"\"\n"
                             "     xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                             "       <pdfaid:part>1</pdfaid:part>\n"
                             "       <pdfaid:conformance>A</pdfaid:conformance>\n"
                             "    </rdf:Description>\n"};
constexpr Marking kPdfA2b = {"/GTS_PDFA1",
                             "    <rdf:Description rdf:about=\"\"\n"
                             "     xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                             "       <pdfaid:part>2</pdfaid:part>\n"
                             "       <pdfaid:conformance>B</pdfaid:conformance>\n"
                             "    </rdf:Description>\n"};
constexpr Marking kPdfE1 = {"/ISO_PDFE1",
                            "    <rdf:Description rdf:about=\"\"\n"
                            "       xmlns:pdfe=\"http://www.aiim.org/pdfe/ns/id/\">\n"
                            "       <pdfe:ISO_PDFEVersion>PDF/E-1</pdfe:ISO_PDFEVersion>\n"
                            "    </rdf:Description>\n"};

PdfStream* NewStream(PdfUpd* doc) {
  PdfStream* stream = PdfStream::New(doc);
  stream->MakeIndirect();
  return stream;
}

// The stream with the bytes written through its filters (borrowed: the document holds it).
PdfStream* Written(PdfStream* stream, const void* bytes, size_t size) {
  FFs* out = stream->OpenWrite();
  if (!out) RaiseError<PdfException>(PdfException::OutOfMemory);
  out->Write(bytes, static_cast<int32_t>(size));
  out->Release();
  stream->Release();
  return stream;
}

// The colour manager's sRGB profile as a Flate-compressed ICC stream (indirect, borrowed), or
// null when the manager has none.
PdfStream* SrgbProfileStream(PdfUpd* doc) {
  ColorProfile* profile = ColorMgr_Current()->LoadProfile("sRGB");
  if (!profile) return nullptr;
  const uint32_t size = profile->SaveSize();
  rt_Check(static_cast<int32_t>(size) >= 0, "size < 0");
  std::vector<uint8_t> bytes(size);
  const bool saved = size > 0 && profile->SaveToMemory(bytes.data(), size);
  profile->Release();
  if (!saved) return nullptr;
  PdfStream* stream = NewStream(doc);
  stream->PutInt("/N", 3);
  stream->PutName("/Filter", "/FlateDecode");
  return Written(stream, bytes.data(), bytes.size());
}

// [intent]: the output intent of the subtype, indirect, with the sRGB profile when there is one.
PdfArray* OutputIntents(PdfUpd* doc, const char* subtype) {
  PdfDictionary* intent = PdfDictionary::New(doc);
  intent->MakeIndirect();
  intent->PutName("/Type", "/OutputIntent");
  intent->PutName("/S", subtype);
  intent->PutString("/OutputConditionIdentifier", "Custom", 0);  // 0: up to the terminator
  intent->PutString("/OutputCondition", "", 0);
  intent->PutString("/RegistryName", "http://www.color.org", 0);
  intent->PutString("/Info", "sRGB IEC61966-2.1", 0);
  if (PdfStream* profile = SrgbProfileStream(doc)) intent->Put("/DestOutputProfile", profile);
  PdfArray* intents = PdfArray::New(doc);
  intents->Append(intent);
  intent->Release();  // the document holds it
  return intents;
}

// "uuid:" and a new random UUID, or empty when none could be made.
std::string DocumentId() {
  UUID uuid;
  unsigned char* text = nullptr;
  if (UuidCreate(&uuid) != RPC_S_OK || UuidToStringA(&uuid, &text) != RPC_S_OK) return {};
  std::string id = std::string("uuid:") + reinterpret_cast<char*>(text);
  RpcStringFreeA(&text);
  return id;
}

PdfStream* MetadataStream(PdfUpd* doc, const char* identification) {
  const std::string packet = PdfXmp_Packet(identification, doc->GetTrailer()->GetDict("/Info"), DocumentId());
  PdfStream* stream = NewStream(doc);
  stream->PutName("/Type", "/Metadata");
  stream->PutName("/Subtype", "/XML");
  return Written(stream, packet.data(), packet.size());
}

PdfDictionary* Mark(PdfUpd* doc, const Marking& marking) {
  PdfDictionary* catalog = doc->GetCatalog();
  PdfArray* intents = OutputIntents(doc, marking.intentSubtype);
  if (!doc->GetTrailer()->GetRaw("/ID")) doc->MakeFileId();
  PdfStream* metadata = MetadataStream(doc, marking.identification);
  catalog->Put("/Metadata", metadata);
  catalog->Put("/OutputIntents", intents);
  return catalog;
}

}  // namespace

void PdfDoc_MarkPdfA1b(PdfUpd* doc) { Mark(doc, kPdfA1b); }

void PdfDoc_MarkPdfA1a(PdfUpd* doc) {
  PdfDictionary* catalog = Mark(doc, kPdfA1a);
  PdfDictionary* markInfo = PdfDictionary::New(doc);
  markInfo->PutBool("/Marked", 1);
  catalog->Put("/MarkInfo", markInfo);
  // A structure tree the writer built stays: replacing it would lose the document's tags.
  if (!catalog->GetRaw("/StructTreeRoot")) {
    PdfDictionary* root = PdfDictionary::New(doc);
    root->PutName("/Type", "/StructTreeRoot");
    catalog->Put("/StructTreeRoot", root);
  }
}

void PdfDoc_MarkPdfA2b(PdfUpd* doc) { Mark(doc, kPdfA2b); }

void PdfDoc_MarkPdfE1(PdfUpd* doc) { Mark(doc, kPdfE1); }

}  // namespace pdfengine
