#include "markup/model/DxfWriter.h"

#include <cmath>
#include <string>

#include "foundation/VirtualFile.h"
#include "geometry/GeometryTolerance.h"

namespace OXU {

namespace {


void WriteLine(OXU_FILE* file, const std::string& line) {
  VFileWrite(file, line.data(), line.size());
  VFileWrite(file, "\n", 1);
}

// Names and texts from markups must not carry line ends or other control characters: each
// would end the value line and start groups of its own.
DLString WithoutControls(const DLString& text) {
  DLString clean(text);
  for (char16_t* c = clean.GetData(); *c != 0; ++c) {
    if (*c < 0x20 || *c == 0x7F) *c = u' ';
  }
  return clean;
}

DLString MarkupLayer(const DLString& layerName) {
  DLString layer(u"Markup-");
  layer += WithoutControls(layerName);
  return layer;
}

void GroupText(OXU_FILE* file, int code, const char16_t* value) { DxfGroupText(file, code, DLString(value)); }

void WriteLinetype(OXU_FILE* file, const char16_t* name, const char16_t* description, const char16_t* length,
                   std::initializer_list<const char16_t*> dashes) {
  GroupText(file, 0, u"LTYPE");
  GroupText(file, 2, name);
  GroupText(file, 70, u"64");
  GroupText(file, 3, description);
  GroupText(file, 72, u"65");
  DxfGroupText(file, 73, DLString(static_cast<int>(dashes.size())));
  GroupText(file, 40, length);
  for (const char16_t* dash : dashes) GroupText(file, 49, dash);
}

void HeaderPoint(OXU_FILE* file, const char16_t* name, double x, double y, bool withZ) {
  GroupText(file, 9, name);
  DxfGroupText(file, 10, DLString(x, true));
  DxfGroupText(file, 20, DLString(y, true));
  if (withZ) GroupText(file, 30, u"0.0");
}

void WriteTextLine(OXU_FILE* file, const DLString& layerName, int colorNumber, const DLString& line, double angle,
                   double height, const char16_t* linetype, double x, double y) {
  DxfWriteEntityHeader(file, u"TEXT", layerName, colorNumber, linetype);
  DxfWritePoint(file, 0, static_cast<float>(x), static_cast<float>(y), 0.0f);
  DxfGroupReal(file, 40, height);
  DxfGroupText(file, 1, WithoutControls(line));
  DxfGroupReal(file, 50, static_cast<float>(angle * kDegreesPerRadian));
}

}  // namespace

void DxfGroupText(OXU_FILE* file, int code, const DLString& value) {
  DLString copy(value);
  WriteLine(file, std::to_string(code));
  WriteLine(file, copy.ToMultiByte(false, DLString::EncANSI));
}

void DxfGroupInt(OXU_FILE* file, int code, int value) {
  WriteLine(file, std::to_string(code));
  WriteLine(file, std::to_string(value));
}

void DxfGroupReal(OXU_FILE* file, int code, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.5f", value);
  WriteLine(file, std::to_string(code));
  WriteLine(file, text);
}

int DxfColorIndex(const DLColor& color) {
  const bool red = color.red >= 125, green = color.green >= 125, blue = color.blue >= 125;
  static constexpr int kByChannels[8] = {7, 1, 3, 2, 5, 6, 4, 7};  // index: red | green << 1 | blue << 2
  return kByChannels[(red ? 1 : 0) | (green ? 2 : 0) | (blue ? 4 : 0)];
}

const char16_t* DxfLinetypeName(int lineStyle) {
  switch (lineStyle) {
    case 1: return u"PHANTOM";
    case 2: return u"DASHED";
    case 3: return u"DASHDOT";
    default: return u"CONTINUOUS";
  }
}

void DxfWriteHeader(OXU_FILE* file, const DLRect& extents) {
  GroupText(file, 0, u"SECTION");
  GroupText(file, 2, u"HEADER");
  GroupText(file, 9, u"$ACADVER");
  GroupText(file, 1, u"AC1009");
  GroupText(file, 9, u"$INSBASE");
  GroupText(file, 10, u"0.0");
  GroupText(file, 20, u"0.0");
  GroupText(file, 30, u"0.0");
  HeaderPoint(file, u"$EXTMIN", extents.minX, extents.minY, true);
  HeaderPoint(file, u"$EXTMAX", extents.maxX, extents.maxY, true);
  HeaderPoint(file, u"$LIMMIN", extents.minX, extents.minY, false);
  HeaderPoint(file, u"$LIMMAX", extents.maxX, extents.maxY, false);
  GroupText(file, 0, u"ENDSEC");

  GroupText(file, 0, u"SECTION");
  GroupText(file, 2, u"TABLES");
  GroupText(file, 0, u"TABLE");
  GroupText(file, 2, u"LTYPE");
  GroupText(file, 70, u"9");
  WriteLinetype(file, u"CONTINUOUS", u"Solid Line", u"0.0", {});
  WriteLinetype(file, u"DASHED", u"Dashed", u"0.280000", {u"0.200000", u"-0.080000"});
  WriteLinetype(file, u"HIDDEN", u"Hidden", u"0.120000", {u"0.090000", u"-0.030000"});
  WriteLinetype(file, u"CENTER", u"Center", u"0.500000", {u"0.300000", u"-0.050000", u"0.100000", u"-0.050000"});
  WriteLinetype(file, u"PHANTOM", u"Phantom", u"0.650000",
                {u"0.300000", u"-0.050000", u"0.100000", u"-0.050000", u"0.100000", u"-0.050000"});
  WriteLinetype(file, u"DOT", u"Dot", u"0.040000", {u"0.010000", u"-0.030000"});
  WriteLinetype(file, u"DASHDOT", u"DashDot", u"0.270000", {u"0.200000", u"-0.030000", u"0.010000", u"-0.030000"});
  WriteLinetype(file, u"BORDER", u"Border", u"0.500000",
                {u"0.200000", u"-0.030000", u"0.200000", u"-0.030000", u"0.010000", u"-0.030000"});
  WriteLinetype(file, u"DIVIDE", u"Divide", u"0.310000",
                {u"0.200000", u"-0.030000", u"0.010000", u"-0.030000", u"0.010000", u"-0.030000"});
  GroupText(file, 0, u"ENDTAB");

  GroupText(file, 0, u"TABLE");
  GroupText(file, 2, u"STYLE");
  GroupText(file, 70, u"1");
  GroupText(file, 0, u"STYLE");
  GroupText(file, 2, u"STANDARD");
  GroupText(file, 70, u"0");
  GroupText(file, 40, u"0.0");
  GroupText(file, 41, u"1.0");
  GroupText(file, 50, u"0.0");
  GroupText(file, 71, u"0");
  GroupText(file, 42, u"0.2");
  GroupText(file, 3, u"txt");
  GroupText(file, 4, u"");
  GroupText(file, 0, u"ENDTAB");
}

void DxfWriteLayerTable(OXU_FILE* file, const std::vector<DLString>& layerNames) {
  GroupText(file, 0, u"TABLE");
  GroupText(file, 2, u"LAYER");
  DxfGroupText(file, 70, DLString(static_cast<int>(layerNames.size())));
  for (const DLString& name : layerNames) {
    GroupText(file, 0, u"LAYER");
    DxfGroupText(file, 2, MarkupLayer(name));
    GroupText(file, 70, u"4");
    GroupText(file, 62, u"3");
    GroupText(file, 6, u"CONTINUOUS");
  }
  GroupText(file, 0, u"ENDTAB");
}

void DxfWriteEntityHeader(OXU_FILE* file, const char16_t* entityType, const DLString& layerName, int colorNumber,
                          const char16_t* linetype) {
  GroupText(file, 0, entityType);
  DxfGroupText(file, 8, MarkupLayer(layerName));
  DxfGroupInt(file, 62, colorNumber);
  GroupText(file, 6, linetype);
}

void DxfWritePoint(OXU_FILE* file, int codeOffset, float x, float y, float z) {
  DxfGroupReal(file, 10 + codeOffset, x);
  DxfGroupReal(file, 20 + codeOffset, y);
  DxfGroupReal(file, 30 + codeOffset, z);
}

void DxfWritePolylineHeader(OXU_FILE* file, const DLString& layerName, int colorNumber, bool closed,
                            const char16_t* linetype) {
  DxfWriteEntityHeader(file, u"POLYLINE", layerName, colorNumber, linetype);
  DxfGroupInt(file, 66, 1);
  GroupText(file, 10, u"0.0");
  GroupText(file, 20, u"0.0");
  GroupText(file, 30, u"0.0");
  DxfGroupInt(file, 70, closed ? 1 : 0);
}

void DxfWritePolyline(OXU_FILE* file, const DLString& layerName, int colorNumber, bool closed, const DLPoint* points,
                      int count, const char16_t* linetype) {
  DxfWritePolylineHeader(file, layerName, colorNumber, closed, linetype);
  const auto vertex = [&](const DLPoint& p) {
    DxfWriteEntityHeader(file, u"VERTEX", layerName, colorNumber, linetype);
    DxfWritePoint(file, 0, p.x, p.y, 0.0f);
  };
  for (int i = 0; i < count; ++i) vertex(points[i]);
  if (closed && count >= 1) vertex(points[0]);
  DxfWriteEntityHeader(file, u"SEQEND", layerName, colorNumber, linetype);
}

void DxfWriteSolid(OXU_FILE* file, const DLString& layerName, int colorNumber, const DLPoint* points, int count,
                   const char16_t* linetype) {
  // DXF fills a SOLID's corners in the order 1-2-4-3.
  const auto solid = [&](const DLPoint& a, const DLPoint& b, const DLPoint& c, const DLPoint& d) {
    DxfWriteEntityHeader(file, u"SOLID", layerName, colorNumber, linetype);
    DxfWritePoint(file, 0, a.x, a.y, 0.0f);
    DxfWritePoint(file, 1, b.x, b.y, 0.0f);
    DxfWritePoint(file, 2, c.x, c.y, 0.0f);
    DxfWritePoint(file, 3, d.x, d.y, 0.0f);
  };
  if (count == 4) {
    solid(points[0], points[1], points[3], points[2]);
  } else if (count == 3) {
    solid(points[0], points[1], points[0], points[2]);
  } else {
    for (int i = 0; i < count / 2; ++i) solid(points[i], points[i + 1], points[count - 1 - i], points[count - 2 - i]);
  }
}

void DxfWriteText(OXU_FILE* file, const DLString& layerName, int colorNumber, const DLString& text, double angle,
                  double height, const char16_t* linetype, double maxWidth, float x, float y) {
  const double advanceX = std::cos(angle + kPi / 2) * -1.5 * height;
  const double advanceY = std::sin(angle + kPi / 2) * -1.5 * height;
  double px = x, py = y;
  DLString line;
  char16_t before = 0;  // the separator that ended the previous word
  const int length = text.GetLength();
  for (int start = 0; start <= length;) {
    int end = start;
    while (end < length && text.GetAt(end) != u'\n' && text.GetAt(end) != u' ') ++end;
    const char16_t separator = end < length ? text.GetAt(end) : 0;
    const DLString word = text.Mid(start, end - start);
    const bool tooWide = line.GetLength() != 0 &&
                         (line.GetLength() + 1 + word.GetLength()) * height * 0.75 > maxWidth;
    if (before == u'\n' || tooWide) {
      WriteTextLine(file, layerName, colorNumber, line, angle, height, linetype, px, py);
      line.Empty();
      px += advanceX;
      py += advanceY;
    }
    line += word;
    if (separator == u' ') line += u" ";
    before = separator;
    if (end >= length) break;
    start = end + 1;
  }
  if (line.GetLength() != 0) WriteTextLine(file, layerName, colorNumber, line, angle, height, linetype, px, py);
}

}  // namespace OXU
