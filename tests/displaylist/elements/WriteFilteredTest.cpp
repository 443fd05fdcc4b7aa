#include <gtest/gtest.h>

#include <cstring>

#include "ElementTestSupport.h"
#include "displaylist/elements/ZODElementRoles.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODLayerVisibilityTable.h"

namespace OXU::testing {
namespace {

constexpr uint16_t kPenColor = 0x2002, kPenWidth = 0x2003, kTextHeight = 0x200E, kLine = 0x1001;
const std::map<uint16_t, int> kSizes = {
    {kPenColor, 4}, {kPenWidth, 4}, {kTextHeight, 4}, {kLine, 0}, {0x2001, 4}, {0x4001, 8}};

float ValueOf(const ParsedRecord& record) {
  float value;
  std::memcpy(&value, record.payload.data(), 4);
  return value;
}

int32_t HandleOf(const ParsedRecord& record) {
  int32_t value;
  std::memcpy(&value, record.payload.data(), 4);
  return value;
}

std::vector<uint8_t> WriteGroup(ZODElementGroup& group, ZODPageContext* page,
                                const ZODWriteOptions& options) {
  TempPath temp("filtered.dl");
  {
    DLBinaryOutFile file(temp.Wide(), false);
    CDLIOOut out(file, 0);
    out.WriteHeader();
    group.WriteFiltered(out, page, options);
  }
  return ReadAll(temp.Path());
}

std::vector<std::pair<uint16_t, float>> Written(ZODElementGroup& group, bool keepDefaults = false) {
  ZODWriteOptions options;
  options.keepDefaults = keepDefaults;
  std::vector<std::pair<uint16_t, float>> written;
  for (const ParsedRecord& r : ParseRecords(WriteGroup(group, nullptr, options), kSizes))
    written.emplace_back(r.type, r.type == kLine ? 0.0f : ValueOf(r));
  return written;
}

constexpr float kRed = 1.0f, kBlue = 2.0f;

TEST(WriteFiltered, RepeatedAndDefaultPropertiesAreDropped) {
  ZODElementGroup group;
  group.Append(new FakeValueProperty(kPenColor, kRed));
  group.Append(new FakeValueProperty(kPenColor, kRed));
  group.Append(new FakeDrawable(kLine));
  group.Append(new FakeValueProperty(kPenColor, kBlue));
  group.Append(new FakeValueProperty(kPenWidth, 0.0f));
  group.Append(new FakeDrawable(kLine));
  group.Append(new FakeValueProperty(kPenWidth, 3.0f));  // after the last drawing: not written
  EXPECT_EQ(Written(group), (std::vector<std::pair<uint16_t, float>>{
                                {kPenColor, kRed}, {kLine, 0}, {kPenColor, kBlue}, {kLine, 0}}));
}

TEST(WriteFiltered, QueuedPropertiesAreWrittenInAscendingCode) {
  ZODElementGroup group;
  group.Append(new FakeValueProperty(kTextHeight, 12.0f));
  group.Append(new FakeValueProperty(kPenWidth, 0.5f));
  group.Append(new FakeValueProperty(kPenColor, kRed));
  group.Append(new FakeDrawable(kLine));
  EXPECT_EQ(Written(group), (std::vector<std::pair<uint16_t, float>>{
                                {kPenColor, kRed}, {kPenWidth, 0.5f}, {kTextHeight, 12.0f},
                                {kLine, 0}}));
}

TEST(WriteFiltered, KeepDefaultsWritesAFirstDefaultValue) {
  ZODElementGroup group;
  group.Append(new FakeValueProperty(kPenWidth, 0.0f));
  group.Append(new FakeDrawable(kLine));
  EXPECT_EQ(Written(group, true),
            (std::vector<std::pair<uint16_t, float>>{{kPenWidth, 0.0f}, {kLine, 0}}));
  EXPECT_EQ(Written(group, false), (std::vector<std::pair<uint16_t, float>>{{kLine, 0}}));
}

class FakeBookmark : public ZODElementDrawable, public ZODLinkRole {
 public:
  explicit FakeBookmark(const char16_t* text) : ZODElementDrawable(0x100F), text_(text) {}
  void Initialize(const void*, const DLMatrix&, ZODPageContext*) override {}
  void Read(CDLIOIn&, int32_t, ZODPageContext*) override {}
  void Write(CDLIOOut& out) override {
    WriteRecordHeader(out);
    out.WriteString(text_);
  }
  int GetLinkType() const override { return kLinkTypeBookmark; }
  DLString GetLinkText() const override { return text_; }
  void SetLinkText(const DLString& text) override { text_ = text; }

