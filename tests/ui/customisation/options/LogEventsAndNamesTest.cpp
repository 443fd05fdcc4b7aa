// The export and script events in the activity log, and the markup file names proposed for a
// source file.
#include "OptionsTestSupport.h"
#include "foundation/LogManager.h"
#include "ui/customisation/options/ExportLogEvents.h"

using namespace OXU;
using namespace options_test;

namespace {

// The text of a property of the log's first event of that name; "(none)" without one.
std::string Property(const char16_t* event, const char16_t* property) {
  // The accessor lives until the return, so the element pointers are used while the log is still
  // held. "(none)" keeps a missing property apart from one that is present but empty.
  CLogManagerAccessor log;
  const CXMLElement* found = log->GetDocument().FindChild(event);
  const CXMLElement* data = found != nullptr ? found->FindChild(u"Data") : nullptr;
  const CXMLElement* value = data != nullptr ? data->FindChild(property) : nullptr;
  return value != nullptr ? Utf8(value->GetValue()) : "(none)";
}

TEST(ExportLogEventsTest, TheEventsCarryTheirFilesAndTheWritersAddToTheOpenEvent) {
  {
    CLogManagerAccessor log;
    // Property finds the first event of a name, so events left from earlier would be read in place
    // of this test's own.
    log->Reset();
    log->SetEnabled(true);
  }
  {
    // The writers name no event; their values go to the one open at the time. The block closes
    // this event before the script event opens, which keeps the filters out of it. A count of 0
    // and an empty text are still written.
    CExport_LogEvent exported(u"/out/site.pdf");
    LogTotalPages(0);
    LogPageList(u"1-3,5");
    LogData(u"");
  }
  {
    CRunScript_LogEvent script(u"/s/a.xrs");
    LogTypeFilter(u"Redaction");
    LogReasonFilter(u"Privacy");
  }
  EXPECT_EQ(Property(u"Export", u"OutputFile"), "/out/site.pdf");
  EXPECT_EQ(Property(u"Export", u"TotalPages"), "0");
  EXPECT_EQ(Property(u"Export", u"PageList"), "1-3,5");
  EXPECT_EQ(Property(u"Export", u"Data"), "");
  EXPECT_EQ(Property(u"RunScript", u"ScriptFile"), "/s/a.xrs");
  EXPECT_EQ(Property(u"RunScript", u"TypeFilter"), "Redaction");
  EXPECT_EQ(Property(u"RunScript", u"ReasonFilter"), "Privacy");
  CLogManagerAccessor log;
  // Leaves the log off and empty for the tests that follow in the same process.
  log->SetEnabled(false);
  log->Reset();
}

TEST(DerivedFileNameTest, TheSourceExtensionJoinsTheName) {
  // Only the last dot of the file name turns into an underscore: site.tar.gz with x gives
  // site.tar_gz.x, and the dot in the folder a.b does not count. A source without an extension
  // still gets the underscore, and an empty extension adds no dot.
  struct Case {
    const char16_t* source;
    const char16_t* extension;
    const char* expected;
  } const cases[] = {
      {u"C:\\plans\\site.dwg", u"xrl", "site_dwg.xrl"}, {u"/plans/site.dwg", u".xrl", "site_dwg.xrl"},
      {u"/plans/site", u"xrl", "site_.xrl"},            {u"site.dwg", u"", "site_dwg"},
      {u"/a.b/site.tar.gz", u"x", "site.tar_gz.x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8(MakeDerivedFileName(c.source, c.extension)), c.expected) << c.expected;
}

}  // namespace
