// The integration object against the test document server with every markup, stamp, token,
// export and signature operation configured, and a driver that answers the plug-in's dialogs.
#pragma once

#include <string>

#include "PluginFixture.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"

namespace plugintest {

using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

inline constexpr const char16_t* kMarkupOperations[] = {
    u"markuplist",      u"getmarkup",           u"updatemarkup",          u"createmarkup",
    u"createdxfmarkup", u"closemarkup",         u"dbvalue",               u"stamptemplatelist",
    u"getstamptemplate", u"createstamptemplate", u"closestamptemplate",   u"insertstamptemplate",
    u"resolvestampentity", u"exportpdf",        u"exporttif",             u"exportcsf",
    u"outputtextcomparereport", u"retrievesignatureitemdatarules", u"retrievesignatureitemdata",
    u"savesignatureitemdata"};

struct MarkupSession : ServedPlugin {
  MarkupSession() { driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; }); }

  bool Start(Pairs extra = {}) {
    OXU::IntegrationParameterMap map = Params(extra);
    for (const char16_t* operation : kMarkupOperations) map[Text(operation)] = Text(server.Url("/dms"));
    map[Text(u"username")] = Text(u"bob");
    map[Text(u"multipartmarkupsaves")] = Text(u"true");
    for (const auto& [name, value] : extra) map[Text(name)] = Text(value);
    return integration.Intg_Initialize(map, nullptr, nullptr);
  }
  // A markup the server keeps under its native name.
  void StoreMarkup(const std::string& name, const std::string& native, const std::string& bytes) {
    Store("markups/" + name, bytes);
    Store("markups/" + name + ".native", native);
  }
  // The server lists the markups (one native name a line) and the named one opens for edit.
  bool OpenListed(const std::string& list, const char16_t* name, Text* native) {
    Answer("markuplist", list);
    Answer("getmarkup", "<m/>");
    *native = Text(name);
    Text local;
    return integration.Intg_OpenMarkup(doc, version, *native, local);
  }
  std::string Exported(const std::string& name) const {
    return testsupport::ReadBytes((store.path() / "exports" / name).string());
  }
  // The next message box is read and confirmed.
  void ReadMessageBox(std::u16string* text) {
    driver.Answer(Match::Kind(ModalKind::MessageBox), {Action::Run([text](HWND box) {
                                                         char16_t buffer[256] = {};
                                                         GetDlgItemTextW(box, 0xFFFF, buffer, 256);
                                                         *text = buffer;
                                                       }),
                                                       Action::Click(IDOK)});
  }

  oxu::win::testing::Driver driver;
  const Text doc = Text(u"7");
  const Text version = Text(u"2");
};

}  // namespace plugintest
