// The HP-GL recogniser: scans a head for plotter commands and printer escape sequences and
// weighs the well-formed ones against the rest.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "foundation/AutoRecognizeContent.h"

namespace OXU::AutoRec {

namespace {

constexpr uint8_t kEscape = 27;
constexpr std::string_view kMnemonics[] = {
    "AA", "AC", "AD", "AR", "AS", "AT", "BP", "BR", "BZ", "CA", "CI", "CO", "CP", "CR", "CS",
    "CT", "DC", "DF", "DI", "DL", "DP", "DR", "DT", "DV", "EA", "EC", "EP", "ER", "ES", "EW",
    "FI", "FN", "FP", "FR", "FS", "FT", "GM", "IM", "IN", "IP", "IR", "IW", "LA", "LB", "LM",
    "LO", "LT", "MC", "MG", "MT", "NP", "NR", "OD", "OE", "OH", "OI", "OP", "OS", "PA", "PC",
    "PD", "PE", "PG", "PM", "PP", "PR", "PS", "PT", "PU", "PW", "QL", "RA", "RF", "RM", "RO",
    "RP", "RR", "RT", "SA", "SB", "SC", "SD", "SI", "SL", "SM", "SP", "SR", "SS", "ST", "SV",
    "TD", "TR", "UC", "UL", "VS", "WD", "WG", "WU", "ZZ"};

// ESC % switches modes: Line drops whole lines, LettersIgnored steps over letters uncounted while
// other stray characters still count as invalid.
enum class Mode { Command, Line, LettersIgnored };

// One pass over the head: ScanOne dispatches on the next byte, the other Scan methods consume what
// belongs to it and raise the counters, and Accepts weighs them at the end. m_at stays within
// m_count and moves back only where ReadNumber returns a sign or dots without digits. An instance
// serves one Accepts call, since the counters are not reset.
class HpglScanner {
 public:
  HpglScanner(const uint8_t* bytes, size_t count) : m_bytes(bytes), m_count(count) {}

  bool Accepts() {
    SkipMetafileWrapper();
    while (m_at < m_count) {
      if (!ScanOne()) return false;
    }
    // Escapes count double when the invalid points prevail, but then a known mnemonic is required:
    // 3 escapes, 1 valid and 5 invalid fail 4 >= 5 yet pass 6 >= 5. An empty head has no points
    // and is refused.
    const int valid = m_escapes + m_valid;
    if (valid >= m_invalid) return m_mnemonics > 0 || valid > 0;
    return m_escapes * 2 >= m_invalid && m_mnemonics > 0;
  }

 private:
  bool AtEnd() const { return m_at >= m_count; }
  // Gives 0 at the end, which matches none of the characters the callers compare with.
  uint8_t Peek() const { return AtEnd() ? 0 : m_bytes[m_at]; }
  void SkipSpaces() {
    while (!AtEnd() && m_bytes[m_at] == ' ') ++m_at;
  }
  static bool IsLetter(uint8_t c) { return std::isalpha(c) != 0; }
  static bool IsLineBreak(uint8_t c) { return c == '\r' || c == '\n'; }

  // Matches letters one by one from `at`, spaces between them skipped; gives the position
  // after the last letter.
  bool MatchSpacedWord(size_t at, std::string_view word, size_t& end) const {
    // Spaces before the first letter are skipped too, so "B E G MF" matches; the word must be
    // upper case.
    for (char letter : word) {
      while (at < m_count && m_bytes[at] == ' ') ++at;
      if (at >= m_count || std::toupper(m_bytes[at]) != letter) return false;
      ++at;
    }
    end = at;
    return true;
  }

