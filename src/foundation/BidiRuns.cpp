// Splitting a line of text into direction runs in display order, for shaping run by run.
#include <algorithm>

#include "foundation/DLString.h"
#include "platform/crt16/crt16.h"

namespace OXU {

namespace {

// A neutral run holds exactly one character; the other kinds hold one or more.
enum RunKind { kLeftToRun = 0, kNeutralChar = 1, kRightToLeftRun = 2 };

bool IsRightToLeft(char16_t c) {
  return (c >= 0x05BE && c <= 0x05F4) || (c >= 0x0600 && c <= 0x06FF);
}

// Spaces and the ASCII punctuation before the digits: they take the direction of their place.
bool IsNeutral(char16_t c) { return c < u'0'; }

// Add takes the characters in text order and Finish, called once, gives up the runs. The open run
// is current_ with currentAdvances_; Emit moves it to runs_, advances_out_ and kinds_, which
// therefore keep equal lengths.
class RunSplitter {
 public:
  explicit RunSplitter(const float* advances) : advances_(advances) {}

  void Add(char16_t c, int i) {
    float a = advances_[i];
    if (IsRightToLeft(c)) {
      hasRightToLeft_ = true;
      if (i > 0 && currentIsLeftToRight_ && current_.GetLength() > 0) {
        if (EndsWithRightToLeftAndNeutral()) {
          MergeIntoRunBeforeNeutral();
        } else {
          Emit(kLeftToRun);
        }
      }
      currentIsLeftToRight_ = false;
      Push(c, a);
      ++balance_;
      return;
    }
    // A left-to-right or neutral character ends an open right-to-left run. This must come before
    // the direction flag changes, as the flag tells what kind the open run is.
    if (i > 0 && !currentIsLeftToRight_ && current_.GetLength() > 0) Emit(kRightToLeftRun);
    currentIsLeftToRight_ = true;
    if (IsNeutral(c)) {
      // Open text is closed first, so that the neutral stands alone: "ab c" gives "ab", " " and
      // "c".
      if (current_.GetLength() > 0) Emit(kLeftToRun);
      Push(c, a);
      Emit(kNeutralChar);
    } else {
      Push(c, a);
    }
    // Right-to-left characters add one and others take one away, but white space counts for
    // neither side.
    if (!iswspace(c)) --balance_;
  }

  bool Finish(std::vector<DLString>& runs, std::vector<std::vector<float>>& runAdvances) {
    if (current_.GetLength() > 0) {
      if (currentIsLeftToRight_) {
        Emit(kLeftToRun);
      } else if (EndsWithRightToLeftAndNeutral()) {
        MergeIntoRunBeforeNeutral();
      } else {
        Emit(kRightToLeftRun);
      }
    }
    // The majority sets the direction of the line; a tie keeps text order. Five right-to-left
    // letters, a space and "abc" give 5 - 3 = 2, so "abc" comes first. Only whole runs change
    // places, the characters inside them do not.
    if (balance_ > 0) {
      std::reverse(runs_.begin(), runs_.end());
      std::reverse(advances_out_.begin(), advances_out_.end());
    }
    // Runs are added behind whatever the caller's vectors already hold.
    for (size_t k = 0; k < runs_.size(); ++k) {
      runs.push_back(std::move(runs_[k]));
      runAdvances.push_back(std::move(advances_out_[k]));
    }
    return hasRightToLeft_;
  }

 private:
  void Push(char16_t c, float a) {
    current_.Append(&c, 1);
    currentAdvances_.push_back(a);
  }

  void Emit(RunKind kind) {
    runs_.push_back(std::move(current_));
    advances_out_.push_back(std::move(currentAdvances_));
    kinds_.push_back(kind);
    // A moved-from string or vector has no promised content, so both are reset before the next
    // Push.
    current_ = DLString();
    currentAdvances_.clear();
  }

  bool EndsWithRightToLeftAndNeutral() const {
    size_t n = kinds_.size();
    return n >= 2 && kinds_[n - 2] == kRightToLeftRun && kinds_[n - 1] == kNeutralChar;
  }

  // A single neutral between two right-to-left runs joins them: the run before it takes the
  // neutral and then the current text.
  void MergeIntoRunBeforeNeutral() {
    // Needs EndsWithRightToLeftAndNeutral to be true, which ensures that a run stands before the
    // neutral. For two right-to-left words with a space between, Finish gets here with the second
    // word still open, and all three parts become one run.
    size_t neutral = kinds_.size() - 1;
    DLString& target = runs_[neutral - 1];
    std::vector<float>& targetAdvances = advances_out_[neutral - 1];
    target += runs_[neutral];
    targetAdvances.insert(targetAdvances.end(), advances_out_[neutral].begin(),
                          advances_out_[neutral].end());
    target += current_;
    targetAdvances.insert(targetAdvances.end(), currentAdvances_.begin(), currentAdvances_.end());
    // Only the neutral's entry goes: the current text was never emitted, and the target keeps its
    // right-to-left kind.
    runs_.pop_back();
    advances_out_.pop_back();
    kinds_.pop_back();
    current_ = DLString();
    currentAdvances_.clear();
  }

  const float* advances_;
  DLString current_;
  std::vector<float> currentAdvances_;
  bool currentIsLeftToRight_ = true;
  std::vector<DLString> runs_;
  std::vector<std::vector<float>> advances_out_;
  std::vector<int> kinds_;
  int balance_ = 0;
  bool hasRightToLeft_ = false;
};

}  // namespace

// `advances` needs one value per UTF-16 unit of the text. Returns whether any right-to-left
// character was met; empty text adds no runs.
bool SplitBidiRuns(const DLString& text, const float* advances, std::vector<DLString>& runs,
                   std::vector<std::vector<float>>& runAdvances) {
  RunSplitter splitter(advances);
  const char16_t* p = text.GetData();
  for (int i = 0; i < text.GetLength(); ++i) splitter.Add(p[i], i);
  return splitter.Finish(runs, runAdvances);
}

}  // namespace OXU
