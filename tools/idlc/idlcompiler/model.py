"""The resolved form of a definition: interfaces with their members, DISPIDs and types."""

from dataclasses import dataclass, field
from typing import Optional


@dataclass
class Type:
    """A declared type: its value and how many pointers stand beyond the value."""
    kind: str  # "base", "interface", "enum", "struct", "alias", "array", "void", "string"
    cpp: str  # C++ spelling of the value type
    vt: str  # VARTYPE of the value as a VARIANT holds it ("VT_DISPATCH" for a dual interface)
    field: Optional[str]
    pfield: Optional[str]
    automation: bool
    indirection: int = 0
    decl: Optional[object] = None  # the Interface, Enum, Struct or Alias named
    element: Optional["Type"] = None  # element type of an array
    reference: bool = False  # REFIID and friends
    const: bool = False

    def cpp_spelling(self):
        stars = self.indirection - 1 if self.reference else self.indirection
        return ("const " if self.const else "") + self.cpp + "*" * stars

    def value(self):
        """The same type with one pointer less: what an [out] parameter points at."""
        return Type(self.kind, self.cpp, self.vt, self.field, self.pfield, self.automation,
                    self.indirection - 1, self.decl, self.element, self.reference, self.const)


@dataclass
class Param:
    name: str
    type: Type
    is_in: bool
    is_out: bool
    retval: bool
    optional: bool
    default: Optional[tuple]  # ("int", text) | ("real", text) | ("string", text)
    size_is: Optional[tuple] = None  # (parameter index, dereferenced)
    length_is: Optional[tuple] = None
    iid_is: Optional[tuple] = None
    line: int = 0


@dataclass
class Member:
    name: str
    dispid: int
    invoke: str  # "func", "propget", "propput", "propputref"
    help: Optional[str]
    params: list
    result: Type
    hidden: bool
    restricted: bool
    slot: int
    index: int  # position among the interface's own members
    line: int


@dataclass(eq=False)
class Interface:
    name: str
    iid: str
    base: Optional["Interface"]
    level: int
    first_slot: int
    dual: bool
    oleautomation: bool
    local: bool
    hidden: bool
    dispinterface: bool
    help: Optional[str]
    members: list = field(default_factory=list)
    builtin: bool = False
    path: str = ""
    line: int = 0

    def derives_from_dispatch(self):
        item = self
        while item is not None:
            if item.name == "IDispatch":
                return True
            item = item.base
        return False

    def dispatchable(self):
        """True when IDispatch::Invoke can call its members through the virtual table."""
        return not self.dispinterface and not self.builtin and self.derives_from_dispatch()


@dataclass(eq=False)
class Enum:
    name: str
    help: Optional[str]
    values: list  # (name, int value)
    path: str = ""
    line: int = 0


@dataclass
class StructField:
    name: str
    type: Type


@dataclass(eq=False)
class Struct:
    name: str
    help: Optional[str]
    fields: list
    path: str = ""
    line: int = 0


@dataclass(eq=False)
class Alias:
    name: str
    help: Optional[str]
    aliased: Type
    path: str = ""
    line: int = 0


@dataclass
class CoclassMember:
    interface: Interface
    default: bool
    source: bool


@dataclass(eq=False)
class Coclass:
    name: str
    clsid: str
    help: Optional[str]
    hidden: bool
    noncreatable: bool
    members: list


@dataclass(eq=False)
class Library:
    name: str
    libid: str
    major: int
    minor: int
    lcid: int
    help: Optional[str]
    entries: list  # Interface, Enum, Struct, Alias and Coclass, in order
    coclasses: list


@dataclass
class Unit:
    """One compiled file: what it declares, what it imports, and its library if any."""
    path: str
    imports: list  # paths of imported files, as written
    declarations: list  # Interface, Enum, Struct, Alias declared in this file, in order
    library: Optional[Library]
