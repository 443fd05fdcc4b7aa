// The resources of a module as the resource compiler (oxu-rc) lays them out: one table that
// each module with resources exports under the C name `OxuResourceTable`, found with dlsym.
//
// Entries are sorted by type, then name: numbered types before named ones (named ones by
// their upper-case text), and within a type numbered resources before named ones. Payloads
// are those of the platform's resource formats: string blocks of 16 counted UTF-16 strings
// (type 6, block id = string id / 16 + 1), binary dialog and menu templates, packed DIBs for
// bitmaps, and files as they are for the named types ("PNG", "THEME", "REGISTRY", ...).
#pragma once

#include <cstdint>

constexpr uint32_t kOxuResourceTableMagic = 0x5452584Fu;  // "OXRT"
constexpr uint32_t kOxuResourceTableVersion = 1;

struct OxuResourceEntry {
  uint16_t type;              // a numbered type, or 0 when typeName is set
  uint16_t id;                // a numbered resource, or 0 when name is set
  const char16_t* typeName;   // upper case; null for numbered types
  const char16_t* name;       // upper case; null for numbered resources
  const unsigned char* data;
  uint32_t size;
};

struct OxuResourceTable {
  uint32_t magic;
  uint32_t version;
  uint32_t count;
  const OxuResourceEntry* entries;
};
