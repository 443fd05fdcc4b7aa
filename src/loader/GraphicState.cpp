#include "loader/GraphicState.h"

#include "displaylist/document/ZODPage.h"

namespace OXU {

namespace {

GraphicStateValue Int(int code, int32_t value) {
  GraphicStateValue v;
  v.code = code;
  v.integer = value;
  return v;
}

GraphicStateValue Real(int code, float value) {
  GraphicStateValue v;
  v.code = code;
  v.kind = GraphicStateValue::kFloat;
  v.real = value;
  return v;
}

GraphicStateValue Byte(int code, uint8_t value) {
  GraphicStateValue v;
  v.code = code;
  v.kind = GraphicStateValue::kByte;
  v.bytes[0] = value;
  return v;
}

}  // namespace

bool GraphicStateValue::operator==(const GraphicStateValue& other) const {
  if (code != other.code || kind != other.kind || unset != other.unset) return false;
  switch (kind) {
    case kInt: return integer == other.integer;
    case kFloat: return real == other.real;
    case kByte: return bytes[0] == other.bytes[0];
    case kColor: return bytes == other.bytes;
    case kTransform: return transform == other.transform;
  }
  return false;
}

std::vector<GraphicStateValue> DefaultGraphicState() {
  GraphicStateValue transform;
  transform.code = PageCommand::kSetMatrix;
  transform.kind = GraphicStateValue::kTransform;
  transform.transform = {1, 0, 0, 1, 0, 0};
  GraphicStateValue color;
  color.code = 0x2002;
  color.kind = GraphicStateValue::kColor;
  GraphicStateValue layer = Int(0x2001, -1);
  layer.unset = true;
  return {transform,          Int(0x2016, 0),    Int(0x200E, 0),  Real(0x2014, 1.0f), Int(0x202B, 0),
          Int(0x2028, 0),     Int(0x2029, 0),    Real(0x2003, 0), Real(0x2019, 0),    Byte(0x202A, 0),
          Real(0x2005, 1.0f), Int(0x2006, 0),    Int(0x2007, 0),  Int(0x2008, 0),     Int(0x201C, 13),
          Int(0x2009, 0),     Real(0x200A, 10.0f), Int(0x2004, -1), Int(0x201D, 0),   Int(0x2027, 0),
          Real(0x202D, 1.0f), color,             layer};
}

}  // namespace OXU
