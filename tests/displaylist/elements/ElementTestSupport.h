// Shared pieces of the element tests: a page that records what elements ask of it, record
// streams over temporary files, a builder of hand-made stream bytes, and small stand-ins for
// property records whose own classes live elsewhere.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "displaylist/elements/CDLIOIn.h"
#include "displaylist/elements/CDLIOOut.h"
#include "displaylist/elements/CDLUICallback.h"
#include "displaylist/elements/DLAttributeBlock.h"
#include "displaylist/elements/ZODDisplayList.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODElementBases.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODPropTable.h"
#include "displaylist/elements/ZODRasterManager.h"
#include "foundation/BinaryFile.h"

namespace OXU::testing {

class TestPage : public ZODPageContext {
 public:
  ~TestPage() override { propTable.DeleteAll(); }
  ZODElementGroup& GetCurrentGroup() override { return displayList; }
  ZODDisplayList& GetDisplayList() override { return displayList; }
  ZODPropTable& GetPropTable() override { return propTable; }
  void SetScale(float s) override { scale = s; }
  void SetExtents(const DLRect& e) override { extents = e; }
  CDLUICallback* GetUICallback() override { return callback; }
  void NoteLoaderVersion(const DLString& comment) override { loaderVersion = comment; }
  void ResetLoadingTextState() override { ++textStateResets; }
  void SetStringTableEntry(int32_t index, const DLString& text) override {
    if (strings.size() <= static_cast<size_t>(index)) strings.resize(index + 1);
    strings[index] = text;
  }
  const DLString* GetStringTableEntry(int32_t index) override {
    return index >= 0 && static_cast<size_t>(index) < strings.size() ? &strings[index] : nullptr;
  }
  ZODDisplayList* FindBlockDefinition(int32_t handle) override {
    return handle == blockHandle ? blockDefinition : nullptr;
  }
  int32_t GetLayerCount() override { return static_cast<int32_t>(layers.size()); }
  void SetLayerDefinition(int32_t index, ZODElement* layer) override { layers[index] = layer; }
  ZODRenderer* GetLoadingRenderer() override { return loadingRenderer; }
  void SetHasAttributes() override { hasAttributes = true; }
  void PushOpenAttribute(ZODDrawStartAttrib* start) override { openAttributes.push_back(start); }
  ZODDrawStartAttrib* PopOpenAttribute() override {
    if (openAttributes.empty()) return nullptr;
    ZODDrawStartAttrib* top = openAttributes.back();
    openAttributes.pop_back();
    return top;
  }
  DLAttributeBlock& LookupAttributeBlock(const DLString& key, ZODDrawStartAttrib* start) override {
    if (DLAttributeBlock* found = FindAttributeBlock(key)) return *found;
    blocks.push_back(DLAttributeBlock{key, false, DLColor(), start, DLRect()});
    return blocks.back();
  }
  DLAttributeBlock* FindAttributeBlock(const DLString& key) override {
    for (DLAttributeBlock& block : blocks)
      if (block.key.Compare(key.GetData()) == 0) return &block;
    return nullptr;
  }

  ZODRasterManager& GetRasterManager() override { return rasterManager; }
  double GetRasterLoadScale() override { return rasterLoadScale; }
  void SetHasRasterReferences() override { hasRasterReferences = true; }
  void SetHas1BitRasters() override { has1BitRasters = true; }
  void RecordRasterEstimate(const DLString& fileName, int64_t bytes) override {
    if (rasterEstimates.emplace(fileName, bytes).second) rasterMemoryTotal += bytes;
  }
  void NoteWrittenRasterFile(const DLString& fileName) override { rasterFilesWritten.push_back(fileName); }

