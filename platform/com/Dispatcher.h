// IDispatch over generated descriptions: GetIDsOfNames finds members and their
// parameters by name, Invoke binds positional and named arguments to the declared
// parameters, coerces each to its declared type, calls the member through the virtual
// table and hands back [out] and [retval] values. Wrong arguments give the DISP_E_* code
// a caller expects, with the argument's index, never a crash.
#pragma once

#include "platform/com/DispatchTable.h"

namespace com {

HRESULT DispatchGetIDsOfNames(const DispatchTable& table, REFIID riid, LPOLESTR* names, UINT count, DISPID* dispids);

// `object` is the interface the table describes, as its IUnknown.
HRESULT DispatchInvoke(const DispatchTable& table, IUnknown* object, DISPID member, REFIID riid, WORD flags,
                       DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception, UINT* argumentError);

} // namespace com
