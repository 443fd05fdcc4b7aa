/*
 * Turns a module's strings and resources into the text of one C++ source. The strings are packed
 * into block resources, joined with copies of the other resources and sorted; from then on the
 * index in that list ties each kData array to its row in kEntries. The list must therefore not
 * change between the two loops. A named type gets one kType array at its first use, which later
 * rows of that type share.
 */
#include "platform/res/rc/TableSource.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

namespace rc {

namespace {

constexpr uint16_t kString = 6;

// The string table as blocks of 16 counted strings: block N holds ids 16(N-1) .. 16N-1.
std::vector<Resource> StringBlocks(const std::map<uint16_t, std::u16string>& strings) {
  // A new block starts with sixteen null pointers. The others point into `strings`, which must
  // outlive this map.
  std::map<uint16_t, std::array<const std::u16string*, 16>> members;
  for (const auto& [id, text] : strings) {
    // Id 37 goes to block 3 (37 / 16 + 1), slot 5; the highest id, 65535, to block 4096, slot 15.
    members[static_cast<uint16_t>(id / 16 + 1)][id % 16] = &text;
  }
  std::vector<Resource> resources;
  for (const auto& [block, texts] : members) {
    Resource resource;
    resource.type = kString;
    resource.id = block;
    for (const std::u16string* text : texts) {
      // An id without a string still writes a zero length, because a reader finds slot N by
      // stepping over the ones before it. A missing and an empty string thus look the same.
      const size_t length = text ? text->size() : 0;
      resource.data.push_back(static_cast<uint8_t>(length & 0xFF));
      resource.data.push_back(static_cast<uint8_t>(length >> 8));
      for (size_t i = 0; i < length; ++i) {
        resource.data.push_back(static_cast<uint8_t>((*text)[i] & 0xFF));
        resource.data.push_back(static_cast<uint8_t>((*text)[i] >> 8));
      }
    }
    resources.push_back(std::move(resource));
  }
  return resources;
}

// The table's order: numbered types before named ones, then by number or name.
bool Before(const Resource& a, const Resource& b) {
  const bool aNamed = !a.typeName.empty(), bNamed = !b.typeName.empty();
  if (aNamed != bNamed) return !aNamed;
  // Both sides are of the same sort here, so names compare with names and numbers with numbers;
  // equal types fall through to the id.
  if (aNamed ? a.typeName != b.typeName : a.type != b.type) return aNamed ? a.typeName < b.typeName : a.type < b.type;
  return a.id < b.id;
}

}  // namespace

std::string WriteTableSource(const ModuleResources& module, const std::string& origin) {
  std::vector<Resource> all = StringBlocks(module.strings);
  all.insert(all.end(), module.resources.begin(), module.resources.end());
  std::sort(all.begin(), all.end(), Before);

  std::string out = "// Written by oxu-rc from " + origin + "; edit the resources there, not this file.\n"
                    "#include \"platform/res/ResourceTable.h\"\n\nnamespace {\n\n";
  // "0x%02x," yields five characters and the NUL, which fits.
  char hex[8];
  std::map<std::string, std::string> typeNames;
  for (size_t i = 0; i < all.size(); ++i) {
    out += "alignas(8) const unsigned char kData" + std::to_string(i) + "[] = {";
    const std::vector<uint8_t>& data = all[i].data;
    for (size_t b = 0; b < data.size(); ++b) {
      std::snprintf(hex, sizeof hex, "0x%02x,", data[b]);
      out += (b % 16 == 0 ? "\n    " : "") + std::string(hex);
    }
    // C++ allows no array of size zero. The filler is not counted: the row still gives the size as
    // 0.
    if (data.empty()) out += "0";
    out += "\n};\n";
    if (!all[i].typeName.empty() && !typeNames.count(all[i].typeName)) {
      // The count is taken before the new name is inserted, so the first is kType0.
      const std::string name = "kType" + std::to_string(typeNames.size());
      typeNames[all[i].typeName] = name;
      out += "const char16_t " + name + "[] = u\"" + all[i].typeName + "\";\n";
    }
  }
  out += "\nconst OxuResourceEntry kEntries[] = {\n";
  for (size_t i = 0; i < all.size(); ++i) {
    const Resource& r = all[i];
    out += "    {" + std::to_string(r.type) + ", " + std::to_string(r.id) + ", " +
           (r.typeName.empty() ? "nullptr" : typeNames[r.typeName]) + ", nullptr, kData" + std::to_string(i) + ", " +
           std::to_string(r.data.size()) + "},\n";
  }
  // Again a filler for an empty array; the table's count stays 0.
  if (all.empty()) out += "    {0, 0, nullptr, nullptr, nullptr, 0},\n";
  // A const at namespace scope would be internal to its file; extern "C" gives the table external
  // linkage and a plain name, while the arrays stay hidden.
  out += "};\n\n}  // namespace\n\n"
         "extern \"C\" __attribute__((visibility(\"default\"))) const OxuResourceTable OxuResourceTable = {\n"
         "    kOxuResourceTableMagic, kOxuResourceTableVersion, " + std::to_string(all.size()) + ", kEntries};\n";
  return out;
}

}  // namespace rc