 private:
  DLString text_;
};

// The link text of the one bookmark written, or "-" when none was written.
std::string WrittenBookmark(const std::map<int, int>& pages) {
  ZODElementGroup group;
  auto* link = new FakeBookmark(u"0x1A");
  group.Append(link);
  ZODWriteOptions options;
  options.pageNumberMap = &pages;
  const std::vector<uint8_t> bytes = WriteGroup(group, nullptr, options);
  EXPECT_EQ(link->GetLinkText().Compare(u"0x1A"), 0);  // restored
  if (bytes.size() == 7) return "-";
  return std::string(bytes.begin() + 12, bytes.end());
}

TEST(WriteFiltered, BookmarksAreRenumberedByThePageMap) {
  EXPECT_EQ(WrittenBookmark({{26, 3}}), "3");
  EXPECT_EQ(WrittenBookmark({{5, 6}}), "-");
  EXPECT_EQ(WrittenBookmark({}), "0x1A");
  EXPECT_EQ(WrittenBookmark({{26, 26}}), "0x1A");
}

ZODPropSetByRef* SetLayer(int32_t handle) {
  auto* record = new ZODPropSetByRef(TypeCode::kSetLayer);
  record->SetHandle(handle);
  return record;
}

TEST(WriteFiltered, ModeZeroResetsTheLayerOnce) {
  ZODElementGroup group;
  group.Append(SetLayer(1));
  group.Append(new FakeDrawable(kLine));
  group.Append(SetLayer(2));
  group.Append(new FakeDrawable(kLine));
  ZODWriteOptions options;
  options.mode = kLayerWriteNone;
  const auto records = ParseRecords(WriteGroup(group, nullptr, options), kSizes);
  ASSERT_EQ(records.size(), 5u);
  const uint16_t types[] = {0x2001, 0x2001, kLine, 0x2001, kLine};
  const int32_t handles[] = {-1, 1, 0, 2, 0};
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].type, types[i]);
    if (types[i] == 0x2001) {
      EXPECT_EQ(HandleOf(records[i]), handles[i]);
    }
  }
}

class FakeLayer : public ZODElementTableEntry, public ZODLayerDefinitionRole {
 public:
  FakeLayer(int32_t handle, int32_t index, bool on)
      : ZODElementTableEntry(0x4001), index_(index), on_(on) {
    handle_ = handle;
  }
  void Initialize(const void*, const DLMatrix&, ZODPageContext*) override {}
  void Read(CDLIOIn&, int32_t, ZODPageContext*) override {}
  void Write(CDLIOOut& out) override {
    WriteRecordHeader(out);
    out.WriteValue(index_);
    out.WriteValue(static_cast<int32_t>(on_));
  }
  bool IsLessThan(const ZODElement* other) const override {
    return index_ < static_cast<const FakeLayer*>(other)->index_;
  }
  int32_t GetLayerIndex() const override { return index_; }
  bool IsOnByDefault() const override { return on_; }
  void SetOnByDefault(bool on) override { on_ = on; }

 private:
  int32_t index_;
  bool on_;
};

// Two layers, the second hidden by the table: what each mode keeps of their content.
TEST(WriteFiltered, HiddenLayersByMode) {
  struct Case {
    int mode;
    std::vector<uint16_t> types;
  } cases[] = {
      {kLayerWriteVisible, {0x2001, kLine, 0x4001}},
      {kLayerWriteAll, {0x2001, kLine, 0x2001, kLine, 0x4001}},
      {kLayerWriteOnlyVisible, {0x2001, kLine}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TestPage page;
    page.propTable.AddEntry(new FakeLayer(1, 0, true));
    page.propTable.AddEntry(new FakeLayer(2, 1, true));
    ZODLayerVisibilityTable table;
    table.SetLayer(1, false, nullptr);
    ZODElementGroup group;
    group.Append(SetLayer(1));
    group.Append(new FakeDrawable(kLine));
    group.Append(SetLayer(2));
    group.Append(new FakeDrawable(kLine));
    group.Append(new FakeLayer(3, 1, true));  // a definition placed in the group by code
    ZODWriteOptions options;
    options.mode = c.mode;
    options.layerTable = &table;
    std::vector<uint16_t> types;
    const auto records = ParseRecords(WriteGroup(group, &page, options), kSizes);
    for (const ParsedRecord& r : records) types.push_back(r.type);
    EXPECT_EQ(types, c.types);
    // A definition written against the table carries the table's answer; the element keeps its own.
    if (!records.empty() && records.back().type == 0x4001) {
      int32_t writtenFlag;
      std::memcpy(&writtenFlag, records.back().payload.data() + 4, 4);
      EXPECT_EQ(writtenFlag, 0);
    }
    EXPECT_TRUE(static_cast<FakeLayer*>(group.GetLast())->IsOnByDefault());
  }
}

TEST(WriteFiltered, HeaderIsFittedToTheTargetSize) {
  ZODElementGroup group;
  auto* header = new ZODHeader();
  header->SetExtents(DLRect::FromBounds(0, 0, 1000, 500));
  header->SetScale(0.01f);
  group.Append(header);
  ZODWriteOptions options;
  options.fit = true;
  options.width = 8.5f;
  options.height = 11.0f;
  const std::vector<uint8_t> bytes = WriteGroup(group, nullptr, options);
  ZODDisplayList copy;
  ReadStream(bytes, copy);
  ASSERT_EQ(copy.GetCount(), 1);
  const auto* fitted = static_cast<ZODHeader*>(copy.GetFirst());
  EXPECT_FLOAT_EQ(fitted->GetScale(), 0.0085f);
  const float grow = (500.0f * 11.0f / 4.25f - 500.0f) / 2.0f;
  EXPECT_NEAR(fitted->GetExtents().minY, -grow, 1e-3);
  EXPECT_NEAR(fitted->GetExtents().maxY, 500 + grow, 1e-3);
  EXPECT_EQ(fitted->GetExtents().minX, 0.0f);
  EXPECT_EQ(fitted->GetExtents().maxX, 1000.0f);
  EXPECT_EQ(header->GetScale(), 0.01f);
  EXPECT_EQ(header->GetExtents().maxY, 500.0f);
}

}  // namespace
}  // namespace OXU::testing
