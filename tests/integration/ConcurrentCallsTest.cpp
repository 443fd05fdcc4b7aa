// The viewer's window thread and its two workers call one integration object at once; its
// operations take turns. The sanitizer build checks what the calls touch.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "PluginFixture.h"
#include "integration/DocData.h"
#include "integration/LaunchParameterCopy.h"

namespace {

using namespace plugintest;

// Calls one integration object from three threads at once: one fetches the file, one resolves
// display lists, and the test's own thread opens, queries and closes other documents. Counters
// tell whether each round succeeded, and they are compared after both workers are joined. A
// second, single-threaded test covers how launch parameters are divided between a document and the
// one it is compared with.
TEST(ConcurrentCallsTest, FileDisplayListsAndOtherOperationsAtOnce) {
  ServedPlugin plugin;
  plugin.Publish("C", "Index.xdl", "package");
  plugin.Publish("C", "Page1.zdl", "first");
  ASSERT_TRUE(plugin.Initialize({{u"compositionid", u"C"}, {u"docextension", u"pdf"}}));
  constexpr int kRounds = 15;
  std::atomic<int> files{0}, lists{0}, others{0};
  testsupport::ScratchFolder folder;
  std::thread fetch([&] {
    for (int round = 0; round < kRounds; ++round) {
      // The outputs are local to the round, so the integration object is what the threads share.
      Text path, extension;
      const uint8_t* data = nullptr;
      uint64_t size = 0;
      bool byteRanges = false;
      if (plugin.integration.Intg_GetFile(Text(u"7"), Text(u"2"), 0, path, data, size, extension, byteRanges)) ++files;
    }
  });
  std::thread resolver([&] {
    for (int round = 0; round < kRounds; ++round) {
      if (plugin.integration.Intg_GetDLs(Text(u"7"), Text(u"2"), {Text(u"Page1.zdl")}, Text(folder.Wide(""))))
        ++lists;
    }
  });
  for (int round = 0; round < kRounds; ++round) {
    // A new id for each round keeps these documents apart from document 7, which the workers use
    // while these are closed.
    const std::u16string other = Wide("doc" + std::to_string(round));
    if (plugin.integration.Intg_Initialize(Map({{u"docid", other}, {u"docextension", u"xdl"}}), nullptr, nullptr))
      ++others;
    Text name;
    // The answers are ignored; the calls are there to overlap with the workers.
    plugin.integration.Intg_GetDocDisplayName(Text(other), Text(), name);
    plugin.integration.Intg_GetErrorMessage();
    plugin.integration.Intg_CloseDoc(Text(other), Text());
  }
  // Both threads must be joined before the counters are read and before the locals they capture go
  // away. Destroying a thread that is still joinable ends the process.
  fetch.join();
  resolver.join();
  EXPECT_EQ(files, kRounds);
  EXPECT_EQ(lists, kRounds);
  EXPECT_EQ(others, kRounds);
  // Each round writes the same file, and it must still be whole after the last one.
  EXPECT_EQ(testsupport::ReadBytes(folder.Native("Page1.zdl")), "first");
}

TEST(ConcurrentCallsTest, CompareParametersMatchWholeNames) {
  integration::DocData record, compare;
  integration::CopyLaunchParameters({{u"comparedocid", u"8"},
                                     {u"docid", u"7"},
                                     {u"id", u"x"},
                                     {u"source", u"s"},
                                     {u"docsource", u"d"},
                                     {u"zoom", u"2"}},
                                    &record, &compare, true, false);
  // The compare record sees the pair from the other side: comparedocid 8 becomes its docid, and
  // docid 7 becomes its comparedocid.
  EXPECT_EQ(compare.GetParam(u"docid"), u"8");
  EXPECT_EQ(compare.GetParam(u"comparedocid"), u"7");
  EXPECT_EQ(compare.GetParam(u"comparedocsource"), u"d");
  // A name such as id, which is merely the tail of docid, is copied as it stands and gets no
  // compare partner.
  EXPECT_EQ(compare.GetParam(u"id"), u"x");
  EXPECT_EQ(compare.GetParam(u"compareid"), u"");
  EXPECT_EQ(compare.GetParam(u"source"), u"s");
  EXPECT_EQ(compare.GetParam(u"zoom"), u"2");
  // The main record keeps both names as they were passed.
  EXPECT_EQ(record.GetParam(u"comparedocid"), u"8");
  EXPECT_EQ(record.GetParam(u"docid"), u"7");
  // More names than files: the pairs there are, and nothing thrown.
  record.RecordRetrievedDLs({u"a", u"b"}, {u"/x/a"});
}

}  // namespace
