#include "control/services/MeasureCategorySettings.h"

namespace OXU {

// The seven field values in the order the measurement settings take them.
CMeasureCategorySettings::CMeasureCategorySettings()
    : NamedValuesObject(u"TakeoffCategory", {{u"Field1", u"255"},
                                             {u"Field2", u"0"},
                                             {u"Field3", u"0"},
                                             {u"Field4", u"2"},
                                             {u"Field5", u"2"},
                                             {u"Field6", u"1"},
                                             {u"Field7", u"1"}}) {}

}  // namespace OXU
