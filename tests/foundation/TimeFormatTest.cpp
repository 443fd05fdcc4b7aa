/*
 * Formats fixed times, so the results do not depend on the clock, and checks the exceptions thrown
 * for a null time and for one that cannot be converted.
 */
#include "foundation/TimeFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/Exceptions.h"

namespace {

using namespace OXU::System;

TEST(TimeFormat, FormatsAndDefaultsToTheDateAndTime) {
  struct tm t {};
  // Years count from 1900 and months from 0, so 115 and 11 mean December 2015.
  t.tm_year = 115;
  t.tm_mon = 11;
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 8;
  t.tm_sec = 9;
  t.tm_wday = 6;
  EXPECT_EQ(format_time_struct(&t, u""), u"12/05/15 07:08:09");
  EXPECT_EQ(format_time_struct(&t, nullptr), u"12/05/15 07:08:09");
  // The '#' drops the leading zero: %d gives "05", %#d gives "5".
  EXPECT_EQ(format_time_struct(&t, u"%Y-%m-%d %#d %%"), u"2015-12-05 5 %");
  EXPECT_EQ(format_time_struct(&t, u"%#c"), u"Saturday, December 5, 2015 07:08:09");
  try {
    format_time_struct(nullptr, u"%c");
    ADD_FAILURE() << "no exception";
  } catch (const argument_null_exception& e) {
    EXPECT_STREQ(e.what(), "argument-null");
    EXPECT_EQ(e.message(), u"Time Struct Pointer is null");
  }
}

TEST(TimeFormat, LocalTimeAndItsFailure) {
  setenv("TZ", "UTC", 1);
  tzset();
  // 86400 seconds are one day, hence midnight of the second day in UTC.
  EXPECT_EQ(TimeFormatLocal(86400, u"%Y-%m-%d %H:%M"), u"1970-01-02 00:00");
  try {
    TimeFormatLocal(-1, u"%c");
    ADD_FAILURE() << "no exception";
  } catch (const argument_range_exception& e) {
    EXPECT_EQ(e.where(), "OXU::System::TimeFormatLocal");
    EXPECT_EQ(e.message().rfind(u"failed to convert time value, cause '", 0), 0u);
    EXPECT_EQ(e.message().back(), u'\'');
    EXPECT_EQ(e.message(), u"failed to convert time value, cause 'Invalid argument'");
  }
}

}  // namespace
