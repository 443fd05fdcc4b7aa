/*
 * Turns shapes given as fractions of the page into a block of markup XML, hands it to the markup
 * controller and returns the ids of what was made. Saving such markups to a file is built on the
 * same path: a new edit markup, the shapes, a save, a close. A document has to be open first, as
 * the page extents are read from it. Shown errors are read from the event log through a position
 * that moves on with each look, so each error is reported once.
 */
#include "MarkupFilesFixture.h"

#include <cstdio>

#include "control/services/ZODTriadManager.h"
#include "view/IRedlineableController.h"

namespace OXU::testing {

namespace {

// Widens byte by byte, so it is meant for ASCII text.
std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Two decimals, so 61.2 becomes "61.20".
std::u16string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return Widen(buffer);
}

}  // namespace

// The bytes are taken in memory order, not in the printed form of a GUID: on a little-endian
// machine a Data1 of 0x12345678 begins the id with 78563412. Each snprintf writes two digits and a
// terminator that the next one overwrites.
std::u16string IdText(const GUID& guid) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&guid);
  char digits[33] = {};
  for (int i = 0; i < 16; ++i) std::snprintf(digits + 2 * i, 3, "%02X", bytes[i]);
  return Widen(digits);
}

MarkupFilesTest::MarkupFilesTest() {
  // Error messages are told to the host, which shows them itself: no dialog.
  log->reply = [](DISPID id, DISPPARAMS& params) {
    // Arguments stand in reverse order in rgvarg, so index 0 is the event's last one.
    if (id == kRequestInfoMessageDisplay && params.cArgs == 3 && (params.rgvarg[0].vt & VT_BYREF) != 0)
      *params.rgvarg[0].plVal = 0;
  };
}

std::vector<std::u16string> MarkupFilesTest::CreateMarkups(const std::vector<MarkupShape>& shapes) {
  DLRect page;
  CDLOXElaborateDocument* document = control->triadManager->GetCurrentDocument();
  INT current = 1;
  viewer->get_CurrentPageNumber(&current);
  EXPECT_TRUE(document != nullptr && document->GetPageExtentsCopy(page, current - 1));
  // With a page from 0 to 612, the fraction 0.5 becomes "306.00".
  const auto x = [&](double f) { return Number(page.minX + f * (page.maxX - page.minX)); };
  const auto y = [&](double f) { return Number(page.minY + f * (page.maxY - page.minY)); };
  std::u16string block = u"<OXUMarkupClip>";
  for (const MarkupShape& shape : shapes) {
    // The comment and attributes go in unescaped, so they must already be valid inside an XML tag.
    const std::u16string name = Widen(shape.element);
    block += u"<" + name + u" color=\"255|0|0\" comment=\"" + shape.comment + u"\" " + shape.attributes +
             u"><PointList pointcount=\"4\">";
    const double corners[4][2] = {{shape.left, shape.bottom}, {shape.right, shape.bottom}, {shape.right, shape.top},
                                  {shape.left, shape.top}};
    for (const auto& corner : corners)
      block += u"<Point><x>" + x(corner[0]) + u"</x><y>" + y(corner[1]) + u"</y></Point>";
    block += u"</PointList></" + name + u">";
  }
  block += u"</OXUMarkupClip>";
  std::vector<GUID> created;
  IRedlineableController* controller = control->GetMarkupController();
  EXPECT_NE(controller, nullptr);
  // ASSERT cannot be used in a function that returns a value.
  if (controller == nullptr) return {};
  EXPECT_EQ(controller->CreateMarkupsWithUndo(DLString(block.c_str()), false, created), static_cast<int>(shapes.size()));
  std::vector<std::u16string> ids;
  for (const GUID& guid : created) ids.push_back(IdText(guid));
  return ids;
}

std::vector<std::u16string> MarkupFilesTest::CreateLineAndBlockout() {
  return CreateMarkups({{"Line", u"", 0.2, 0.6, 0.5, 0.8}, {"Blockout", u"Privacy", 0.3, 0.2, 0.6, 0.4}});
}

void MarkupFilesTest::Call(HRESULT (IOrlixClientXView_1::*member)(BSTR), const std::string& text) {
  EXPECT_EQ((viewer.Get()->*member)(com::Bstr(Widen(text)).Get()), S_OK);
}

long MarkupFilesTest::GetFlag(HRESULT (IOrlixClientXView_1::*getter)(LONG*)) {
  LONG value = -1;
  EXPECT_EQ((viewer.Get()->*getter)(&value), S_OK);
  return value;
}

std::vector<long> MarkupFilesTest::ShownErrors() {
  std::vector<long> codes;
  // Steps over events of every kind, so the next call starts after all of them.
  for (; errorsSeen_ < log->events.size(); ++errorsSeen_) {
    if (log->events[errorsSeen_].id == kRequestInfoMessageDisplay) codes.push_back(log->events[errorsSeen_].number);
  }
  return codes;
}

std::string MarkupFilesTest::WriteMarkupFile(const std::string& name, const std::vector<MarkupShape>& shapes) {
  const std::string path = folder.Native(name);
  // Replaces any edit markup that is open.
  EXPECT_EQ(viewer->NewMarkup(), S_OK);
  CreateMarkups(shapes);
  Call(&IOrlixClientXView_1::SaveAsMarkupEdit, path);
  LONG cancelled = 0;
  EXPECT_EQ(viewer->CloseMarkupEdit(0, &cancelled), S_OK);
  return path;
}

}  // namespace OXU::testing
