// A view on a document built in memory, owned by an application whose host records the events
// the view sends; the tick count is the virtual clock, so that draws take the time a test says.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "displaylist/document/PageRecordWriter.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "geometry/DLColor.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "view/ZODView.h"

namespace OXU::testing {

class RecordingHost : public CDLUIDoNothingCallback {
 public:
  int NotifyEvent(int code, intptr_t) override {
    events.push_back(code);
    if (onEvent) onEvent(code);
    return 0;
  }
  void OnLinkActivated(int type, const char16_t* text) override { links.emplace_back(type, text); }
  bool EditMarkupText(int, const uint8_t* elementId) override {
    GUID markup{};
    std::memcpy(&markup, elementId, sizeof(GUID));
    textDialogs.push_back(markup);
    return false;
  }
  void SignMarkup(const uint8_t* elementId, int value) override {
    GUID markup{};
    std::memcpy(&markup, elementId, sizeof(GUID));
    signRequests.emplace_back(markup, value);
  }
  // The host's redaction of text like the selection, when a test gives one.
  bool RedactLikeSelection() override { return redactLikeSelection ? redactLikeSelection() : false; }
  double GetPageScale() override { return pageScale; }
  // The four busy pictures, when a test gives them.
  bool GetBusyImages(const void* data[4], uint32_t sizes[4]) override;
  int Count(int code) const;

  std::vector<int> events;
  std::vector<std::pair<int, std::u16string>> links;
  // The markups whose text the host was asked to edit in its dialog.
  std::vector<GUID> textDialogs;
  // The signature markups the host was asked to sign, with the flag of each request.
  std::vector<std::pair<GUID, int>> signRequests;
  std::function<void(int)> onEvent;
  std::function<bool()> redactLikeSelection;
  // The host's measurement factor of the current page.
  double pageScale = 1.0;
  // The bytes of the busy pictures (PNG) the host supplies; none unless there are four.
  std::vector<std::vector<unsigned char>> busyPictures;
};

// The pixel of a raster at a device point (x right, y down from the top).
DLColor PixelAt(const CColorRasterImage& image, int x, int y);

class ViewTest : public ::testing::Test {
 protected:
  static constexpr DLColor kInk{0, 0, 160};

  void SetUp() override;
  void TearDown() override;

  // A page of width x height units at 1/100 inch each: a frame along its edges, a filled square
  // over its middle half with a link of the type over it that the pick image sees, and
  // optionally a line of text.
  void AddPage(int index, float width, float height, const char16_t* text = nullptr, int32_t linkType = 0);
  // Attaches the view as the triad manager does: magnifier (for a main view), owner, document.
  void Open(bool main);
  // The same for another main view, its viewport 400 x 200.
  void OpenMainView(ZODView& target);
  // Three pages of text: "alpha beta", "gamma" and "beta delta".
  void AddSearchPages();
  void Draw(int width = 400, int height = 200) { view.Draw(nullptr, RECT{0, 0, width, height}); }
  // Sets the zoom (which leaves the fit modes) and the centre.
  void SetZoom(float zoom);

  RecordingHost host;
  CRedlineableDisplayListApp app;
  ZODRedlineableDocument document;  // a document markups can lie over
  ZODView view;
};

}  // namespace OXU::testing