  // Some producers wrap the commands in a BEGMF ... ENDMF block: what lies inside is skipped.
  void SkipMetafileWrapper() {
    size_t end = 0;
    // The block may start at one of the first 20 bytes, and what precedes it is dropped with it.
    // Without ENDMF the whole head is used up, no points arise and Accepts refuses it.
    for (size_t start = 0; start < std::min<size_t>(20, m_count); ++start) {
      if (!MatchSpacedWord(start, "BEGMF", end)) continue;
      for (size_t at = end; at < m_count; ++at) {
        if (MatchSpacedWord(at, "ENDMF", end)) {
          m_at = end;
          return;
        }
      }
      m_at = m_count;
      return;
    }
    m_at = 0;
  }

  // Needs m_at < m_count and moves at least one byte, which is what ends the loop in Accepts.
  bool ScanOne() {
    const uint8_t c = m_bytes[m_at];
    if (c == ' ') {
      ++m_at;
      return true;
    }
    // Tested before the line mode, so that an escape sequence at the start of a line can still
    // change the mode.
    if (c == kEscape) {
      ++m_escapes;
      ++m_at;
      return ScanEscape();
    }
    if (c == '@' || m_mode == Mode::Line) {
      SkipLine();
      return true;
    }
    if (IsLetter(c)) {
      if (m_mode == Mode::LettersIgnored)
        ++m_at;
      else
        ScanMnemonic();
      return true;
    }
    if (!std::isspace(c) && c != ';') ++m_invalid;
    ++m_at;
    return true;
  }

  // Skips to the start of the next line; a next line not starting with '@' ends line mode.
  void SkipLine() {
    while (!AtEnd() && m_bytes[m_at] != '\n') ++m_at;
    if (!AtEnd()) ++m_at;
    // At the end Peek gives 0, so the mode returns to Command there too. An '@' line met in
    // LettersIgnored mode also ends that mode, unless another '@' line follows.
    if (Peek() != '@') m_mode = Mode::Command;
  }

  void ScanMnemonic() {
    // An unknown pair is consumed whole: "HELLO" reads as HE, LL and a lone O, three invalid
    // points. A second byte that is not a letter is left for ScanOne.
    const uint8_t first = static_cast<uint8_t>(std::toupper(m_bytes[m_at++]));
    while (!AtEnd() && IsLineBreak(m_bytes[m_at])) ++m_at;
    if (AtEnd() || !IsLetter(m_bytes[m_at])) {
      ++m_invalid;
      return;
    }
    const char mnemonic[2] = {static_cast<char>(first),
                              static_cast<char>(std::toupper(m_bytes[m_at++]))};
    const std::string_view name(mnemonic, 2);
    if (std::find(std::begin(kMnemonics), std::end(kMnemonics), name) == std::end(kMnemonics)) {
      ++m_invalid;
      return;
    }
    ++m_mnemonics;
    ScanParameters(name);
  }

  void Count(bool passed) { (passed ? m_valid : m_invalid)++; }

  void SkipOptionalTerminator() {
    SkipSpaces();
    if (Peek() == ';') ++m_at;
  }

  void ScanParameters(std::string_view name) {
    if (name == "BP") {
      Count(ScanBeginPlot());
    } else if (name == "CO") {
      Count(ScanComment());
    } else if (name == "DT") {
      Count(ScanDefineTerminator());
    } else if (name == "LB") {
      // A label without its terminator runs to the end of the head and still counts as valid.
      SkipPast(m_labelTerminator);
      Count(true);
    } else if (name == "PE") {
      SkipPast(';');
      Count(true);
    } else if (name == "LO") {
      Count(ScanNumbers(1));
    } else if (name == "RT" || name == "AT") {
      Count(ScanNumbers(4));
    } else if (name == "PG" || name == "FT") {
      Count(true);
    } else {
      ScanNumberList();
    }
  }

  void SkipPast(uint8_t terminator) {
    while (!AtEnd() && m_bytes[m_at] != terminator) ++m_at;
    if (!AtEnd()) ++m_at;
  }

