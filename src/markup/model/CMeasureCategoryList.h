// The measure categories of one markup document, owned and keyed by GUID. Iteration follows
// the GUID read as four signed 32-bit little-endian integers, the order the file keeps. Changes
// by the user go through undo events of the owner document; the events come back to the
// IMeasureCategoryList operations, which change the categories.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "markup/model/CMeasureCategoryRecord.h"
#include "markup/model/IMeasureCategoryList.h"

namespace OXU {

class CXMLElement;
class ZODRedlineDocument;

struct MeasureCategoryGuidOrder {
  bool operator()(const GUID& a, const GUID& b) const;
};

class CMeasureCategoryList : public IMeasureCategoryList {
 public:
  // The longest category name a file may give, in characters.
  static constexpr int kMaxNameLength = 1024;

  explicit CMeasureCategoryList(ZODRedlineDocument* owner) : owner_(owner) {}
  CMeasureCategoryList(const CMeasureCategoryList&) = delete;
  CMeasureCategoryList& operator=(const CMeasureCategoryList&) = delete;
  ~CMeasureCategoryList() { Clear(); }

  ZODRedlineDocument* GetOwnerDocument() const { return owner_; }

  // --- Through undo events of the owner document ---
  // A category of the values by a create event, logged; zero without owner or event.
  GUID Create(const MeasureCategoryValues& values);
  // Deletes the category by a delete event; its deleted flag after (false when not found).
  bool Delete(const GUID& guid);
  // Every live category whose name an earlier live one has (any letter case) gets the name
  // and "_" and the next free number; one edit event per live category.
  void MakeNamesUnique();

  // --- IMeasureCategoryList ---
  // The GUID of a live category equivalent to one of the values, else of a new category.
  GUID CreateCategory(const MeasureCategoryValues& values) override;
  bool GetValues(const GUID& category, MeasureCategoryValues& out) const override;
  void SetValues(const GUID& category, const MeasureCategoryValues& values) override;
  void SetDeleted(const GUID& category, bool deleted, bool quiet) override;
  // Engine notice 38 to the owner document's host.
  void NotifyChanged() override;
  // Deleted categories are found too.
  CMeasureCategory* FindByGuid(const GUID& category) const override { return Find(category); }

  CMeasureCategoryRecord* Find(const GUID& guid) const;
  bool Contains(const CMeasureCategoryRecord* category) const;
  int GetCount() const { return static_cast<int>(categories_.size()); }
  std::vector<GUID> CollectGuids() const;
  std::vector<CMeasureCategoryRecord*> CollectLive() const;
  // Releases the category's markups and frees it; false when not found.
  bool Remove(const GUID& guid);
  // Frees every category, markups untouched.
  void Clear();
  // New GUIDs for every category and its markups.
  void RegenerateGuids();
  // Every category of the other list moves here, editable; the other list is left empty.
  void TakeOver(CMeasureCategoryList& other);
  // Each category equivalent to an earlier one gives its markups to that one and goes.
  void MergeDuplicates();

  // The "MeasureCategories" element: the list is replaced by its valid children (a GUID seen
  // before keeps its first category). Counts beyond the markup budget and over-long names are
  // refused and out-of-range colours clamped, each with a warning naming the file. The
  // validity of the last child read (true for none).
  bool ReadXml(const CXMLElement& element, bool editable, const DLString& fileName);
  // The live categories, in list order.
  void WriteXml(CXMLElement& element) const;

 private:
  using Map = std::map<GUID, std::unique_ptr<CMeasureCategoryRecord>, MeasureCategoryGuidOrder>;
  CMeasureCategoryRecord* Insert(std::unique_ptr<CMeasureCategoryRecord> category);

  ZODRedlineDocument* owner_;
  Map categories_;
};

}  // namespace OXU
