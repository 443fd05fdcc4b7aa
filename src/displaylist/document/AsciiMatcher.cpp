#include "displaylist/document/AsciiMatcher.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "displaylist/document/RegexAtoms.h"
#include "displaylist/document/RegexMatchStarts.h"

namespace OXU {

namespace {

// Past these an expression is left to the engine: counted repeats are written out step by step.
constexpr int kMostRepeat = 1000;
constexpr size_t kMostSteps = 10000;
// What the steps reach, summed over the steps: optional items in a row each reach every one after.
constexpr size_t kMostReach = size_t{1} << 16;
// The states kept, about half a kilobyte each; a try that needs another follows its paths.
constexpr size_t kMostStates = 2048;
constexpr int kUnbounded = -1;

// The expression read as a tree.
struct Node {
  enum Kind { kClass, kSequence, kAlternatives, kRepeat } kind = kSequence;
  int klass = 0;            // kClass
  std::vector<Node> items;  // kSequence, kAlternatives; kRepeat: its one item
  int least = 1;            // kRepeat
  int most = 1;             // kRepeat: kUnbounded for no limit
  bool lazy = false;        // kRepeat
  bool nullable = false;    // whether it can match empty text
};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Reads the forms the automaton runs; any other ends the reading with nullopt.
class Parser {
 public:
  Parser(std::u16string_view text, bool matchCase, std::vector<std::bitset<128>>& classes)
      : text_(text), matchCase_(matchCase), classes_(classes) {}

  std::optional<Node> Read() {
    std::optional<Node> all = ReadAlternatives();
    if (!all || !AtEnd()) return std::nullopt;
    return all;
  }

 private:
  char16_t Peek(size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : 0; }
  bool AtEnd(size_t ahead = 0) const { return at_ + ahead >= text_.size(); }

  std::optional<Node> ReadAlternatives() {
    Node all;
    all.kind = Node::kAlternatives;
    for (;;) {
      std::optional<Node> sequence = ReadSequence();
      if (!sequence) return std::nullopt;
      all.nullable = all.nullable || sequence->nullable;
      all.items.push_back(std::move(*sequence));
      if (AtEnd() || Peek() != u'|') break;
      ++at_;
    }
    if (all.items.size() == 1) return std::move(all.items[0]);
    return all;
  }

  // One alternative: never empty.
  std::optional<Node> ReadSequence() {
    Node sequence;
    sequence.nullable = true;
    while (!AtEnd() && Peek() != u'|' && Peek() != u')') {
      std::optional<Node> item = ReadAtom();
      if (!item || !ReadQuantifier(*item)) return std::nullopt;
      sequence.nullable = sequence.nullable && item->nullable;
      sequence.items.push_back(std::move(*item));
    }
    if (sequence.items.empty()) return std::nullopt;
    if (sequence.items.size() == 1) return std::move(sequence.items[0]);
    return sequence;
  }

  std::optional<Node> ReadAtom() {
    const size_t start = at_;
    switch (Peek()) {
      case u'(': return ReadGroup();
      case u'[': return ReadClass();
      case u'\\': return ReadEscape();
      case u'.': ++at_; return Atom(start);
      case u'^':
      case u'$':
      case u'*':
      case u'+':
      case u'?':
      case u'{':
      case u'}':
      case u']': return std::nullopt;
      default: break;
    }
    at_ += IsHighSurrogate(Peek()) && !AtEnd(1) ? 2 : 1;
    return Atom(start);
  }

  // A capturing or a plain group.
  std::optional<Node> ReadGroup() {
    ++at_;
    if (Peek() == u'?') {
      if (Peek(1) != u':') return std::nullopt;
      at_ += 2;
    }
    std::optional<Node> inner = ReadAlternatives();
    if (!inner || Peek() != u')' || AtEnd()) return std::nullopt;
    ++at_;
    return inner;
  }

