// The page's property table: every table definition of the page (layers, line styles,
// brushes, strings), kept by type code in the order the definitions give themselves and
// findable by handle.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "displaylist/elements/ZODElement.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "displaylist/elements/ZODElementGroup.h"

namespace OXU {

struct ZODDefinitionOrder {
  bool operator()(const ZODElement* a, const ZODElement* b) const { return a->IsLessThan(b); }
};

using ZODDefinitionSet = std::set<ZODElement*, ZODDefinitionOrder>;

class ZODPropTable : public ZODElement {
 public:
  ZODPropTable() : ZODElement(TypeCode::kPropTable) {}
  // The entries are deleted by DeleteAll, which the page calls before destroying the table.
  ~ZODPropTable() override = default;

  void Initialize(const void*, const DLMatrix&, ZODPageContext*) override {}
  void Read(CDLIOIn&, int32_t, ZODPageContext*) override {}
  void Write(CDLIOOut&) override {}

  // Takes ownership. An entry equal in order to one already held does not replace it in the
  // ordered set, but its handle now names it.
  virtual void AddEntry(ZODElement* definition);
  virtual void WriteEntries(CDLIOOut& out, ZODPageContext* page, const ZODWriteOptions& options);
  virtual int GetEntryCount() const;
  virtual void DeleteAll();
  virtual ZODElement* FindEqual(const ZODElement* definition) const;
  virtual const std::map<uint32_t, ZODDefinitionSet>& GetEntriesByType() const { return entries_; }
  ZODElement* FindByHandle(int32_t handle) const;

 private:
  static int32_t HandleOf(const ZODElement* definition);

  std::map<uint32_t, ZODDefinitionSet> entries_;
  std::map<int32_t, ZODElement*> byHandle_;
  mutable ZODElement* cached_ = nullptr;
  // Definitions the ordered sets did not keep: reachable by handle only, owned here.
  std::vector<ZODElement*> shadowed_;
};

}  // namespace OXU
