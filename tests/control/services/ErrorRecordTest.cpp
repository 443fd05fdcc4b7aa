// Control error records: the texts built from the string table, the file line, the missing
// reference block and its effect, equality, and the questions the manager and dialogs ask.
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "control/services/CDLOXError.h"

namespace OXU::testing {
namespace {

// Builds the texts straight after construction, so a record reflects the control as it stands at
// the call. A test must therefore set the expiry, file kind, levels or open-document flag before
// calling this.
CDLOXError Built(RecordingControl& control, int code, const char16_t* file = u"") {
  CDLOXError record(&control, code, DLString(file));
  record.BuildTexts();
  return record;
}

TEST(ErrorRecord, TextsOfTheCodesComeFromTheStringTable) {
  RecordingControl control;
  control.expiryText = u"12/31/2026";
  struct Case {
    int code;
    const char16_t* message;
    const char16_t* title;
  };
  // The rows differ in whether the message opens with the file line: codes 21 and 101 have it,
  // codes 36 and 226 do not. Code 35 has the file line with no text after it, and codes 106, 0 and
  // 34 give neither message nor title.
  const Case cases[] = {
      {1, u"Unspecified error", u"Error"},
      {21, u"File: Site Plan.xdl\r\n\r\nInvalid file.", u"Error"},
      {36, u"Cannot write to file.  The disk may be full or protected.", u"Cannot Write File"},
      {101, u"File: Site Plan.xdl\r\n\r\nInvalid password", u"Secured by Kestrolin"},
      {102, u"File: Site Plan.xdl\r\n\r\nThis file expired on\r\n12/31/2026", u"Secured by Kestrolin"},
      {105, u"File: Site Plan.xdl\r\n\r\nBecause of Kestrolin settings,\r\nthis file is not yet viewable.",
       u"Secured by Kestrolin"},
      {107, u"File: Site Plan.xdl\r\n\r\nCan't open secure file because\r\nthe system clock has been adjusted.",
       u"System Clock Adjusted"},
      {109, u"File: Site Plan.xdl\r\n\r\nThis file is locked to a different corporate network.",
       u"Secured by Kestrolin"},
      {226, u"New Stamp Templates may only be created on Page 1 of a Document!\r\n\r\n", u"Error"},
      {35, u"File: Site Plan.xdl\r\n\r\n", u"Error"},
      {106, u"", u""},
      {0, u"", u""},
      {34, u"", u""},
  };
  for (const Case& c : cases) {
    // No file is passed, so the name in the file line comes from the control's own document, "Site
    // Plan.xdl".
    const CDLOXError record = Built(control, c.code);
    EXPECT_EQ(Narrow(record.GetMessage()), Narrow(DLString(c.message))) << c.code;
    EXPECT_EQ(Narrow(record.GetTitle()), Narrow(DLString(c.title))) << c.code;
    EXPECT_EQ(record.GetDocumentKind().Compare(u"xdl"), 0);
  }
  // An expiry of "Never" adds no date.
  control.expiryText = u"Never";
  EXPECT_EQ(Narrow(Built(control, 102).GetMessage()), "File: Site Plan.xdl\r\n\r\nThis file expired on\r\n");
}

TEST(ErrorRecord, FileLineNamesTheRecordsFileOnlyWithADocumentOpen) {
  RecordingControl control;
  EXPECT_EQ(Narrow(Built(control, 23, u"/scans/plan.tif").GetMessage()),
            "File: /scans/plan.tif\r\n\r\nUnable to load image file");
  // Only the open-document flag changes here. The same code and file now give the document's name,
  // so the record's own file is dropped from the message.
  control.documentLoaded = false;
  EXPECT_EQ(Narrow(Built(control, 23, u"/scans/plan.tif").GetMessage()),
            "File: Site Plan.xdl\r\n\r\nUnable to load image file");
  // Without a document a markup's version error reads as the document's.
  const CDLOXError markup = Built(control, 14, u"review.xrl");
  EXPECT_EQ(Narrow(markup.GetMessage()),
            "File: Site Plan.xdl\r\n\r\nThis document's version is newer than the viewer's.\r\n"
            "You will require an update to view this document.");
  EXPECT_EQ(Narrow(markup.GetTitle()), "Update Required");
}

TEST(ErrorRecord, MissingReferenceEffectFollowsTheHostLevelForTheDocumentKind) {
  RecordingControl control;
  control.xrefLevels[1] = kEffectIgnore;  // SHX fonts of drawings
  control.xrefLevels[0] = kEffectAbort;   // references of drawings
  control.fileKind = u"DWG";
  // Code 18 for a font of a "DWG" takes its effect from slot 1, so the record answers Ignore, and
  // the same effect ends the message as its last line.
  const CDLOXError font = Built(control, 18, u"romans.shx");
  EXPECT_EQ(font.GetReferenceEffect(), kEffectIgnore);
  EXPECT_EQ(Narrow(font.GetMessage()),
            "Can't find an external reference file\r\n\r\nFile not found:\r\nromans.shx\r\n\r\n"
            "Effect on file load: Ignore");
  EXPECT_EQ(Narrow(font.GetTitle()), "File Load Warning");
  // Code 31 for the same drawing reads slot 0 instead, which holds Abort. Swapping the two slots
  // would fail both halves of the test.
  const CDLOXError reference = Built(control, 31, u"base.dwg");
  EXPECT_EQ(reference.GetReferenceEffect(), kEffectAbort);
  EXPECT_EQ(Narrow(reference.GetMessage()),
            "Failed to load reference file\r\n\r\nFile  could not be loaded:\r\nbase.dwg\r\n\r\n"
            "Effect on file load: Abort");
  control.xrefLevels[3] = kEffectAbort;  // DGN fonts
  control.fileKind = u"dgn8";
  EXPECT_EQ(Built(control, 18, u"font.rsc").GetReferenceEffect(), kEffectAbort);
  control.fileKind = u"pdf";
  // The very font name that gave Ignore in a drawing gives Warn in a PDF, so slot 1 does not apply
  // there.
  EXPECT_EQ(Built(control, 18, u"romans.shx").GetReferenceEffect(), kEffectWarn);
  EXPECT_EQ(Built(control, 21).GetReferenceEffect(), kEffectWarn);
}

TEST(ErrorRecord, ServerErrorsCarryTheirDetails) {
  RecordingControl control;
  // For code 28 the file argument carries the server's reply, not a file name. It goes to the
  // detail text under its heading and stays out of the message, which ends after the blank line.
  const CDLOXError record = Built(control, 28, u"HTTP 503 from the document server");
  EXPECT_EQ(Narrow(record.GetMessage()), "Communication with Orlix! Server error: \r\n\r\n");
  EXPECT_EQ(Narrow(record.GetDetailText()), "Server Details: \r\n\r\nHTTP 503 from the document server");
  EXPECT_EQ(Narrow(Built(control, 26).GetDetailText()), "Failed to Initialize");
  EXPECT_EQ(Narrow(Built(control, 20).GetDetailText()), "Integration Error");
}

TEST(ErrorRecord, EqualityIgnoresLetterCaseButNotTheShownFlagOrCode) {
  RecordingControl control;
  EXPECT_TRUE(Built(control, 23, u"/Scans/Plan.TIF").Equals(Built(control, 23, u"/scans/plan.tif")));
  EXPECT_FALSE(Built(control, 23, u"/scans/plan.tif").Equals(Built(control, 23, u"/scans/other.tif")));
  EXPECT_FALSE(Built(control, 23, u"/scans/plan.tif").Equals(Built(control, 12, u"/scans/plan.tif")));
  RecordingControl other;
  // Both records have the same code and no file, so the owner is what tells them apart.
  EXPECT_FALSE(Built(control, 21).Equals(Built(other, 21)));
}

TEST(ErrorRecord, HelpTopicsAndFamilies) {
  struct Case {
    int code;
    bool help;
    int topic;
    bool ownFile;
    bool versionTooNew;
  };
  // Help and topic are separate answers: codes 18 and 32 have help with topic 0, so a zero topic
  // must not be read as no help. Codes 37 and 14 count as too new and use their own file, while 13
  // is too new without it.
  const Case cases[] = {
      {18, true, 0, false, false},  {23, true, 101, true, false}, {24, true, 102, true, false},
      {30, true, 115, true, false}, {32, true, 0, false, false},  {37, true, 102, true, true},
      {39, true, 35, true, false},  {101, true, 82, false, false}, {106, true, 82, false, false},
      {108, false, 0, false, false}, {109, true, 82, false, false}, {13, false, 0, false, true},
      {14, false, 0, true, true},   {21, false, 0, false, false},
  };
  for (const Case& c : cases) {
    // No owner and no BuildTexts: these four answers must come from the code alone.
    const CDLOXError record(nullptr, c.code);
    EXPECT_EQ(record.HasHelp(), c.help) << c.code;
    EXPECT_EQ(record.HelpContext(), c.topic) << c.code;
    EXPECT_EQ(record.UsesOwnFileName(), c.ownFile) << c.code;
    EXPECT_EQ(record.IsVersionTooNew(), c.versionTooNew) << c.code;
  }
}

TEST(ErrorRecord, WithoutAnOwnerARecordStaysInert) {
  CDLOXError record(nullptr, 21, u"file.xdl");
  record.BuildTexts();
  // With no owner, the message is the bare file name, without the file line or the text of code
  // 21.
  EXPECT_EQ(Narrow(record.GetMessage()), "file.xdl");
  EXPECT_FALSE(record.Display());
  // A failed display must not leave the record marked as shown.
  EXPECT_FALSE(record.IsShown());
  EXPECT_TRUE(record.AskHostToDisplay());
}

}  // namespace
}  // namespace OXU::testing
