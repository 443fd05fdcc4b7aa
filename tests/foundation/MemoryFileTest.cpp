// Named memory files: per thread, alive from creation to removal.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/VirtualFile.h"

namespace {

// One name goes through its whole life here: made, written, reopened, looked up, removed twice and
// opened again after removal.
TEST(MemoryFile, ReopensOnTheCreatingThreadUntilRemoved) {
  char16_t name[1024];
  VFileMakeTempMemoryName(name, 1024, u"png");
  OXU_FILE* file = VFileOpen(name, u"wb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->memoryFile, 1);
  VFileWrite(file, "hello", 5);
  EXPECT_EQ(VFileClose(file), 0);

  OXU_FILE* again = VFileOpen(name, u"rb");
  EXPECT_EQ(again, file);  // one record for every holder
  // The write left the shared position after the fifth byte. It has to be back at the start by
  // now, or the read below would find nothing left to return.
  EXPECT_EQ(again->position, again->start);
  char bytes[5];
  EXPECT_EQ(VFileRead(bytes, 1, 5, again), 5u);
  EXPECT_EQ(std::string(bytes, 5), "hello");
  VFileClose(again);

  // The name stays registered after the last close, so status, access and buffer lookups still
  // find the five bytes by name.
  _stat32 status{};
  EXPECT_EQ(VFileStat(name, &status), 0);
  EXPECT_EQ(status.st_size, 5);
  EXPECT_EQ(VFileAccess(name, 4), 0);
  uint32_t length = 0;
  EXPECT_NE(VFileGetMemoryFileBuffer(name, &length), nullptr);
  EXPECT_EQ(length, 5u);

  EXPECT_EQ(VFileRemove(name), 0);
  // The second removal finds no such name on this thread and reports -1 instead of passing
  // silently.
  EXPECT_EQ(VFileRemove(name), -1);
  EXPECT_EQ(VFileAccess(name, 0), -1);
  // Opening an unknown memory name to read does not fail. It gives a new record with length 0 and
  // no buffer, so a non-null result does not prove that the file existed; VFileAccess tells that.
  OXU_FILE* fresh = VFileOpen(name, u"rb");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->length, 0u);
  EXPECT_EQ(fresh->start, nullptr);
  VFileRemove(name);
}

TEST(MemoryFile, IsInvisibleFromAnotherThread) {
  // The file is closed as soon as the lambda hands it back, while its name stays registered on
  // this thread.
  VFileClose([] {
    OXU_FILE* file = VFileOpen(u":TMPQIV:shared-name", u"wb");
    VFileWrite(file, "mine", 4);
    return file;
  }());
  int access = 0;
  // The start values 0 and 99 differ from the expected -1 and 0, so a thread that never set them
  // would fail the test.
  uint32_t otherLength = 99;
  std::thread([&] {
    access = VFileAccess(u":TMPQIV:shared-name", 0);
    // The other thread gets an empty record of its own under the same name, not null and not the
    // four bytes written above.
    OXU_FILE* other = VFileOpen(u":TMPQIV:shared-name", u"rb");
    otherLength = other->length;
    VFileRemove(u":TMPQIV:shared-name");
  }).join();
  EXPECT_EQ(access, -1);
  EXPECT_EQ(otherLength, 0u);
  EXPECT_EQ(VFileAccess(u":TMPQIV:shared-name", 0), 0);  // the other thread removed its own
  EXPECT_EQ(VFileRemove(u":TMPQIV:shared-name"), 0);
}

TEST(MemoryFile, WritingAnExistingNameRegistersANewFile) {
  OXU_FILE* first = VFileOpen(u":TMPQIV:replaced", u"wb");
  VFileWrite(first, "first", 5);
  VFileClose(first);
  // Opening an existing name with "wb" does not empty the old record. A new one takes over the
  // name, and the old one can be reached only through pointers already held.
  OXU_FILE* second = VFileOpen(u":TMPQIV:replaced", u"wb");
  EXPECT_NE(second, first);
  VFileWrite(second, "2", 1);
  VFileClose(second);
  EXPECT_EQ(VFileOpen(u":TMPQIV:replaced", u"rb"), second);
  EXPECT_EQ(first->length, 5u);  // the earlier record stays usable for its holders
  EXPECT_EQ(VFileRemove(u":TMPQIV:replaced"), 0);
}

TEST(MemoryFile, TemporaryNamesCarryOneDotAndAreUniqueAcrossThreads) {
  char16_t withDot[1024];
  char16_t withoutDot[1024];
  VFileMakeTempMemoryName(withDot, 1024, u".png");
  VFileMakeTempMemoryName(withoutDot, 1024, u"png");
  const std::u16string a(withDot), b(withoutDot);
  EXPECT_TRUE(a.starts_with(u":TMPQIV:"));
  EXPECT_TRUE(a.ends_with(u".png") && !a.ends_with(u"..png"));
  EXPECT_TRUE(b.ends_with(u".png") && !b.ends_with(u"..png"));
  EXPECT_NE(a, b);
  // Four characters cannot hold even the eight of the prefix, so the result is an empty string.
  // The leading 'x' proves that the terminator was really written.
  char16_t tiny[4] = {u'x'};
  VFileMakeTempMemoryName(tiny, 4, nullptr);
  EXPECT_EQ(tiny[0], u'\0');

  // Each worker fills its own list, so no lock is needed, and the lists are merged only after the
  // joins. Four threads with 2000 names each must leave 8000 in the set, since any repeated name
  // would collapse there.
  std::vector<std::vector<std::u16string>> names(4);
  std::vector<std::thread> workers;
  for (auto& list : names) {
    workers.emplace_back([&list] {
      for (int i = 0; i < 2000; ++i) {
        char16_t name[1024];
        VFileMakeTempMemoryName(name, 1024, nullptr);
        list.emplace_back(name);
      }
    });
  }
  for (auto& worker : workers) worker.join();
  std::set<std::u16string> unique;
  for (const auto& list : names) unique.insert(list.begin(), list.end());
  EXPECT_EQ(unique.size(), 8000u);
}

TEST(MemoryFile, ScratchFilesAndMemoryViews) {
  OXU_FILE* scratch = VFileCreateTempMemoryFile();
  ASSERT_NE(scratch, nullptr);
  EXPECT_TRUE(std::u16string(scratch->name).starts_with(u":TMPFIL:"));
  EXPECT_EQ(scratch->writeBack, 0);
  // A scratch file is not registered under its name, so a lookup fails even while the file is
  // open.
  EXPECT_EQ(VFileAccess(scratch->name, 0), -1);
  EXPECT_EQ(VFileClose(scratch), 0);

  // A view reads the caller's bytes and never writes into them.
  char bytes[] = "view";
  // The view's start is the caller's array itself, so the array must outlive the view. Only the
  // record is released, with std::free.
  OXU_FILE* view = VFileOpenMemory(bytes, 4);
  EXPECT_EQ(VFileWrite(view, "XXXXXXXXXXXXXXXX", 16), 0u);
  EXPECT_STREQ(bytes, "view");
  uint32_t length = 0;
  EXPECT_EQ(VFileGetBuffer(view, &length), reinterpret_cast<uint8_t*>(bytes));
  EXPECT_EQ(length, 4u);
  std::free(view);
  // A null file also sets the length, which would otherwise keep the 4 from the call before.
  EXPECT_EQ(VFileGetBuffer(nullptr, &length), nullptr);
  EXPECT_EQ(length, 0u);
}

// Writing what was reserved never moves the buffer; a view and a null file reserve nothing.
TEST(MemoryFile, ReservedRoomTakesTheWritesWhereTheBufferIs) {
  OXU_FILE* scratch = VFileCreateTempMemoryFile();
  ASSERT_NE(scratch, nullptr);
  ASSERT_EQ(VFileWrite(scratch, "head", 4), 4u);
  // 3 MiB is 3145728 bytes, exactly the 384 pieces of 8192 written below. The room counts from the
  // present position after "head", not from the start of the buffer.
  ASSERT_TRUE(VFileReserve(scratch, 3u << 20));
  // The address is taken after the reservation, because reserving may itself move the buffer.
  const uint8_t* buffer = scratch->start;
  const std::vector<uint8_t> piece(8192, 0x5a);
  for (int i = 0; i < 384; ++i) ASSERT_EQ(VFileWrite(scratch, piece.data(), piece.size()), piece.size());
  EXPECT_EQ(scratch->start, buffer);
  EXPECT_EQ(scratch->length, 4u + 384u * 8192u);
  // The byte 0x5a is 'Z', so the fifth character shows that the first piece follows "head"
  // directly.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(scratch->start), 5), "headZ");
  EXPECT_TRUE(VFileReserve(scratch, 1));  // room left: nothing to do
  EXPECT_EQ(VFileClose(scratch), 0);

  char bytes[] = "view";
  OXU_FILE* view = VFileOpenMemory(bytes, 4);
  // The view's memory belongs to the caller and cannot be grown; the refusal leaves its start
  // unchanged.
  EXPECT_FALSE(VFileReserve(view, 16));
  EXPECT_EQ(view->start, reinterpret_cast<uint8_t*>(bytes));
  std::free(view);
  EXPECT_FALSE(VFileReserve(nullptr, 16));
}

}  // namespace
