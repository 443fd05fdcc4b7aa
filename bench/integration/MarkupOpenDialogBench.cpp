// The plug-in's open dialog filled with 10,000 markups, and filled then sorted by name and by
// date, driven headless. No peer shows this dialog; the two sides run interleaved, each
// reporting its fastest and its median run, and every run must show all the rows.
#include <cstdio>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "integration/DocData.h"
#include "integration/MarkupDialogs.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/testing/Driver.h"

namespace {

constexpr int kEntries = 10000;
constexpr int kRounds = 9;
constexpr int kList = 203;

}  // namespace

int main() {
  using oxu::win::testing::Action;
  using oxu::win::testing::Match;
  oxu::win::testing::Driver driver;
  bool failed = false;
  // The handler only notes a failure; the exit code is decided after the timed rounds.
  driver.OnFailure([&](const std::string& message) {
    std::fprintf(stderr, "bench_markup_open_dialog: %s\n", message.c_str());
    failed = true;
  });
  std::vector<std::u16string> names;
  for (int i = 0; i < kEntries; ++i) {
    // 7919 shares no factor with 10,000, so the products visit every number below 10,000 once, in
    // scattered order: 0, 7919, 5838 and so on. The names are therefore distinct and arrive
    // unsorted, as do the dates. The larger product reaches about 1.05 billion and fits an int; it
    // would overflow with kEntries much above 20,500.
    const std::string entry = "markup " + std::to_string((i * 7919) % kEntries) + "|author" + std::to_string(i % 37) +
                              "|" + std::to_string(1700000000 + (i * 104729) % 1000000);
    names.push_back(std::u16string(entry.begin(), entry.end()));
  }
  integration::DocData doc;
  integration::MarkupDialogs dialogs(nullptr);
  bool complete = true;
  const auto run = [&](bool sort) {
    // The answer is handed to the driver before the dialog opens, since ShowMarkupOpenDialog is
    // called after it and the clicks happen inside that call.
    driver.Answer(Match::Dialog(103), {Action::Run([&](HWND dialog) {
                                         HWND list = GetDlgItem(dialog, kList);
                                         if (sort) {
                                           // Both points lie 5 pixels below the list's top edge,
                                           // one for the name and one for the date.
                                           for (const int x : {30, 270}) {
                                             driver.Advance(1000);
                                             driver.Click(list, POINT{x, 5});
                                           }
                                         }
                                         // The rows are counted here because the list is gone once
                                         // the Cancel click has closed the dialog.
                                         complete = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == kEntries && complete;
                                       }),
                                       Action::Click(IDCANCEL)});
    std::vector<std::u16string> chosen;
    // A result of 1 is expected although the dialog is cancelled, and chosen is not looked at.
    complete = dialogs.ShowMarkupOpenDialog(&doc, names, chosen, false) == 1 && complete;
  };
  // The second side fills the list as well, so the gap between the two columns is the cost of the
  // two sorts.
  const std::vector<bench::RunTimes> times = bench::TimeRounds(kRounds, {[&] { run(false); }, [&] { run(true); }});
  if (failed || !complete) {
    std::fprintf(stderr, "bench_markup_open_dialog: a run did not show all %d rows\n", kEntries);
    return 1;
  }
  std::printf("The open dialog with %d markups, %d interleaved runs:\n", kEntries, kRounds);
  std::printf("%s\n%s\n%s\n", bench::PairHeader("filled", "sorted").c_str(), bench::PairUnits().c_str(),
              bench::PairColumns({times[0], times[1]}).c_str());
  return 0;
}
