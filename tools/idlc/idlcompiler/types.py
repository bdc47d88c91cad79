"""The types the compiler knows without a declaration, and how each lives in a VARIANT."""

from dataclasses import dataclass
from typing import Optional


@dataclass
class BaseType:
    cpp: str  # C++ spelling
    vt: str  # VARTYPE of the value
    field: Optional[str]  # VARIANT field holding the value
    pfield: Optional[str]  # VARIANT field holding a pointer to the value
    automation: bool  # may appear in a dispatch member


_INT = ("INT", "VT_INT", "intVal", "pintVal", True)
_UINT = ("UINT", "VT_UINT", "uintVal", "puintVal", True)
_LONG = ("LONG", "VT_I4", "lVal", "plVal", True)
_ULONG = ("ULONG", "VT_UI4", "ulVal", "pulVal", True)
_SHORT = ("SHORT", "VT_I2", "iVal", "piVal", True)
_USHORT = ("USHORT", "VT_UI2", "uiVal", "puiVal", True)
_BYTE = ("BYTE", "VT_UI1", "bVal", "pbVal", True)
_STRING = ("LPOLESTR", "VT_LPWSTR", None, None, False)
_CSTRING = ("LPCOLESTR", "VT_LPWSTR", None, None, False)

_TABLE = {
    "long": _LONG, "LONG": _LONG, "DISPID": ("DISPID", "VT_I4", "lVal", "plVal", True),
    "BOOL": ("BOOL", "VT_I4", "lVal", "plVal", True),
    "int": _INT, "INT": _INT,
    "unsigned int": _UINT, "UINT": _UINT,
    "unsigned long": _ULONG, "ULONG": _ULONG, "DWORD": ("DWORD", "VT_UI4", "ulVal", "pulVal", True),
    "LCID": ("LCID", "VT_UI4", "ulVal", "pulVal", True),
    "short": _SHORT, "SHORT": _SHORT,
    "unsigned short": _USHORT, "USHORT": _USHORT, "WORD": ("WORD", "VT_UI2", "uiVal", "puiVal", True),
    "char": ("CHAR", "VT_I1", "cVal", "pcVal", True),
    "unsigned char": _BYTE, "byte": _BYTE, "BYTE": _BYTE,
    "float": ("FLOAT", "VT_R4", "fltVal", "pfltVal", True),
    "double": ("DOUBLE", "VT_R8", "dblVal", "pdblVal", True),
    "BSTR": ("BSTR", "VT_BSTR", "bstrVal", "pbstrVal", True),
    "VARIANT": ("VARIANT", "VT_VARIANT", None, "pvarVal", True),
    "VARIANT_BOOL": ("VARIANT_BOOL", "VT_BOOL", "boolVal", "pboolVal", True),
    "SCODE": ("SCODE", "VT_ERROR", "scode", "pscode", True),
    "HRESULT": ("HRESULT", "VT_HRESULT", None, None, False),
    "LPOLESTR": _STRING, "LPWSTR": _STRING, "LPCOLESTR": _CSTRING, "LPCWSTR": _CSTRING,
    "GUID": ("GUID", "VT_CLSID", None, None, False),
    "CLSID": ("CLSID", "VT_CLSID", None, None, False),
    "IID": ("IID", "VT_CLSID", None, None, False),
    "REFIID": ("REFIID", "VT_CLSID", None, None, False),
    "REFCLSID": ("REFCLSID", "VT_CLSID", None, None, False),
    "REFGUID": ("REFGUID", "VT_CLSID", None, None, False),
    "hyper": ("LONGLONG", "VT_I8", None, None, False),
    "unsigned hyper": ("ULONGLONG", "VT_UI8", None, None, False),
    "LARGE_INTEGER": ("LARGE_INTEGER", "VT_I8", None, None, False),
    "ULARGE_INTEGER": ("ULARGE_INTEGER", "VT_UI8", None, None, False),
    "FILETIME": ("FILETIME", "VT_FILETIME", None, None, False),
    "void": ("void", "VT_VOID", None, None, False),
}

# Types passed by reference in C++ although the definition shows no pointer.
REFERENCE_TYPES = {"REFIID", "REFCLSID", "REFGUID"}

# OLECHAR appears only as a pointer: a string.
CHARACTER_TYPES = {"OLECHAR", "WCHAR"}


def base_type(name):
    entry = _TABLE.get(name)
    return BaseType(*entry) if entry else None


# The interfaces every definition may name without importing them, with their level
# (IUnknown 0) and the number of virtual-table slots they occupy.
BUILTIN_INTERFACES = {
    "IUnknown": {"iid": "00000000-0000-0000-C000-000000000046", "level": 0, "slots": 3},
    "IDispatch": {"iid": "00020400-0000-0000-C000-000000000046", "level": 1, "slots": 7},
}
