// What the document tests share: hand-made PDF files with correct cross-reference tables, and
// opening a file's bytes as a document.
#pragma once

#include <cstdio>
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "pdfengine/pdfdoc/pdfdoc.h"
#include "support/ScratchFolder.h"

namespace pdftest {

// Objects by number, written in order after the header, then a classic table and a trailer.
struct PdfFile {
  std::string header = "%PDF-1.4\n";
  std::map<int, std::string> objects;  // number -> the text between "N 0 obj\n" and "\nendobj\n"
  std::string trailer = "/Root 1 0 R";
  std::map<int, int> offsets;           // filled by Build

  std::string Build() {
    std::string out = header;
    int last = 0;
    for (const auto& [number, body] : objects) {
      offsets[number] = static_cast<int>(out.size());
      out += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
      last = number;
    }
    const int xref = static_cast<int>(out.size());
    out += "xref\n0 " + std::to_string(last + 1) + "\n0000000000 65535 f \n";
    for (int n = 1; n <= last; ++n) {
      char line[32];
      if (offsets.count(n)) std::snprintf(line, sizeof line, "%010d 00000 n \n", offsets[n]);
      else std::snprintf(line, sizeof line, "%010d 00000 f \n", 0);
      out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(last + 1) + " " + trailer + " >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
  }
};

// The body of a stream object: its dictionary of the entries and the length, and the data.
inline std::string StreamBody(const std::string& entries, const std::string& data) {
  return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// An uncompressed cross-reference stream: entries of (number, type, field 2, field 3).
inline std::string XRefStreamBody(int size, const std::vector<std::tuple<int, int, int, int>>& entries,
                           const std::string& extra = "") {
  std::string data, index;
  for (const auto& [number, type, f2, f3] : entries) {
    index += std::to_string(number) + " 1 ";
    data += static_cast<char>(type);
    for (int shift = 24; shift >= 0; shift -= 8) data += static_cast<char>((f2 >> shift) & 0xFF);
    data += static_cast<char>((f3 >> 8) & 0xFF);
    data += static_cast<char>(f3 & 0xFF);
  }
  return "<< /Type /XRef /Size " + std::to_string(size) + " /W [1 4 2] /Index [" + index + "] /Length " +
         std::to_string(data.size()) + " " + extra + ">>\nstream\n" + data + "\nendstream";
}

// An object stream of the objects, numbered from `first`.
inline std::string ObjectStream(int first, const std::vector<std::string>& objects) {
  std::string header, body;
  for (size_t i = 0; i < objects.size(); ++i) {
    header += std::to_string(first + static_cast<int>(i)) + " " + std::to_string(body.size()) + " ";
    body += objects[i] + " ";
  }
  const std::string data = header + body;
  return "<< /Type /ObjStm /N " + std::to_string(objects.size()) + " /First " + std::to_string(header.size()) +
         " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// A file whose only cross-reference data is one stream, with the extra entries given.
inline std::string XRefStreamFile(const PdfFile& f, std::vector<std::tuple<int, int, int, int>> extra) {
  std::string bytes = f.header;
  std::vector<std::tuple<int, int, int, int>> entries{{0, 0, 0, 65535}};
  for (const auto& [number, body] : f.objects) {
    entries.emplace_back(number, 1, static_cast<int>(bytes.size()), 0);
    bytes += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
  }
  const int xref = static_cast<int>(bytes.size());
  const int number = f.objects.rbegin()->first + 1;
  entries.emplace_back(number, 1, xref, 0);
  entries.insert(entries.end(), extra.begin(), extra.end());
  int size = number + 1;
  for (const auto& e : entries) size = std::max(size, std::get<0>(e) + 1);
  return bytes + std::to_string(number) + " 0 obj\n" + XRefStreamBody(size, entries, "/Root 1 0 R ") +
         "\nendobj\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

// The usual catalog and a page tree of the given page objects.
inline void AddPages(PdfFile& file, const std::string& pagesBody) {
  file.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  file.objects[2] = pagesBody;
}

// A document over the bytes, written to a file of the scratch folder.
inline pdfengine::PdfDoc* OpenBytes(testsupport::ScratchFolder& folder, const std::string& bytes,
                                    const std::string& leaf = "test.pdf") {
  const std::string path = folder.Native(leaf);
  testsupport::WriteBytes(path, bytes);
  return pdfengine::PdfDoc::Open(&pdfengine::PdfDoc::gClass, nullptr, path.c_str());
}

}  // namespace pdftest
