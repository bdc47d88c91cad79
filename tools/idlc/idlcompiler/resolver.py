"""Loads a definition with its imports, resolves names and types, assigns DISPIDs and
checks what a definition may say, reporting the first problem with its file and line."""

import os
import re

from . import model
from .errors import IdlError
from .parser import parse
from .types import BUILTIN_INTERFACES, CHARACTER_TYPES, REFERENCE_TYPES, base_type

_GUID = re.compile(r"^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$")

_INTERFACE_ATTRS = {"object", "uuid", "dual", "oleautomation", "local", "hidden", "helpstring",
                    "version", "pointer_default", "nonextensible", "helpcontext"}
_METHOD_ATTRS = {"id", "propget", "propput", "propputref", "helpstring", "hidden", "restricted",
                 "helpcontext"}
_PARAM_ATTRS = {"in", "out", "retval", "optional", "defaultvalue", "size_is", "length_is", "iid_is",
                "string", "unique", "ref", "ptr"}
_TYPE_ATTRS = {"uuid", "helpstring", "hidden", "public", "v1_enum", "version", "helpcontext"}
_COCLASS_ATTRS = {"uuid", "helpstring", "hidden", "noncreatable", "version", "helpcontext"}
_LIBRARY_ATTRS = {"uuid", "version", "lcid", "helpstring", "helpfile", "helpcontext"}
_AUTOMATIC_DISPID_BASE = 0x60000000


