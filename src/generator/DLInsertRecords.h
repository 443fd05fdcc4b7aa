// The insert codes the generator answers itself and the records that travel with them. Records
// are plain structures in the loader's memory, read only during the call; their fields keep
// the order of the loader interface with native pointers and natural alignment. A text is a
// pointer to zero-terminated UTF-16 (null reads as empty); a buffer is filled by the host and
// always comes with its capacity in characters, the terminator included. Every other code is a
// display-list record type code and its record goes to the page unchanged.
#pragma once

#include <cstdint>

namespace OXU {

namespace InsertCode {
// Answered in every mode.
constexpr int kElementIndex = 6;
constexpr int kMessage = 11;
constexpr int kPassword = 13;
constexpr int kTemporaryPath = 15;
constexpr int kHostFlags = 0x8008;
constexpr int kLoaderRequest = 0x8012;
constexpr int kSetting = 0x8015;
constexpr int kHostVersion = 0x8016;
constexpr int kLoaderPath = 0x8017;
// Building a page.
constexpr int kProgress = 2;
constexpr int kFontSelection = 7;
constexpr int kGlyphFromData = 8;
constexpr int kGlyphQuery = 9;
constexpr int kGlyphFromPath = 12;
constexpr int kEmbeddedRasterFile = 16;
constexpr int kExternalReference = 0x100E;
constexpr int kInsertRaster = 0x1020;
constexpr int kCompactReference = 0x1022;
constexpr int kAppendDocument = 0x1023;
constexpr int kInsertRasterByTransform = 0x1025;
constexpr int kAppendDocumentQuietly = 0x1028;
constexpr int kBookmark = 0x800F;
constexpr int kLinkArea = 0x8010;
constexpr int kSourceLinkArea = 0x8011;
constexpr int kFileExtents = 0x8013;
constexpr int kColorReplacementSwitch = 0x8014;
constexpr int kMemoryNotice = 0x8018;
}  // namespace InsertCode

// The host's answer to code 0x8008.
constexpr int kHostFlagsAnswer = 21;

// Message codes of code 11 that announce the source's content type 1, 2 and 3.
constexpr int32_t kMessageContentFirst = 0x40;
constexpr int32_t kMessageContentLast = 0x42;

struct DLMessageRecord {  // 11; also what the report callback receives
  int32_t code;
  const char16_t* text;
};

struct DLPasswordRequest {  // 13
  char16_t* buffer;
  int32_t capacity;
};

struct DLTemporaryPathRecord {  // 15
  const char16_t* path;
};

struct DLSettingRequest {  // 0x8015
  const char16_t* section;
  const char16_t* key;
  char16_t* buffer;
  int32_t capacity;
};

struct DLHostVersionRecord {  // 0x8016, filled by the host
  int32_t major;
  int32_t minor;
  int32_t build;
  int32_t revision;
};

struct DLLoaderPathRequest {  // 0x8017
  const char16_t* extension;  // without the dot
  char16_t* buffer;
  int32_t capacity;
};

struct DLLoaderRequestRecord {  // 0x8012, passed on to the report callback
  int32_t values[3];
};

struct DLProgressRecord {  // 2
  uint8_t percent;
  int32_t page;  // the loader's page index
};

struct DLFontSelectionRecord {  // 7
  const char16_t* name;
  int32_t charset;
  uint8_t pitchAndFamily;
  float weight;
  uint8_t style[4];  // italic, underline, strike-out, glyph-index font
};

struct DLGlyphDataRecord {  // 8
  uint16_t character;
  int32_t value;  // the advance stored with the glyph
  const uint8_t* data;
  int32_t byteCount;
};

struct DLGlyphQueryRecord {  // 9
  uint16_t character;
};

struct DLGlyphPathRecord {  // 12
  uint16_t character;
  const float* points;  // x, y pairs
  const uint8_t* types;  // one per point
  uint32_t count;
  float value;  // the advance stored with the glyph
};

struct DLEmbeddedRasterFileRecord {  // 16
  uint8_t colorKind;
  int32_t width;
  int32_t height;
  const char16_t* extension;  // with or without a leading dot
  const uint8_t* bytes;
  int32_t byteCount;
  char16_t* nameBuffer;  // receives the registered name
  int32_t nameCapacity;
};

// The reference rectangle, in the loader's current drawing coordinates.
struct DLReferenceRect {
  uint8_t flag;
  float width;
  float height;
  float x0;
  float x1;
  float y0;
  float y1;
};

struct DLExternalReferenceRecord {  // 0x100E
  const char16_t* path;
  float value;  // not read
  DLReferenceRect rect;
  uint8_t deleteFile;  // delete the referenced file after it was read
};

struct DLCompactReferenceRecord {  // 0x1022
  const char16_t* path;
  float value;
  float x0;
  float y0;
  float x1;
  float y1;
  uint8_t deleteFile;
};

struct DLFilePathRecord {  // 0x1020, 0x1025
  const char16_t* path;
};

struct DLFileExtentsRequest {  // 0x8013
  const char16_t* path;
  float* extents;  // x0, y0, x1, y1, filled by the host
};

struct DLAppendDocumentRecord {  // 0x1023, 0x1028
  const char16_t* path;
  uint8_t deleteFile;  // delete the file when the generator goes
  uint8_t quiet;       // 0x1028 only: no warnings while appending
};

struct DLBookmarkRecord {  // 0x800F; answered with the new bookmark's handle
  const char16_t* name;
  const char16_t* metadata;
  const char16_t* link;
  const char16_t* author;
  int32_t time;
  int32_t page;  // in the source; the page-number offset is added
  int32_t action;
  const int32_t* layerMask;
  uint32_t layerMaskCount;
  int32_t layerCount;
  float centreX;
  float centreY;
  float rotation;
  float width;
  float height;
  int32_t parent;  // an earlier bookmark's handle, 0 at the top level
};

struct DLLinkAreaRecord {  // 0x8010, 0x8011
  int32_t kind;  // 2: a page of this document
  int32_t page;
  float top;     // fractions of the page: top edge from the bottom,
  float left;    // left edge,
  float height;  // height
  float width;   // and width
  int32_t unused[2];
  const char16_t* text;  // to find on the page; may be empty
  const char16_t* target;
  const char16_t* third;
  const char16_t* file;  // 0x8011 only: the source file the page belongs to
};

struct DLMemoryNoticeRecord {  // 0x8018
  int32_t amount;
};

}  // namespace OXU
