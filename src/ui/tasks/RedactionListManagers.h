// The three privacy lists: names to redact, e-mail addresses and US telephone numbers that stay
// readable. The list window knows a list only through IRedactionListItemManager, so one window
// serves all three; each list opens its own entry editor. Lists are values: the window edits a
// copy, which replaces the kept list only when the user confirms.
#pragma once

#include <memory>
#include <vector>

#include "ui/tasks/RedactionListItems.h"

namespace OXU {

class IRedactionListItemManager {
 public:
  virtual ~IRedactionListItemManager() = default;
  virtual int GetCount() const = 0;
  // Null when the index is not below the count.
  virtual IRedactionListItem* GetItem(int index) = 0;
  virtual const IRedactionListItem* GetItem(int index) const = 0;
  // False when the index is out of range.
  virtual bool RemoveItem(int index) = 0;
  virtual void Clear() = 0;
  // Appends an empty entry; answers its index.
  virtual int AddItem() = 0;
  // Runs the entry's editor on a copy, kept only on OK; false on Cancel or a bad index.
  virtual bool EditItem(int index) = 0;
  // Whether another entry equals the one at the index (letter case ignored).
  virtual bool IsDuplicate(int index) const = 0;
  // An empty list of the same kind, for reading a file into before it replaces this one.
  virtual std::unique_ptr<IRedactionListItemManager> MakeEmpty() const = 0;
  // This list becomes a copy of the other, which must be of the same kind.
  virtual void AssignFrom(const IRedactionListItemManager& other) = 0;
};

template <class Item>
class RedactionListItemManager : public IRedactionListItemManager {
 public:
  int GetCount() const override { return static_cast<int>(items_.size()); }
  Item* GetItem(int index) override { return InRange(index) ? &items_[static_cast<size_t>(index)] : nullptr; }
  const Item* GetItem(int index) const override {
    return InRange(index) ? &items_[static_cast<size_t>(index)] : nullptr;
  }
  bool RemoveItem(int index) override {
    if (!InRange(index)) return false;
    items_.erase(items_.begin() + index);
    return true;
  }
  void Clear() override { items_.clear(); }
  int AddItem() override {
    items_.emplace_back();
    return GetCount() - 1;
  }
  bool IsDuplicate(int index) const override {
    if (!InRange(index)) return false;
    for (int i = 0; i < GetCount(); ++i)
      if (i != index && items_[static_cast<size_t>(i)].IsEqual(items_[static_cast<size_t>(index)])) return true;
    return false;
  }
  void AssignFrom(const IRedactionListItemManager& other) override {
    items_ = dynamic_cast<const RedactionListItemManager<Item>&>(other).items_;
  }
  const std::vector<Item>& Items() const { return items_; }

 protected:
  bool InRange(int index) const { return index >= 0 && index < GetCount(); }

 private:
  std::vector<Item> items_;
};

class RedactionListNameManager final : public RedactionListItemManager<RedactionListNameItem> {
 public:
  bool EditItem(int index) override;
  std::unique_ptr<IRedactionListItemManager> MakeEmpty() const override {
    return std::make_unique<RedactionListNameManager>();
  }
};

class RedactionListEmailManager final : public RedactionListItemManager<RedactionListEmailItem> {
 public:
  bool EditItem(int index) override;
  std::unique_ptr<IRedactionListItemManager> MakeEmpty() const override {
    return std::make_unique<RedactionListEmailManager>();
  }
};

class RedactionListUSPhoneManager final : public RedactionListItemManager<RedactionListUSPhoneNumberItem> {
 public:
  bool EditItem(int index) override;
  std::unique_ptr<IRedactionListItemManager> MakeEmpty() const override {
    return std::make_unique<RedactionListUSPhoneManager>();
  }
};

}  // namespace OXU
