/*
 * Builds in memory the C structure that a list of fields describes, and later prints its contents
 * as text. Make computes a layout, writes each value at its offset and stores what pointer fields
 * refer to in the same block, as texts or child blocks, so the pointers last as long as the
 * record. Describe computes the same layout from the kept field list and reads the values back,
 * which shows changes made to the record in the meantime.
 */
#include "hosts/testloader/OxtRecord.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace oxt {

namespace {

// One offset per field, in the order of the fields; size includes the padding at the end.
struct Layout {
  std::vector<size_t> offsets;
  size_t size = 0;
};

size_t SizeOf(const Field& field) {
  switch (field.kind) {
    case FieldKind::U8: return 1;
    case FieldKind::U16: return 2;
    case FieldKind::I32:
    case FieldKind::U32:
    case FieldKind::F32: return 4;
    case FieldKind::F64: return 8;
    // Characters stored in place, two bytes each, with the closing zero: "ab" takes 6 bytes.
    case FieldKind::Chars: return 2 * (field.text.size() + 1);
    // The remaining kinds are pointers, null ones included.
    default: return sizeof(void*);
  }
}

// An integer field's value: a source's number past the 64-bit range stands at its end, and
// no number (NaN) is 0; the field's own width then keeps its low bits.
int64_t WholeNumber(double number) {
  if (!(number == number)) return 0;
  // The literal rounds to 2^63 as a double, one more than INT64_MAX, so equality must be caught
  // here too: casting that value would be undefined.
  if (number >= 9223372036854775807.0) return INT64_MAX;
  if (number <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(number);
}

size_t AlignmentOf(const Field& field) {
  // An in-place text aligns as its two-byte characters do, not by its whole length. For the other
  // kinds the size is the alignment.
  if (field.kind == FieldKind::Chars) return 2;
  return SizeOf(field);
}

// Each field at the next multiple of its alignment; the whole rounded up to the largest one,
// as a C structure of the same members is laid out.
Layout LayOut(const std::vector<Field>& fields) {
  Layout layout;
  size_t widest = 1;
  for (const Field& field : fields) {
    const size_t alignment = AlignmentOf(field);
    widest = std::max(widest, alignment);
    // Rounds up to a multiple of the alignment. For U8, F64, U16 the offsets are 0, 8 and 16; the
    // end at 18 is then rounded to 24, as the widest alignment is 8.
    layout.size = (layout.size + alignment - 1) / alignment * alignment;
    layout.offsets.push_back(layout.size);
    layout.size += SizeOf(field);
  }
  layout.size = (layout.size + widest - 1) / widest * widest;
  return layout;
}

// Copies bytes rather than writing through a cast pointer, so neither aliasing nor alignment
// matters. The caller must keep offset plus the size of T within the bytes, and T must be as wide
// as SizeOf says.
template <typename T>
void Put(std::vector<uint8_t>& bytes, size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

template <typename T>
T Get(const std::vector<uint8_t>& bytes, size_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

void AppendAscii(std::u16string& out, const std::string& text) { out.append(text.begin(), text.end()); }

void AppendNumber(std::u16string& out, double value) {
  char text[64];
  // Nine significant digits tell any two floats apart; a double may lose digits, so 1/3 prints as
  // 0.333333333.
  std::snprintf(text, sizeof text, "%.9g", value);
  AppendAscii(out, text);
}

void AppendQuoted(std::u16string& out, const char16_t* text) {
  out.push_back(u'"');
  if (text) out.append(text);
  out.push_back(u'"');
}

}  // namespace

// The field list is kept because the bytes alone do not say where a value starts or what kind it
// is.
MadeRecord::MadeRecord(const std::vector<Field>& fields, const Variables& variables)
    : fields_(fields), root_(Make(fields, variables)) {}

std::unique_ptr<MadeRecord::Block> MadeRecord::Make(const std::vector<Field>& fields, const Variables& variables) {
  auto block = std::make_unique<Block>();
  const Layout layout = LayOut(fields);
  block->bytes.assign(layout.size, 0);
  // Texts are kept in a vector that must not move them once pointed to.
  block->texts.reserve(fields.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    const size_t at = layout.offsets[i];
    double number = field.number;
    // A named variable takes the place of the field's own number; a name that is not in the map
    // gives 0.
    if (!field.variable.empty()) {
      const auto known = variables.find(field.variable);
      number = known == variables.end() ? 0 : static_cast<double>(known->second);
    }
    switch (field.kind) {
      // The narrowing cast keeps the low bits, so 300 is stored as 44 and -1 as 255.
      case FieldKind::U8: Put(block->bytes, at, static_cast<uint8_t>(WholeNumber(number))); break;
      case FieldKind::U16: Put(block->bytes, at, static_cast<uint16_t>(WholeNumber(number))); break;
      case FieldKind::I32: Put(block->bytes, at, static_cast<int32_t>(WholeNumber(number))); break;
      case FieldKind::U32: Put(block->bytes, at, static_cast<uint32_t>(WholeNumber(number))); break;
      case FieldKind::F32: Put(block->bytes, at, static_cast<float>(number)); break;
      case FieldKind::F64: Put(block->bytes, at, number); break;
      case FieldKind::Chars: std::memcpy(block->bytes.data() + at, field.text.c_str(), SizeOf(field)); break;
      case FieldKind::Text:
        // A short string may keep its characters inside the string object, so moving it would
        // leave the stored pointer dangling. A field adds at most one text, so the reserved room
        // suffices.
        block->texts.push_back(field.text);
        Put(block->bytes, at, block->texts.back().c_str());
        break;
      case FieldKind::Buffer:
        // Room for the host to write into: capacity characters, all zero at first, followed by the
        // string's own closing zero.
        block->texts.emplace_back(field.capacity, u'\0');
        Put(block->bytes, at, block->texts.back().data());
        break;
      case FieldKind::Bytes: {
        auto bytes = std::make_unique<Block>();
        // The bytes are copied into a child block, so the stored address does not depend on the
        // field list.
        bytes->bytes = field.bytes;
        Put(block->bytes, at, static_cast<const void*>(bytes->bytes.data()));
        block->children.push_back(std::move(bytes));
        break;
      }
      case FieldKind::Block:
        // A nested structure is built the same way, to any depth. Children are held by pointer, so
        // adding more of them does not move the bytes already pointed to.
        block->children.push_back(Make(field.block, variables));
        Put(block->bytes, at, static_cast<const void*>(block->children.back()->bytes.data()));
        break;
      case FieldKind::NullText:
      case FieldKind::Null: Put(block->bytes, at, static_cast<const void*>(nullptr)); break;
    }
  }
  return block;
}

std::u16string MadeRecord::Describe() const {
  std::u16string out;
  Describe(*root_, fields_, out);
  return out;
}

// Walks the fields in the order Make did. The child and text counters advance for exactly the
// kinds for which Make stored one, so a new kind must be handled alike in both, or later fields
// print another field's contents.
void MadeRecord::Describe(const Block& block, const std::vector<Field>& fields, std::u16string& out) {
  const Layout layout = LayOut(fields);
  size_t child = 0;
  size_t text = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    const size_t at = layout.offsets[i];
    // A space parts values, but none follows an opening bracket: a U8 of 7 and a block of U16 1
    // and Text "a" print as 7 [1 "a"].
    if (!out.empty() && out.back() != u'[') out.push_back(u' ');
    switch (field.kind) {
      case FieldKind::U8: AppendNumber(out, Get<uint8_t>(block.bytes, at)); break;
      case FieldKind::U16: AppendNumber(out, Get<uint16_t>(block.bytes, at)); break;
      case FieldKind::I32: AppendNumber(out, Get<int32_t>(block.bytes, at)); break;
      case FieldKind::U32: AppendNumber(out, Get<uint32_t>(block.bytes, at)); break;
      case FieldKind::F32: AppendNumber(out, Get<float>(block.bytes, at)); break;
      case FieldKind::F64: AppendNumber(out, Get<double>(block.bytes, at)); break;
      case FieldKind::Chars:
        // Read from the record's own bytes up to the first zero, so a change made there shows.
        AppendQuoted(out, reinterpret_cast<const char16_t*>(block.bytes.data() + at));
        break;
      case FieldKind::Text:
      case FieldKind::Buffer:
        // The host may have written its answer into a buffer; it ends at the first zero.
        AppendQuoted(out, block.texts[text++].c_str());
        break;
      case FieldKind::Bytes: {
        char hex[4];
        out.append(u"hex \"");
        // Two digits per byte without separators: 10 and 255 print as 0aff. The bytes come from
        // the child block, not through the stored pointer.
        for (uint8_t byte : block.children[child++]->bytes) {
          std::snprintf(hex, sizeof hex, "%02x", byte);
          AppendAscii(out, hex);
        }
        out.push_back(u'"');
        break;
      }
      case FieldKind::Block:
        out.push_back(u'[');
        // The nested field list must be the one the child was made from, as its layout is computed
        // from it again.
        Describe(*block.children[child++], field.block, out);
        out.push_back(u']');
        break;
      case FieldKind::NullText:
      case FieldKind::Null: out.append(u"null"); break;
    }
  }
}

}  // namespace oxt