  // Takes a sign, digits and dots with at least one digit: "-.5" passes, "-" alone is given back,
  // though leading spaces stay consumed.
  bool ReadNumber() {
    SkipSpaces();
    const size_t start = m_at;
    if (Peek() == '-' || Peek() == '+') ++m_at;
    bool digits = false;
    while (!AtEnd() && (std::isdigit(m_bytes[m_at]) || m_bytes[m_at] == '.')) {
      digits = digits || std::isdigit(m_bytes[m_at]);
      ++m_at;
    }
    if (!digits) m_at = start;
    return digits;
  }

  void SkipSeparators() {
    while (!AtEnd() && (m_bytes[m_at] == ' ' || m_bytes[m_at] == ',')) ++m_at;
  }

  // Numbers and quoted strings separated by spaces or commas, up to a command end.
  bool ScanBeginPlot() {
    for (;;) {
      SkipSeparators();
      const uint8_t c = Peek();
      if (AtEnd() || c == ';') {
        if (!AtEnd()) ++m_at;
        return true;
      }
      // Left unread, as ScanOne takes it up next.
      if (IsLetter(c) || c == kEscape || IsLineBreak(c)) return true;
      if (c == '"') {
        ++m_at;
        while (!AtEnd() && m_bytes[m_at] != '"') ++m_at;
        if (AtEnd()) return false;
        ++m_at;
      } else if (!ReadNumber()) {
        // ReadNumber consumed nothing, so going on would loop for ever.
        return false;
      }
    }
  }

  bool ScanComment() {
    SkipSpaces();
    if (Peek() == '"') {
      ++m_at;
      while (!AtEnd() && m_bytes[m_at] != '"') ++m_at;
      if (AtEnd()) return false;
      ++m_at;
      SkipOptionalTerminator();
      return true;
    }
    if (AtEnd() || Peek() == ';') {
      SkipOptionalTerminator();
      return true;
    }
    return IsLetter(Peek()) || IsLineBreak(Peek());
  }

  // The byte straight after DT is the terminator, even a space, hence no skipping first. "DT#,1;"
  // makes '#' end later labels; "DT;" restores 3.
  bool ScanDefineTerminator() {
    if (AtEnd()) return false;
    if (Peek() == ';') {
      m_labelTerminator = 3;
      ++m_at;
      return true;
    }
    m_labelTerminator = m_bytes[m_at++];
    if (Peek() == ',') {
      ++m_at;
      const uint8_t mode = Peek();
      if (mode != '0' && mode != '1') return false;
      ++m_at;
    }
    SkipOptionalTerminator();
    return true;
  }

  bool ScanNumbers(int wanted) {
    for (int i = 0; i < wanted; ++i) {
      if (i > 0) SkipSeparators();
      if (!ReadNumber()) return false;
    }
    SkipOptionalTerminator();
    return true;
  }

  // An optional list of numbers: one valid for the list and one for each comma, and one more
  // for a ';' that ends the command.
  void ScanNumberList() {
    // "PA100,200;" earns three points: the comma, the list and the ';'. "PU;" earns one, and a
    // bare PU none beyond m_mnemonics.
    bool list = false;
    while (!AtEnd()) {
      const uint8_t c = m_bytes[m_at];
      if (std::isdigit(c) || c == '-' || c == '.' || c == ' ' || IsLineBreak(c)) {
        list = list || (c != ' ' && !IsLineBreak(c));
      } else if (c == ',') {
        list = true;
        ++m_valid;
      } else {
        break;
      }
      ++m_at;
    }
    if (list) ++m_valid;
    if (Peek() == ';') {
      ++m_at;
      ++m_valid;
    }
  }

