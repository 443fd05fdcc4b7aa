/*
 * Drives the one warning list that GetWarningList() hands out, through the fixture and four tests.
 * As the tests share that list, the fixture empties it on both sides of each. The cases cover
 * dropped repeats, the suppression switch, a discard scope bound to one thread, and adding while
 * another thread takes.
 */
#include "foundation/WarningList.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using OXU::DLString;

namespace {

std::u16string Text(const DLString& s) { return std::u16string(s.GetData(), s.GetLength()); }

class WarningListTest : public testing::Test {
 protected:
  void SetUp() override { GetWarningList().Clear(); }
  void TearDown() override {
    // The switch lives in the shared list, so left on it would silence the tests that follow.
    GetWarningList().SetSuppressed(false);
    GetWarningList().Clear();
  }
};

TEST_F(WarningListTest, RepeatsOfTheLastMessageAreDropped) {
  DLWarningList& list = GetWarningList();
  list.AddWarning(17, DLString(u"x"));
  // Neither the other letter case nor the other kind makes this a new warning: the first entry
  // stays, with kind 17.
  list.AddWarning(23, DLString(u"X"));
  std::vector<DLWarning> entries = list.GetEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].kind, 17);

  list.Clear();
  // Only the directly preceding message counts: the second "a" follows "b", so all three are kept.
  for (const char16_t* m : {u"a", u"b", u"a"}) list.AddWarning(3, DLString(m));
  entries = list.TakeEntries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(Text(entries[2].message), u"a");
  EXPECT_TRUE(list.IsEmpty());
}

TEST_F(WarningListTest, SuppressedWarningsAreIgnored) {
  DLWarningList& list = GetWarningList();
  list.SetSuppressed(true);
  list.AddWarning(22, DLString(u"Can't Initialize Loader: x"));
  EXPECT_TRUE(list.IsEmpty());
  list.SetSuppressed(false);
  list.AddWarning(22, DLString(u"Can't Initialize Loader: x"));
  EXPECT_EQ(list.GetEntries().size(), 1u);
}

// Warnings of a thread reading outside any operation are dropped; the entries already there and
// what other threads add meanwhile stay, and the scope's end lets the thread's warnings in again.
TEST_F(WarningListTest, DiscardedWarningsAreOnlyThoseOfTheDiscardingThread) {
  DLWarningList& list = GetWarningList();
  list.AddWarning(5, DLString(u"before"));
  {
    DLDiscardedWarnings discarding;
    list.AddWarning(31, DLString(u"XML parsing error around line #: 1 in file: Index.xdl"));
    // Joined inside the scope, so the worker adds while this thread is still discarding.
    std::thread([&] { list.AddWarning(7, DLString(u"worker")); }).join();
  }
  list.AddWarning(9, DLString(u"after"));
  std::vector<std::u16string> texts;
  for (const DLWarning& entry : list.TakeEntries()) texts.push_back(Text(entry.message));
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"before", u"worker", u"after"}));
}

// Worker threads add while another thread reads and takes the entries.
TEST_F(WarningListTest, SafeForSeveralThreads) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 2000;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([t] {
      for (int i = 0; i < kPerThread; ++i) {
        DLString message;
        // The pair of i and t makes each text unique, so none is dropped as a repeat and the total
        // must be exactly 4 * 2000 = 8000.
        message.Format(u"Failed to load page %d of worker %d", i, t);
        GetWarningList().AddWarning(5, std::move(message));
      }
    });
  }
  size_t taken = 0;
  for (int i = 0; i < 200; ++i) {
    for (const DLWarning& w : GetWarningList().TakeEntries()) {
      EXPECT_EQ(w.kind, 5);
      ++taken;
    }
    (void)GetWarningList().GetEntries();
  }
  for (std::thread& w : workers) w.join();
  // Picks up what the workers added after the loop's last take.
  taken += GetWarningList().TakeEntries().size();
  EXPECT_EQ(taken, static_cast<size_t>(kThreads * kPerThread));
}

}  // namespace
