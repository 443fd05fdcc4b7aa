// OXUSmartPtr<T>: the shared-ownership pointer that hands images, fonts, parsers and loaders
// between owners. The object knows nothing of its count: all pointers to one object share a small
// count record, and the last owner deletes the object through its virtual destructor.
//
// The count is a plain integer on purpose: every owner of one object lives on the thread that
// draws, prints or exports with it, so no owner ever races another.
#pragma once

#include <type_traits>

template <class T>
class OXUSmartPtr {
 public:
  explicit OXUSmartPtr(T* object = nullptr) : m_record(NewRecord(object)) {}

  OXUSmartPtr(const OXUSmartPtr& other) : m_record(other.m_record) { ++m_record->count; }

  virtual ~OXUSmartPtr() { Release(m_record); }

  // Takes the other's record before letting go of its own, so assigning a pointer to itself
  // never drops the object.
  OXUSmartPtr& operator=(const OXUSmartPtr& other) {
    ++other.m_record->count;
    Release(m_record);
    m_record = other.m_record;
    return *this;
  }

  // A sole owner keeps its record and swaps the object; a shared owner leaves the others the
  // old object and detaches onto a record of its own.
  void Reset(T* object) {
    if (object == m_record->object) return;
    if (--m_record->count <= 0) {
      delete m_record->object;
      m_record->object = object;
      m_record->count = 1;
    } else {
      m_record = NewRecord(object);
    }
  }

  T* Get() const { return m_record->object; }
  T* operator->() const { return m_record->object; }
  T& operator*() const { return *m_record->object; }
  explicit operator bool() const { return m_record->object != nullptr; }

  // How many pointers share this pointer's record.
  int GetCount() const { return m_record->count; }

 private:
  struct CountRecord {
    T* object;
    int count;
  };

  // When no record can be had the object would be left without an owner: delete it and let the
  // failure reach the caller.
  static CountRecord* NewRecord(T* object) {
    try {
      return new CountRecord{object, 1};
    } catch (...) {
      delete object;
      throw;
    }
  }

  static void Release(CountRecord* record) {
    static_assert(!std::is_class_v<T> || std::has_virtual_destructor_v<T>,
                  "the last owner deletes the object through its virtual destructor");
    if (--record->count > 0) return;
    delete record->object;
    delete record;
  }

  CountRecord* m_record;
};
