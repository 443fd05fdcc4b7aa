// A value that copies share until one of them changes it: the one that changes it first takes
// a copy of its own. Reads as a default-made value until first changed. Markups keep their
// property sets this way: a redaction job's blockouts, hundreds of thousands of them, mostly
// carry one and the same set.
#pragma once

#include <memory>

namespace OXU {

template <typename T>
class CopyOnWrite {
 public:
  CopyOnWrite() = default;

  // The value, or a default-made one while it was never changed.
  const T& Get() const { return value_ ? *value_ : Default(); }
  // The value to change, made or copied first unless this holder alone holds it.
  T& Edit() {
    if (!value_) {
      value_ = std::make_shared<T>();
    } else if (value_.use_count() > 1) {
      value_ = std::make_shared<T>(*value_);
    }
    return *value_;
  }
  // Shares the other holder's value when `same` says both hold equal values; otherwise keeps
  // its own and the other holder shares it from then on. Answers whether it shared.
  template <typename Same>
  bool ShareWhenSame(CopyOnWrite& other, const Same& same) {
    if (other.value_ && value_ != other.value_ && same(Get(), other.Get())) {
      value_ = other.value_;
      return true;
    }
    other.value_ = value_;
    return false;
  }

 private:
  static const T& Default() {
    static const T value;
    return value;
  }

  std::shared_ptr<T> value_;
};

}  // namespace OXU
