"""The parsed form of an interface-definition file, before names are resolved."""

from dataclasses import dataclass, field
from typing import Optional


@dataclass
class Attribute:
    name: str
    args: list  # raw argument texts, one per comma-separated argument
    line: int


@dataclass
class TypeRef:
    name: str  # "long", "unsigned int", "BSTR", "IFoo", "SAFEARRAY", ...
    pointers: int
    line: int
    element: Optional["TypeRef"] = None  # the element type of SAFEARRAY(...)
    const: bool = False


@dataclass
class Param:
    attrs: list
    type: TypeRef
    name: str
    line: int


@dataclass
class Method:
    attrs: list
    result: TypeRef
    name: str
    params: list
    line: int


@dataclass
class Declaration:
    kind: str  # "interface", "dispinterface", "enum", "struct", "alias", "coclass"
    name: str
    attrs: list
    line: int
    path: str
    base: Optional[str] = None
    methods: list = field(default_factory=list)
    properties: list = field(default_factory=list)  # dispinterface properties: Param-like entries
    enumerators: list = field(default_factory=list)  # (name, value text or None, line)
    fields: list = field(default_factory=list)  # struct fields: Param-like entries
    aliased: Optional[TypeRef] = None
    members: list = field(default_factory=list)  # coclass: (attrs, interface name, line)


@dataclass
class Library:
    name: str
    attrs: list
    line: int
    declarations: list  # declared inside the library block
    references: list  # (name, line) of types listed with "interface X;"


@dataclass
class SourceFile:
    path: str  # as given, relative to a search root
    imports: list  # (path, line)
    declarations: list
    library: Optional[Library]
