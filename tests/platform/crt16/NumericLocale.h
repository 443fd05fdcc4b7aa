// Runs a test under a numeric locale and puts the classic one back afterwards.
#pragma once

#include "platform/crt16/runtime_locale.h"

class NumericLocale {
 public:
  explicit NumericLocale(const char16_t* name) { _wsetlocale(LC_ALL, name); }
  ~NumericLocale() { _wsetlocale(LC_ALL, u"C"); }
  NumericLocale(const NumericLocale&) = delete;
  NumericLocale& operator=(const NumericLocale&) = delete;
};