  ZODDisplayList displayList;
  ZODPropTable propTable;
  ZODRasterManager rasterManager;
  double rasterLoadScale = 1.0;
  bool hasRasterReferences = false;
  bool has1BitRasters = false;
  std::map<DLString, int64_t> rasterEstimates;
  int64_t rasterMemoryTotal = 0;
  std::vector<DLString> rasterFilesWritten;
  float scale = -1.0f;
  DLRect extents;
  CDLUICallback* callback = nullptr;
  DLString loaderVersion;
  int textStateResets = 0;
  std::vector<DLString> strings;
  int32_t blockHandle = -1;
  ZODDisplayList* blockDefinition = nullptr;
  std::map<int32_t, ZODElement*> layers;
  ZODRenderer* loadingRenderer = nullptr;
  bool hasAttributes = false;
  std::vector<ZODDrawStartAttrib*> openAttributes;
  std::deque<DLAttributeBlock> blocks;
};

// A temporary file removed with the object.
class TempPath {
 public:
  explicit TempPath(const char* name);
  ~TempPath();
  const char16_t* Wide() const { return wide_.c_str(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::u16string wide_;
};

std::vector<uint8_t> ReadAll(const std::filesystem::path& path);
void WriteAll(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Bytes of a whole stream written by the system's writer: header, then the records.
std::vector<uint8_t> WriteStream(const std::vector<ZODElement*>& records, int32_t interval);

// Reads a stream's bytes into a display list; answers ReadRecords' result.
bool ReadStream(const std::vector<uint8_t>& bytes, ZODDisplayList& into);

// The first record of a stream, read by the factory's element (null when none could be made).
std::unique_ptr<ZODElement> ReadRecord(const std::vector<uint8_t>& bytes);

// Hand-made stream bytes, values in either byte order.
class StreamBytes {
 public:
  explicit StreamBytes(bool bigEndian) : bigEndian_(bigEndian) {}
  StreamBytes& U8(uint8_t v) { bytes_.push_back(v); return *this; }
  StreamBytes& U16(uint16_t v);
  StreamBytes& U32(uint32_t v);
  StreamBytes& F32(float v);
  StreamBytes& Raw(const std::vector<uint8_t>& raw);
  // Format 1: type and total length in front of the payload.
  StreamBytes& Format1Record(uint16_t type, const StreamBytes& payload);
  // An ASCII string field: in a format-1 (big-endian, version 1.3) stream a flag and the bytes up
  // to a zero, in format 2 a flag, a 16-bit length and the bytes.
  StreamBytes& String(const char* text);
  size_t Size() const { return bytes_.size(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  bool bigEndian_;
  std::vector<uint8_t> bytes_;
};

// A whole stream of one record: version 1.3.0 (format 1, big-endian) or 2.17.0 without
// checkpoints, then the record.
std::vector<uint8_t> SingleRecordStream(bool format1, uint16_t type, const StreamBytes& payload);

// A property record holding one 4-byte value, default 0: the deferral tests' stand-in.
class FakeValueProperty : public ZODPropSetByValue {
 public:
  FakeValueProperty(uint32_t code, float value) : ZODPropSetByValue(code), value_(value) {}
  void Initialize(const void*, const DLMatrix&, ZODPageContext*) override {}
  void Read(CDLIOIn& in, int32_t, ZODPageContext*) override { in.ReadValue(value_); }
  void Write(CDLIOOut& out) override {
    WriteRecordHeader(out);
    out.WriteValue(value_);
  }
  bool IsDefaultValue() const override { return value_ == 0.0f; }
  bool IsEqual(const ZODElement* other) const override {
    return ZODElement::IsEqual(other) &&
           static_cast<const FakeValueProperty*>(other)->value_ == value_;
  }

 private:
  float value_;
};

// A drawing record without payload.
class FakeDrawable : public ZODElementDrawable {
 public:
  explicit FakeDrawable(uint32_t code, DLRect extents = DLRect()) : ZODElementDrawable(code) {
    extents_ = extents;
  }
  void Initialize(const void*, const DLMatrix&, ZODPageContext*) override {}
  void Read(CDLIOIn&, int32_t, ZODPageContext*) override {}
  void Write(CDLIOOut& out) override { WriteRecordHeader(out); }
};

// The records of a format-2 stream without checkpoints, split by known payload sizes.
struct ParsedRecord {
  uint16_t type;
  std::vector<uint8_t> payload;
};
std::vector<ParsedRecord> ParseRecords(const std::vector<uint8_t>& stream,
                                       const std::map<uint16_t, int>& payloadSizes);

}  // namespace OXU::testing
