// A control's persisted properties, from its member table: read from a property bag (a page's
// object parameters) or a stream, and applied through the setters in the table's order; saved
// through the getters. A value is read in its persisted type and converted to the setter's
// type by the call. Names a bag does not hold are skipped.
//
// The stream form: the DWORD 0x5350584F ("OXPS"), the extent (two DWORDs), then each property
// in order as its variant type (WORD) and value: I2/BOOL two bytes, I4/INT/UI4/R4 four, R8
// eight, BSTR a DWORD count of UTF-16 units and the units. All little-endian.
#pragma once

#include "platform/com/dispatch/MemberTable.h"
#include "platform/com/ole/OleInterfaces.h"

namespace com {

// `object` is the interface the table describes.
HRESULT LoadProperties(const InterfaceInfo& info, void* object, IPropertyBag* bag, IErrorLog* log);
HRESULT SaveProperties(const InterfaceInfo& info, void* object, IPropertyBag* bag);
HRESULT LoadProperties(const InterfaceInfo& info, void* object, IStream* stream, SIZEL& extent);
HRESULT SaveProperties(const InterfaceInfo& info, void* object, IStream* stream, const SIZEL& extent);

// The extent as bags hold it: "_cx" and "_cy" in HIMETRIC. Absent names leave it as it is.
void LoadExtent(IPropertyBag* bag, SIZEL& extent);
void SaveExtent(IPropertyBag* bag, const SIZEL& extent);

}  // namespace com
