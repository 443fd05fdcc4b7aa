// The exchange of launch parameters with the server's "serverproperties" operation: what goes
// out, how the answer replaces the parameters, and what stays the host's.
#include <gtest/gtest.h>

#include "PluginFixture.h"
#include "integration/ServerProperties.h"

namespace {

using namespace plugintest;

// Calls Intg_GetServerParams with a map that serves as both input and output: its entries go to
// the server as name=value lines, and after a success it holds the server's answer instead, apart
// from a few names reserved to the host. The tests script the answer first, then look at the
// request body and the map. The limit on the number of lines is tested on the parser directly.
TEST(ServerPropertiesTest, ParametersGoOutAsLinesAndTheAnswerReplacesThem) {
  ServedPlugin plugin;
  // Only a newline ends a line and only the first equals sign splits it, so "formula=a=b" has the
  // value "a=b" and the carriage return stays in "second\r". Names match without regard to case,
  // so DUP and dup are one entry and the later one wins.
  plugin.Answer("serverproperties", "Viewer.Mode=Review\nnoequals\nformula=a=b\nDUP=first\ndup=second\r\n\nlast=x");
  OXU::IntegrationParameterMap params =
      plugin.Params({{u"serverproperties", plugin.server.Url("/dms")},
                     {u"both", u"say &quot;hi&quot; &amp; &apos;bye&apos;"},
                     {u"apostrophe", u"it&apos;s"}});
  ASSERT_TRUE(plugin.integration.Intg_GetServerParams(params));

  // The comma operator saves the body to the file first and then yields the file's path to
  // ReadBytes.
  const std::string body = testsupport::ReadBytes((plugin.server.SaveLastBody(plugin.files.Native("body")),
                                                   plugin.files.Native("body")));
  // A value with quote entities has just those decoded and keeps its ampersand and apostrophe
  // entities. A value without them has its apostrophes decoded.
  EXPECT_TRUE(Has(body, "both=say \"hi\" &amp; &apos;bye&apos;\n")) << body;
  EXPECT_TRUE(Has(body, "apostrophe=it's\n")) << body;
  EXPECT_TRUE(Has(body, "docid=7\n")) << body;

  EXPECT_EQ(Value(params, u"viewer.mode"), u"Review");
  // Value() returns empty for a missing name too, so count() shows that a line without an equals
  // sign still makes an entry.
  EXPECT_EQ(params.count(Text(u"noequals")), 1u);
  EXPECT_EQ(Value(params, u"noequals"), u"");
  EXPECT_EQ(Value(params, u"formula"), u"a=b");
  EXPECT_EQ(Value(params, u"dup"), u"second\r");
  // The host's set is gone: the server's replaced it.
  EXPECT_EQ(params.count(Text(u"docid")), 0u);
}

TEST(ServerPropertiesTest, TheServerCannotMoveTheConverterTheLogOrTheHelp) {
  ServedPlugin plugin;
  plugin.Answer("serverproperties", "dllpath=/tmp/elsewhere\nclientlogfile=/tmp/elsewhere.log\nhelpfile=/x.chm\nzoom=2");
  OXU::IntegrationParameterMap params =
      plugin.Params({{u"serverproperties", plugin.server.Url("/dms")}, {u"dllpath", u"/opt/viewer"}});
  ASSERT_TRUE(plugin.integration.Intg_GetServerParams(params));
  // The host's own value survives, while the two names the host had not set are dropped instead of
  // taken from the server. The zoom value shows that the rest of the answer was applied.
  EXPECT_EQ(Value(params, u"dllpath"), u"/opt/viewer");
  EXPECT_EQ(params.count(Text(u"clientlogfile")), 0u);
  EXPECT_EQ(params.count(Text(u"helpfile")), 0u);
  EXPECT_EQ(Value(params, u"zoom"), u"2");
}

TEST(ServerPropertiesTest, WithoutTheOperationOrWithoutAnAnswer) {
  ServedPlugin plugin;
  // Without a serverproperties entry there is nobody to ask, which counts as success and leaves
  // the map as it was.
  OXU::IntegrationParameterMap params = plugin.Params({});
  const size_t before = params.size();
  EXPECT_TRUE(plugin.integration.Intg_GetServerParams(params));
  EXPECT_EQ(params.size(), before);
  EXPECT_EQ(Value(params, u"docid"), u"7");

  params = Map({{u"serverproperties", Wide(plugin.server.Base() + "/status/500")}});
  EXPECT_FALSE(plugin.integration.Intg_GetServerParams(params));
  EXPECT_EQ(plugin.Message(), "Failed to initialize.");
  EXPECT_TRUE(Has(plugin.Detail(), "500")) << plugin.Detail();
}

TEST(ServerPropertiesTest, AnAnswerOfMoreLinesThanAParameterSetHoldsIsRefused) {
  std::u16string answer;
  // The names p0 to p100000 are all different, so no duplicates reduce the number of entries.
  for (int line = 0; line < 100001; ++line) answer += u"p" + Wide(std::to_string(line)) + u"=v\n";
  integration::LaunchParameterMap params;
  EXPECT_FALSE(integration::ReadServerProperties(answer, &params));
  // The same map is used again after the refusal, and a size of 2 shows that nothing of the
  // refused answer remains. The blank line adds no entry, while "b" does.
  EXPECT_TRUE(integration::ReadServerProperties(u"a=1\n\nb", &params));
  EXPECT_EQ(params.size(), 2u);
}

}  // namespace
