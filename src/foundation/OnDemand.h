// A part of an object that most objects never use: it holds a pointer until the part is first
// changed, and reads as a default-made value until then. Markups, of which a redaction job
// keeps hundreds of thousands, keep their stored views, view matrices and metadata this way.
#pragma once

#include <memory>

namespace OXU {

template <typename T>
class OnDemand {
 public:
  OnDemand() = default;
  OnDemand(const OnDemand&) = delete;
  OnDemand& operator=(const OnDemand&) = delete;

  // The value, or a default-made one while it was never changed.
  const T& Get() const { return value_ ? *value_ : Default(); }
  // The value to change, made first.
  T& Edit() {
    if (!value_) value_ = std::make_unique<T>();
    return *value_;
  }
  bool IsMade() const { return value_ != nullptr; }

 private:
  static const T& Default() {
    static const T value;
    return value;
  }

  std::unique_ptr<T> value_;
};

}  // namespace OXU
