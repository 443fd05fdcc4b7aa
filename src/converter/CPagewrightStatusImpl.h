// The status the plain functions hand the converter: a user value and four function pointers,
// each called with the user value first and the operation's own arguments after it. A missing
// pointer makes its operation do nothing (ReportProgress then answers false).
#pragma once

#include "converter/PagewrightTypes.h"

namespace Pagewright {

using ReportPageCallback = void (*)(void* user, int, int, int, double, double, double, double, double);
using ReportProgressCallback = bool (*)(void* user, uint8_t percent, int page, int pageCount);
using ReportMessageCallback = void (*)(void* user, const char16_t* text);
using ReportStatusCallback = void (*)(void* user, int code, int parameter);

class CPagewrightStatusImpl final : public IPagewrightStatus {
 public:
  CPagewrightStatusImpl(void* user, ReportPageCallback page, ReportProgressCallback progress,
                        ReportMessageCallback message, ReportStatusCallback status)
      : user_(user), page_(page), progress_(progress), message_(message), status_(status) {}

  void ReportPage(int a, int b, int c, double d, double e, double f, double g, double h) override {
    if (page_) page_(user_, a, b, c, d, e, f, g, h);
  }
  bool ReportProgress(uint8_t percent, int page, int pageCount) override {
    return progress_ ? progress_(user_, percent, page, pageCount) : false;
  }
  void ReportMessage(const char16_t* text) override {
    if (message_) message_(user_, text);
  }
  void ReportStatus(int code, int parameter) override {
    if (status_) status_(user_, code, parameter);
  }

 private:
  void* user_;
  ReportPageCallback page_;
  ReportProgressCallback progress_;
  ReportMessageCallback message_;
  ReportStatusCallback status_;
};

}  // namespace Pagewright
