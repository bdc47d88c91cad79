// The running-object table: objects registered under monikers by any process of the user
// (and registry), found again from every other one.
//
// A registration holds a reference to the object until it is revoked. With
// ROTFLAGS_REGISTRATIONKEEPSALIVE that reference keeps the object, and so its server,
// alive; without it the registration also ends its hold when the last client in another
// apartment or process lets go of the object. Each entry is a file in the runtime folder
// that names the registering process; entries of a process that died are skipped (and
// removed), and the objects of live ones are fetched from their process.
#pragma once

#include "platform/com/Moniker.h"

inline constexpr DWORD ROTFLAGS_REGISTRATIONKEEPSALIVE = 0x1;

inline constexpr DWORD ACTIVEOBJECT_STRONG = 0x0;
inline constexpr DWORD ACTIVEOBJECT_WEAK = 0x1;

// The table; `reserved` must be 0.
HRESULT GetRunningObjectTable(DWORD reserved, IRunningObjectTable** table);

// The active object of a class: registered under the class's class moniker, strongly
// (ACTIVEOBJECT_STRONG, kept alive until revoked) or weakly. GetActiveObject answers
// MK_E_UNAVAILABLE when none is registered.
HRESULT RegisterActiveObject(IUnknown* object, REFCLSID clsid, DWORD flags, DWORD* cookie);
HRESULT RevokeActiveObject(DWORD cookie, void* reserved);
HRESULT GetActiveObject(REFCLSID clsid, void* reserved, IUnknown** object);