class Resolver:
    def __init__(self, roots):
        self.roots = roots
        self.sources = {}  # path -> SourceFile
        self.syntax = {}  # name -> syntax Declaration
        self.resolved = {}  # name -> model object
        self.resolving = set()
        self.dependencies = []  # full paths of every file read
        for name, info in BUILTIN_INTERFACES.items():
            self.resolved[name] = self._builtin_interface(name, info)

    # Files

    def load(self, path, importer=None, line=0):
        if path in self.sources:
            return self.sources[path]
        full = self._find(path)
        if full is None:
            if importer is None:
                raise IdlError(path, 0, "file not found")
            raise IdlError(importer, line, f"imported file '{path}' not found")
        with open(full, encoding="utf-8") as stream:
            source = stream.read()
        self.dependencies.append(full)
        parsed = parse(path, source)
        self.sources[path] = parsed
        for declaration in self._all_declarations(parsed):
            self._register(declaration)
        for imported, import_line in parsed.imports:
            self.load(imported, path, import_line)
        return parsed

    def _find(self, path):
        if os.path.isabs(path):
            return path if os.path.isfile(path) else None
        for root in self.roots:
            candidate = os.path.join(root, path)
            if os.path.isfile(candidate):
                return candidate
        return None

    @staticmethod
    def _all_declarations(parsed):
        declarations = list(parsed.declarations)
        if parsed.library:
            declarations.extend(parsed.library.declarations)
        return declarations

    def _register(self, declaration):
        if declaration.kind == "coclass":
            return
        if not declaration.name:
            raise IdlError(declaration.path, declaration.line, f"a {declaration.kind} needs a name")
        previous = self.syntax.get(declaration.name)
        if previous is not None or declaration.name in BUILTIN_INTERFACES:
            where = f" (first at {previous.path}:{previous.line})" if previous else ""
            raise IdlError(declaration.path, declaration.line,
                           f"'{declaration.name}' is declared twice{where}")
        self.syntax[declaration.name] = declaration

    # The unit of one file

    def compile(self, path):
        parsed = self.load(path)
        declarations = [self.resolve_name(d.name, d.path, d.line)
                        for d in self._all_declarations(parsed) if d.kind != "coclass"]
        library = self._library(parsed) if parsed.library else None
        return model.Unit(path, [p for p, _ in parsed.imports], declarations, library)

    def resolve_name(self, name, path, line):
        if name in self.resolved:
            return self.resolved[name]
        declaration = self.syntax.get(name)
        if declaration is None:
            raise IdlError(path, line, f"unknown type '{name}'")
        if name in self.resolving:
            if declaration.kind in ("interface", "dispinterface"):
                return self._interface_shell(declaration)
            raise IdlError(path, line, f"'{name}' refers to itself")
        self.resolving.add(name)
        try:
            builders = {"interface": self._interface, "dispinterface": self._interface,
                        "enum": self._enum, "struct": self._struct, "alias": self._alias}
            result = builders[declaration.kind](declaration)
        finally:
            self.resolving.discard(name)
        shell = self.resolved.pop(("shell", name), None)
        if shell is not None:
            shell.__dict__.pop("derives_from_dispatch", None)
            shell.__dict__.update(result.__dict__)
            result = shell
        self.resolved[name] = result
        return result

    # Interfaces

    def _interface_shell(self, declaration):
        """The interface being resolved, for a member that names its own interface."""
        shell = self.resolved.get(("shell", declaration.name))
        if shell is None:
            attrs = _attributes(declaration, _INTERFACE_ATTRS)
            shell = model.Interface(declaration.name, "", None, 0, 0, "dual" in attrs, True, False,
                                    False, declaration.kind == "dispinterface", None)
            shell.derives_from_dispatch = lambda: declaration.kind == "dispinterface" or (
                "dual" in attrs or self._base_chain_has_dispatch(declaration))
            self.resolved[("shell", declaration.name)] = shell
        return shell

    def _base_chain_has_dispatch(self, declaration):
        base = declaration.base
        while base:
            if base == "IDispatch":
                return True
            next_declaration = self.syntax.get(base)
            base = next_declaration.base if next_declaration else None
        return False

    def _interface(self, declaration):
        path = declaration.path
        attrs = _attributes(declaration, _INTERFACE_ATTRS)
        iid = _uuid(attrs, declaration, "interface")
        dispinterface = declaration.kind == "dispinterface"
        if declaration.base is None:
            raise IdlError(path, declaration.line,
                           f"interface '{declaration.name}' must name its base (IUnknown at least)")
        base = self.resolve_name(declaration.base, path, declaration.line)
        if not isinstance(base, model.Interface) or base.dispinterface:
            raise IdlError(path, declaration.line, f"'{declaration.base}' cannot be a base interface")
        dual = "dual" in attrs
        if dual and not base.derives_from_dispatch():
            raise IdlError(path, declaration.line,
                           f"dual interface '{declaration.name}' must derive from IDispatch")
        interface = model.Interface(
            name=declaration.name, iid=iid, base=base,
            level=base.level + 1, first_slot=base.first_slot + base_slots(base),
            dual=dual, oleautomation=dual or dispinterface or "oleautomation" in attrs,
            local="local" in attrs, hidden="hidden" in attrs, dispinterface=dispinterface,
            help=_help(attrs), path=path, line=declaration.line)
        if dispinterface:
            interface.level = 2
            interface.first_slot = 7
            methods = self._property_methods(declaration) + declaration.methods
        else:
            methods = declaration.methods
        for index, method in enumerate(methods):
            interface.members.append(self._member(interface, method, index))
        self._check_dispids(interface)
        return interface

    def _property_methods(self, declaration):
        """A dispinterface's properties as a get and a put member each."""
        from .syntax import Attribute, Method, Param, TypeRef
        methods = []
        for prop in declaration.properties:
            attrs = [a for a in prop.attrs if a.name in ("id", "helpstring", "hidden")]
            value = TypeRef(prop.type.name, prop.type.pointers, prop.line, prop.type.element)
            pointer = TypeRef(prop.type.name, prop.type.pointers + 1, prop.line, prop.type.element)
            getter_params = [Param([Attribute("out", [], prop.line), Attribute("retval", [], prop.line)],
                                   pointer, "value", prop.line)]
            setter_params = [Param([Attribute("in", [], prop.line)], value, "value", prop.line)]
            void = TypeRef("void", 0, prop.line)
            methods.append(Method(attrs + [Attribute("propget", [], prop.line)], void, prop.name,
                                  getter_params, prop.line))
            methods.append(Method(attrs + [Attribute("propput", [], prop.line)], void, prop.name,
                                  setter_params, prop.line))
        return methods

    def _member(self, interface, method, index):
        path = interface.path
        attrs = _attributes_of(method.attrs, _METHOD_ATTRS, path)
        kinds = [k for k in ("propget", "propput", "propputref") if k in attrs]
        if len(kinds) > 1:
            raise IdlError(path, method.line, f"'{method.name}' has more than one property kind")
        invoke = kinds[0] if kinds else "func"
        result = self.resolve_type(method.result, path)
        if interface.oleautomation and not interface.dispinterface and result.vt != "VT_HRESULT":
            raise IdlError(path, method.line,
                           f"'{method.name}' of an automation interface must return HRESULT")
        params = [self._param(interface, method, p) for p in method.params]
        self._link_params(params, method, path)
        self._check_params(interface, method, invoke, params)
        dispid = _number(attrs["id"], path, method.line) if "id" in attrs else None
        if dispid is None:
            dispid = self._shared_dispid(interface, method.name)
        if dispid is None:
            dispid = _AUTOMATIC_DISPID_BASE + (interface.level << 16) + index
        return model.Member(method.name, dispid, invoke, _help(attrs), params, result,
                            "hidden" in attrs, "restricted" in attrs,
                            interface.first_slot + index, index, method.line)

    @staticmethod
    def _shared_dispid(interface, name):
        for member in interface.members:
            if member.name == name and member.invoke != "func":
                return member.dispid
        return None

    def _param(self, interface, method, param):
        path = interface.path
        attrs = _attributes_of(param.attrs, _PARAM_ATTRS, path)
        param_type = self.resolve_type(param.type, path)
        is_out = "out" in attrs
        is_in = "in" in attrs or not is_out
        default = _default_value(attrs["defaultvalue"], path, param.line) if "defaultvalue" in attrs else None
        result = model.Param(param.name, param_type, is_in, is_out, "retval" in attrs,
                             "optional" in attrs or default is not None, default, line=param.line)
        result.raw_links = {k: attrs[k] for k in ("size_is", "length_is", "iid_is") if k in attrs}
        return result

    @staticmethod
    def _link_params(params, method, path):
        names = {p.name: i for i, p in enumerate(params)}
        for param in params:
            for key, args in param.raw_links.items():
                text = args[0][1] if args else ""
                dereferenced = text.startswith("*")
                target = text.lstrip("*")
                if target not in names:
                    raise IdlError(path, param.line,
                                   f"{key}({text}) of '{param.name}' names no parameter of '{method.name}'")
                setattr(param, key, (names[target], dereferenced))
            del param.raw_links

    def _check_params(self, interface, method, invoke, params):
        path = interface.path
        for position, param in enumerate(params):
            where = f"parameter '{param.name}' of '{method.name}'"
            if param.is_out and param.type.indirection < 1:
                raise IdlError(path, param.line, f"[out] {where} must be a pointer")
            if param.retval and (not param.is_out or param.is_in):
                raise IdlError(path, param.line, f"[retval] {where} must be [out] only")
            if param.retval and position != len(params) - 1:
                raise IdlError(path, param.line, f"[retval] {where} must be the last parameter")
            if param.optional and param.default is None and param.type.vt != "VT_VARIANT":
                raise IdlError(path, param.line, f"[optional] {where} must be a VARIANT or have a [defaultvalue]")
            if interface.oleautomation and not _automation_type(param):
                raise IdlError(path, param.line,
                               f"{where} has a type that automation cannot carry ({param.type.cpp_spelling()})")
            if (interface.dispatchable() and param.is_in and param.is_out and param.type.kind == "interface"
                    and param.type.decl is not None):
                raise IdlError(path, param.line, f"[in, out] {where}: pass such objects as IUnknown")
        if invoke in ("propput", "propputref"):
            if not params or not params[-1].is_in or params[-1].is_out:
                raise IdlError(path, method.line, f"property put '{method.name}' needs an [in] value last")
        if invoke == "propget" and not any(p.is_out for p in params) and not interface.dispinterface:
            raise IdlError(path, method.line, f"property get '{method.name}' needs an [out] parameter")

    def _check_dispids(self, interface):
        seen = {}
        item = interface.base
        while item is not None:
            for member in item.members:
                seen.setdefault(member.dispid, (member.name, item.name))
            item = item.base
        for member in interface.members:
            previous = seen.get(member.dispid)
            if previous and previous[0] != member.name and (interface.oleautomation or interface.dual):
                raise IdlError(interface.path, member.line,
                               f"DISPID {member.dispid} of '{member.name}' is already used by "
                               f"'{previous[0]}' of '{previous[1]}'")
            seen.setdefault(member.dispid, (member.name, interface.name))

    # Types

    def resolve_type(self, type_ref, path):
        name, pointers = type_ref.name, type_ref.pointers
        if name == "SAFEARRAY":
            element = self.resolve_type(type_ref.element, path)
            if element.indirection != 0 or not element.automation or element.kind == "array":
                raise IdlError(path, type_ref.line, "SAFEARRAY of a type that automation cannot carry")
            return model.Type("array", "SAFEARRAY*", f"VT_ARRAY | {element.vt}", "parray", "pparray",
                              True, pointers, element=element)
        if name in CHARACTER_TYPES:
            if pointers < 1:
                raise IdlError(path, type_ref.line, f"'{name}' is used only as a string pointer")
            cpp = "LPCOLESTR" if type_ref.const else "LPOLESTR"
            return model.Type("string", cpp, "VT_LPWSTR", None, None, False, pointers - 1)
        base = base_type(name)
        if base is not None:
            if name == "void" and pointers == 0:
                return model.Type("void", "void", "VT_VOID", None, None, False, 0)
            kind = "string" if base.vt == "VT_LPWSTR" else "void" if name == "void" else "base"
            indirection = pointers + 1 if name in REFERENCE_TYPES else pointers
            return model.Type(kind, base.cpp, base.vt, base.field, base.pfield, base.automation, indirection,
                              reference=name in REFERENCE_TYPES, const=type_ref.const)
        declared = self.resolve_name(name, path, type_ref.line)
        if isinstance(declared, model.Interface):
            if pointers < 1:
                raise IdlError(path, type_ref.line, f"interface '{name}' is passed by pointer")
            dispatch = declared.derives_from_dispatch()
            return model.Type("interface", f"{name}*", "VT_DISPATCH" if dispatch else "VT_UNKNOWN",
                              "pdispVal" if dispatch else "punkVal", "ppdispVal" if dispatch else "ppunkVal",
                              True, pointers - 1, decl=None if declared.builtin else declared)
        if isinstance(declared, model.Enum):
            return model.Type("enum", name, "VT_I4", "lVal", "plVal", True, pointers, decl=declared)
        if isinstance(declared, model.Struct):
            return model.Type("struct", name, "VT_RECORD", None, None, False, pointers, decl=declared)
        if isinstance(declared, model.Alias):
            # An alias stands for its type; it is kept as the declaration named only
            # when the type names none, so that a library lists the alias it uses.
            aliased = declared.aliased
            return model.Type(aliased.kind, aliased.cpp, aliased.vt, aliased.field, aliased.pfield,
                              aliased.automation, aliased.indirection + pointers, aliased.decl or declared,
                              aliased.element, aliased.reference, aliased.const)
        raise IdlError(path, type_ref.line, f"'{name}' is not a type")

    # Enumerations, structures, aliases

    def _enum(self, declaration):
        attrs = _attributes(declaration, _TYPE_ATTRS)
        values, next_value = [], 0
        for name, text, line in declaration.enumerators:
            if text is not None:
                next_value = _number([("raw", text)], declaration.path, line)
            values.append((name, next_value))
            next_value += 1
        return model.Enum(declaration.name, _help(attrs), values, declaration.path, declaration.line)

    def _struct(self, declaration):
        attrs = _attributes(declaration, _TYPE_ATTRS)
        fields = [model.StructField(f.name, self.resolve_type(f.type, declaration.path))
                  for f in declaration.fields]
        return model.Struct(declaration.name, _help(attrs), fields, declaration.path, declaration.line)

    def _alias(self, declaration):
        attrs = _attributes(declaration, _TYPE_ATTRS)
        aliased = self.resolve_type(declaration.aliased, declaration.path)
        return model.Alias(declaration.name, _help(attrs), aliased, declaration.path, declaration.line)

    # Libraries

    def _library(self, parsed):
        syntax = parsed.library
        path = parsed.path
        attrs = _attributes_of(syntax.attrs, _LIBRARY_ATTRS, path)
        libid = _uuid(attrs, syntax, "library", path)
        major, minor = _version(attrs.get("version"), path, syntax.line)
        lcid = _number(attrs["lcid"], path, syntax.line) if "lcid" in attrs else 0
        entries = []
        for declaration in syntax.declarations:
            if declaration.kind != "coclass":
                _add_entry(entries, self.resolve_name(declaration.name, path, declaration.line))
        for name, line in syntax.references:
            _add_entry(entries, self.resolve_name(name, path, line))
        coclasses = [self._coclass(d, path) for d in syntax.declarations if d.kind == "coclass"]
        for coclass in coclasses:
            for member in coclass.members:
                _add_entry(entries, member.interface)
        _close_entries(entries)
        entries.extend(coclasses)
        return model.Library(syntax.name, libid, major, minor, lcid, _help(attrs), entries, coclasses)

    def _coclass(self, declaration, path):
        attrs = _attributes(declaration, _COCLASS_ATTRS)
        clsid = _uuid(attrs, declaration, "coclass")
        members = []
        for member_attrs, name, line in declaration.members:
            flags = _attributes_of(member_attrs, {"default", "source", "restricted"}, path)
            interface = self.resolve_name(name, path, line)
            if not isinstance(interface, model.Interface):
                raise IdlError(path, line, f"'{name}' in coclass '{declaration.name}' is not an interface")
            members.append(model.CoclassMember(interface, "default" in flags, "source" in flags))
        return model.Coclass(declaration.name, clsid, _help(attrs), "hidden" in attrs,
                             "noncreatable" in attrs, members)

    @staticmethod
    def _builtin_interface(name, info):
        base = None
        interface = model.Interface(name, info["iid"], base, info["level"], 0, False, name == "IDispatch",
                                    False, False, False, None, builtin=True)
        interface.builtin_slots = info["slots"]
        return interface