  // A class; one with a collating element may stand for several characters.
  std::optional<Node> ReadClass() {
    const size_t start = at_;
    const std::optional<ClassAtom> atom = ReadClassAtom(text_, at_);
    if (!atom || atom->collating) return std::nullopt;
    at_ = atom->end;
    return Atom(start);
  }

  // Escapes that match one character: classes, control characters, character codes and
  // escaped characters; not boundaries, back references, \G, \K, \Q, properties and the rest.
  std::optional<Node> ReadEscape() {
    const size_t start = at_;
    const std::optional<EscapeAtom> atom = ReadEscapeAtom(text_, at_);
    if (!atom || atom->kind == EscapeAtom::kZeroWidth) return std::nullopt;
    at_ = atom->end;
    return Atom(start);
  }

  // A quantifier behind an item, if any; false for a form left to the engine.
  bool ReadQuantifier(Node& item) {
    int least = 1;
    int most = 1;
    switch (Peek()) {
      case u'*': least = 0, most = kUnbounded, ++at_; break;
      case u'+': most = kUnbounded, ++at_; break;
      case u'?': least = 0, ++at_; break;
      case u'{':
        ++at_;
        if (!ReadCount(least)) return false;
        most = least;
        if (Peek() == u',') {
          ++at_;
          most = kUnbounded;
          if (IsDigit(Peek()) && (!ReadCount(most) || most < least)) return false;
        }
        if (Peek() != u'}') return false;
        ++at_;
        break;
      default: return true;
    }
    bool lazy = false;
    if (Peek() == u'?') lazy = true, ++at_;
    const char16_t next = Peek();
    // Possessive forms, and quantifiers over quantifiers; repeating what can be empty is where
    // the engine's own rules for empty turns would have to be followed.
    if (next == u'+' || next == u'*' || next == u'?' || next == u'{' || item.nullable) return false;
    Node repeat;
    repeat.kind = Node::kRepeat;
    repeat.least = least;
    repeat.most = most;
    repeat.lazy = lazy;
    repeat.nullable = least == 0;
    repeat.items.push_back(std::move(item));
    item = std::move(repeat);
    return true;
  }

  bool ReadCount(int& count) {
    if (!IsDigit(Peek())) return false;
    count = 0;
    while (IsDigit(Peek())) {
      count = count * 10 + (Peek() - u'0');
      ++at_;
      if (count > kMostRepeat) return false;
    }
    return true;
  }

  // The atom text_[start, at_), its characters asked of the engine.
  std::optional<Node> Atom(size_t start) {
    const std::optional<std::bitset<128>> matches = AsciiMatchesOf(text_.substr(start, at_ - start), matchCase_);
    if (!matches) return std::nullopt;
    Node atom;
    atom.kind = Node::kClass;
    const auto known = std::find(classes_.begin(), classes_.end(), *matches);
    atom.klass = static_cast<int>(known - classes_.begin());
    if (known == classes_.end()) classes_.push_back(*matches);
    return atom;
  }

  std::u16string_view text_;
  bool matchCase_;
  std::vector<std::bitset<128>>& classes_;
  size_t at_ = 0;
};

// Writes the tree as steps: each path the engine tries first is a split's first.
class Writer {
 public:
  explicit Writer(std::vector<AsciiMatcher::Step>& steps) : steps_(steps) {}

  bool Write(const Node& node) {
    if (steps_.size() > kMostSteps) return false;
    switch (node.kind) {
      case Node::kClass: Add(AsciiMatcher::Step::kClass, node.klass); return true;
      case Node::kSequence:
        for (const Node& item : node.items)
          if (!Write(item)) return false;
        return true;
      case Node::kAlternatives: return WriteAlternatives(node);
      case Node::kRepeat: return WriteRepeat(node);
    }
    return false;
  }

  int Add(AsciiMatcher::Step::Kind kind, int first = 0, int second = 0) {
    steps_.push_back({kind, first, second});
    return static_cast<int>(steps_.size()) - 1;
  }

