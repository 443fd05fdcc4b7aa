// The font mapping file's entries joined to the font folder: as they stand after the folder, the
// Default entry for the fonts it does not name, and entries that would leave the folder unused.
#include <gtest/gtest.h>

#include <string>

#include "pdfengine/gco/rt_options.h"
#include "pdfengine/pdfdoc/fntpt0map.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

using FontMappingTest = testsupport::EngineFixture;

TEST_F(FontMappingTest, EntriesJoinTheFolderAsTheyStand) {
  rt_OptDB* mapping = rt_OptDB::New();
  mapping->ParseLine("# fonts of the archive\nMincho=mincho.ttf\nEscape=../outside.ttf\nRooted=/etc/x.ttf\nDrive=C:x.ttf\n");
  struct Case {
    const char* folder;
    const char* font;
    const char* path;
  } cases[] = {
      {"fonts/", "/Mincho", "fonts/mincho.ttf"},
      {"fonts\\", "Mincho", "fonts\\mincho.ttf"},
      {"fonts", "Mincho", "fontsmincho.ttf"},  // no separator is added
      {"fonts/", "Gothic", ""},                 // no entry and no Default
      {"fonts/", "Escape", ""},
      {"fonts/", "Rooted", ""},
      {"fonts/", "Drive", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FontMap_Path(mapping, c.folder, c.font), c.path) << c.folder << " " << c.font;
  mapping->ParseLine("Default=fallback.otf\n");
  EXPECT_EQ(FontMap_Path(mapping, "fonts/", "Gothic"), "fonts/fallback.otf");
  EXPECT_EQ(FontMap_Path(mapping, "fonts/", "Mincho"), "fonts/mincho.ttf");
  EXPECT_EQ(FontMap_Path(nullptr, "fonts/", "Mincho"), "");
  mapping->Release();
}

}  // namespace
}  // namespace pdfengine
