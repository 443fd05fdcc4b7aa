// The application object the system creates: the display-list application with the markup side
// that markups reach through GetRedlineableApp. Its markup side keeps the changemarks in the
// order they were made, so that the user can step through them.
#pragma once

#include <vector>

#include "generator/CDisplayListApp.h"
#include "markup/model/IRedlineableDisplayListApp.h"

namespace OXU {

class CRedlineableDisplayListApp : public CDisplayListApp, public IRedlineableDisplayListApp {
 public:
  struct ChangemarkEntry {
    ZODRedlineDocument* document = nullptr;  // not owned
    GUID guid{};
    int32_t value = 0;
  };

  CRedlineableDisplayListApp* GetRedlineableApp() override { return this; }

  void AddChangemark(ZODRedlineDocument* document, const GUID* guid, int32_t value) override;
  void RemoveChangemark(const GUID* guid) override;
  const std::vector<ChangemarkEntry>& GetChangemarks() const { return changemarks_; }

 private:
  std::vector<ChangemarkEntry>::iterator FindChangemark(const GUID& guid);

  std::vector<ChangemarkEntry> changemarks_;
};

}  // namespace OXU
