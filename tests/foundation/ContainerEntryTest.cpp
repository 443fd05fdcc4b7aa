// Entries of secure containers, served by a registered container manager.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>

#include "foundation/SCFManagerInterface.h"
#include "foundation/VirtualFile.h"

namespace {

// A container of named byte strings, as a container manager would serve them.
class FakeContainer final : public IOXUSCFManagerInterface {
 public:
  std::map<std::u16string, std::string> entries;
  // Counts the entries handed back, so a test can tell whether closing a file reached the manager.
  int released = 0;

  void GetEntryInfo(OXU_FILE* file) override {
    auto found = entries.find(EntryName(file->name));
    // An unknown entry leaves the file without a buffer, and the open then yields null.
    if (found == entries.end()) return;
    auto* data = reinterpret_cast<uint8_t*>(found->second.data());
    const auto size = static_cast<uint32_t>(found->second.size());
    // The file points straight into the string held by the map, so the entry must not be changed
    // or erased while the file is open.
    file->start = file->position = data;
    file->limit = file->dataEnd = data + size;
    file->length = file->capacity = size;
  }
  void ReleaseEntry(OXU_FILE* file) override {
    ++released;
    // Nothing is freed here, because the bytes belong to the map; the file merely lets go of them.
    file->start = file->position = file->limit = file->dataEnd = nullptr;
    file->length = file->capacity = 0;
  }
  int EntryExists(const char16_t* name) override {
    return entries.count(EntryName(name)) != 0 ? 0 : -1;
  }

 private:
  static std::u16string EntryName(const std::u16string& name) {
    // The entry name is what follows the first bar: ":SCFQIV:c.csf|new" gives "new".
    const size_t bar = name.find(u'|');
    return bar == std::u16string::npos ? u"" : name.substr(bar + 1);
  }
};

TEST(ContainerEntry, ReadsThroughTheManagerRegisteredOnThisThread) {
  FakeContainer container;
  container.entries[u"page1.zdl"] = "page bytes";
  // The registration holds for this thread and this path, and the container must outlive it.
  VFileRegisterContainerManager(&container, u"/docs/Report.csf");

  const char16_t* name = u":SCFQIV:/DOCS/report.CSF|page1.zdl";  // the path ignores case
  EXPECT_EQ(VFileAccess(name, 4), 0);
  EXPECT_EQ(VFileAccess(u":SCFQIV:/docs/Report.csf|missing", 4), -1);
  OXU_FILE* file = VFileOpen(name, u"rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->containerEntry, 1);
  char bytes[10];
  EXPECT_EQ(VFileRead(bytes, 1, 10, file), 10u);
  EXPECT_EQ(std::string(bytes, 10), "page bytes");
  // The manager's bytes are never written into.
  file->position = file->start;
  // With the position back at the start there are ten bytes of room, so a result of 0 means the
  // write was refused, not that the buffer was full.
  EXPECT_EQ(VFileWrite(file, "XXXX", 4), 0u);
  EXPECT_EQ(container.entries[u"page1.zdl"], "page bytes");
  EXPECT_EQ(VFileClose(file), 0);
  EXPECT_EQ(container.released, 1);

  EXPECT_EQ(VFileOpen(u":SCFQIV:/docs/Report.csf|missing", u"rb"), nullptr);
  EXPECT_EQ(VFileRemove(name), -1);

  int otherAccess = 0;
  // Starting from 0, otherAccess can become -1 only through the thread, and the join makes its
  // value final before the check.
  std::thread([&] { otherAccess = VFileAccess(name, 4); }).join();
  EXPECT_EQ(otherAccess, -1);

  VFileUnregisterContainerManager(&container);
  EXPECT_EQ(VFileOpen(name, u"rb"), nullptr);
  EXPECT_EQ(VFileAccess(name, 4), -1);
}

TEST(ContainerEntry, AnEntryOpenedForWritingIsAScratchBufferOfItsOwn) {
  FakeContainer container;
  VFileRegisterContainerManager(&container, u"c.csf");
  // Opening for writing bypasses the manager: no entry is released or added, and the bytes written
  // are not kept in the container after the close.
  OXU_FILE* file = VFileOpen(u":SCFQIV:c.csf|new", u"wb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->containerEntry, 0);
  EXPECT_EQ(VFileWrite(file, "scratch", 7), 7u);
  EXPECT_EQ(VFileClose(file), 0);
  EXPECT_EQ(container.released, 0);
  EXPECT_TRUE(container.entries.empty());
  VFileUnregisterContainerManager(&container);
}

}  // namespace
