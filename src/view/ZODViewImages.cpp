// The view's page thumbnails, rendered lazily one at a time, and its back buffer written out as
// a picture.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "displaylist/document/ZODDocument.h"
#include "foundation/VirtualFile.h"
#include "platform/kernel/atomic_file_writer.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

// Writing the back buffer out needs this document right.
constexpr uint32_t kRightViewImage = 8192;

// Unrendered means at most one pixel each way, the 1 x 1 state InvalidateThumbnails leaves. The 2
// x 2 picture kept for a page that failed passes as rendered.
bool IsRendered(const CRasterImage& image) { return image.GetWidth() > 1 || image.GetHeight() > 1; }

// An existing file is replaced only by a complete new one.
bool ReplaceFile(const DLString& path, const std::vector<uint8_t>& bytes) {
  // The checks run in order and stop at the first failure, so Commit is reached only after every
  // byte has been written.
  kernel::AtomicFileWriter writer(path.GetData());
  return writer.IsOpen() && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
}

}  // namespace

// --- Thumbnails ---

void ZODView::SetThumbnailSize(int size) {
  // The same size keeps the pictures already made. Another size drops them all and adds one image
  // per page, so that an index into thumbnails_ is also the page number.
  if (size == thumbnailSize_) return;
  DeleteThumbnails();
  thumbnailSize_ = size;
  const int count = document_ != nullptr ? document_->GetPageCount() : 0;
  for (int i = 0; i < count; ++i) thumbnails_.push_back(std::make_unique<CColorRasterImage>());
}

void ZODView::DeleteThumbnails() { thumbnails_.clear(); }

// Never renders: null means either an index out of range or a picture still to be made. In the
// second case thumbnailsPending_ is set, and UpdateNextThumbnail does the work later.
CColorRasterImage* ZODView::GetThumbnail(int index, int size) {
  SetThumbnailSize(size);
  if (index < 0 || index >= static_cast<int>(thumbnails_.size())) return nullptr;
  CColorRasterImage& image = *thumbnails_[static_cast<size_t>(index)];
  if (IsRendered(image)) return &image;
  thumbnailsPending_ = true;
  return nullptr;
}

void ZODView::InvalidateThumbnails() {
  for (auto& image : thumbnails_) image->Create(1, 1);
  thumbnailsPending_ = true;
}

void ZODView::InvalidateThumbnail(int index) {
  if (index < 0 || index >= static_cast<int>(thumbnails_.size())) return;
  thumbnails_[static_cast<size_t>(index)]->Create(1, 1);
  thumbnailsPending_ = true;
}

int ZODView::UpdateNextThumbnail() {
  // Cleared first and set again only when a page is found to render, so the flag stays true after
  // the last picture is made and falls with the next call, which returns -1.
  thumbnailsPending_ = false;
  for (size_t i = 0; i < thumbnails_.size(); ++i) {
    if (IsRendered(*thumbnails_[i])) continue;
    thumbnailsPending_ = true;
    const int page = static_cast<int>(i);
    CColorRasterImageDC rendered;
    RenderPageImage(rendered, page, true, thumbnailSize_, true, 0.0f, false, DLColor(), DLColor(), false, false, false,
                    true);
    // A page that cannot be rendered keeps a 2 x 2 picture, so that it is not asked for again.
    if (!HasPixels(rendered) || !thumbnails_[i]->Create(rendered.GetWidth(), rendered.GetHeight()) ||
        !thumbnails_[i]->CopyPixels(rendered))
      thumbnails_[i]->Create(2, 2);
    if (page == currentPage_) RequestRedraw();
    return page;
  }
  return -1;
}

// --- View images ---

bool ZODView::EncodeBackBuffer(bool jpeg, int quality, std::vector<uint8_t>& bytes) {
  // The image is saved under a temporary in-memory file name, and the bytes are then read back
  // from there. JPEG quality is clamped to 0..100: -5 becomes 0 and 150 becomes 100.
  if (!HasPixels(backBuffer_) || !IsRightGranted(kRightViewImage)) return false;
  char16_t name[kVFileNameSize];
  VFileMakeTempMemoryName(name, kVFileNameSize, jpeg ? u"jpg" : u"png");
  const bool written = jpeg ? backBuffer_.SaveJpeg(name, quality < 0 ? 0 : quality > 100 ? 100 : quality)
                            : backBuffer_.SavePngFile(name, false);
  uint32_t length = 0;
  const uint8_t* data = written ? VFileGetMemoryFileBuffer(name, &length) : nullptr;
  // Copied out before VFileRemove, which also runs when saving failed, so that the temporary name
  // is given up either way.
  if (data != nullptr) bytes.assign(data, data + length);
  VFileRemove(name);
  return data != nullptr && length > 0;
}

bool ZODView::SaveViewImage(const DLString& path, int quality) {
  std::vector<uint8_t> bytes;
  return EncodeBackBuffer(true, quality, bytes) && ReplaceFile(path, bytes);
}

bool ZODView::SaveViewImagePng(const DLString& path) {
  std::vector<uint8_t> bytes;
  return EncodeBackBuffer(false, 0, bytes) && ReplaceFile(path, bytes);
}

bool ZODView::GetViewImageJpeg(int quality, uint8_t*& data, size_t& size) {
  std::vector<uint8_t> bytes;
  // On failure data and size are left as the caller had them. Success implies at least one byte,
  // so malloc is not asked for an empty block.
  if (!EncodeBackBuffer(true, quality, bytes)) return false;
  // The caller owns the block and frees it with free().
  data = static_cast<uint8_t*>(std::malloc(bytes.size()));
  if (data == nullptr) return false;
  std::memcpy(data, bytes.data(), bytes.size());
  size = bytes.size();
  return true;
}

}  // namespace OXU
