// The picture loader's reader: any bytes are recognised as a picture by their first bytes, and
// the pages of what is recognised (PNG, JPEG, BMP, GIF, TIFF) are decoded, as the loader does.
#include "FuzzInput.h"
#include "loader/picture/PictureFile.h"

namespace {

constexpr int kPagesRead = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"pic");
  OXU::PictureFile picture;
  std::string why;
  if (!picture.Open(input.Name(), why)) return 0;
  for (int page = 0; page < picture.GetPageCount() && page < kPagesRead; ++page) {
    OXU::PicturePage decoded;
    picture.ReadPage(page, decoded, why);
  }
  return 0;
}
