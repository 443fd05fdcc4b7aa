// The XML layer that every markup type shares: the element named after the type with the
// common attributes of the type's property mask, "Metadata", the point lists (plain, and
// base64 for measurements), "Matrix" and "DLtoXMultiplier".
//
// Readers never fail on missing or malformed values: each masked property takes what the file
// gives or a fixed default. Counts come from files and are bounded before anything is made.
#include <algorithm>

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineMeasureElements.h"
#include "markup/model/MeasureUnits.h"
#include "markup/model/RedlineXmlValues.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/kernel/guid.h"

namespace OXU {

using namespace RedlineXml;
using namespace RedlineMask;

namespace {

// A "pointcount" above this is not trusted: the list is cut to the "Point" children present.
constexpr int kLargestTrustedPointCount = 1 << 20;

void AddReal(CXMLElement& parent, const char16_t* name, double value) {
  parent.AddChild(name, RealText(value).GetData());
}

float ReadFloat(const CXMLElement& element, const char16_t* name) {
  return static_cast<float>(element.GetAttributeValue(name).ToDouble());
}

// The number of points a "PointList" announces, bounded: negative reads 0, an untrusted count
// reads as the number of "Point" children.
int BoundedPointCount(const CXMLElement& list) {
  const int announced = list.GetAttributeValue(u"pointcount").ToInt();
  if (announced <= 0) return 0;
  // A wrong count below the limit is still kept: 5 announced with 3 "Point" children gives five
  // points, the last two at (0, 0).
  if (announced <= kLargestTrustedPointCount) return announced;
  int present = 0;
  for (int i = 0; i < list.GetChildCount(); ++i) {
    if (list.GetChild(i)->GetName().EqualsNoCase(u"Point")) ++present;
  }
  return present;
}

// Reads the points of a "PointList" by position: the i-th child gives point i when it is a
// "Point"; other points stay (0, 0).
template <class ReadCoordinate>
std::vector<DLPoint> ReadPointList(const CXMLElement& list, ReadCoordinate read) {
  std::vector<DLPoint> points(static_cast<size_t>(BoundedPointCount(list)));
  for (size_t i = 0; i < points.size(); ++i) {
    // A child of another name uses up its position. With a count of 3 and the children "Point",
    // "Note", "Point", the middle point stays at (0, 0) and the third is still read. A position
    // past the last child is covered by the null test.
    const CXMLElement* child = list.GetChild(static_cast<int>(i));
    if (child == nullptr || !child->GetName().EqualsNoCase(u"Point")) continue;
    points[i] = DLPoint(read(child->GetChildValue(u"x")), read(child->GetChildValue(u"y")));
  }
  return points;
}

}  // namespace

// --- Writing ---

void CRedlineElement::WriteXmlAttributes(CXMLElement& element) const {
  // Names the element after the type and writes the identity and times, then each property whose
  // mask bit is set, and the metadata last. Callers pass an element that is still unnamed and add
  // geometry through the other Write methods.
  DLString name(GetTypeName());
  name.Trim(true, true);
  element.SetName(name.GetData());
  element.AddAttribute(u"id", DLString(sequenceId_).GetData());
  element.AddAttribute(u"creationtime", DLString(creationTime_).GetData());
  element.AddAttribute(u"time", DLString(modificationTime_).GetData());
  const ZODRedlineDocument* document = GetRedlineDocument();
  // A markup without a document still gets its GUID; only a document that asks for it leaves the
  // attribute out.
  if (document == nullptr || !document->GetOmitGuidsOnWrite()) {
    GUID written = guid_;
    // In a saved copy each markup gets a fresh GUID. Only the local value is replaced, so the
    // markup in memory keeps its identity and lookups by GUID go on working.
    if (document != nullptr && document->IsSavingCopy()) CoCreateGuid(&written);
    element.AddAttribute(u"guid", GuidText(written).GetData());
  }

  const auto has = [this](PropertyMask bit) { return (mask_ & bit) != 0; };
  const auto real = [&element](const char16_t* attribute, float value) {
    element.AddAttribute(attribute, RealText(value).GetData());
  };
  const auto text = [&element](const char16_t* attribute, const char16_t* value) {
    element.AddAttribute(attribute, value);
  };
  if (has(kLineWidth)) real(u"linewidth", GetLineWidth());
  if (has(kLineStyle)) text(u"linestyle", LineStyleText(GetLineStyle()));
  if (has(kColor)) text(u"color", ColorText(*GetColor()).GetData());
  if (has(kSecondaryColor)) text(u"secondarycolor", ColorText(*GetSecondaryColor()).GetData());
  if (has(kBlockoutColor)) text(u"blockoutcolor", ColorText(*GetBlockoutColor()).GetData());
  if (has(kBlockoutEdge)) text(u"blockoutedge", BoolText(GetBlockoutEdge()));
  if (has(kDrawStyle)) text(u"drawstyle", DrawStyleText(GetDrawStyle()));
  if (has(kFontSize)) real(u"fontsize", GetFontSize());
  if (has(kItalic)) text(u"italic", BoolText(GetItalic()));
  if (has(kBold)) text(u"bold", BoolText(GetBold()));
  if (has(kOpaque)) text(u"opaque", OpaqueText(GetOpaque()));
  if (has(kUnderline)) text(u"underline", BoolText(GetUnderline()));
  if (has(kFontName)) text(u"font", GetFontName().GetData());
  if (has(kHyperlink)) text(u"hyperlink", GetHyperlink().GetData());
  if (has(kComment)) text(u"comment", GetComment().GetData());
  if (has(kHasArrow1)) text(u"hasarrow1", BoolText(GetHasArrow1()));
  // The arrow's type, width and length depend on the arrow being present as well as on their own
  // mask bits. ReadXmlAttributes skips them under the same condition, so the values of a
  // switched-off arrow are not carried through a file.
  if (GetHasArrow1()) {
    if (has(kArrow1Type)) text(u"arrowtype1", ArrowTypeText(GetArrow1Type()));
    if (has(kArrow1Width)) real(u"arrowwidth1", GetArrow1Width());
    if (has(kArrow1Length)) real(u"arrowlength1", GetArrow1Length());
  }
  if (has(kHasArrow2)) text(u"hasarrow2", BoolText(GetHasArrow2()));
  if (GetHasArrow2()) {
    if (has(kArrow2Type)) text(u"arrowtype2", ArrowTypeText(GetArrow2Type()));
    if (has(kArrow2Width)) real(u"arrowwidth2", GetArrow2Width());
    if (has(kArrow2Length)) real(u"arrowlength2", GetArrow2Length());
  }
  if (has(kMeasureCategoryGuid)) text(u"categoryguid", GetMeasureCategoryGuid().GetData());
  if (has(kInvertMeasurements)) text(u"invertmeasurements", BoolText(GetInvertMeasurements()));
  if (has(kLeaderVisible)) text(u"leadervisible", BoolText(GetLeaderVisible()));
  if (has(kSignatureType)) text(u"signaturetype", SignatureTypeText(GetSignatureType()));
  WriteXmlMetadata(element);
}

// Writes the metadata only when it really is a "Metadata" element with a value or children. One
// that holds attributes alone counts as empty and is dropped.
void CRedlineElement::WriteXmlMetadata(CXMLElement& element) const {
  const CXMLElement& metadata = metadata_.Get();
  if (!metadata.GetName().EqualsNoCase(u"Metadata")) return;
  if (metadata.GetValue().GetLength() == 0 && metadata.GetChildCount() == 0) return;
  element.NewChild(true)->CopyFrom(metadata);
}

// With throughMatrix the points are written in world coordinates. Without it they go out as
// stored, and the reader then needs the matrix from WriteXmlMatrix to place them.
void CRedlineElement::WriteXmlPointList(CXMLElement& parent, bool throughMatrix) const {
  CXMLElement* list = parent.AddChild(u"PointList");
  // The count must equal the number of "Point" children that follow, because the reader sizes its
  // list by it and reads the children by position.
  list->AddAttribute(u"pointcount", DLString(pointCount_).GetData());
  for (int i = 0; i < pointCount_; ++i) {
    const DLPoint p = throughMatrix ? elementToWorld_.Get().TransformPoint(points_[i]) : points_[i];
    CXMLElement* point = list->AddChild(u"Point");
    AddReal(*point, u"x", p.x);
    AddReal(*point, u"y", p.y);
  }
}

void CRedlineElement::WriteXmlMatrix(CXMLElement& parent) const {
  // Each field as the float the reader makes of it, with the decimals that take it back to that
  // very float: an ellipse or arc moved far from the origin opens again where it was drawn.
  const DLMatrix& m = elementToWorld_.Get();
  // ReadXmlMatrix hands the fields to SetAffine in this same order, so the two must change
  // together. An identity matrix gives the values 1, 0, 0, 1, 0, 0.
  const double fields[6] = {m.m00(), m.m01(), m.m10(), m.m11(), m.m20(), m.m21()};
  DLString text;
  for (int i = 0; i < 6; ++i) {
    // The separator is fixed here, while the reader asks the document's file version for it and
    // falls back to the same character when there is no document.
    if (i > 0) text += u"|";
    text += RealText(static_cast<float>(fields[i]));
  }
  parent.AddChild(u"Matrix", text.GetData());
}

// Measurement points go through the matrix in every case, so the file holds world coordinates.
// Base64 carries each coordinate as a double without rounding to decimals, and the "encoding"
// attribute on the list tells the reader to decode all of them that way.
void CRedlineMeasurePointsElement::WriteXmlPointList(CXMLElement& parent) const {
  CXMLElement* list = parent.AddChild(u"PointList");
  list->AddAttribute(u"pointcount", DLString(pointCount_).GetData());
  list->AddAttribute(u"encoding", u"base64");
  for (int i = 0; i < pointCount_; ++i) {
    const DLPoint p = elementToWorld_.Get().TransformPoint(points_[i]);
    CXMLElement* point = list->AddChild(u"Point");
    point->AddChild(u"x", Base64DoubleText(p.x).GetData());
    point->AddChild(u"y", Base64DoubleText(p.y).GetData());
  }
}

// The multiplier has an "encoding" attribute of its own, which ReadXmlMultiplier uses
// independently of the one on the point list.
void CRedlineMeasurePointsElement::WriteXmlMultiplier(CXMLElement& parent) const {
  CXMLElement* multiplier = parent.AddChild(u"DLtoXMultiplier", Base64DoubleText(measureScale_).GetData());
  multiplier->AddAttribute(u"encoding", u"base64");
}

// This base form writes attributes and metadata only; the point lists and the matrix have separate
// methods that it does not call.
void CRedlineElement::XmlWrite(CXMLElement& parent) const { WriteXmlAttributes(*parent.NewChild(true)); }

// --- Reading ---

bool CRedlineElement::XmlRead(const CXMLElement& element) {
  // The result is true whatever the element holds, since bad or absent values are replaced or
  // skipped and not reported.
  ReadXmlAttributes(element);
  return true;
}

// Takes the properties in the type's mask through their setters. The id, times and GUID that
// WriteXmlAttributes puts in the file are not taken here.
void CRedlineElement::ReadXmlAttributes(const CXMLElement& element) {
  const ZODRedlineDocument* document = GetRedlineDocument();
  // Only the colours use this separator, whose character depends on the version of the file being
  // read.
  const char16_t separator = document != nullptr ? document->GetFileVersion().FieldSeparator() : u'|';
  const auto has = [this](PropertyMask bit) { return (mask_ & bit) != 0; };
  const auto value = [&element](const char16_t* attribute) -> const DLString& {
    return element.GetAttributeValue(attribute);
  };
  // An absent or empty colour leaves the present one alone. The other properties differ in this:
  // their setters are called even when the attribute is missing. The setter comes as a member
  // pointer, so one helper serves all three colours.
  const auto color = [&](const char16_t* attribute, auto setter) {
    const DLString& text = value(attribute);
    if (text.GetLength() != 0) (this->*setter)(ReadColor(text, separator));
  };

  if (has(kLineWidth)) SetLineWidth(ReadFloat(element, u"linewidth"));
  if (has(kLineStyle)) SetLineStyle(ReadLineStyle(value(u"linestyle")));
  if (has(kColor)) color(u"color", &CRedlineElement::SetColor);
  if (has(kSecondaryColor)) color(u"secondarycolor", &CRedlineElement::SetSecondaryColor);
  if (has(kBlockoutColor)) {
    // A blockout written before it had its own colour takes the markup colour.
    color(value(u"blockoutcolor").GetLength() != 0 ? u"blockoutcolor" : u"color", &CRedlineElement::SetBlockoutColor);
  }
  // An absent value means that the edge is shown, unlike the other flags, which simply pass their
  // text to ReadBool.
  if (has(kBlockoutEdge)) SetBlockoutEdge(value(u"blockoutedge").GetLength() == 0 || ReadBool(value(u"blockoutedge")));
  if (has(kDrawStyle)) SetDrawStyle(ReadDrawStyle(value(u"drawstyle")));
  if (has(kFontSize)) SetFontSize(ReadFloat(element, u"fontsize"));
  if (has(kItalic)) SetItalic(ReadBool(value(u"italic")));
  if (has(kBold)) SetBold(ReadBool(value(u"bold")));
  if (has(kOpaque)) SetOpaque(ReadOpaque(value(u"opaque")));
  if (has(kUnderline)) SetUnderline(ReadBool(value(u"underline")));
  if (has(kFontName)) SetFontName(value(u"font"));
  if (has(kHyperlink)) SetHyperlink(value(u"hyperlink"));
  if (has(kComment)) SetComment(value(u"comment"));
  // The flag is set first because the test after it asks the markup itself. When it reads as
  // false, the arrow's type, width and length keep the values they had before reading.
  if (has(kHasArrow1)) {
    SetHasArrow1(ReadBool(value(u"hasarrow1")));
    if (GetHasArrow1()) {
      if (has(kArrow1Type)) SetArrow1Type(ReadArrowType(value(u"arrowtype1")));
      if (has(kArrow1Width)) SetArrow1Width(ReadFloat(element, u"arrowwidth1"));
      if (has(kArrow1Length)) SetArrow1Length(ReadFloat(element, u"arrowlength1"));
    }
  }
  if (has(kHasArrow2)) {
    SetHasArrow2(ReadBool(value(u"hasarrow2")));
    if (GetHasArrow2()) {
      if (has(kArrow2Type)) SetArrow2Type(ReadArrowType(value(u"arrowtype2")));
      if (has(kArrow2Width)) SetArrow2Width(ReadFloat(element, u"arrowwidth2"));
      if (has(kArrow2Length)) SetArrow2Length(ReadFloat(element, u"arrowlength2"));
    }
  }
  if (has(kMeasureCategoryGuid)) SetMeasureCategoryGuid(value(u"categoryguid"));
  if (has(kInvertMeasurements)) SetInvertMeasurements(ReadBool(value(u"invertmeasurements")));
  if (has(kLeaderVisible)) SetLeaderVisible(ReadBool(value(u"leadervisible")));
  if (has(kSignatureType)) SetSignatureType(ReadSignatureType(value(u"signaturetype")));
  // Without a "Metadata" child, the metadata that the markup already holds stays.
  if (const CXMLElement* metadata = element.FindChild(u"Metadata")) metadata_.Edit().CopyFrom(*metadata);
}

// A missing list leaves the points as they are, while a list that announces 0 points calls
// SetPoints with a count of 0. The coordinates are taken as they stand in the file, with no matrix
// applied.
void CRedlineElement::ReadXmlPointList(const CXMLElement& element) {
  const CXMLElement* list = element.FindChild(u"PointList");
  if (list == nullptr) return;
  const std::vector<DLPoint> points =
      ReadPointList(*list, [](const DLString& text) { return static_cast<float>(text.ToDouble()); });
  SetPoints(points.data(), static_cast<int>(points.size()));
}

// Differs from the base reader only in decoding each coordinate by the list's "encoding". The
// decoded doubles are narrowed to float, as the points are held in that precision.
void CRedlineMeasurePointsElement::ReadXmlPointList(const CXMLElement& element) {
  const CXMLElement* list = element.FindChild(u"PointList");
  if (list == nullptr) return;
  // The lambda below keeps a reference to this text, so the list must stay unchanged until all
  // points are read.
  const DLString& encoding = list->GetAttributeValue(u"encoding");
  const std::vector<DLPoint> points = ReadPointList(
      *list, [&encoding](const DLString& text) { return static_cast<float>(ReadEncodedDouble(text, encoding)); });
  SetPoints(points.data(), static_cast<int>(points.size()));
}

// Without a "Matrix" child the present matrix stays in force.
void CRedlineElement::ReadXmlMatrix(const CXMLElement& element) {
  const CXMLElement* matrix = element.FindChild(u"Matrix");
  if (matrix == nullptr) return;
  const ZODRedlineDocument* document = GetRedlineDocument();
  const char16_t separator = document != nullptr ? document->GetFileVersion().FieldSeparator() : u'|';
  // A field that cannot be taken from the text stays 0 and does not fall back to an identity
  // value. A matrix text with only four fields therefore has 0 in the last two, which the writer
  // fills from m20 and m21.
  float fields[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 6; ++i) {
    DLString field;
    if (matrix->GetValue().GetToken(field, i, separator, 0, false))
      fields[i] = static_cast<float>(field.ToDouble());
  }
  elementToWorld_.Edit().SetAffine(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

// The scale set before reading remains in force both when the element is missing and when its
// value is refused.
void CRedlineMeasurePointsElement::ReadXmlMultiplier(const CXMLElement& element) {
  const CXMLElement* multiplier = element.FindChild(u"DLtoXMultiplier");
  if (multiplier == nullptr) return;
  // A scale that is no finite number above 0 would make every value of the markup meaningless.
  const double scale = ReadEncodedDouble(multiplier->GetValue(), multiplier->GetAttributeValue(u"encoding"));
  if (Measure::IsUsableScaleFactor(scale)) measureScale_ = scale;
}

}  // namespace OXU
