// oxu-find as a user runs it, and its expressions checked by perl: every hit oxu-find reports
// over a sample text is a hit perl finds with the same expression (Boost's own anchors \` and
// \' written as perl's \A and \z), and no other.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace {

constexpr const char* kSample =
    "SSN 123-45-6789 and 987-65-4321, not 12-345-6789.\n"
    "New York, NewYork and New\nYork; new-\nyork.\n"
    "Totals 1,234.56 and -7.5 or 42.\n"
    "Ab ab AB aB; ab c; abc; ab\n c.\n"
    "catalog cat hot dog hotdog\n";

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// oxu-find's records, in the form for scripts.
std::string Find(const std::string& arguments) {
  return testsupport::CommandOutput(std::string(OXU_FIND_PATH) + " --porcelain " + arguments + " 2>&1");
}

int ExitCode(const std::string& arguments) {
  const int status = std::system((std::string(OXU_FIND_PATH) + " " + arguments + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line.substr(prefix.size()));
  return lines;
}

// "start end" of every hit oxu-find printed.
std::vector<std::string> HostHits(const std::string& output) {
  std::vector<std::string> hits;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string page, start, end;
    if (fields >> page >> start >> end && page != "result") hits.push_back(start + " " + end);
  }
  return hits;
}

std::vector<std::string> PerlHits(const std::vector<std::string>& expressions, bool matchCase, const std::string& file) {
  std::vector<std::pair<int, int>> hits;
  for (std::string expression : expressions) {
    for (const auto& [boost, perl] : {std::pair<std::string, std::string>{"\\`", "\\A"}, {"\\'", "\\z"}})
      for (size_t at; (at = expression.find(boost)) != std::string::npos;) expression.replace(at, 2, perl);
    const std::string script = std::string("local $/; my $t = <>; my $r = $ENV{EXPR}; ") +
                               (matchCase ? "while ($t =~ /$r/g)" : "while ($t =~ /$r/gi)") +
                               " { print $-[0], \" \", $+[0] - 1, \"\\n\" }";
    const std::string out =
        testsupport::CommandOutput("EXPR=" + Quoted(expression) + " perl -e " + Quoted(script) + " " + file);
    std::istringstream in(out);
    for (int start, end; in >> start >> end;) hits.emplace_back(start, end);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> lines;
  for (const auto& [start, end] : hits) lines.push_back(std::to_string(start) + " " + std::to_string(end));
  return lines;
}

TEST(FindHost, PerlFindsTheSameHitsWithTheSameExpressions) {
  if (testsupport::CommandOutput("perl -e 'print 1'") != "1") GTEST_SKIP() << "perl is not installed";
  testsupport::ScratchFolder folder;
  const std::string sample = folder.Native("sample.txt");
  std::ofstream(sample, std::ios::binary) << kSample;
  const char* queries[] = {"\\#\\#\\#-\\#\\#-\\#\\#\\#\\#", "phrase::New York", "phrase:w:new york", "\\*%",
                           "\\<\\a\\*a", "\\{ab\\}\\?c", "\\'A'b", "regex::\\d{3}", "anyof::cat \"hot dog\"",
                           "\\<\\#\\#\\>", "ab\\~\\_c", "ab\\^\\?c", "[:ssn:]"};
  for (const char* query : queries) {
    SCOPED_TRACE(query);
    const std::string explained = Find("--explain --all " + Quoted(query));
    const std::vector<std::string> expressions = LinesStartingWith(explained, "expression: ");
    ASSERT_FALSE(expressions.empty()) << explained;
    const bool matchCase = explained.find("search: match-case=1") != std::string::npos;
    const std::string found = Find("--all " + Quoted(query) + " " + sample);
    if (!LinesStartingWith(explained, "context: ").empty()) {
      // A context only widens hits that perl finds with the expression alone: compare starts.
      const std::vector<std::string> host = HostHits(found);
      const std::vector<std::string> perl = PerlHits(expressions, matchCase, sample);
      ASSERT_FALSE(host.empty());
      for (const std::string& hit : host)
        EXPECT_TRUE(std::any_of(perl.begin(), perl.end(),
                                [&](const std::string& p) { return p.substr(0, p.find(' ')) == hit.substr(0, hit.find(' ')); }));
      continue;
    }
    EXPECT_EQ(HostHits(found), PerlHits(expressions, matchCase, sample)) << found;
    EXPECT_FALSE(HostHits(found).empty());
  }
}

// More hit records than the output holds back at once (a few MB): every one printed once, in
// order, with its text, and the result after them.
TEST(FindHost, PrintsALongRunOfHitsInFull) {
  if (testsupport::CommandOutput("perl -e 'print 1'") != "1") GTEST_SKIP() << "perl is not installed";
  testsupport::ScratchFolder folder;
  const std::string page = folder.Native("numbers.txt");
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "n" + std::to_string(100000 + i).substr(1) + (i % 10 == 9 ? "\n" : " ");
  std::ofstream(page, std::ios::binary) << text;
  const std::string found = Find("--all " + Quoted("regex::n\\d{5}") + " " + page);
  ASSERT_GT(found.size(), size_t{2} << 20);
  EXPECT_EQ(HostHits(found), PerlHits({"n\\d{5}"}, false, page));
  EXPECT_NE(found.find("\n0 7 12 1 #FFFF00 n00001\n"), std::string::npos);
  const std::string end = " 1 #FFFF00 n99999\nresult 3\n";
  EXPECT_EQ(found.substr(found.size() - end.size()), end);
}

// Pages large enough to be mapped rather than read, in each encoding a page text file may come
// in: every one gives the hits of the plain UTF-8 page, at the same characters.
TEST(FindHost, LargePagesInEveryEncodingGiveTheSameHits) {
  testsupport::ScratchFolder folder;
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "n" + std::to_string(100000 + i).substr(1) + (i % 10 == 9 ? "\n" : " ");
  // Filler with no hit takes each file well beyond the size from which files are mapped.
  text += std::string(size_t{4} << 20, 'x') + "\n";
  std::string utf16;
  for (char c : text) utf16 += std::string{c, '\0'};
  const struct {
    const char* name;
    std::string bytes;
  } pages[] = {{"plain.txt", text},
               {"marked.txt", "\xEF\xBB\xBF" + text},
               {"utf16-marked.txt", "\xFF\xFE" + utf16},
               {"utf16-generated.txt", utf16}};
  std::vector<std::string> expected;
  for (const auto& page : pages) {
    const std::string path = folder.Native(page.name);
    std::ofstream(path, std::ios::binary) << page.bytes;
    const std::vector<std::string> hits = HostHits(Find("--all --case " + Quoted("regex::n\\d{5}") + " " + path));
    if (expected.empty()) expected = hits;
    EXPECT_EQ(hits, expected) << page.name;
  }
  ASSERT_EQ(expected.size(), 20000u);
  EXPECT_EQ(expected.back(), "139993 139998");
}

// Two page texts, the second holding a social security number.
struct TwoPages {
  TwoPages() {
    std::ofstream(one, std::ios::binary) << "nothing here\n";
    std::ofstream(two, std::ios::binary) << "id 123-45-6789\n";
  }
  testsupport::ScratchFolder folder;
  const std::string one = folder.Native("one.txt");
  const std::string two = folder.Native("two.txt");
};

TEST(FindHost, ExplainsPrintsHitsAndFails) {
  const TwoPages pages;
  const std::string& page1 = pages.one;
  const std::string& page2 = pages.two;

  const std::string explained = Find("--explain " + Quoted("phrase:C[2](255|0|0)C(0x10|0x20|0x30):x"));
  EXPECT_NE(explained.find("colour=#102030 colour-set=1"), std::string::npos) << explained;
  EXPECT_NE(explained.find("colour 2: #FF0000 (set)"), std::string::npos) << explained;
  EXPECT_NE(explained.find("expression: x\n"), std::string::npos) << explained;

  const std::string found = Find(Quoted("\\[ssn]") + " " + page1 + " " + page2);
  EXPECT_NE(found.find("1 3 13 1 "), std::string::npos) << found;
  EXPECT_NE(found.find("123-45-6789\nresult 3\n"), std::string::npos) << found;
  EXPECT_EQ(ExitCode(Quoted("\\[ssn]") + " " + page1 + " " + page2), 0);
  EXPECT_EQ(ExitCode("absent " + page1), 1);
  EXPECT_EQ(ExitCode("x " + pages.folder.Native("missing.txt")), 2);
  EXPECT_NE(Find("x " + pages.folder.Native("missing.txt")).find("missing.txt: no such file"), std::string::npos);
  EXPECT_EQ(ExitCode("--bogus x " + page1), 2);
  EXPECT_EQ(ExitCode(""), 2);
  // An invalid expression is reported, not crashed on.
  const std::string invalid = Find(Quoted("regex::(") + " " + page1);
  EXPECT_NE(invalid.find("result 1"), std::string::npos);
  EXPECT_NE(invalid.find("warning 29: Invalid search expression"), std::string::npos) << invalid;
}

// Without --porcelain each hit is a line a person reads, counted from 1, and a search that finds
// nothing says so on standard error alone.
TEST(FindHost, PrintsHitsForAPersonAndSaysWhenThereAreNone) {
  const TwoPages pages;
  const std::string& page1 = pages.one;
  const std::string& page2 = pages.two;
  const std::string program = std::string(OXU_FIND_PATH) + " ";
  const struct {
    std::string arguments, output, errors;
    int status;
  } cases[] = {
      {Quoted("\\[ssn]") + " " + page1 + " " + page2, "page 2, characters 4-14: 123-45-6789\n", "", 0},
      {"--all here " + page1 + " " + page2, "page 1, characters 9-12: here\n", "", 0},
      {"absent " + page1, "", "no match for absent in " + page1 + "\n", 1},
      {"absent " + page1 + " " + page2, "", "no match for absent in " + page1 + ", " + page2 + "\n", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(testsupport::CommandOutput(program + c.arguments + " 2>/dev/null"), c.output) << c.arguments;
    EXPECT_EQ(testsupport::CommandOutput(program + c.arguments + " 2>&1 >/dev/null"), c.errors) << c.arguments;
    EXPECT_EQ(ExitCode(c.arguments), c.status) << c.arguments;
  }
}

}  // namespace
