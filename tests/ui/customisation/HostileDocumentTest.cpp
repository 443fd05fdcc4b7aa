// Documents that must not be parsed end in one exception that names why, and leave the
// document as it was.
#include <gtest/gtest.h>

#include <fstream>

#include "CustomisationTestSupport.h"
#include "support/ScratchFolder.h"
#include "ui/customisation/extensibility/LegacyUIAdjustment.h"

namespace {

using namespace OXU::Extensibility;
using namespace customisation_test;

// Texts that the parser must refuse are given to a document that already holds one id, and the
// test checks both the stated reason and that the id is still there. Each text goes through a
// file, and all but the one with broken bytes also through a string, because the two paths begin
// their messages differently. Nested builds balanced elements of a chosen depth, so that depth is
// the only thing wrong with them. The last test covers the opposite case, harmless text that
// merely resembles a refused declaration.
std::string Nested(int depth) {
  std::string text = "<ApplyUIAdjustment>";
  for (int i = 0; i < depth; ++i) text += "<Enabled>";
  for (int i = 0; i < depth; ++i) text += "</Enabled>";
  return text + "</ApplyUIAdjustment>";
}

TEST(HostileDocument, RefusedTextsNameTheReasonAndChangeNothing) {
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
      "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>"
      "<ApplyUIAdjustment><Hidden><ControlID>&lol2;</ControlID></Hidden></ApplyUIAdjustment>";
  const std::string external =
      "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><ApplyUIAdjustment>&x;</ApplyUIAdjustment>";
  // The broken text has 19 + 8 + 11 = 38 bytes of tags before \xC3, so the reported position
  // counts from 0. \xC3 opens a sequence of two bytes, and \x28 cannot be the second.
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"entity expansion", laughs, "document type declarations and entities are not accepted"},
      {"external entity", external, "document type declarations and entities are not accepted"},
      {"deep nesting", Nested(10000), "elements are nested deeper than 256 levels"},
      {"invalid UTF-8", "<ApplyUIAdjustment><Hidden><ControlID>\xC3\x28</ControlID></Hidden></ApplyUIAdjustment>",
       "not valid UTF-8 at byte 38"},
  };
  testsupport::ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder.Native("document.xml");
    // Binary mode keeps the bytes as given. The stream is a temporary, so it is closed at the end
    // of this statement and the file is complete before it is read.
    std::ofstream(path, std::ios::binary) << c.bytes;
    LegacyUIAdjustment adjustment;
    // The id 5 is the mark that shows whether a failed read touched the document.
    adjustment.hidden = {5};
    const Raised fromFile = RaisedBy([&] { adjustment.Read(Wide(path).c_str()); });
    ASSERT_TRUE(fromFile.raised);
    EXPECT_EQ(fromFile.message, "Unable to read file '" + path + "': " + c.reason + " ");
    EXPECT_EQ(adjustment.hidden, (LegacyUIAdjustment::ControlSet{5}));
    if (std::string(c.what) == "invalid UTF-8") continue;  // a wide text has no bytes to be wrong
    const Raised fromText = RaisedBy([&] { adjustment.ReadFromString(Wide(c.bytes).c_str()); });
    EXPECT_EQ(fromText.message, std::string("Failed to read buffer contents: ") + c.reason + " ");
    EXPECT_TRUE(RaisedBy([&] { LegacyUIAdjustment::CreateFromText(Wide(c.bytes).c_str()); }).raised);
    EXPECT_EQ(adjustment.hidden, (LegacyUIAdjustment::ControlSet{5}));
  }
}

TEST(HostileDocument, DocumentsNestedAsDeepAsTheyNeedStillRead) {
  // The DOCTYPE stands in a comment and the ENTITY in a CDATA section, where both are plain text.
  // A bare search for these words would refuse the document wrongly. The CDATA text adds no id, so
  // only 3 is left.
  auto adjustment = LegacyUIAdjustment::CreateFromText(
      u"<!-- <!DOCTYPE in a comment is text --><ApplyUIAdjustment><Hidden><ControlID>3</ControlID>"
      u"<![CDATA[<!ENTITY>]]></Hidden></ApplyUIAdjustment>");
  EXPECT_EQ(adjustment->hidden, (LegacyUIAdjustment::ControlSet{3}));
}

}  // namespace
