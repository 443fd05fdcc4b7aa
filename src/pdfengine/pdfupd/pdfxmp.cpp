/*
 * Writes an XMP packet into one string: the header, the caller's identification block, the
 * descriptions made from the document information, then padding and the closing instruction. Text
 * entries are decoded and escaped by PdfXmp_Text, and dates are rebuilt by PdfXmp_Date. The
 * helpers that wrap values in elements append them unchanged, so escaping has to be done before a
 * value reaches them.
 */
#include "pdfengine/pdfupd/pdfxmp.h"

#include <cctype>
#include <cstdint>

#include "pdfengine/gco/rt_utf.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

namespace {

constexpr const char* kHeader =
    "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
    "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n";
constexpr const char* kFooter = "  </rdf:RDF>\n</x:xmpmeta>\n";
constexpr const char* kTrailer = "<?xpacket end=\"w\"?>";

void AppendUtf8(std::string* out, uint32_t c) {
  // XML 1.0 holds tab, line feed, carriage return and everything from the space on but the
  // surrogates and the two non-characters at the end of the basic plane.
  if ((c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE ||
      c == 0xFFFF || c > 0x10FFFF) {
    // The character is dropped without a substitute, because one forbidden character would make
    // the packet ill-formed XML.
    return;
  }
  if (c == '&') *out += "&amp;";
  else if (c == '<') *out += "&lt;";
  else if (c == '>') *out += "&gt;";
  else {
    uint8_t buffer[4];
    uint8_t* end = rt_utf8_encode(buffer, buffer + sizeof buffer, c);
    if (end) out->append(reinterpret_cast<char*>(buffer), static_cast<size_t>(end - buffer));
  }
}

// A property element of the entry's text, when the entry is a string.
struct InfoText {
  PdfDictionary* info;
  bool Has(const char* key) const { return info->Get(key) && info->Get(key)->AsString(); }
  // Gives the bytes undecoded, for the dates. PdfXmp_Date passes on nothing but digits, a zone
  // sign or a Z, so its result needs no escaping.
  std::string Raw(const char* key) const {
    int32_t length = 0;
    const uint8_t* bytes = info->GetString(key, &length);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)) : std::string();
  }
  std::string Text(const char* key) const {
    int32_t length = 0;
    const uint8_t* bytes = info->GetString(key, &length);
    return PdfXmp_Text(bytes, length);
  }
};

void Element(std::string* out, const char* name, const std::string& value) {
  *out += std::string("<") + name + ">" + value + "</" + name + ">\n";
}

// Titles and descriptions are language alternatives, authors an ordered list: the forms the
// archive standards compare with the document information.
void Container(std::string* out, const char* name, const char* container, const std::string& value) {
  // The comparison goes through std::string because == on two char pointers would compare
  // addresses.
  const char* li = std::string(container) == "rdf:Alt" ? "<rdf:li xml:lang=\"x-default\">" : "<rdf:li>";
  *out += std::string("<") + name + "><" + container + ">" + li + value + "</rdf:li></" + container + "></" + name +
          ">\n";
}

void OpenDescription(std::string* out, const char* ns) {
  *out += std::string("<rdf:Description rdf:about=\"\"\n ") + ns + ">\n";
}
constexpr const char* kCloseDescription = "</rdf:Description>\n";

