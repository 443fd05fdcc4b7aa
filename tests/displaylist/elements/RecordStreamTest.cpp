/*
 * Writes display lists to bytes and reads them back, and feeds the reader hand-built streams of
 * both formats, sound and damaged. FillSample builds a list, Elements turns it into the pointers
 * that WriteStream takes, and ReadStream fills a second list for comparison. HandMadeFormat2
 * serves a good, a corrupted and a truncated case, and the damage is placed by counting back from
 * its end, so a change to its layout moves what those tests hit. Bad input shows as a false result
 * from ReadStream and as an entry in the global warning list, which the fixture clears around each
 * test.
 */
#include <gtest/gtest.h>

#include "ElementTestSupport.h"
#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODBlocks.h"
#include "displaylist/elements/ZODClipRecords.h"
#include "displaylist/elements/ZODDefineView.h"
#include "displaylist/elements/ZODEnd.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODLoaderComment.h"
#include "displaylist/elements/ZODRecordReader.h"
#include "displaylist/elements/ZODTableDefineString.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/WarningList.h"

namespace OXU::testing {
namespace {

DLString DumpText(ZODElementGroup& group) {
  ZODDumpList dump;
  // Walking uses the group's own cursor, so without the rewind the text would depend on where an
  // earlier walk stopped.
  group.Rewind();
  while (group.Next()) group.Current()->Dump(dump);
  return dump.ToText();
}

// One record of each kind this library writes, with values that are not their defaults.
void FillSample(ZODDisplayList& list) {
  auto* header = new ZODHeader();
  header->SetExtents(DLRect::FromBounds(-5.0f, 1.5f, 100.0f, 200.25f));
  header->SetScale(0.01f);
  // The accented letter makes 12 bytes of UTF-8 against 22 of UTF-16, so this string is stored in
  // the 8-bit form, while the one for ZODTableDefineString takes the other.
  header->SetUnits(DLString(u"Millimètres"));
  header->SetColors(true, DLColor(1, 2, 3), DLColor(250, 251, 252));
  header->SetFlag(ZODHeader::kSnapOnByDefault, true);
  header->SetFlag(ZODHeader::kMonochrome, true);
  list.Append(header);
  auto* comment = new ZODLoaderComment();
  comment->SetText(DLString(u"Loader Version Info: Test 1.2"));
  list.Append(comment);
  auto* text = new ZODTableDefineString();
  text->Set(DLString(u"\u65e5\u672c\u8a9e"), 3);  // shorter as UTF-16
  list.Append(text);
  auto* blockHeader = new ZODBlockHeader();
  blockHeader->SetBlockHandle(12);
  list.Append(blockHeader);
  auto* insert = new ZODDrawAdvBlockWithName();
  insert->SetBlockHandle(12);
  DLMatrix placement;
  placement.SetAffine(2, 0, 0, 2, 10, -4);
  insert->SetPlacement(placement);
  insert->GetInsertData().push_back(ZODBlockInsertData{DLColor(9, 8, 7), 4, 5, 0.5f});
  insert->SetName(DLString(u"Door"));
  list.Append(insert);
  list.Append(new ZODBlockEnd());
  auto* pop = new ZODPropSetPushPopClipRegion();
  pop->SetFlag(false);
  list.Append(pop);
  list.Append(new ZODPropSetGlobalClipRegion());
  auto* layer = new ZODPropSetByRef(TypeCode::kSetLayer);
  layer->SetHandle(5);
  list.Append(layer);
  list.Append(new ZODEnd());
}

// The pointers are borrowed from the list, so use them while it lives. The walk also leaves the
// list's cursor at the end.
std::vector<ZODElement*> Elements(ZODDisplayList& list) {
  std::vector<ZODElement*> elements;
  list.Rewind();
  while (list.Next()) elements.push_back(list.Current());
  return elements;
}

class RecordStreamTest : public ::testing::Test {
 protected:
  // Warnings outlive a test because the list is global. One left over from an earlier test would
  // satisfy HasRecordBoundsWarning without any fault in the stream at hand.
  void SetUp() override { GetWarningList().Clear(); }
  void TearDown() override { GetWarningList().Clear(); }
  bool HasRecordBoundsWarning() const {
    for (const DLWarning& warning : GetWarningList().GetEntries())
      if (warning.kind == 7 &&
          warning.message.Compare(u"Abort! Attempted to read past record bounds.") == 0)
        return true;
    return false;
  }
};

TEST_F(RecordStreamTest, WrittenStreamsReadBackEqualForEveryCheckpointInterval) {
  // 0 writes no checkpoints, 1 writes one with every record, and 64 exceeds the ten records of the
  // sample, so none falls due.
  for (int32_t interval : {0, 1, 3, 64}) {
    SCOPED_TRACE(interval);
    ZODDisplayList original;
    FillSample(original);
    ZODDisplayList copy;
    ASSERT_TRUE(ReadStream(WriteStream(Elements(original), interval), copy));
    EXPECT_EQ(copy.GetCount(), original.GetCount());
    EXPECT_TRUE(original.IsEqual(&copy));
    EXPECT_EQ(DumpText(copy).Compare(DumpText(original).GetData()), 0);
  }
}

// A page file stored compressed by an earlier build of the writer still reads as it was written.
TEST_F(RecordStreamTest, StoredCompressedPageFileReads) {
  const std::string path = std::string(OXU_FIXTURES) + "/displaylist/elements/sample.zdl";
  const std::u16string wide(path.begin(), path.end());
  DLBinaryInFile file(wide.c_str(), true);
  CDLIOIn in(file);
  in.ReadHeader();
  EXPECT_EQ(in.GetCheckpointInterval(), 3);
  ZODDisplayList list;
  ASSERT_TRUE(ReadRecords(in, list));
  const uint32_t expected[] = {0x8001, 0x8003, 0x4006, 0x8005, 0x8006, 0x1021, 0x2026, 0x8002};
  // ASSERT ends the test on a wrong count; the loop below indexes expected without a bound of its
  // own.
  ASSERT_EQ(list.GetCount(), 8);
  int i = 0;
  for (auto p = list.GetBeginNode(); p != list.GetEndNode(); ++p)
    EXPECT_EQ((*p)->GetTypeCode(), expected[i++]);
  const auto* header = static_cast<ZODHeader*>(list.GetFirst());
  EXPECT_TRUE(header->GetExtents().IsEqual(DLRect::FromBounds(0, 0, 850, 1100)));
  EXPECT_EQ(header->GetUnits().Compare(u"inch/100"), 0);
}

TEST_F(RecordStreamTest, CheckpointFollowsTheTypeOfEveryThirdRecord) {
  std::vector<ZODElement*> records;
  for (int i = 0; i < 7; ++i) records.push_back(new ZODBlockEnd());
  // A block end is nothing but its 2-byte type code. The first checkpoint therefore holds 7 + 3 *
  // 2 = 13, and the second 13 + 4 + 3 * 2 = 23, because the first checkpoint's own 4 bytes count
  // too. The seventh record gets none.
  const std::vector<uint8_t> bytes = WriteStream(records, 3);
  // These records were never appended to a list, so the test deletes them itself.
  for (ZODElement* record : records) delete record;
  // Header 2.17.0 and interval 3; each count includes the type code just written.
  const std::vector<uint8_t> expected = {2, 17, 0, 3, 0, 0, 0,
                                         0x06, 0x80, 0x06, 0x80,
                                         0x06, 0x80, 13, 0, 0, 0,
                                         0x06, 0x80, 0x06, 0x80,
                                         0x06, 0x80, 23, 0, 0, 0,
                                         0x06, 0x80};
  EXPECT_EQ(bytes, expected);
}

// Hand-made format 2 with interval 3: comment "Hi" as UTF-8, block header 7, then the end
// record with its checkpoint (the 2+1+2+2 + 2+4 + 2 bytes before it plus the 7-byte header).
std::vector<uint8_t> HandMadeFormat2() {
  StreamBytes s(false);
  s.U8(2).U8(17).U8(0).U32(3);
  s.U16(0x8003).U8(1).U16(2).U8('H').U8('i');
  s.U16(0x8005).U32(7);
  s.U16(0x8002);
  // Taken before the checkpoint is appended, since the count leaves out its own 4 bytes: 7 + 7 + 6
  // + 2 = 22.
  const uint32_t before = static_cast<uint32_t>(s.Size());
  s.U32(before);
  return s.Bytes();
}

TEST_F(RecordStreamTest, HandMadeFormat2WithCheckpointsReadsBack) {
  ZODDisplayList list;
  ASSERT_TRUE(ReadStream(HandMadeFormat2(), list));
  ASSERT_EQ(list.GetCount(), 3);
  list.Rewind();
  list.Next();
  EXPECT_EQ(static_cast<ZODLoaderComment*>(list.Current())->GetText().Compare(u"Hi"), 0);
  list.Next();
  EXPECT_EQ(static_cast<ZODBlockHeader*>(list.Current())->GetBlockHandle(), 7);
  list.Next();
  EXPECT_EQ(list.Current()->GetTypeCode(), TypeCode::kEnd);
}

TEST_F(RecordStreamTest, CorruptedCheckpointStopsWithRecordBoundsWarning) {
  std::vector<uint8_t> bytes = HandMadeFormat2();
  // This is the lowest byte of the little-endian checkpoint, so 22 becomes 23. The two records
  // before it stay in the list; the end record, whose checkpoint fails, is not added.
  bytes[bytes.size() - 4] ^= 0x01;
  ZODDisplayList list;
  EXPECT_FALSE(ReadStream(bytes, list));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_TRUE(HasRecordBoundsWarning());
}

TEST_F(RecordStreamTest, TruncatedStreamStopsWithRecordBoundsWarning) {
  std::vector<uint8_t> bytes = HandMadeFormat2();
  // Of 26 bytes 17 remain, which ends the data one byte into the block header's 4-byte handle.
  bytes.resize(bytes.size() - 9);
  ZODDisplayList list;
  EXPECT_FALSE(ReadStream(bytes, list));
  EXPECT_TRUE(HasRecordBoundsWarning());
}

struct Format1StringCase {
  uint8_t minor;
  std::vector<uint8_t> stored;  // the comment's payload
  const char16_t* expected;
};

TEST_F(RecordStreamTest, Format1StringFormsOfEveryMinorVersion) {
  // The minor version decides how the same flag is decoded. With flag 1, the accented letter is
  // the single byte 0xE9 in minor 1 but the UTF-8 pair 0xC3 0xA9 in minor 3, and 0x80 in minor 2
  // is the euro sign, as in Windows-1252.
  const Format1StringCase cases[] = {
      // minor 0: big-endian UTF-16 up to a zero unit
      {0, {0x00, 'C', 0x00, 'a', 0x00, 0xE9, 0x00, 0x00}, u"Ca\u00e9"},
      // minor 1 and 2: flag, then 8-bit characters or UTF-16
      {1, {1, 'C', 'a', 0xE9, 0}, u"Ca\u00e9"},
      {2, {1, 'C', 0x80, 0}, u"C\u20ac"},
      {2, {0, 0x65, 0xE5, 0x00, 0x00}, u"\u65e5"},
      // later format-1 files: flag, then UTF-8 or UTF-16
      {3, {1, 'C', 'a', 0xC3, 0xA9, 0}, u"Ca\u00e9"},
      {3, {0, 0x00, 'x', 0x00, 0x00}, u"x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.minor));
    StreamBytes payload(true);
    payload.Raw(c.stored);
    StreamBytes s(true);
    s.U8(1).U8(c.minor).U8(0);
    s.Format1Record(0x8003, payload);
    s.Format1Record(0x8002, StreamBytes(true));
    ZODDisplayList list;
    ASSERT_TRUE(ReadStream(s.Bytes(), list));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(static_cast<ZODLoaderComment*>(list.GetFirst())->GetText().Compare(c.expected), 0);
  }
}

TEST_F(RecordStreamTest, Format1ValuesAreBigEndianAndUnknownRecordsAreSkipped) {
  StreamBytes header(true);
  // Both x bounds come before both y bounds, unlike the order FromBounds takes: 0, 10, -2, 20
  // reads back as (0, -2, 10, 20).
  header.F32(0).F32(10).F32(-2).F32(20).F32(0.5f);  // extents, scale
  header.U8(1).U8('i').U8('n').U8(0);                // units "in" (minor 2: 8-bit)
  header.U8(0).U8(1).U8(2).U8(3).U8(4).U8(5).U8(6);  // background flag and colours
  for (int i = 0; i < 8; ++i) header.U8(i == 7 ? 1 : 0);
  // The reader can step over these five bytes because a format-1 record states its length; the end
  // record after them must still be found, hence a count of 2.
  StreamBytes unknown(true);
  unknown.U32(0xDEADBEEF).U8(1);
  StreamBytes s(true);
  s.U8(1).U8(2).U8(0);
  s.Format1Record(0x8001, header);
  s.Format1Record(0x1010, unknown);
  s.Format1Record(0x8002, StreamBytes(true));
  ZODDisplayList list;
  ASSERT_TRUE(ReadStream(s.Bytes(), list));
  ASSERT_EQ(list.GetCount(), 2);
  const auto* h = static_cast<ZODHeader*>(list.GetFirst());
  EXPECT_TRUE(h->GetExtents().IsEqual(DLRect::FromBounds(0, -2, 10, 20)));
  EXPECT_EQ(h->GetScale(), 0.5f);
  EXPECT_EQ(h->GetUnits().Compare(u"in"), 0);
  EXPECT_FALSE(h->IsLoaderSpecifiedBackground());
  EXPECT_EQ(h->GetForegroundColor(), DLColor(4, 5, 6));
  EXPECT_TRUE(h->GetFlag(ZODHeader::kHasRasterWorldspace));
}

TEST_F(RecordStreamTest, Format1RecordThatOverrunsItsBudgetStopsReading) {
  StreamBytes shortHeader(true);
  // The third float would have to come from the next record's bytes. They are there in the stream,
  // so it is the record's length that must stop the read.
  shortHeader.F32(0).F32(10);  // a header payload needs far more than 8 bytes
  StreamBytes s(true);
  s.U8(1).U8(2).U8(0);
  s.Format1Record(0x8001, shortHeader);
  s.Format1Record(0x8002, StreamBytes(true));
  ZODDisplayList list;
  EXPECT_FALSE(ReadStream(s.Bytes(), list));
  EXPECT_TRUE(HasRecordBoundsWarning());
}

TEST_F(RecordStreamTest, Format1LengthShorterThanItsHeaderIsBad) {
  StreamBytes s(true);
  s.U8(1).U8(2).U8(0);
  // Written by hand to get a wrong length. The length includes the 2-byte type and its own 4
  // bytes, so 6 is the least possible and 3 is bad.
  s.U16(0x8002).U32(3);
  ZODDisplayList list;
  EXPECT_FALSE(ReadStream(s.Bytes(), list));
  EXPECT_TRUE(HasRecordBoundsWarning());
}

TEST_F(RecordStreamTest, HugeCountsFailWithoutAllocating) {
  // Format 1: the count cannot fit the record's budget.
  StreamBytes insert(true);
  insert.U32(1);
  for (int i = 0; i < 6; ++i) insert.F32(1);
  // The count follows the handle and the six placement floats and is the last thing in the
  // payload, so not even one entry fits.
  insert.U32(0x7FFFFFFF);
  StreamBytes s1(true);
  s1.U8(1).U8(2).U8(0);
  s1.Format1Record(0x101E, insert);
  ZODDisplayList list1;
  EXPECT_FALSE(ReadStream(s1.Bytes(), list1));
  // Format 2: the data ends long before the count is reached.
  StreamBytes s2(false);
  s2.U8(2).U8(17).U8(0).U32(0);
  s2.U16(0x101E).U32(1);
  for (int i = 0; i < 6; ++i) s2.F32(1);
  // Format 2 has no record length to check the count against; here two bytes follow it, and the
  // end of the data has to stop the read.
  s2.U32(0x7FFFFFFF).U8(1).U8(2);
  ZODDisplayList list2;
  EXPECT_FALSE(ReadStream(s2.Bytes(), list2));
  EXPECT_TRUE(HasRecordBoundsWarning());
}

TEST_F(RecordStreamTest, StringsTakeTheShorterEncoding) {
  struct Case {
    std::u16string text;
    uint8_t flag;
    size_t bytes;
  };
  // UTF-8 is taken when it is strictly shorter, so the empty string, a tie, gets flag 0. Long
  // texts are cut to what the 16-bit length can hold: 65535 bytes of UTF-8, but 65534 of UTF-16,
  // because a unit takes two bytes and must not be split.
  const Case cases[] = {
      {u"", 0, 0},
      {u"plain", 1, 5},
      {u"\u00e9t\u00e9", 1, 5},
      {u"\u65e5\u672c", 0, 4},  // 6 bytes of UTF-8 against 4 of UTF-16
      {std::u16string(70000, u'a'), 1, 0xFFFF},
      {std::u16string(40000, u'\u65e5'), 0, 0xFFFE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    ZODLoaderComment comment;
    comment.SetText(DLString(c.text.c_str(), static_cast<int>(c.text.size())));
    const std::vector<uint8_t> bytes = WriteStream({&comment}, 0);
    ASSERT_GE(bytes.size(), 12u);
    // The 7-byte header and the 2-byte type put the flag at 9, the length at 10 and 11, and the
    // text from 12 on.
    EXPECT_EQ(bytes[9], c.flag);
    EXPECT_EQ(bytes[10] | (bytes[11] << 8), static_cast<int>(c.bytes));
    EXPECT_EQ(bytes.size(), 12 + c.bytes);
    // The computed size is the format-1 size: 4 length bytes more than format 2 holds.
    EXPECT_EQ(comment.ComputeRecordSize(CDLIOSizes()), static_cast<int>(bytes.size()) - 7 + 4);
  }
}

TEST_F(RecordStreamTest, EmptyStringLeavesTheDestinationAsItWas) {
  StreamBytes s(false);
  // After the header comes a bare string, with no record around it: flag 0 and length 0.
  // ReadString is called directly on it with a destination that already holds text.
  s.U8(2).U8(17).U8(0).U32(0).U8(0).U16(0);
  TempPath temp("empty.dl");
  WriteAll(temp.Path(), s.Bytes());
  DLBinaryInFile file(temp.Wide(), false);
  CDLIOIn in(file);
  in.ReadHeader();
  DLString text(u"kept");
  in.ReadString(text);
  EXPECT_FALSE(in.IsBad());
  EXPECT_EQ(text.Compare(u"kept"), 0);
}

// Every element that writes a record: its computed size is its format-1 size, which is what
// format 2 wrote plus the 4-byte record length that format 2 leaves out.
TEST_F(RecordStreamTest, ComputedSizesMatchTheBytesWritten) {
  ZODDisplayList sample;
  FillSample(sample);
  std::vector<ZODElement*> elements = Elements(sample);
  std::vector<std::unique_ptr<ZODElement>> fresh;
  // Trying the whole 16-bit range picks up new element types without a list to maintain; codes
  // that yield null are passed over. fresh owns these elements, while elements merely borrows them
  // alongside those of the sample.
  for (uint32_t code = 0; code <= 0xFFFF; ++code)
    if (ZODElement* element = CreateDLElement(code)) fresh.emplace_back(element);
  for (auto& element : fresh) elements.push_back(element.get());
  for (ZODElement* element : elements) {
    SCOPED_TRACE(element->GetTypeCode());
    const size_t written = WriteStream({element}, 0).size() - 7;
    if (written == 0) continue;  // families that store nothing yet
    EXPECT_EQ(element->ComputeRecordSize(CDLIOSizes()), static_cast<int>(written) + 4);
    EXPECT_EQ(element->GetRecordSize(), static_cast<int>(written) + 4);
  }
}

}  // namespace
}  // namespace OXU::testing
