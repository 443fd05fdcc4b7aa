#include "hosts/integration/MarkupCommands.h"

#include <cstdio>
#include <memory>

#include "http/UrlEncoding.h"

namespace integrationhost {
namespace {

using Text = OXU::CIntegration::Text;

std::string Narrow(const Text& text) { return http::ToUtf8(std::u16string(text.View())); }
Text Wide(const std::string& text) { return Text(http::FromUtf8(text)); }

bool ListMarkups(OXU::CIntegration& integration, const Text& id, const Text& version) {
  OXU::CIntegration::TextList names;
  if (!integration.Intg_RetrieveMarkupList(id, version, false, names)) return false;
  for (const Text& name : names) {
    Text display;
    if (!integration.Intg_GetMarkupDisplayName(id, version, name, display)) return false;
    std::printf("markup: %s (%s)\n", Narrow(display).c_str(), Narrow(name).c_str());
  }
  return true;
}

bool ResolveTokens(OXU::CIntegration& integration, const std::vector<std::string>& pairs) {
  std::vector<std::unique_ptr<OXU::StampEntityToken>> tokens;
  OXU::StampEntityTokenList list;
  for (const std::string& pair : pairs) {
    const size_t equals = pair.find('=');
    auto token = std::make_unique<OXU::StampEntityToken>();
    token->name = Wide(pair.substr(0, equals));
    token->text = Wide(equals == std::string::npos ? std::string() : pair.substr(equals + 1));
    list.push_back(token.get());
    tokens.push_back(std::move(token));
  }
  if (!integration.Intg_ResolveStampEntityTokenSet(list)) return false;
  for (const auto& token : tokens)
    std::printf("token %s: %s\n", Narrow(token->name).c_str(), Narrow(token->value).c_str());
  return true;
}

bool Export(OXU::CIntegration& integration, const Text& id, const Text& version, const std::string& kind,
            const std::string& file) {
  bool cancelled = false, done = false;
  if (kind == "pdf") {
    done = integration.Intg_ExportPDFWithMarkupBurnin(id, version, Wide(file), cancelled);
  } else if (kind == "tif") {
    done = integration.Intg_ExportTiffWithMarkupBurnin(id, version, Wide(file), cancelled);
  } else {
    done = integration.Intg_ExportCSFWithMarkupBurnin(id, version, Wide(file), nullptr, 0, cancelled);
  }
  if (done) std::printf("export %s: %s\n", kind.c_str(), cancelled ? "cancelled" : "done");
  return done;
}

}  // namespace

bool RunMarkupCommands(OXU::CIntegration& integration, const Text& id, const Text& version,
                       const MarkupCommands& commands) {
  if (commands.markups && !ListMarkups(integration, id, version)) return false;
  if (!commands.openMarkup.empty()) {
    Text name = Wide(commands.openMarkup), file;
    if (!integration.Intg_OpenMarkup(id, version, name, file)) return false;
    std::printf("opened: %s as %s\n", Narrow(name).c_str(), Narrow(file).c_str());
  }
  if (!commands.saveAsName.empty()) {
    Text stored;
    bool cancelled = false;
    if (!integration.Intg_SaveAsMarkup(id, version, Wide(commands.saveAsName), Wide(commands.saveAsFile), stored,
                                       cancelled))
      return false;
    std::printf("saved as: %s\n", Narrow(stored).c_str());
  }
  if (!commands.tokens.empty() && !ResolveTokens(integration, commands.tokens)) return false;
  return commands.exportKind.empty() || Export(integration, id, version, commands.exportKind, commands.exportFile);
}

}  // namespace integrationhost
