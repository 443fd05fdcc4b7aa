// While it lives, an environment variable of the process has the value given (or is unset for
// null); its earlier state comes back after it.
#pragma once

#include <cstdlib>
#include <string>

namespace testsupport {

class VariableScope {
 public:
  VariableScope(const char* name, const char* value) : name_(name) {
    if (const char* earlier = std::getenv(name)) earlier_ = earlier, hadEarlier_ = true;
    if (value != nullptr) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  VariableScope(const char* name, const std::string& value) : VariableScope(name, value.c_str()) {}
  ~VariableScope() {
    if (hadEarlier_) ::setenv(name_.c_str(), earlier_.c_str(), 1);
    else ::unsetenv(name_.c_str());
  }
  VariableScope(const VariableScope&) = delete;
  VariableScope& operator=(const VariableScope&) = delete;

 private:
  std::string name_;
  std::string earlier_;
  bool hadEarlier_ = false;
};

}  // namespace testsupport
