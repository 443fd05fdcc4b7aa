// The loader's record builder: the page header, the graphic state before every metafile
// reference (each value only when it changed on this page), the reference itself, loader
// messages, hyperlinks, and the settings the host (or "zordrv.ini") holds.
#pragma once

#include <vector>

#include "foundation/DLString.h"
#include "generator/DLInsertRecords.h"
#include "loader/GraphicState.h"
#include "loader/ZODGeneratorCallback.h"

namespace OXU {

// The frame of a metafile in hundredths of a millimetre.
struct MetafileFrame {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

class DLInsert {
 public:
  explicit DLInsert(ZODGeneratorCallback* callback) : callback_(callback) {}
  virtual ~DLInsert() = default;
  DLInsert(const DLInsert&) = delete;
  DLInsert& operator=(const DLInsert&) = delete;

  int Send(int code, void* record) { return callback_ ? callback_->Insert(code, record) : 0; }
  // The host's record-interface version, asked once (again while it answers 0). It is kept per
  // loader instance, so that two hosts of one process each get the record forms they read.
  virtual int GetHostVersion();
  // A setting from the host (version above 12) or from "zordrv.ini"; false when not found.
  bool GetSetting(const char16_t* section, const char16_t* key, DLString& value);

  // Every page starts from the default state, with nothing sent yet.
  void ResetForPage();
  // The page header of a page of that size in hundredths of a millimetre.
  void BeginPage(float width, float height);
  // The graphic state, then the reference to the metafile drawn over the page.
  void InsertMetafile(const DLString& path, float rotation, const MetafileFrame& frame);
  void SendLoaderMessage(const DLString& text);
  void SendWarning(int code, const DLString& text);
  // A link of a page: the newer record (with the page's metafile) for hosts above version 7.
  void AddHyperlink(const DLLinkAreaRecord& link);
  // A bookmark; the host's handle for it, which a later bookmark names as its parent (0 when
  // the host took none).
  int AddBookmark(const DLBookmarkRecord& bookmark);

 private:
  void FlushState();

  ZODGeneratorCallback* callback_;
  int hostVersion_ = 0;
  float scale_ = 1.0f;
  std::vector<GraphicStateValue> current_ = DefaultGraphicState();
  std::vector<GraphicStateValue> sent_;
  std::vector<bool> sentFlags_;
};

}  // namespace OXU