 private:
  int Here() const { return static_cast<int>(steps_.size()); }

  bool WriteAlternatives(const Node& node) {
    std::vector<int> jumps;
    for (size_t i = 0; i < node.items.size(); ++i) {
      const bool last = i + 1 == node.items.size();
      const int split = last ? -1 : Add(AsciiMatcher::Step::kSplit, Here() + 1);
      if (!Write(node.items[i])) return false;
      if (last) break;
      jumps.push_back(Add(AsciiMatcher::Step::kJump));
      steps_[static_cast<size_t>(split)].second = Here();
    }
    for (const int jump : jumps) steps_[static_cast<size_t>(jump)].first = Here();
    return true;
  }

  // The item `least` times, then each further turn a choice between one more and going on:
  // a greedy repeat takes the turn first, a lazy one goes on first.
  bool WriteRepeat(const Node& node) {
    const Node& item = node.items[0];
    for (int i = 0; i < node.least; ++i)
      if (!Write(item)) return false;
    if (node.most == kUnbounded) {
      const int split = Add(AsciiMatcher::Step::kSplit);
      if (!Write(item)) return false;
      Add(AsciiMatcher::Step::kJump, split);
      Choose(split, split + 1, Here(), node.lazy);
      return true;
    }
    std::vector<int> splits;
    for (int i = node.least; i < node.most; ++i) {
      splits.push_back(Add(AsciiMatcher::Step::kSplit));
      if (!Write(item)) return false;
    }
    for (const int split : splits) Choose(split, split + 1, Here(), node.lazy);
    return true;
  }

  void Choose(int split, int turn, int onwards, bool lazy) {
    steps_[static_cast<size_t>(split)].first = lazy ? onwards : turn;
    steps_[static_cast<size_t>(split)].second = lazy ? turn : onwards;
  }

