// A record of an oxt source made into the memory a loader hands the host: its fields at their
// natural alignment, every pointer to a block, text or buffer that lives as long as this
// object. After the call the fields can be read back (what the host filled in included).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hosts/testloader/OxtSource.h"

namespace oxt {

using Variables = std::map<std::string, int64_t>;

class MadeRecord {
 public:
  // Unknown variables read as 0.
  MadeRecord(const std::vector<Field>& fields, const Variables& variables);
  MadeRecord(const MadeRecord&) = delete;
  MadeRecord& operator=(const MadeRecord&) = delete;

  // The record's first byte; null for a record without fields.
  void* Data() { return root_->bytes.empty() ? nullptr : root_->bytes.data(); }

  // The fields as they read now, in the source's notation: numbers, texts in quotes, buffers
  // as the text they hold, blocks in brackets.
  std::u16string Describe() const;

 private:
  struct Block {
    std::vector<uint8_t> bytes;
    std::vector<std::unique_ptr<Block>> children;  // pointed-to blocks, in field order
    std::vector<std::u16string> texts;              // pointed-to texts and buffers
  };

  static std::unique_ptr<Block> Make(const std::vector<Field>& fields, const Variables& variables);
  static void Describe(const Block& block, const std::vector<Field>& fields, std::u16string& out);

  const std::vector<Field>& fields_;
  std::unique_ptr<Block> root_;
};

}  // namespace oxt