def base_slots(interface):
    return getattr(interface, "builtin_slots", None) or len(interface.members)


def _add_entry(entries, item):
    if not isinstance(item, model.Interface) or not item.builtin:
        if item not in entries:
            entries.append(item)


def _close_entries(entries):
    """Adds what the listed types refer to: bases, parameter types and field types."""
    position = 0
    while position < len(entries):
        item = entries[position]
        referred = []
        if isinstance(item, model.Interface):
            referred.append(item.base)
            for member in item.members:
                referred.extend(p.type for p in member.params)
                referred.append(member.result)
        elif isinstance(item, model.Struct):
            referred.extend(f.type for f in item.fields)
        for thing in referred:
            target = thing.decl if isinstance(thing, model.Type) else thing
            if isinstance(thing, model.Type) and thing.element is not None:
                target = thing.element.decl
            if target is not None:
                _add_entry(entries, target)
        position += 1


def _automation_type(param):
    value = param.type.value() if param.is_out else param.type
    return value.automation and value.indirection == 0


# Attribute helpers


def _attributes(declaration, allowed):
    return _attributes_of(declaration.attrs, allowed, declaration.path)


def _attributes_of(attrs, allowed, path):
    result = {}
    for attr in attrs:
        if attr.name not in allowed:
            raise IdlError(path, attr.line, f"attribute '{attr.name}' is not allowed here")
        if attr.name in result:
            raise IdlError(path, attr.line, f"attribute '{attr.name}' is given twice")
        result[attr.name] = attr.args
        result.setdefault("_lines", {})[attr.name] = attr.line
    result.pop("_lines", None)
    return result


