// The pictures the control hands its engine where a page is not there yet and over a link:
// each is a PNG file that pngcheck accepts, of the size the engine lays it out at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ViewerControlFixture.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

// What pngcheck says of the block written to a file: "OK" and the size, or its complaint.
std::string Checked(const testsupport::ScratchFolder& folder, const std::string& name, const void* data, uint32_t size) {
  const std::string path = folder.Native(name);
  testsupport::WriteBytes(path, std::string(static_cast<const char*>(data), size));
  const std::string report = testsupport::CommandOutput("pngcheck '" + path + "' 2>&1");
  const size_t open = report.find('('), cross = report.find(',', open);
  if (report.rfind("OK: ", 0) != 0 || open == std::string::npos || cross == std::string::npos) return report;
  return "OK " + report.substr(open + 1, cross - open - 1);
}

TEST_F(ViewerControlTest, TheBusyPicturesAndThePointingHandAreSoundPngFiles) {
  if (std::system("command -v pngcheck >/dev/null") != 0) GTEST_SKIP() << "pngcheck is missing";
  testsupport::ScratchFolder folder;
  CDLUICallback& engine = *control;
  const void* data[4] = {};
  uint32_t sizes[4] = {};
  ASSERT_TRUE(engine.GetBusyImages(data, sizes));
  const char* expected[4] = {"OK 17x22", "OK 100x100", "OK 100x100", "OK 100x100"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Checked(folder, "busy" + std::to_string(i) + ".png", data[i], sizes[i]), expected[i]) << i;
  EXPECT_NE(std::string(static_cast<const char*>(data[2]), sizes[2]), std::string(static_cast<const char*>(data[3]), sizes[3]))
      << "the two page stacks differ in their dot";
  EXPECT_FALSE(engine.GetBusyImages(nullptr, sizes));

  const void* hand = nullptr;
  uint32_t handSize = 0;
  ASSERT_TRUE(engine.GetSingleImage(hand, handSize));
  EXPECT_EQ(Checked(folder, "hand.png", hand, handSize), "OK 32x32");
}

}  // namespace
}  // namespace OXU::testing
