// A dash pattern: dash and gap lengths in order, held by the line-style table.
#pragma once

#include <utility>
#include <vector>

namespace OXU {

class DLLinestyle {
 public:
  DLLinestyle() = default;
  explicit DLLinestyle(std::vector<float> dashes) : dashes_(std::move(dashes)) {}

  int GetCount() const { return static_cast<int>(dashes_.size()); }
  const std::vector<float>& GetDashes() const { return dashes_; }
  void SetDashes(std::vector<float> dashes) { dashes_ = std::move(dashes); }

  // Equal counts and exactly equal lengths.
  bool operator==(const DLLinestyle& other) const { return dashes_ == other.dashes_; }
  // A shorter pattern is less; patterns of one count order by their first differing length.
  bool operator<(const DLLinestyle& other) const;
  bool operator>(const DLLinestyle& other) const { return other < *this; }

 private:
  std::vector<float> dashes_;
};

}  // namespace OXU
