// The markup document's embedded images: records found by GUID, by name or by picture, made
// for new pictures, and those the file must carry.
#include <algorithm>
#include <cstdlib>

#include "displaylist/elements/CDLUICallback.h"
#include "foundation/DLString.h"
#include "foundation/Guid.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineRasterRecord.h"
#include "platform/kernel/guid.h"
#include "raster/RasterImage.h"

namespace OXU {

namespace {

// Engine event: a markup or an embedded image was added or changed.
constexpr int kMarkupChangedEvent = 29;

// The same picture within noise: no byte off by 130 or more, fewer than 5 % off by more than
// 10 and fewer than 1 % by more than 50. At another resolution it is another picture: a raster
// markup placed at its natural size takes the size from its record's resolution.
bool IsSimilar(const CRasterImage& a, const CRasterImage& b) {
  if (a.GetBits() == nullptr || b.GetBits() == nullptr || a.GetDpi() != b.GetDpi()) return false;
  // The byte loop below walks both buffers with one size, so depth, size, width and height must
  // agree first. Rejecting a size of zero or less also keeps the two ratios at the end from
  // dividing by zero.
  if (a.GetBitsPerPixel() != b.GetBitsPerPixel() || a.GetImageSize() != b.GetImageSize() ||
      a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetImageSize() <= 0)
    return false;
  const int size = a.GetImageSize();
  int overTen = 0, overFifty = 0;
  for (int i = 0; i < size; ++i) {
    const int d = std::abs(static_cast<int>(a.GetBits()[i]) - static_cast<int>(b.GetBits()[i]));
    // One byte off by 130 settles it at once. A byte off by 129 goes on and counts in both
    // tallies, since it is over 10 and over 50.
    if (d >= 130) return false;
    overTen += d > 10;
    overFifty += d > 50;
  }
  // Both limits are strict. With 1000 bytes, 49 of them off by more than 10 give 0.049 and pass,
  // while 50 give 0.05 and fail; likewise 9 bytes off by more than 50 pass and 10 fail.
  return static_cast<double>(overTen) / size < 0.05 && static_cast<double>(overFifty) / size < 0.01;
}

}  // namespace

// With create false this is a plain lookup that returns null for an unknown GUID. With create true
// a new record gets its GUID but no picture here. The list owns each record through its own
// pointer, so a returned record keeps its address while the list grows, until DeleteImageRecords
// or a detach.
ZODRedlineRasterRecord* ZODRedlineDocument::AddRasterRecord(const GUID& guid, bool create) {
  for (const std::unique_ptr<ZODRedlineRasterRecord>& record : images_) {
    if (record != nullptr && System::SameGuid(record->GetGuid(), guid)) return record.get();
  }
  if (!create) return nullptr;
  auto record = std::make_unique<ZODRedlineRasterRecord>();
  record->SetGuid(guid);
  images_.push_back(std::move(record));
  return images_.back().get();
}

void ZODRedlineDocument::DeleteImageRecords() { images_.clear(); }

// Ownership goes to the caller and a null slot stays behind, so the other indexes hold still while
// a caller loops over them. That is why the searches here test for null; the caller clears the
// slots with DeleteImageRecords afterwards.
std::unique_ptr<ZODRedlineRasterRecord> ZODRedlineDocument::DetachImageRecord(int index) {
  if (index < 0 || index >= GetImageRecordCount()) return nullptr;
  return std::move(images_[index]);
}

void ZODRedlineDocument::AppendImageRecord(std::unique_ptr<ZODRedlineRasterRecord> record) {
  if (record == nullptr) return;
  // References are raw element pointers, which CollectUsedImageRecords dereferences, so a record
  // coming from another document must not bring its old ones along.
  record->ClearReferences();
  images_.push_back(std::move(record));
}

// The user is entered even when the record has no picture, so a null result means either that no
// record was found or that a record without a picture now lists this user.
CRasterImage* ZODRedlineDocument::AcquireImageByGuid(const GUID& guid, CRedlineElement* user) {
  ZODRedlineRasterRecord* record = AddRasterRecord(guid, false);
  if (record == nullptr) return nullptr;
  record->AddReference(user);
  return record->GetImage();
}

// An unknown GUID is ignored. The record stays in the list without this user and can be acquired
// again. An element must be released before it is destroyed, because the record's users are raw
// pointers.
void ZODRedlineDocument::ReleaseImage(const GUID& guid, const CRedlineElement* user) {
  if (ZODRedlineRasterRecord* record = AddRasterRecord(guid, false)) record->RemoveReference(user);
}

// The first record with this source name wins, ignoring case. Without a match guidOut is left as
// it was.
CRasterImage* ZODRedlineDocument::AcquireImageByName(const DLString& name, GUID& guidOut, CRedlineElement* user) {
  for (const std::unique_ptr<ZODRedlineRasterRecord>& record : images_) {
    if (record == nullptr || !record->GetSourceName().EqualsNoCase(name.GetData())) continue;
    record->AddReference(user);
    guidOut = record->GetGuid();
    return record->GetImage();
  }
  return nullptr;
}

// On a match the caller gets the stored picture and its GUID, not its own pixels, which may differ
// within the noise limits; the record takes the new name.
CRasterImage* ZODRedlineDocument::AcquireSimilarImage(const CRasterImage& image, const DLString& name,
                                                      GUID& guidOut, CRedlineElement* user) {
  for (const std::unique_ptr<ZODRedlineRasterRecord>& record : images_) {
    if (record == nullptr || record->GetImage() == nullptr || !IsSimilar(*record->GetImage(), image)) continue;
    record->AddReference(user);
    record->SetName(name);
    guidOut = record->GetGuid();
    return record->GetImage();
  }
  return nullptr;
}

// No search is made here: registering one picture twice makes two records with two GUIDs. To share
// a picture, try AcquireSimilarImage first.
CRasterImage* ZODRedlineDocument::RegisterImage(const DLString& name, const CRasterImage& image, GUID& guidOut,
                                                CRedlineElement* user) {
  CoCreateGuid(&guidOut);
  auto record = std::make_unique<ZODRedlineRasterRecord>();
  DLString path(name);
  record->SetImage(image, &guidOut, name, DLString(path.GetFileTitle()));
  record->AddReference(user);
  // Kept before the move, which leaves the local pointer null.
  ZODRedlineRasterRecord* added = record.get();
  images_.push_back(std::move(record));
  // Sent once the record is in the list, so a listener can already find it. The event carries the
  // address of the GUID, not a copy.
  if (CDLUICallback* callback = GetUICallback())
    callback->NotifyEvent(kMarkupChangedEvent, reinterpret_cast<intptr_t>(&added->GetGuid()));
  return added->GetImage();
}

// Appends to the output without clearing it. A record with no users, or with deleted ones only, is
// left out but remains in the document's list.
void ZODRedlineDocument::CollectUsedImageRecords(std::vector<ZODRedlineRasterRecord*>& out) const {
  for (const std::unique_ptr<ZODRedlineRasterRecord>& record : images_) {
    if (record == nullptr) continue;
    const std::vector<CRedlineElement*>& users = record->GetUsers();
    if (std::any_of(users.begin(), users.end(), [](const CRedlineElement* user) { return !user->IsDeleted(); }))
      out.push_back(record.get());
  }
}

}  // namespace OXU