void InfoDescriptions(std::string* out, PdfDictionary* dict, const std::string& documentId) {
  const InfoText info{dict};
  OpenDescription(out, "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"");
  if (info.Has("/Creator")) Element(out, "xmp:CreatorTool", info.Text("/Creator"));
  // Each date stands in for the other when one is missing: with /CreationDate alone both pointers
  // name it, and with /ModDate alone likewise. With neither, both are null and no date element is
  // written.
  const char* created = info.Has("/CreationDate") ? "/CreationDate" : info.Has("/ModDate") ? "/ModDate" : nullptr;
  const char* modified = info.Has("/ModDate") ? "/ModDate" : created;
  if (created) Element(out, "xmp:CreateDate", PdfXmp_Date(info.Raw(created)));
  if (modified) {
    Element(out, "xmp:ModifyDate", PdfXmp_Date(info.Raw(modified)));
    Element(out, "xmp:MetadataDate", PdfXmp_Date(info.Raw(modified)));
  }
  *out += kCloseDescription;
  OpenDescription(out, "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"");
  Element(out, "dc:format", "application/pdf");
  if (info.Has("/Title")) Container(out, "dc:title", "rdf:Alt", info.Text("/Title"));
  if (info.Has("/Author")) Container(out, "dc:creator", "rdf:Seq", info.Text("/Author"));
  if (info.Has("/Subject")) Container(out, "dc:description", "rdf:Alt", info.Text("/Subject"));
  *out += kCloseDescription;
  if (!documentId.empty()) {
    OpenDescription(out, "xmlns:xmpMM=\"http://ns.adobe.com/xap/1.0/mm/\"");
    // The identifier is written as given, so it must hold no markup characters.
    Element(out, "xmpMM:DocumentID", documentId);
    Element(out, "xmpMM:RenditionClass", "default");
    Element(out, "xmpMM:VersionID", "1");
    *out += kCloseDescription;
  }
  OpenDescription(out, "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\"");
  if (info.Has("/Keywords")) Element(out, "pdf:Keywords", info.Text("/Keywords"));
  if (info.Has("/Producer")) Element(out, "pdf:Producer", info.Text("/Producer"));
  *out += kCloseDescription;
}

// 2048 spaces: a line feed after the 128th and then after every 80 more.
void Padding(std::string* out) {
  // The breaks fall after spaces 128, 208 and so on up to 2048, which is 128 + 24 * 80. That makes
  // 25 line feeds and 2073 bytes, and the closing instruction starts on a line of its own.
  for (int i = 1; i <= 2048; ++i) {
    *out += ' ';
    if (i >= 128 && (i - 128) % 80 == 0) *out += '\n';
  }
}

}  // namespace

std::string PdfXmp_Date(const std::string& pdfDate) {
  std::string d = pdfDate.compare(0, 2, "D:") == 0 ? pdfDate.substr(2) : pdfDate;
  size_t digits = 0;
  while (digits < d.size() && digits < 14 && std::isdigit(static_cast<unsigned char>(d[digits]))) ++digits;
  const std::string zone = d.substr(digits);
  static constexpr const char* kFirst = "00000101000000";  // year 0, January the first, midnight
  // The digits found replace the front of the default and its rest fills the missing fields:
  // "202403" has 6 digits, takes "01000000" from the default and becomes 2024-03-01T00:00:00. The
  // scan stops at 14 digits, the default's length, so the pointer stays within the string.
  const std::string full = d.substr(0, digits) + (kFirst + digits);
  std::string out = full.substr(0, 4) + "-" + full.substr(4, 2) + "-" + full.substr(6, 2) + "T" + full.substr(8, 2) +
                    ":" + full.substr(10, 2) + ":" + full.substr(12, 2);
  // A zone that is neither Z nor a sign with two digits is left out, and the date then ends with
  // the seconds.
  if (!zone.empty() && zone[0] == 'Z') {
    out += "Z";
  } else if (zone.size() >= 3 && (zone[0] == '+' || zone[0] == '-') && std::isdigit(static_cast<unsigned char>(zone[1])) &&
             std::isdigit(static_cast<unsigned char>(zone[2]))) {
    out += zone.substr(0, 3) + ":00";
  }
  return out;
}

std::string PdfXmp_Text(const uint8_t* bytes, int32_t length) {
  std::string out;
  if (!bytes) return out;
  if (length >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
    // Two bytes are read per step, high byte first; an odd byte at the end is ignored.
    for (int32_t i = 2; i + 1 < length; i += 2) {
      uint32_t c = static_cast<uint32_t>(bytes[i] << 8 | bytes[i + 1]);
      // A high surrogate is joined with the low one after it: D83D DE00 gives 0x10000 + (0x3D <<
      // 10) + 0x200 = 0x1F600. An unpaired surrogate stays as it is and is then dropped by
      // AppendUtf8.
      if (c >= 0xD800 && c <= 0xDBFF && i + 3 < length) {
        const uint32_t low = static_cast<uint32_t>(bytes[i + 2] << 8 | bytes[i + 3]);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          i += 2;
        }
      }
      AppendUtf8(&out, c);
    }
    return out;
  }
  CharEnc* pdfDoc = CharEnc::New(CharEnc::kPDFDoc);
  const uint16_t* unicodes = pdfDoc->GetUnicodes();
  for (int32_t i = 0; i < length; ++i) {
    const uint16_t u = unicodes[bytes[i]];
    // A byte without a known character in the table is taken as the code point of the same value;
    // a control code that XML forbids is still dropped by AppendUtf8.
    AppendUtf8(&out, u && u != CharEnc::kUnknownUnicode ? u : bytes[i]);
  }
  pdfDoc->Release();
  return out;
}

std::string PdfXmp_Packet(const char* identification, PdfDictionary* info, const std::string& documentId) {
  std::string out = kHeader;
  // The block goes in unescaped inside rdf:RDF, so it must be well-formed and use no prefix that
  // it does not declare itself, apart from x and rdf.
  out += identification;
  if (info) InfoDescriptions(&out, info, documentId);
  out += kFooter;
  Padding(&out);
  out += kTrailer;
  return out;
}

}  // namespace pdfengine
