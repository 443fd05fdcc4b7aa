#include "platform/print/PrintOutputFiles.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace oxu::print {

namespace {

constexpr size_t kMaxPages = 10000;
constexpr double kHundredthsOfMillimetrePerPoint = 2540.0 / 72.0;
constexpr double kMaxPoints = 14400;  // 200 inches, the largest page PDF allows

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

void PutLE32(std::string& bytes, size_t at, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

uint32_t GetLE32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return value;
}

}  // namespace

bool ParsePdfPageSizes(const std::string& output, std::vector<PageSize>& sizes) {
  std::istringstream lines(output);
  size_t pages = 0;
  for (std::string line; std::getline(lines, line);) {
    unsigned long number = 0;
    double width = 0;
    double height = 0;
    if (std::sscanf(line.c_str(), "Pages: %lu", &number) == 1) {
      if (number == 0 || number > kMaxPages) return false;
      pages = number;
    } else if (std::sscanf(line.c_str(), "Page %lu size: %lf x %lf", &number, &width, &height) == 3) {
      if (number != sizes.size() + 1 || !(width > 0 && width <= kMaxPoints && height > 0 && height <= kMaxPoints))
        return false;
      sizes.push_back(PageSize{width, height});
    }
  }
  return pages > 0 && sizes.size() == pages;
}

bool WriteFramePdf(const std::string& path, const std::vector<PageSize>& sizes) {
  std::vector<std::string> objects;
  std::string kids;
  for (size_t i = 0; i < sizes.size(); ++i) kids += std::to_string(3 + 2 * i) + " 0 R ";
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Count " + std::to_string(sizes.size()) + " /Kids [" + kids + "] >>");
  for (size_t i = 0; i < sizes.size(); ++i) {
    char box[128];
    std::snprintf(box, sizeof box, "0 0 %.4f %.4f", sizes[i].width, sizes[i].height);
    const std::string content = std::string("1 1 1 rg ") + box + " re f";
    objects.push_back(std::string("<< /Type /Page /Parent 2 0 R /MediaBox [") + box + "] /Contents " +
                      std::to_string(4 + 2 * i) + " 0 R >>");
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  }
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  std::ofstream out(path, std::ios::binary);
  out << pdf;
  return static_cast<bool>(out.flush());
}

bool SetMetafileFrame(const std::string& path, const PageSize& size) {
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  std::string header(44, '\0');
  if (!file.read(header.data(), static_cast<std::streamsize>(header.size()))) return false;
  if (GetLE32(header, 0) != 1 || GetLE32(header, 40) != 0x464D4520) return false;
  PutLE32(header, 24, 0);
  PutLE32(header, 28, 0);
  PutLE32(header, 32, static_cast<int32_t>(std::lround(size.width * kHundredthsOfMillimetrePerPoint)));
  PutLE32(header, 36, static_cast<int32_t>(std::lround(size.height * kHundredthsOfMillimetrePerPoint)));
  file.seekp(24);
  file.write(header.data() + 24, 16);
  return static_cast<bool>(file.flush());
}

bool WritePageList(const std::string& path, const std::vector<std::string>& pageFiles) {
  std::ofstream out(path, std::ios::binary);
  out << "[Document]\r\nTotal number of pages=" << pageFiles.size() << "\r\n";
  for (size_t i = 0; i < pageFiles.size(); ++i)
    out << "[Page " << i + 1 << "]\r\nFileName=" << pageFiles[i] << "\r\nOrientation=Portrait\r\n";
  return static_cast<bool>(out.flush());
}

bool WriteDocumentList(const std::string& path, const std::string& name, const std::string& pageList,
                       size_t pageCount) {
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<DocumentList PrinterName=\"oxu print stand-in\" UnlinkFennickTempFiles=\"true\">\n"
      << "  <Document index=\"0\" Name=\"" << XmlEscaped(name) << "\" GroupFile=\"" << XmlEscaped(pageList)
      << "\">\n    <PageNameList>\n";
  for (size_t i = 0; i < pageCount; ++i)
    out << "      <PageName index=\"" << i << "\" value=\"Page " << i + 1 << "\"/>\n";
  out << "    </PageNameList>\n  </Document>\n</DocumentList>\n";
  return static_cast<bool>(out.flush());
}

}  // namespace oxu::print
