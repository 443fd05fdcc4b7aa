// Stand-ins for what markups ask of their neighbours: a measure category, the application's
// changemark list and callback, and the host callback. Each keeps plain public fields that tests set, and records what it was told.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "foundation/DLString.h"
#include "foundation/XMLElement.h"
#include "markup/model/CMeasureCategory.h"
#include "markup/model/IRedlineableDisplayListApp.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"

namespace markuptest {

using namespace OXU;

class FakeMeasureCategory : public CMeasureCategory {
 public:
  const DLString& GetName() const override { return name; }
  const DLColor& GetColor() const override { return color; }
  MeasureUnitSettings GetUnitSettings() const override { return units; }
  bool IsVisible() const override { return visible; }
  void RemoveElement(CRedlineElement* element) override { removed.push_back(element); }
  void AddElement(CRedlineElement* /*element*/) override {}
  int CountLiveElements() const override { return 0; }
  DLString FormatMeasureValue(double value) const override {
    DLString text(u"fallback ");
    text.AppendReal(value);
    return text;
  }

  DLString name = DLString(u"Walls");
  DLColor color{0, 128, 0};
  MeasureUnitSettings units{{0, 1, 2, 3, 4}};
  bool visible = true;
  std::vector<CRedlineElement*> removed;
};

// The application's changemark list: records every call as "add <value>" or "remove".
class FakeChangemarkRegistry : public IRedlineableDisplayListApp {
 public:
  void AddChangemark(ZODRedlineDocument*, const GUID*, int32_t value) override {
    calls.push_back("add " + std::to_string(value));
  }
  void RemoveChangemark(const GUID*) override { calls.push_back("remove"); }
  CDLUICallback* GetHostCallback() override { return callback; }
  // Every resource string reads "#<id>".
  bool LoadResourceString(int32_t id, DLString& out) override {
    out = u"#";
    out += DLString(static_cast<int>(id));
    return true;
  }

  std::vector<std::string> calls;
  CDLUICallback* callback = nullptr;
};

// A host that formats measurements as "<value> ft" and remembers the settings it was given.
class FakeMeasureHost : public CDLUIDoNothingCallback {
 public:
  void FormatMeasurement(double value, const int32_t* units, DLString& text) override {
    if (!formats) return;
    unitSettings.assign(units, units + 5);
    text.AppendReal(value);
    text += u" ft";
  }

  bool formats = true;
  std::vector<int32_t> unitSettings;
};

// The activity log, on for the lifetime of the object and emptied before and after.
class LoggingOn {
 public:
  LoggingOn();
  ~LoggingOn();
  // The names of the events at the top of the log, in order.
  std::vector<std::string> EventNames() const;
  // The value of a property (or "group/property") of the index-th top event; "" when absent.
  std::string Property(int event, const std::string& path) const;
  // The names of the properties and groups of the index-th top event.
  std::vector<std::string> PropertyNames(int event) const;
};

std::string Utf8(const DLString& text);

}  // namespace markuptest
