// The XMP packet of archive and engineering marking: the packet header, the identification
// block of the standard, the document information as XMP properties, and the padding that lets
// a later editor grow the packet in place.
#pragma once

#include <cstdint>
#include <string>

namespace pdfengine {

class PdfDictionary;

// The XMP date of a PDF date "D:YYYYMMDDHHmmSS+HH'mm'": "YYYY-MM-DDTHH:mm:SS+HH:00"; a date
// in universal time ends "Z", one without a zone has none; missing fields are the first month,
// day, hour, minute and second.
std::string PdfXmp_Date(const std::string& pdfDate);

// The bytes of a PDF text string (UTF-16 with its byte-order mark, else PDFDocEncoding) as
// UTF-8 element content: &, < and > escaped, characters XML cannot hold left out.
std::string PdfXmp_Text(const uint8_t* bytes, int32_t length);

// The whole packet: the identification block as given, then, when info is not null, the
// descriptions of its entries; documentId ("uuid:...") names the document when not empty.
std::string PdfXmp_Packet(const char* identification, PdfDictionary* info, const std::string& documentId);

}  // namespace pdfengine
