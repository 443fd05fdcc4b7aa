// A search expression run by a small automaton of our own over ASCII text, for the anchored
// tries of a search: the engine sets up each try (its state stack, its results, its counted
// references) at a cost many times the try itself. Only expressions made of one-character atoms,
// groups, alternatives and quantifiers over text that cannot be empty are taken; each atom's
// characters are asked of the engine itself, so `\s`, classes and case are the engine's. The
// automaton follows every path at once in the order the engine would try them, so it finds the
// match the engine finds, and it never backtracks: no try costs more than the text it reads
// times the expression's length. The lists of paths alive that tries meet become the states of
// a deterministic automaton as they are met, so that a try over text like the tries before it
// takes one look-up a character.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace OXU {

class AsciiMatcher {
 public:
  // nullopt when the expression holds anything else: anchors, word boundaries, look-arounds,
  // back references, inline options, possessive or atomic forms, a quantifier over what can be
  // empty, collating elements, or a form the engine would refuse.
  static std::optional<AsciiMatcher> Compile(std::u16string_view expression, bool matchCase);

  // What a try anchored at `start` of text[start, end) gives.
  static constexpr long kNoMatch = -1;
  static constexpr long kUndecided = -2;  // a character beyond ASCII was reached: ask the engine
  // The end of the match the engine finds starting at `start`, kNoMatch or kUndecided. Not
  // for two threads at once: the automaton's lists are the matcher's own.
  long MatchAt(const char* text, size_t start, size_t end) const { return Run(text, start, end); }
  long MatchAt(const char16_t* text, size_t start, size_t end) const { return Run(text, start, end); }

  // One step of the automaton.
  struct Step {
    enum Kind : uint8_t { kClass, kSplit, kJump, kMatch };
    Kind kind;
    int first;   // kClass: the class; kSplit: the path tried first; kJump: where it goes
    int second;  // kSplit: the path tried next
  };

 private:

  // A list of paths alive as a state: whether it holds the end of a match, whether a path ranked
  // above that end reads on, and the state each character leads to (kUnmet until met).
  struct State {
    static constexpr int kUnmet = -1;
    bool matches = false;
    bool reads = false;
    std::array<int, 128> next;
  };

  template <typename Unit>
  long Run(const Unit* text, size_t start, size_t end) const;
  // The same try, following every path alive at each character.
  template <typename Unit>
  long RunPaths(const Unit* text, size_t start, size_t end) const;
  // The state the list in `next_` is, made when new; -1 when there is no room for another.
  int StateOfNext() const;
  // The state the character leads to from the state; -1 when there is no room for it.
  int Transition(int state, unsigned unit) const;
  void NextMark() const;
  // The steps that read a character or end the match reached from `step` without reading one,
  // in the order the engine would try them; false when they would take too much memory.
  bool WriteReach(int step, std::vector<uint32_t>& marks, uint32_t mark);
  // Adds the steps reached from `step` that no path ranked above has reached to `next_`.
  void Follow(int step) const;

  std::vector<Step> steps_;
  std::vector<std::bitset<128>> classes_;
  // What each step reaches: reach_[reachStart_[s], reachStart_[s + 1]).
  std::vector<int> reach_;
  std::vector<size_t> reachStart_;
  // The automaton's lists and marks, kept between tries.
  mutable std::vector<int> current_;
  mutable std::vector<int> next_;
  mutable std::vector<uint32_t> marks_;
  mutable uint32_t mark_ = 0;
  // The states met so far, the first the one a try starts in, with their lists.
  mutable std::vector<State> states_;
  mutable std::vector<std::vector<int>> stateLists_;
  mutable std::map<std::vector<int>, int> stateIds_;
};

}  // namespace OXU
