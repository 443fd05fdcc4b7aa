// A pair of member calls around a scope: the first when the scope begins, the second however it
// is left (also by an exception), so that what was begun is always ended.
#pragma once

namespace OXU {

template <class Object, void (Object::*Begin)(), void (Object::*End)()>
class ScopedCallPair {
 public:
  explicit ScopedCallPair(Object& object) : object_(object) { (object_.*Begin)(); }
  ~ScopedCallPair() { (object_.*End)(); }
  ScopedCallPair(const ScopedCallPair&) = delete;
  ScopedCallPair& operator=(const ScopedCallPair&) = delete;

 private:
  Object& object_;
};

}  // namespace OXU
