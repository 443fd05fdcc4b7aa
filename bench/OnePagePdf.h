// Hand-made PDF files for the benchmarks that draw beside the peers: a stream object, a file of
// objects written with its table, and a letter page of content, resources and further objects.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

inline std::string Stream(const std::string& entries, const std::string& data) {
  return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Object i + 1 is objects[i], the catalog object 1.
inline void WritePdf(const std::string& path, const std::vector<std::string>& objects) {
  std::string out = "%PDF-1.5\n", xref = "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t i = 0; i < objects.size(); ++i) {
    char line[21];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", out.size());
    xref += line;
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t start = out.size();
  out += xref + "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(start) + "\n%%EOF\n";
  std::ofstream(path, std::ios::binary) << out;
}

// Objects 1 to 4 are the catalog, the page tree, the page and its content; `extra` go from 5 on.
inline void WritePage(const std::string& path, const std::string& content, const std::string& resources,
                      const std::vector<std::string>& extra) {
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " + resources +
                                          " /Contents 4 0 R >>",
                                      Stream("", content)};
  objects.insert(objects.end(), extra.begin(), extra.end());
  WritePdf(path, objects);
}

}  // namespace bench
