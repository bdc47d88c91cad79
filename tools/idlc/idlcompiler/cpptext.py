"""Small helpers for writing C++ text: literals, GUID initialisers, names of accessors."""

import os

from . import model


def string_literal(text):
    if text is None:
        return "nullptr"
    out = []
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif ord(ch) < 0x20:
            out.append(f"\\u{ord(ch):04x}")
        else:
            out.append(ch)
    return 'u"' + "".join(out) + '"'


def guid_initializer(text):
    digits = text.replace("-", "")
    data4 = ", ".join(f"0x{digits[16 + 2 * i:18 + 2 * i]}" for i in range(8))
    return f"{{0x{digits[0:8]}, 0x{digits[8:12]}, 0x{digits[12:16]}, {{{data4}}}}}"


def method_name(member):
    prefixes = {"func": "", "propget": "get_", "propput": "put_", "propputref": "putref_"}
    return prefixes[member.invoke] + member.name


def signature(member):
    params = ", ".join(f"{p.type.cpp_spelling()} {p.name}" for p in member.params)
    return f"{member.result.cpp_spelling()} {method_name(member)}({params})"


def header_name(idl_path):
    stem = idl_path[:-4] if idl_path.endswith(".idl") else idl_path
    return stem + ".h"


def declared_name(unit):
    """The name of a definition's set of declared interfaces: its file name without the folder
    and the extension."""
    return os.path.basename(header_name(unit.path))[:-2]


def type_entry_kind(item):
    if isinstance(item, model.Interface):
        return "TKIND_DISPATCH" if item.dual or item.dispinterface else "TKIND_INTERFACE"
    if isinstance(item, model.Enum):
        return "TKIND_ENUM"
    if isinstance(item, model.Struct):
        return "TKIND_RECORD"
    if isinstance(item, model.Alias):
        return "TKIND_ALIAS"
    return "TKIND_COCLASS"