  std::vector<AsciiMatcher::Step>& steps_;
};

}  // namespace

std::optional<AsciiMatcher> AsciiMatcher::Compile(std::u16string_view expression, bool matchCase) {
  AsciiMatcher matcher;
  const std::optional<Node> tree = Parser(expression, matchCase, matcher.classes_).Read();
  if (!tree) return std::nullopt;
  Writer writer(matcher.steps_);
  if (!writer.Write(*tree) || matcher.steps_.size() > kMostSteps) return std::nullopt;
  writer.Add(Step::kMatch);
  std::vector<uint32_t> marks(matcher.steps_.size(), 0);
  // A try starts at the first step, and a path goes on after each step that reads.
  for (size_t step = 0; step < matcher.steps_.size(); ++step) {
    matcher.reachStart_.push_back(matcher.reach_.size());
    const bool entered = step == 0 || matcher.steps_[step - 1].kind == Step::kClass;
    if (entered && !matcher.WriteReach(static_cast<int>(step), marks, static_cast<uint32_t>(step + 1)))
      return std::nullopt;
  }
  matcher.reachStart_.push_back(matcher.reach_.size());
  matcher.marks_.assign(matcher.steps_.size(), 0);
  return matcher;
}

// Depth first, the path tried first before the other: the order in which the engine tries them.
bool AsciiMatcher::WriteReach(int step, std::vector<uint32_t>& marks, uint32_t mark) {
  std::vector<int> pending{step};
  while (!pending.empty()) {
    const int at = pending.back();
    pending.pop_back();
    if (marks[static_cast<size_t>(at)] == mark) continue;
    marks[static_cast<size_t>(at)] = mark;
    const Step& s = steps_[static_cast<size_t>(at)];
    if (s.kind == Step::kJump) {
      pending.push_back(s.first);
    } else if (s.kind == Step::kSplit) {
      pending.push_back(s.second);
      pending.push_back(s.first);
    } else {
      if (reach_.size() >= kMostReach) return false;
      reach_.push_back(at);
    }
  }
  return true;
}

void AsciiMatcher::Follow(int step) const {
  const size_t from = reachStart_[static_cast<size_t>(step)];
  const size_t to = reachStart_[static_cast<size_t>(step) + 1];
  for (size_t i = from; i < to; ++i) {
    const int reached = reach_[i];
    uint32_t& mark = marks_[static_cast<size_t>(reached)];
    if (mark == mark_) continue;
    mark = mark_;
    next_.push_back(reached);
  }
}

void AsciiMatcher::NextMark() const {
  if (++mark_ == 0) {
    std::fill(marks_.begin(), marks_.end(), 0);
    mark_ = 1;
  }
}

int AsciiMatcher::StateOfNext() const {
  if (const auto known = stateIds_.find(next_); known != stateIds_.end()) return known->second;
  if (states_.size() >= kMostStates) return -1;
  State state;
  state.next.fill(State::kUnmet);
  for (const int step : next_) {
    if (steps_[static_cast<size_t>(step)].kind == Step::kMatch) {
      state.matches = true;
      break;
    }
    state.reads = true;
  }
  const int id = static_cast<int>(states_.size());
  states_.push_back(state);
  stateLists_.push_back(next_);
  stateIds_.emplace(next_, id);
  return id;
}

// The paths of the state that read the character, up to the end of a match: those below it
// were dropped.
int AsciiMatcher::Transition(int state, unsigned unit) const {
  next_.clear();
  NextMark();
  for (const int step : stateLists_[static_cast<size_t>(state)]) {
    const Step& s = steps_[static_cast<size_t>(step)];
    if (s.kind == Step::kMatch) break;
    if (classes_[static_cast<size_t>(s.first)][unit]) Follow(step + 1);
  }
  const int next = StateOfNext();
  if (next >= 0) states_[static_cast<size_t>(state)].next[unit] = next;
  return next;
}

template <typename Unit>
long AsciiMatcher::Run(const Unit* text, size_t start, size_t end) const {
  if (states_.empty()) {
    next_.clear();
    NextMark();
    Follow(0);
    StateOfNext();
  }
  long found = kNoMatch;
  int state = 0;
  for (size_t at = start;; ++at) {
    const State& here = states_[static_cast<size_t>(state)];
    if (here.matches) found = static_cast<long>(at);
    if (!here.reads || at >= end) return found;
    const auto unit = static_cast<std::make_unsigned_t<Unit>>(text[at]);
    if (unit >= 128) return kUndecided;
    int next = here.next[unit];
    if (next == State::kUnmet && (next = Transition(state, unit)) < 0) return RunPaths(text, start, end);
    state = next;
  }
}

// The paths alive at each character, in the order the engine would try them. A path that
// reaches the end is the match when no path ranked above it is alive: those below it are
// dropped, those above it read on.
template <typename Unit>
long AsciiMatcher::RunPaths(const Unit* text, size_t start, size_t end) const {
  next_.clear();
  NextMark();
  Follow(0);
  std::swap(current_, next_);
  long found = kNoMatch;
  for (size_t at = start; !current_.empty(); ++at) {
    const bool more = at < end;
    const auto unit = more ? static_cast<std::make_unsigned_t<Unit>>(text[at]) : 0;
    next_.clear();
    NextMark();
    for (const int step : current_) {
      const Step& s = steps_[static_cast<size_t>(step)];
      if (s.kind == Step::kMatch) {
        found = static_cast<long>(at);
        break;
      }
      if (!more) continue;
      if (unit >= 128) return kUndecided;
      if (classes_[static_cast<size_t>(s.first)][unit]) Follow(step + 1);
    }
    std::swap(current_, next_);
  }
  return found;
}

template long AsciiMatcher::Run(const char*, size_t, size_t) const;
template long AsciiMatcher::Run(const char16_t*, size_t, size_t) const;

}  // namespace OXU