def _uuid(attrs, declaration, what, path=None):
    path = path or declaration.path
    if "uuid" not in attrs:
        raise IdlError(path, declaration.line, f"{what} '{declaration.name}' has no uuid")
    args = attrs["uuid"]
    text = args[0][1] if len(args) == 1 else ""
    if not _GUID.match(text):
        raise IdlError(path, declaration.line, f"uuid of '{declaration.name}' is not a GUID: '{text}'")
    return text.upper()


def _help(attrs):
    args = attrs.get("helpstring")
    if not args:
        return None
    if args[0][0] != "string":
        return None
    return args[0][1]


def _number(args, path, line):
    text = args[0][1] if len(args) == 1 and args[0][0] == "raw" else ""
    try:
        return int(text, 0)
    except ValueError:
        raise IdlError(path, line, f"expected a number, found '{text}'") from None


def _version(args, path, line):
    if args is None:
        return 0, 0
    text = args[0][1] if len(args) == 1 else ""
    match = re.match(r"^(\d+)(?:\.(\d+))?$", text)
    if not match:
        raise IdlError(path, line, f"version must be 'major.minor', found '{text}'")
    return int(match.group(1)), int(match.group(2) or 0)


def _default_value(args, path, line):
    if len(args) != 1:
        raise IdlError(path, line, "defaultvalue takes one value")
    kind, text = args[0]
    if kind == "string":
        return ("string", text)
    if re.match(r"^-?\d+\.\d+$", text):
        return ("real", text)
    try:
        int(text, 0)
        return ("int", text)
    except ValueError:
        raise IdlError(path, line, f"defaultvalue must be a number or a string, found '{text}'") from None
