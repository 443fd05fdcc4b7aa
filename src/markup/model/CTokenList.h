// A bracketed group of the older markup text format: "<", a head token, values, ">". A value is
// a token (a leaf) or a nested group. The accessors find a child group by its head keyword
// (without regard to case); those that consume take the child out, so that the next call with
// the same keyword finds the next group of that name (repeated groups such as "PT" read in
// order). As a markup record, the group's head is the record's keyword.
#pragma once

#include <istream>
#include <memory>
#include <vector>

#include "foundation/DLString.h"
#include "markup/model/CToken.h"
#include "markup/model/ILegacyMarkupRecord.h"
#include "markup/model/ZODMarkupBudget.h"

namespace OXU {

class CTokenList : public ILegacyMarkupRecord {
 public:
  // Groups nest at most this deep; a deeper file ends the reading.
  static constexpr int kMaxDepth = 64;

  CTokenList() = default;
  CTokenList(const CTokenList&) = delete;
  CTokenList& operator=(const CTokenList&) = delete;
  virtual ~CTokenList() = default;

  // Empties the node and reads one group (a leading "<" is optional). A counted-string group
  // ("SLNGTH", a count, then that many characters) keeps blanks and brackets. With a budget,
  // the group is a page: its records (the groups of "PAGE_DATA" and of its "GROUP"s) and the
  // points of each "PTS" are charged as they are read, and the reading ends at the first past
  // the budget (failing the stream).
  std::istream& ReadGroup(std::istream& in, ZODMarkupBudget* budget = nullptr) {
    if (budget != nullptr) budget->StartPage();
    return ReadGroupAt(in, 0, budget);
  }

  const CToken& GetHead() const { return head_; }
  const std::vector<std::unique_ptr<CTokenList>>& GetChildren() const { return children_; }
  bool IsLeaf() const { return children_.empty(); }
  // The index of the first child whose head text is the keyword; -1 when none.
  int FindChild(const char16_t* keyword) const;

  // The child's first values, each an integer (null outputs skipped); consumes the child.
  bool GetIntegers(const char16_t* keyword, int* a, int* b = nullptr, int* c = nullptr);
  bool PeekInteger(const char16_t* keyword, int* out) const;
  // Up to four numbers; integers widen.
  bool GetReals(const char16_t* keyword, double* a, double* b, double* c, double* d, bool consume);
  // A count n, then n points (x, y); a count larger than the values there is cut to them.
  bool GetPoints(const char16_t* keyword, std::vector<DLPoint>& points);
  // With more than one value and a list: every value's text appended to it; otherwise the
  // first value's text. A counted-string group stands for its string. True when the child is
  // there; consumes it.
  bool GetText(const char16_t* keyword, DLString* textOut, std::vector<DLString>* listOut);
  // This node's own head is the keyword and its first value an integer.
  bool HeadIsInteger(const char16_t* keyword, int* out) const;
  // The lines of the "UUE" child decoded (standard uuencoding; a zero byte becomes ':'), each
  // byte one character; the lines are consumed. False without "UUE".
  bool GetUuencoded(DLString& textOut);

  // The "UNICODE" form of a text: four hexadecimal digits per UTF-16 code unit, appended to
  // `out`; a shorter last group is read as far as it goes, and zero code units are dropped.
  static void AppendHexCodeUnits(const DLString& digits, DLString& out);

  // As a markup record.
  const DLString& GetKeyword() const override { return head_.text; }
  bool ReadIntegers(const char16_t* keyword, int* a, int* b, int* c) override { return GetIntegers(keyword, a, b, c); }
  bool ReadReals(const char16_t* keyword, double* a, double* b, double* c, double* d, bool remove) override {
    return GetReals(keyword, a, b, c, d, remove);
  }
  bool ReadText(const char16_t* keyword, DLString& out) override { return GetText(keyword, &out, nullptr); }
  bool ReadPoints(const char16_t* keyword, std::vector<DLPoint>& out) override { return GetPoints(keyword, out); }
  bool TakeTextGroup(const char16_t* keyword, DLString& value, std::vector<DLString>& unicode) override;
  bool TakeTextWithInteger(const char16_t* keyword, const char16_t* inner, DLString& text, int& value) override;

 private:
  std::istream& ReadGroupAt(std::istream& in, int depth, ZODMarkupBudget* budget);
  // The text a value stands for.
  static DLString ValueOf(const CTokenList& value);
  void RemoveChild(int index) { children_.erase(children_.begin() + index); }

  CToken head_;
  std::vector<std::unique_ptr<CTokenList>> children_;
};

}  // namespace OXU
