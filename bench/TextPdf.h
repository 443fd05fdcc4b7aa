// A text PDF of any number of pages written by hand: forty lines of Times text a page, every
// line naming its page, so that each page looks different wherever a line is read.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "OnePagePdf.h"

namespace benchsupport {

inline std::filesystem::path WriteTextPdf(const std::filesystem::path& path, int pages) {
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "",
                                      "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>"};
  std::string kids;
  for (int page = 1; page <= pages; ++page) {
    std::string content = "BT /F1 11 Tf 72 740 Td 14 TL\n";
    for (int line = 1; line <= 40; ++line)
      content += "(Line " + std::to_string(line) + " of page " + std::to_string(page) +
                 ": the tenant files the schedule of repairs with the office.) '\n";
    content += "ET";
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> "
                      "/Contents " + std::to_string(objects.size() + 2) + " 0 R >>");
    kids += std::to_string(objects.size()) + " 0 R ";
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  }
  objects[1] = "<< /Type /Pages /Count " + std::to_string(pages) + " /Kids [" + kids + "] >>";
  bench::WritePdf(path.string(), objects);
  return path;
}

}  // namespace benchsupport
