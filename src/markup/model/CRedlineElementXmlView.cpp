// The stored view of a markup in XML: "Viewstate" with its layer table in blocks of 32 layers,
// and the older corner form "Viewport". Changemarks, checkviews and signatures keep one.
#include <algorithm>
#include <cmath>
#include <limits>

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineXmlValues.h"

namespace OXU {

using namespace RedlineXml;

namespace {

void AddInteger(CXMLElement& parent, const char16_t* name, int value) {
  parent.AddChild(name, DLString(value).GetData());
}

void AddReal(CXMLElement& parent, const char16_t* name, double value) {
  parent.AddChild(name, RealText(value).GetData());
}

DLPoint ReadPoint(const CXMLElement& element) {
  return DLPoint(static_cast<float>(element.GetChildValue(u"x").ToDouble()),
                 static_cast<float>(element.GetChildValue(u"y").ToDouble()));
}

// The layer blocks of a "LayerTable": block i is its i-th child. Blocks stop at the last child,
// whatever "LayerCount" claims.
void ReadLayerTable(const CXMLElement& table, ZODLayerVisibilityTable& layers) {
  // Despite its name, "LayerCount" holds the highest layer number, as WriteXmlViewState writes it.
  // Divided by 32 it gives the index of the last block: 40 leads to block 1, so two blocks are
  // read.
  const int count = table.GetAttributeValue(u"LayerCount").ToInt();
  if (count < 0) return;
  // A table without children gives -1 here, and the loop does not run.
  const int lastBlock = std::min(count / 32, table.GetChildCount() - 1);
  for (int block = 0; block <= lastBlock; ++block) {
    const DLString& mask = table.GetChild(block)->GetValue();
    // An empty block leaves its 32 layers as they were, whereas a block with the value 0 is
    // applied.
    if (mask.GetLength() != 0) layers.SetFromBitMask(block, mask.ToUInt());
  }
}

// Converting a double outside the range of int is undefined in C++, so such values are held at the
// limits: 1e12 gives the largest int. The comparisons are negated so that a NaN, which fails every
// comparison, ends at the smallest int instead of reaching the cast.
int TruncateToInt(double value) {
  if (!(value > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(value < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

}  // namespace

// Fills an element that the caller has made, and gives it its name. The values come from the
// stored view and not from the view the markup was last drawn in.
void CRedlineElement::WriteXmlViewState(CXMLElement& viewstate) const {
  const ZODViewState& view = storedView_.Get().state;
  const ZODLayerVisibilityTable& layers = storedView_.Get().layers;
  viewstate.SetName(u"Viewstate");
  viewstate.AddAttribute(u"Extents", BoolText(view.IsFitToWindow()));
  viewstate.AddAttribute(u"ZoomWidth", BoolText(view.IsFitToWidth()));
  AddInteger(viewstate, u"Page", viewPage_);
  AddReal(viewstate, u"ScaleFactor", view.GetZoom());
  AddReal(viewstate, u"Rotation", view.GetRotation());
  CXMLElement* eye = viewstate.AddChild(u"EyePoint");
  AddReal(*eye, u"x", view.GetCentre().x);
  AddReal(*eye, u"y", view.GetCentre().y);
  const RECT& device = view.GetDeviceRect();
  CXMLElement* rect = viewstate.AddChild(u"DeviceRect");
  AddInteger(*rect, u"top", device.top);
  AddInteger(*rect, u"left", device.left);
  AddInteger(*rect, u"bottom", device.bottom);
  AddInteger(*rect, u"right", device.right);
  CXMLElement* table = viewstate.AddChild(u"LayerTable");
  // A negative highest layer is written as 0, which also keeps the conversion to unsigned from
  // turning it into a huge block count.
  const unsigned highest = static_cast<unsigned>(std::max(layers.GetHighestLayer(), 0));
  table->AddAttribute(u"LayerCount", DLString(highest).GetData());
  // With no layers the table is still written, but without blocks, and ReadLayerTable then changes
  // nothing.
  if (layers.GetLayerCount() == 0) return;
  // The end is inclusive: a highest layer of 31 gives one block, and 32 gives two.
  for (unsigned block = 0; block <= highest / 32; ++block) {
    table->AddChild(u"LayerBlock", DLString(layers.GetHiddenMask(static_cast<int>(block))).GetData());
  }
}

// Page, zoom, rotation and fit flags are set first and do not depend on the child elements that
// follow. Those are read as a chain: without "EyePoint" the centre, device rectangle and layers
// all stay as they were, and the layers are read only when there is a "DeviceRect".
void CRedlineElement::ReadXmlViewState(const CXMLElement& viewstate) {
  ZODViewState& view = storedView_.Edit().state;
  viewPage_ = viewstate.GetChildValue(u"Page").ToInt();
  view.SetZoom(static_cast<float>(viewstate.GetChildValue(u"ScaleFactor").ToDouble()));
  view.SetRotation(static_cast<float>(viewstate.GetChildValue(u"Rotation").ToDouble()));
  bool extents = ReadBool(viewstate.GetAttributeValue(u"Extents"));
  bool width = false;
  // Fitting to the width wins when a file sets both attributes, so the two flags are never passed
  // on as true together.
  if (ReadBool(viewstate.GetAttributeValue(u"ZoomWidth"))) {
    width = true;
    extents = false;
  }
  view.SetFitFlags(extents, width);
  const CXMLElement* eye = viewstate.FindChild(u"EyePoint");
  if (eye == nullptr) return;
  view.SetCentre(ReadPoint(*eye));
  if (const CXMLElement* rect = viewstate.FindChild(u"DeviceRect")) {
    const RECT device{rect->GetChildValue(u"left").ToInt(), rect->GetChildValue(u"top").ToInt(),
                      rect->GetChildValue(u"right").ToInt(), rect->GetChildValue(u"bottom").ToInt()};
    view.UpdateTransform(nullptr, &device);
    if (const CXMLElement* table = viewstate.FindChild(u"LayerTable")) ReadLayerTable(*table, storedView_.Edit().layers);
  }
}

// Rebuilds zoom, centre and rotation from the four corners of the visible area. The page and all
// four corners must be present; otherwise the stored view is not touched at all.
void CRedlineElement::ReadXmlViewport(const CXMLElement& viewport) {
  const CXMLElement* page = viewport.FindChild(u"page");
  const CXMLElement* lowerLeft = viewport.FindChild(u"lower_left");
  const CXMLElement* lowerRight = viewport.FindChild(u"lower_right");
  const CXMLElement* upperRight = viewport.FindChild(u"upper_right");
  const CXMLElement* upperLeft = viewport.FindChild(u"upper_left");
  if (page == nullptr || lowerLeft == nullptr || lowerRight == nullptr || upperRight == nullptr || upperLeft == nullptr)
    return;
  ZODViewState& view = storedView_.Edit().state;
  viewPage_ = page->GetValue().ToInt();
  const DLPoint ll = ReadPoint(*lowerLeft);
  const DLPoint lr = ReadPoint(*lowerRight);
  const DLPoint ur = ReadPoint(*upperRight);
  const DLPoint ul = ReadPoint(*upperLeft);
  const double w = ll.Distance(lr);
  const double h = ll.Distance(ul);
  // A corner form without width says nothing about zoom or proportions: those stay.
  if (w > 0.0 && std::isfinite(w)) {
    // The form has no device size, so one 1000 wide is made up with the proportions of the
    // corners. A width of 20 and a height of 10 give 1000 by 500 and a zoom of 50, which makes the
    // area fill it exactly.
    const RECT device{0, 0, 1000, TruncateToInt(1000.0 * h / w)};
    view.UpdateTransform(nullptr, &device);
    view.SetZoom(static_cast<float>(1000.0 / w));
  }
  // The middle of the diagonal is the centre of the rectangle at any rotation.
  view.SetCentre(DLPoint((ll.x + ur.x) * 0.5f, (ll.y + ur.y) * 0.5f));
  // The direction of the lower edge, in radians: from (0, 0) to (1, 1) it is a quarter of pi.
  view.SetRotation(static_cast<float>(std::atan2(lr.y - ll.y, lr.x - ll.x)));
  const DLString& type = viewport.GetAttributeValue(u"type");
  // Any other type, or none, clears both flags.
  view.SetFitFlags(type.EqualsNoCase(u"extents"), type.EqualsNoCase(u"width"));
  if (const CXMLElement* table = viewport.FindChild(u"LayerTable")) ReadLayerTable(*table, storedView_.Edit().layers);
}

}  // namespace OXU
