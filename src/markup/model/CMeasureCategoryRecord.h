// A measure category of a markup document: name, colour, unit settings (kind first),
// visibility, GUID and the measurement markups bound to it (never owned). Its list owns it; a
// deleted category stays for undo, skipped by every live query and not written.
#pragma once

#include <vector>

#include "markup/model/CMeasureCategory.h"
#include "platform/wintypes.h"

namespace OXU {

class CMeasureCategoryList;
class CXMLElement;
struct MeasureCategoryValues;

class CMeasureCategoryRecord : public CMeasureCategory {
 public:
  CMeasureCategoryRecord(const GUID& guid, const DLString& name, const DLColor& color, const MeasureUnitSettings& units)
      : guid_(guid), name_(name), color_(color), units_(units) {}

  const DLString& GetName() const override { return name_; }
  const DLColor& GetColor() const override { return color_; }
  MeasureUnitSettings GetUnitSettings() const override { return units_; }
  bool IsVisible() const override { return visible_; }
  void RemoveElement(CRedlineElement* element) override;
  void AddElement(CRedlineElement* element) override;
  int CountLiveElements() const override;
  // The value in the category's unit and precision.
  DLString FormatMeasureValue(double value) const override;

  const GUID& GetGuid() const { return guid_; }
  void SetGuid(const GUID& guid) { guid_ = guid; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool IsEditable() const { return editable_; }
  void SetEditable(bool editable) { editable_ = editable; }
  bool IsDeleted() const { return deleted_; }
  CMeasureCategoryList* GetOwner() const { return owner_; }
  void SetOwner(CMeasureCategoryList* owner) { owner_ = owner; }
  const std::vector<CRedlineElement*>& GetElements() const { return elements_; }
  int32_t GetType() const { return units_.values[0]; }

  MeasureCategoryValues GetValues() const;
  // Name, colour and unit settings; the editable flag stays.
  void SetValues(const MeasureCategoryValues& values);
  // Sets the flag. Unless quiet, a deletion deletes the live markups of the category and a
  // restoration restores exactly the markups the last deletion took; both are logged.
  void SetDeleted(bool deleted, bool quiet);

  // Sums over the live markups, each at its own measurement scale; an inverted area counts
  // against the total.
  double GetTotalLength() const;
  double GetTotalArea() const;
  // Same name (any letter case), editable flag and colour; then, unless the other counts, the
  // same system, kind and unit, and the same fraction precision (architectural) or decimal
  // precision.
  bool IsEquivalent(const CMeasureCategoryRecord& other) const;
  // Every markup moves to the other category, its category GUID property following.
  void MergeInto(CMeasureCategoryRecord& other);
  // Every markup is unbound, deleted and deselected.
  void ReleaseMarkups();
  // A new GUID, written into the category GUID property of each markup.
  void RegenerateGuid();

  // The "MeasureCategory" element; false (the category invalid) for a missing name, an unknown
  // kind or unit, or a GUID text that is not 32 characters. A colour part outside 0 to 255 is
  // clamped and reported through `colorClamped`.
  bool ReadXml(const CXMLElement& element, bool& colorClamped);
  void WriteXml(CXMLElement& element) const;

 private:
  GUID guid_;
  DLString name_;
  DLColor color_;
  MeasureUnitSettings units_;
  bool visible_ = true;
  bool editable_ = false;
  bool deleted_ = false;
  CMeasureCategoryList* owner_ = nullptr;
  std::vector<CRedlineElement*> elements_;
  // What the last deletion deleted, for its undo.
  std::vector<CRedlineElement*> deletedWithCategory_;
};

}  // namespace OXU