  // A printer escape sequence after ESC. False when it makes the whole head unacceptable.
  bool ScanEscape() {
    SkipSpaces();
    if (AtEnd()) return false;
    const uint8_t c = m_bytes[m_at++];
    // '%' lies within '!' to '-' and ';' within '0' to '~', so both must be tested before those
    // ranges.
    if (c == '%') return ScanModeSwitch();
    if (c == ';') {
      ScanTokenBlock();
      return true;
    }
    if (c >= '0' && c <= '~') return true;
    if ((c >= '!' && c <= '-') || c == '/') {
      ScanParameterisedEscape();
      return true;
    }
    if (c == '.') {
      while (!AtEnd() && !(m_bytes[m_at] >= '@' && m_bytes[m_at] <= '^')) ++m_at;
      if (!AtEnd()) ++m_at;
      ++m_escapes;
      return true;
    }
    return true;
  }

  bool ScanModeSwitch() {
    // The number is optional and its value unused: ESC %-12345X reads -12345, and then X enters
    // Line mode.
    ReadNumber();
    if (AtEnd()) return false;
    switch (m_bytes[m_at++]) {
      case 'A': m_mode = Mode::LettersIgnored; return true;
      case 'B':
      case 'E': m_mode = Mode::Command; return true;
      case 'X': m_mode = Mode::Line; return true;
      default: return false;
    }
  }

  // Takes at most 79 characters; the rest of a longer token comes back as the next one. Each call
  // before the end consumes something, so the loop in ScanTokenBlock ends.
  std::string ReadDotToken() {
    std::string token;
    while (!AtEnd() && m_bytes[m_at] != '.' && token.size() < 79)
      token += static_cast<char>(m_bytes[m_at++]);
    if (Peek() == '.') ++m_at;
    return token;
  }

  void ScanTokenBlock() {
    if (ReadDotToken() != "@:") return;
    // With the point from ScanOne a complete block earns three; without END it uses up the head.
    ++m_escapes;
    while (!AtEnd()) {
      if (ReadDotToken() == "END") {
        ++m_escapes;
        return;
      }
    }
  }

  // In ESC *b3W followed by three bytes the group is 'b', the number 3 and the final character
  // 'W'; the data is then skipped so that binary bytes are not scored. This earns three escapes:
  // one from ScanOne, one for the number and one for the data.
  void ScanParameterisedEscape() {
    if (AtEnd()) return;
    const uint8_t group = m_bytes[m_at++];
    long lastNumber = 0;
    while (!AtEnd()) {
      const size_t start = m_at;
      if (ReadNumber()) {
        ++m_escapes;
        lastNumber = std::strtol(std::string(reinterpret_cast<const char*>(m_bytes) + start,
                                             m_at - start)
                                     .c_str(),
                                 nullptr, 10);
      }
      if (AtEnd()) return;
      const uint8_t c = m_bytes[m_at++];
      if (c >= '@' && c <= '^') {
        const bool carriesData = ((group == 'b' || group == 'v') && (c == 'V' || c == 'W')) ||
                                 (group == 's' && c == 'W');
        // The test against the bytes left keeps m_at within the head; data reaching beyond it is
        // not skipped but scanned like the rest.
        if (carriesData && lastNumber >= 0 &&
            static_cast<size_t>(lastNumber) <= m_count - m_at) {
          m_at += static_cast<size_t>(lastNumber);
          ++m_escapes;
        }
        return;
      }
      // A character from '`' to '~' chains another parameter to the same sequence; lastNumber is
      // kept if that one brings no number.
      if (!(c >= '`' && c <= '~')) return;
    }
  }

  const uint8_t* m_bytes;
  size_t m_count;
  size_t m_at = 0;
  int m_valid = 0;
  int m_invalid = 0;
  int m_escapes = 0;
  int m_mnemonics = 0;
  // Stays 3 until DT changes it, and is kept from one label to the next.
  uint8_t m_labelTerminator = 3;
  Mode m_mode = Mode::Command;
};

}  // namespace

bool LooksLikeHpgl(const uint8_t* bytes, size_t count) {
  return bytes != nullptr && HpglScanner(bytes, count).Accepts();
}

}  // namespace OXU::AutoRec
