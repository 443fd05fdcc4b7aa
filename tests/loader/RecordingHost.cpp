/*
 * Stands in for the host that a loader sends its records to, with one global host object holding
 * both the answers a test prepares and the records that arrive. A test resets that object first,
 * fills in settings through the returned pointer, runs the loader, and then reads the inserts in
 * the order they came. Each incoming record is copied into plain vectors at once, so a test can
 * inspect it after the loader has released its own memory. Version queries are answered without
 * leaving a trace, while setting queries are both recorded and answered.
 */
#include "loader/RecordingHost.h"

#include <algorithm>

#include "generator/DLInsertRecords.h"
#include "displaylist/document/ZODPage.h"
#include "loader/LoaderRecordCodes.h"

namespace {

recording::Host gHost;

// A null string becomes an empty one, so a test cannot tell the two apart in the recorded texts.
std::u16string Text(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

recording::Insert Decode(int code, const void* record) {
  recording::Insert insert;
  insert.code = code;
  // A code sent without a record is still kept, with empty vectors.
  if (!record) return insert;
  switch (code) {
    case OXU::TypeCode::kHeader: {
      const auto* header = static_cast<const OXU::LoaderPageHeader*>(record);
      insert.reals = {header->extents[0], header->extents[1], header->extents[2], header->extents[3], header->scale};
      insert.texts = {Text(header->units)};
      insert.bytes.push_back(header->colorsGiven);
      insert.bytes.insert(insert.bytes.end(), header->background, header->background + 3);
      insert.bytes.insert(insert.bytes.end(), header->foreground, header->foreground + 3);
      insert.bytes.insert(insert.bytes.end(), header->flags, header->flags + 8);
      break;
    }
    case OXU::PageCommand::kSetMatrix: {
      const auto* values = static_cast<const double*>(record);
      // The matrix arrives as six doubles and is narrowed to float, so tests should compare it
      // with float precision.
      for (int i = 0; i < 6; ++i) insert.reals.push_back(static_cast<float>(values[i]));
      break;
    }
    case OXU::InsertCode::kCompactReference: {
      const auto* reference = static_cast<const OXU::DLCompactReferenceRecord*>(record);
      insert.texts = {Text(reference->path)};
      insert.reals = {reference->value, reference->x0, reference->y0, reference->x1, reference->y1};
      insert.bytes = {reference->deleteFile};
      break;
    }
    case OXU::InsertCode::kExternalReference: {
      const auto* reference = static_cast<const OXU::DLExternalReferenceRecord*>(record);
      insert.texts = {Text(reference->path)};
      // The order here is x0, x1, y0, y1, unlike the compact reference above, which gives x0, y0,
      // x1, y1.
      insert.reals = {reference->value, reference->rect.x0, reference->rect.x1, reference->rect.y0, reference->rect.y1};
      insert.bytes = {reference->rect.flag, reference->deleteFile};
      break;
    }
    case OXU::TypeCode::kLoaderComment:
    case OXU::InsertCode::kTemporaryPath:
      // The record is the address of a string pointer, not the string itself, hence the extra
      // dereference.
      insert.texts = {Text(*static_cast<const char16_t* const*>(record))};
      break;
    case OXU::InsertCode::kAppendDocument: {
      const auto* file = static_cast<const OXU::DLAppendDocumentRecord*>(record);
      insert.texts = {Text(file->path)};
      insert.bytes = {file->deleteFile};
      break;
    }
    case OXU::InsertCode::kMessage: {
      const auto* warning = static_cast<const OXU::DLMessageRecord*>(record);
      insert.integers = {warning->code};
      insert.texts = {Text(warning->text)};
      break;
    }
    case OXU::InsertCode::kLinkArea:
    case OXU::InsertCode::kSourceLinkArea: {
      const auto* link = static_cast<const OXU::DLLinkAreaRecord*>(record);
      insert.integers = {link->kind, link->page, link->unused[0]};
      insert.reals = {link->top, link->left, link->height, link->width};
      insert.texts = {Text(link->text), Text(link->target), Text(link->third)};
      // The file is read for the source variant alone, so a plain link area has three texts and a
      // source link area four.
      if (code == OXU::InsertCode::kSourceLinkArea) insert.texts.push_back(Text(link->file));
      break;
    }
    case OXU::InsertCode::kBookmark: {
      const auto* bookmark = static_cast<const OXU::DLBookmarkRecord*>(record);
      insert.integers = {bookmark->page, bookmark->action, bookmark->parent};
      insert.reals = {bookmark->centreX, bookmark->centreY, bookmark->width, bookmark->height};
      insert.texts = {Text(bookmark->name)};
      break;
    }
    case 0x2002:
      insert.bytes.assign(static_cast<const uint8_t*>(record), static_cast<const uint8_t*>(record) + 3);
      break;
    case 0x202A:
      insert.bytes = {*static_cast<const uint8_t*>(record)};
      break;
    case 0x2003: case 0x2005: case 0x200A: case 0x2014: case 0x2019: case 0x202D:
      insert.reals = {*static_cast<const float*>(record)};
      break;
    default:
      // A code without a case above is read as one 32-bit integer, so a new code with a smaller or
      // different record needs its own case.
      insert.integers = {*static_cast<const int32_t*>(record)};
      break;
  }
  return insert;
}

}  // namespace

RECORDING_HOST_EXPORT recording::Host* RecordingHostReset(int version) {
  // The object is overwritten in place, so pointers from earlier resets stay valid but see the
  // new, empty state.
  gHost = recording::Host{};
  gHost.version = version;
  return &gHost;
}

RECORDING_HOST_EXPORT int DLGEN_DLInsert(void*, int code, void* record) {
  if (code == OXU::InsertCode::kHostFlags) return gHost.version;
  if (code == OXU::InsertCode::kSetting) {
    const auto* request = static_cast<const OXU::DLSettingRequest*>(record);
    const auto found = gHost.settings.find(Text(request->section) + u"/" + Text(request->key));
    // The query is recorded before the answer is decided, so a test also sees the settings that
    // were asked for and not found.
    gHost.inserts.push_back(recording::Insert{code, {}, {}, {}, {Text(request->section), Text(request->key)}});
    if (found == gHost.settings.end() || found->second.answer <= 0) return 0;
    const std::u16string& value = found->second.value;
    // At most capacity - 1 characters are copied: a capacity of 4 takes "fal" from "false". The
    // return value is the prepared answer, not the copied length.
    for (size_t i = 0; i < value.size() && static_cast<int>(i) < request->capacity - 1; ++i) request->buffer[i] = value[i];
    return found->second.answer;
  }
  // The record is stored before bookmarks are counted, so the first bookmark gets handle 1 and not
  // 0.
  gHost.inserts.push_back(Decode(code, record));
  // A bookmark's handle is its number among the bookmarks, from 1.
  if (code == OXU::InsertCode::kBookmark)
    return static_cast<int>(std::count_if(gHost.inserts.begin(), gHost.inserts.end(),
                                          [](const recording::Insert& insert) { return insert.code == OXU::InsertCode::kBookmark; }));
  return 0;
}
