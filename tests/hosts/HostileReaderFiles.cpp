// The raster, markup and settings files of the hostile-files table: pictures whose header
// announces more pixels than the pixel limit or than their data can hold (refused before their
// memory is taken, with the size and the bound), markup files the readers cannot take (the
// warning says what the kind means) and export settings with a document type declaration.
#include <zlib.h>

#include <string>
#include <vector>

#include "hosts/HostileFiles.h"
#include "raster/ColorRasterImage.h"
#include "support/ScratchFolder.h"

namespace OXU::Hostile {

namespace {

void PutBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& png, const char* type, const std::string& data) {
  PutBigEndian(png, static_cast<uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  png += typed;
  PutBigEndian(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                static_cast<uInt>(typed.size()))));
}

// A grey PNG of the size whose image data is one deflated row, after `padding` bytes of a
// private chunk that libpng steps over.
std::string SavePng(const std::string& path, uint32_t width, uint32_t height, size_t padding) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBigEndian(header, width);
  PutBigEndian(header, height);
  header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, deflate, no interlace
  PutChunk(png, "IHDR", header);
  if (padding > 0) PutChunk(png, "paDd", std::string(padding, '\0'));
  const std::string row(width + 1, '\0');
  uLongf size = compressBound(row.size());
  std::string deflated(size, '\0');
  compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(row.data()), row.size(), 9);
  deflated.resize(size);
  PutChunk(png, "IDAT", deflated);
  PutChunk(png, "IEND", "");
  testsupport::WriteBytes(path, png);
  return path;
}

// A picture of 8 x 8 pixels written by the system's own writer, its header then made to
// announce the size.
std::string SaveAnnouncing(const std::string& path, bool jpeg, uint32_t width, uint32_t height) {
  CColorRasterImage image;
  image.SetColorDepth(24);
  image.Create(8, 8);
  const std::u16string wide(path.begin(), path.end());
  jpeg ? image.SaveJpeg(wide.c_str(), 90) : image.SaveBmp(wide.c_str());
  std::string bytes = testsupport::ReadBytes(path);
  if (jpeg) {
    // The frame header: FF C0, length, precision, then height and width in two bytes each.
    const size_t frame = bytes.find("\xFF\xC0");
    const uint8_t sides[4] = {static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height),
                              static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width)};
    if (frame != std::string::npos) bytes.replace(frame + 5, 4, reinterpret_cast<const char*>(sides), 4);
  } else {
    for (int i = 0; i < 4; ++i) {
      bytes[18 + i] = static_cast<char>((width >> (8 * i)) & 0xFF);
      bytes[22 + i] = static_cast<char>((height >> (8 * i)) & 0xFF);
    }
  }
  testsupport::WriteBytes(path, bytes);
  return path;
}

void AddRefusedRaster(std::vector<HostileCase>& cases, const std::string& name, const std::string& path,
                      const std::string& announced, const std::string& bound) {
  cases.push_back({name, "oxu-rasterconv", {path, path + ".tif"},
                   {1, {"oxu-rasterconv: " + path + ": is damaged or was refused as a raster image",
                        "warning 17: Refused raster file " + path + ": it announces " + announced + " pixels, " + bound}}});
}

}  // namespace

void AddHostileReaderCases(std::vector<HostileCase>& cases, const std::string& folder, const std::string& fixtures) {
  const std::string limit = "more than the limit of 100000000 pixels";
  AddRefusedRaster(cases, "PNG of 520 KB announcing 32768 x 16384 grey pixels",
                   SavePng(folder + "/wide.png", 32768, 16384, 520 << 10), "32768 x 16384", limit);
  AddRefusedRaster(cases, "PNG of a few bytes announcing 20000 x 4000 pixels",
                   SavePng(folder + "/thin.png", 20000, 4000, 0), "20000 x 4000", "more than its ");
  AddRefusedRaster(cases, "JPEG announcing 50000 x 50000 pixels",
                   SaveAnnouncing(folder + "/huge.jpg", true, 50000, 50000), "50000 x 50000", limit);
  AddRefusedRaster(cases, "BMP announcing 12000 x 12000 pixels",
                   SaveAnnouncing(folder + "/huge.bmp", false, 12000, 12000), "12000 x 12000", limit);

  // Markup files: of no known format, and a document whose page list holds another element.
  const std::string unknown = folder + "/unknown.xml";
  testsupport::WriteBytes(unknown, "neither XML nor any markup format\n");
  cases.push_back({"markup file of no known format (oxu-markup-convert)", "oxu-markup-convert",
                   {unknown, unknown + ".out.xml"},
                   {1, {"warning 11: " + unknown + ": the markup file cannot be opened or has no known format"}}});

  const std::string sheets = folder + "/sheets.xml";
  testsupport::WriteBytes(sheets, "<?xml version=\"1.0\"?>\n<OXUMarkupDocument majorversion=\"2\" minorversion=\"9\" "
                                  "revision=\"0\"><PageList><Sheet index=\"0\"/></PageList></OXUMarkupDocument>\n");
  const std::string unreadable = "warning 12: " + sheets + ": the markup cannot be read";
  cases.push_back({"markup page list of another element (oxu-markup-convert)", "oxu-markup-convert",
                   {sheets, sheets + ".out.xml"}, {1, {unreadable}}});
  cases.push_back({"markup page list of another element (oxu-render)", "oxu-render",
                   {fixtures + "/displaylist/document/Page0.zdl", "--markup", sheets, "-o", sheets + ".png"},
                   {1, {unreadable}}});

  // Export settings that declare a document type with entities.
  const std::string settings = folder + "/entities.xml";
  testsupport::WriteBytes(settings, "<?xml version=\"1.0\"?>\n<!DOCTYPE m [<!ENTITY a \"aaaaaaaaaa\">"
                                    "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n<m>&b;</m>\n");
  cases.push_back({"export settings with a document type declaration (oxu-export)", "oxu-export",
                   {fixtures + "/export/package/Index.xdl", "--pdf", folder + "/entities.pdf", "--settings", settings},
                   {1, {"oxu-export: " + settings + ": is refused: document type declarations and entities are not accepted"}}});
}

}  // namespace OXU::Hostile
