// What every operation of the integration object shares: the lock, the log line, the guard
// against exceptions and the conversions between the interface's texts and the plug-in's.
#pragma once

#include <string>

#include "http/Logger.h"
#include "http/UrlEncoding.h"
#include "integration/CGenericIntegration.h"
#include "integration/DocData.h"

namespace integration {

inline std::u16string Str(const OXU::CIntegration::Text& text) { return std::u16string(text.View()); }
inline OXU::CIntegration::Text Txt(const std::u16string& text) { return OXU::CIntegration::Text(text); }

inline void TraceLine(const std::u16string& text) { http::Logger::GetInstance().Log(http::kTrace, text); }

template <class Body>
bool CGenericIntegration::Run(const char* operation, Body body) {
  std::lock_guard<std::recursive_mutex> serialised(mutex_);
  try {
    TraceLine(u"CGenericIntegration::" + http::FromUtf8(operation) + u"() called");
    return body();
  } catch (...) {
    if (current_ != nullptr) current_->SetErrorMessage(u"Unexpected failure in " + http::FromUtf8(operation));
    return false;
  }
}

template <class Body>
bool CGenericIntegration::RunClearing(const char* operation, Body body) {
  return Run(operation, [&] {
    if (current_ != nullptr) current_->ClearErrors();
    return body();
  });
}

}  // namespace integration
