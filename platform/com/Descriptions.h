// The tables that the interface compiler generates for every definition: interfaces
// with their members, parameters, DISPIDs and help strings, enumerations, structures,
// classes and libraries. IDispatch, the type information and the marshalling of calls
// between threads and processes all read these, so an interface is described once.
#pragma once

#include "platform/com/Dispatch.h"
#include "platform/com/SafeArray.h"
#include "platform/com/TypeInfo.h"

#include <cstddef>
#include <cstdint>

// What a description may name beyond the VARIANT types.
struct LARGE_INTEGER {
    LONGLONG QuadPart;
};
struct ULARGE_INTEGER {
    ULONGLONG QuadPart;
};

namespace com {

class FrameReader;
class FrameWriter;
namespace detail {
class Connection;
struct ProxyLink;
} // namespace detail

struct InterfaceDescription;
struct EnumDescription;
struct StructDescription;

// The call that IDispatch::Invoke makes through the virtual table: arguments[i] holds
// parameter i as its declared type, or, for a parameter passed by pointer, a VT_BYREF
// VARIANT pointing at where the value goes.
using DispatchThunk = HRESULT (*)(IUnknown* object, VARIANT* arguments);

// A declared type: the value as a VARIANT holds it (VT_DISPATCH for a dual interface,
// VT_I4 for an enumeration, VT_ARRAY | element for a SAFEARRAY), or a type automation
// does not carry (VT_LPWSTR, VT_CLSID, VT_RECORD, VT_I8, VT_VOID...), and the pointers
// beyond that value (1 for an [out] value, for REFIID and for void*).
struct TypeDescription {
    VARTYPE vt;
    BYTE indirection;
    const InterfaceDescription* interface; // the interface named, or an array's element interface
    const EnumDescription* enumeration;
    const StructDescription* structure;
};

// A [defaultvalue]: VT_I4, VT_R8 or VT_BSTR.
struct DefaultValue {
    VARTYPE vt;
    LONG integer;
    DOUBLE real;
    const OLECHAR* text;
};

// Bits of ParamDescription::linksDereferenced: the link names the value behind a pointer.
inline constexpr BYTE kSizeIsDereferenced = 0x1;
inline constexpr BYTE kLengthIsDereferenced = 0x2;
inline constexpr BYTE kIidIsDereferenced = 0x4;

struct ParamDescription {
    const OLECHAR* name;
    TypeDescription type;
    USHORT flags; // PARAMFLAG_*
    const DefaultValue* defaultValue;
    SHORT sizeIs;   // index of the parameter that counts a buffer's elements, or -1
    SHORT lengthIs; // index of the parameter that counts the elements transferred, or -1
    SHORT iidIs;    // index of the parameter naming an untyped interface's IID, or -1
    BYTE linksDereferenced;
};

// One virtual-table entry (a method or one accessor of a property).
struct MemberDescription {
    const OLECHAR* name;
    DISPID dispid;
    INVOKEKIND invokeKind;
    WORD flags; // FUNCFLAG_*
    const OLECHAR* helpString;
    TypeDescription result;
    const ParamDescription* params;
    USHORT paramCount;
    USHORT vtableSlot;
    DispatchThunk thunk; // null where Invoke cannot call through the virtual table
};

// The proxy and the stub the interface compiler generates for an interface that crosses
// apartments and processes.
struct ProxyStubDescription {
    // A new proxy face for `link`, owned by the link's proxy, which ends it with destroyProxy.
    IUnknown* (*makeProxy)(const detail::ProxyLink& link);
    void (*destroyProxy)(IUnknown* face);
    // Serves the call of virtual-table slot `slot` on `object` (an object of the
    // interface): reads the arguments, calls, writes the reply body.
    HRESULT (*serve)(IUnknown* object, std::uint32_t slot, FrameReader& in, detail::Connection& from,
                     FrameWriter& out);
};

struct InterfaceDescription {
    const OLECHAR* name;
    const IID* iid;
    const InterfaceDescription* base; // null only for IUnknown
    WORD typeFlags;                   // TYPEFLAG_*
    bool local;                       // not marshalled between threads or processes
    bool dispinterface;               // members reached only through IDispatch
    const OLECHAR* helpString;
    const MemberDescription* members; // its own members, in virtual-table order
    USHORT memberCount;
    USHORT firstSlot; // virtual-table slot of its first member
    USHORT level;     // IUnknown 0, IDispatch 1, ...
    const ProxyStubDescription* proxyStub; // null where the layer's own code marshals the interface
};

struct EnumValue {
    const OLECHAR* name;
    LONG value;
};

struct EnumDescription {
    const OLECHAR* name;
    const OLECHAR* helpString;
    const EnumValue* values;
    USHORT count;
};

struct StructField {
    const OLECHAR* name;
    TypeDescription type;
    std::size_t offset;
};

struct StructDescription {
    const OLECHAR* name;
    const OLECHAR* helpString;
    const StructField* fields;
    USHORT count;
    std::size_t size;
};

struct AliasDescription {
    const OLECHAR* name;
    const OLECHAR* helpString;
    TypeDescription aliased;
};

struct CoclassMemberDescription {
    const InterfaceDescription* interface;
    INT implTypeFlags; // IMPLTYPEFLAG_*
};

struct CoclassDescription {
    const OLECHAR* name;
    const CLSID* clsid;
    const OLECHAR* helpString;
    WORD typeFlags;
    const CoclassMemberDescription* members;
    USHORT count;
};

// One type of a library; exactly one pointer is set.
struct TypeEntry {
    TYPEKIND kind;
    const InterfaceDescription* interface;
    const EnumDescription* enumeration;
    const StructDescription* structure;
    const AliasDescription* alias;
    const CoclassDescription* coclass;
};

// The interfaces one definition declares, in the order it declares them.
struct InterfaceSetDescription {
    const InterfaceDescription* const* interfaces;
    USHORT count;
};

struct TypeLibraryDescription {
    const OLECHAR* name;
    const GUID* libid;
    WORD majorVersion;
    WORD minorVersion;
    LCID lcid;
    const OLECHAR* helpString;
    const TypeEntry* entries;
    USHORT entryCount;
};

// True when `interface` is `ancestor` or derives from it.
bool DerivesFrom(const InterfaceDescription& interface, const InterfaceDescription& ancestor);

} // namespace com
