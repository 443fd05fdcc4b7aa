/*
 * Checks the texts that exceptions carry: a fixed category from what(), the place from where() and
 * a UTF-16 message.
 */
#include "foundation/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace OXU::System;

TEST(Exceptions, CategoriesWhereAndMessage) {
  struct Case {
    // Held by value as the base type, so the derived part is cut off and the category has to live
    // in the base.
    base_exception e;
    const char* category;
  } cases[] = {
      {argument_null_exception("f", u"m"), "argument-null"},
      {xml_exception("f", u"m"), "serialization"},
      {argument_range_exception("f", u"m"), "argument-range"},
      {invalid_operation_exception("f", u"m"), "invalid-operation"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.e.what(), c.category);

  try {
    throw index_out_of_range_exception<unsigned int>("OXU::Selection::XmlRead", u"index", 3u);
  } catch (const base_exception& e) {
    EXPECT_STREQ(e.what(), "index-out-of-range");
    EXPECT_EQ(e.where(), "OXU::Selection::XmlRead");
    // The number passed in is the upper bound named in the message, not the offending index.
    EXPECT_EQ(e.message(), u"index out of range; must be between 0...3");
    base_exception copy(e);
    EXPECT_EQ(copy.message(), e.message());
    EXPECT_STREQ(copy.what(), "index-out-of-range");
  }
}

}  // namespace
