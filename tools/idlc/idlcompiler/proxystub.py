"""Writes the proxy and the stub of an interface that crosses apartments and processes.

The proxy is a class of the interface whose methods write their arguments into a request,
send it and read the [out] values from the reply; the stub is a switch over the
virtual-table slot that reads the arguments, calls the object and writes the reply. Both
go through the layer's value encoders (platform/com/ProxyStub.h): the arguments without a
buffer or array first, in order, then the buffers and arrays, each with its capacity."""

import dataclasses

from . import model
from .cpptext import method_name

_SIZED = {"VT_I1", "VT_UI1", "VT_I2", "VT_UI2", "VT_BOOL", "VT_I4", "VT_UI4", "VT_INT", "VT_UINT", "VT_ERROR",
          "VT_HRESULT", "VT_R4", "VT_I8", "VT_UI8", "VT_R8", "VT_FILETIME", "VT_BSTR", "VT_LPWSTR", "VT_UNKNOWN",
          "VT_DISPATCH", "VT_VARIANT", "VT_CLSID"}
_INTERFACE_VTS = {"VT_UNKNOWN", "VT_DISPATCH"}


def marshalled(interface):
    """True when the interface gets a generated proxy and stub."""
    return not interface.local and not interface.dispinterface and not interface.builtin


@dataclasses.dataclass
class _Plan:
    """How one parameter travels: its shape, whether it is passed by a pointer to its value,
    and the type of that value."""
    index: int
    param: model.Param
    shape: str  # "value", "interface", "buffer", "array", "opaque"
    pointer: bool
    is_in: bool
    is_out: bool
    value: model.Type

    @property
    def sequence(self):
        """A buffer or array: written after the other arguments, with its capacity."""
        return self.shape in ("buffer", "array")


def _sized(type_):
    return "VT_ARRAY" in type_.vt or type_.vt in _SIZED or (type_.vt == "VT_RECORD" and type_.decl is not None)


def _plan_member(member):
    """The plans of a member's parameters, or None when one of them cannot travel."""
    plans = []
    for index, param in enumerate(member.params):
        type_ = param.type
        value = dataclasses.replace(type_, indirection=0)
        levels = 0
        if type_.vt == "VT_VOID" and param.iid_is:
            shape, levels = "interface", 1
            value = dataclasses.replace(value, vt="VT_UNKNOWN")
        elif type_.vt == "VT_VOID" and param.size_is:
            shape, levels = "buffer", 1
        elif type_.vt == "VT_VOID":
            shape, levels = "opaque", type_.indirection
        elif param.size_is:
            shape, levels = "array", 1
            if not _sized(value):
                return None
        elif type_.vt in _INTERFACE_VTS:
            shape = "interface"
        elif _sized(value):
            shape = "value"
        else:
            return None
        extra = type_.indirection - levels
        if extra not in (0, 1):
            return None
        pointer = extra == 1
        if param.is_out and not pointer and shape not in ("buffer", "array"):
            return None
        if shape == "value" and not pointer and type_.vt == "VT_RECORD":
            return None
        plans.append(_Plan(index, param, shape, pointer, param.is_in or not param.is_out, param.is_out, value))
    return plans


def _in_order(plans):
    """The parameters in the order they travel: sequences last."""
    return [p for p in plans if not p.sequence] + [p for p in plans if p.sequence]


def _type_literal(type_):
    interface = enumeration = structure = "nullptr"
    target = type_.element.decl if type_.element is not None else type_.decl
    if isinstance(target, model.Interface):
        interface = f"&{target.name}::Description"
    elif isinstance(target, model.Enum):
        enumeration = f"&com::described::{target.name}"
    elif isinstance(target, model.Struct):
        structure = f"&com::described::{target.name}"
    return f"{{{type_.vt}, 0, {interface}, {enumeration}, {structure}}}"


def _storage(type_):
    """The C++ type that holds a value of `type_` (its pointers counted), without const."""
    if type_.reference:
        return "GUID"
    return type_.cpp + "*" * type_.indirection


def _element(plan):
    return "1" if plan.shape == "buffer" else f"sizeof({_storage(plan.param.type.value())})"


class _Names:
    """The C++ names of one member's pieces."""

    def __init__(self, interface, member):
        self.prefix = f"{interface.name}_{member.index}"

    def type(self, plan):
        return f"{self.prefix}_Type{plan.index}"


class _Side:
    """Expressions that name a parameter's count and interface identifier, the same on both
    sides of a call once each side says how it spells a pointer and a value passed as itself."""

    def __init__(self, plans):
        self.plans = plans

    def link(self, link):
        index, dereferenced = link
        target = self.plans[index]
        if dereferenced or target.pointer:
            pointer = self.pointer(target)
            return f"({pointer} != nullptr ? com::detail::LinkCount(*{pointer}) : 0)"
        return f"com::detail::LinkCount({self.value(target)})"

    def iid(self, plan, names):
        if not plan.param.iid_is:
            return f"&com::detail::InterfaceIid({names.type(plan)})"
        target = self.plans[plan.param.iid_is[0]]
        return self.pointer(target) if target.pointer else f"&{self.value(target)}"


# The proxy


class _ProxySide(_Side):
    """Expressions over the caller's arguments."""

    def value(self, plan):
        return plan.param.name

    def pointer(self, plan):
        name = plan.param.name
        return f"&{name}" if plan.param.type.reference else name

    def at(self, plan):
        return self.pointer(plan) if plan.pointer or plan.sequence else f"&{plan.param.name}"


def _proxy_method(interface, member, plans, names):
    params = ", ".join(f"{p.type.cpp_spelling()}{' ' + p.name if plans is not None else ''}" for p in member.params)
    head = f"HRESULT {method_name(member)}({params}) override"
    if plans is None:
        return [f"    {head} {{ return E_NOTIMPL; }}"]
    side = _ProxySide(plans)
    body = ["        com::detail::ProxyRequest request(link_);"]
    if any(p.is_in and p.shape in ("value", "interface", "array") for p in plans):
        body.append("        HRESULT hr = S_OK;")
    for plan in _in_order(plans):
        body += _write_argument(plan, side, names)
    reads = []
    for plan in _in_order(plans):
        if plan.is_out:
            reads += _read_out(plan, side, names)
    capture = "[&]" if reads else "[]"
    reader = "reply" if reads else ""
    body.append(f"        return request.Send({member.slot}, {capture}(com::FrameReader&{' ' + reader if reader else ''}) -> HRESULT {{")
    body += reads
    body += ["            return S_OK;", "        });"]
    return [f"    {head}", "    {"] + body + ["    }"]


def _write_argument(plan, side, names):
    at = side.at(plan)
    if plan.shape == "opaque":
        return [f"        if ({side.pointer(plan)} != nullptr)", "            return E_NOTIMPL;"]
    lines = []
    if plan.sequence:
        capacity = side.link(plan.param.size_is)
        lines.append(f"request.Count({capacity});")
        if plan.is_in and plan.shape == "buffer":
            lines.append(f"request.Bytes({at}, {capacity});")
        elif plan.is_in:
            lines += [f"if (FAILED(hr = request.Elements({names.type(plan)}, {at}, {capacity}, {_element(plan)})))",
                      "    return hr;"]
    elif plan.is_in:
        if plan.shape == "interface":
            lines.append(f"if (FAILED(hr = request.Interface({at}, {side.iid(plan, names)})))")
        else:
            lines.append(f"if (FAILED(hr = request.Value({names.type(plan)}, {at})))")
        lines.append("    return hr;")
    if plan.pointer or plan.sequence:
        if not lines:
            return [f"        request.Present({at});"]
        return [f"        if (request.Present({at})) {{"] + [f"            {line}" for line in lines] + ["        }"]
    return [f"        {line}" for line in lines]


def _read_out(plan, side, names):
    at = side.at(plan)
    in_out = "true" if plan.is_in else "false"
    if plan.sequence:
        capacity = side.link(plan.param.size_is)
        bytes_ = "true" if plan.shape == "buffer" else "false"
        read = (f"com::detail::ReadOutElements(reply, {names.type(plan)}, {at}, {capacity}, {_element(plan)}, "
                f"{bytes_})")
    elif plan.shape == "interface":
        read = f"com::detail::ReadOutInterface(reply, {names.type(plan)}, {at}, {side.iid(plan, names)}, {in_out})"
    else:
        read = f"com::detail::ReadOutValue(reply, {names.type(plan)}, {at}, {in_out})"
    return [f"            if ({at} != nullptr && !{read})", "                return RPC_E_INVALID_DATAPACKET;"]


# The stub


class _StubSide(_Side):
    """Expressions over the stub's storage: a{i} holds a value passed as itself, v{i} what a
    pointer points at (p{i} when it came), b{i} a buffer or array (c{i} its capacity)."""

    def value(self, plan):
        return f"a{plan.index}"

    def pointer(self, plan):
        return f"(p{plan.index} ? &v{plan.index} : nullptr)"

    def at(self, plan):
        return f"&v{plan.index}" if plan.pointer else f"&a{plan.index}"

    def argument(self, plan):
        i = plan.index
        if plan.shape == "opaque":
            return "nullptr"
        if plan.sequence:
            return f"p{i} ? static_cast<{plan.param.type.cpp_spelling()}>(b{i}.Data()) : nullptr"
        if not plan.pointer:
            return f"a{i}"
        return f"v{i}" if plan.param.type.reference else f"p{i} ? &v{i} : nullptr"


def _stub_case(interface, member, plans, names):
    side = _StubSide(plans)
    storage, reads, outs, frees = [], [], [], []
    for plan in plans:
        i = plan.index
        if plan.shape == "opaque":
            continue
        if plan.sequence:
            storage += [f"bool p{i} = false;", f"std::uint64_t c{i} = 0;", f"com::detail::StubBuffer b{i};"]
        elif plan.pointer:
            storage += [f"bool p{i} = false;", f"{_storage(plan.param.type.value())} v{i}{{}};"]
        else:
            storage.append(f"{_storage(plan.param.type)} a{i}{{}};")
    for plan in _in_order(plans):
        reads += _read_argument(plan, side, names)
        outs += _write_out(plan, side, names)
        frees += _free(plan, names)
    arguments = ", ".join(side.argument(p) for p in plans)
    call = f"static_cast<{interface.name}*>(object)->{method_name(member)}({arguments})"
    lines = [f"    case {member.slot}: {{"] + [f"        {line}" for line in storage]
    lines += ["        const bool ok = [&]() -> bool {"] + [f"            {line}" for line in reads]
    lines += ["            return stub.WholeRequestRead();", "        }();", "        HRESULT hr = RPC_E_INVALID_DATAPACKET;",
              "        if (ok) {", f"            hr = stub.Invoke([&] {{ return {call}; }});"]
    lines += [f"            {line}" for line in outs] + ["        }"]
    lines += [f"        {line}" for line in frees]
    return lines + ["        return ok ? hr : RPC_E_INVALID_DATAPACKET;", "    }"]


def _read_argument(plan, side, names):
    i = plan.index
    if plan.shape == "opaque":
        return []
    lines = []
    if plan.sequence:
        lines.append(f"if ((p{i} = stub.Present())) {{")
        lines += [f"    if (!stub.Capacity(c{i}, {_element(plan)}, {'true' if plan.is_in else 'false'}))",
                  "        return false;", f"    b{i}.Allocate(c{i}, {_element(plan)});"]
        if plan.is_in and plan.shape == "buffer":
            lines += [f"    if (!stub.Bytes(b{i}.Data(), c{i}))", "        return false;"]
        elif plan.is_in:
            lines += [f"    if (!stub.Elements({names.type(plan)}, b{i}.Data(), c{i}, {_element(plan)}))",
                      "        return false;"]
        return lines + ["}"]
    if plan.pointer:
        lines.append(f"p{i} = stub.Present();")
    if not plan.is_in:
        return lines
    if plan.shape == "interface":
        read = f"stub.Interface({side.at(plan)}, {side.iid(plan, names)})"
    else:
        read = f"stub.Value({names.type(plan)}, {side.at(plan)})"
    condition = f"p{i} && !{read}" if plan.pointer else f"!{read}"
    return lines + [f"if ({condition})", "    return false;"]


def _write_out(plan, side, names):
    i = plan.index
    if not plan.is_out:
        return []
    if plan.sequence:
        count = side.link(plan.param.length_is) if plan.param.length_is else f"c{i}"
        bytes_ = "true" if plan.shape == "buffer" else "false"
        return [f"if (p{i})",
                f"    stub.OutElements({names.type(plan)}, b{i}.Data(), {count}, c{i}, {_element(plan)}, {bytes_});"]
    if plan.shape == "interface":
        return [f"if (p{i})", f"    stub.OutInterface(&v{i}, {side.iid(plan, names)});"]
    return [f"if (p{i})", f"    stub.OutValue({names.type(plan)}, &v{i});"]


def _free(plan, names):
    i = plan.index
    if plan.shape in ("opaque", "buffer"):
        return []
    if plan.shape == "array":
        return [f"if (p{i})", f"    com::detail::FreeElements({names.type(plan)}, b{i}.Data(), c{i}, {_element(plan)});"]
    if plan.pointer:
        return [f"if (p{i})", f"    com::detail::FreeValue({names.type(plan)}, &v{i});"]
    return [f"com::detail::FreeValue({names.type(plan)}, &a{i});"]


# The interface


def _chain(interface):
    """The interface and its bases that the compiler declared (not IUnknown or IDispatch)."""
    items = []
    item = interface
    while item is not None and not item.builtin:
        items.append(item)
        item = item.base
    return list(reversed(items))


def write_proxy_stub(interface, emitted_types):
    """The proxy class, the stub function and the ProxyStubDescription of `interface`.
    `emitted_types` holds the member type constants already written in this file."""
    lines = []
    methods = []
    for owner in _chain(interface):
        for member in owner.members:
            names = _Names(owner, member)
            plans = _plan_member(member)
            if plans is not None and (owner.name, member.index) not in emitted_types:
                emitted_types.add((owner.name, member.index))
                lines += [f"constexpr com::TypeDescription {names.type(p)} = {_type_literal(p.value)};" for p in plans
                          if p.shape != "opaque"]
            methods += _proxy_method(owner, member, plans, names)
    base = "DispatchProxyOf" if interface.derives_from_dispatch() else "ProxyOf"
    name = interface.name
    lines += ["", f"class {name}_Proxy final : public com::detail::{base}<{name}> {{", "public:",
              f"    using {base}::{base};", ""]
    lines += methods + ["};", ""]
    lines += _stub(interface)
    lines += [f"const com::ProxyStubDescription {name}_ProxyStub = {{",
              f"    &com::detail::MakeProxy<{name}_Proxy>, &com::detail::DestroyProxy<{name}_Proxy>, &{name}_Serve}};",
              ""]
    return lines


def _stub(interface):
    name = interface.name
    cases = []
    for member in interface.members:
        plans = _plan_member(member)
        if plans is not None:
            cases += _stub_case(interface, member, plans, _Names(interface, member))
    base = interface.base
    if base.builtin:
        fallback = ["        return RPC_E_INVALIDMETHOD;"]
    else:
        fallback = [f"        return {base.name}::Description.proxyStub != nullptr",
                    f"                   ? {base.name}::Description.proxyStub->serve(object, slot, in, from, out)",
                    "                   : RPC_E_INVALIDMETHOD;"]
    if not cases and base.builtin:
        return [f"HRESULT {name}_Serve(IUnknown*, std::uint32_t, com::FrameReader&, com::detail::Connection&, "
                "com::FrameWriter&)", "{", "    return RPC_E_INVALIDMETHOD;", "}", ""]
    lines = [f"HRESULT {name}_Serve(IUnknown* object, std::uint32_t slot, com::FrameReader& in, "
             "com::detail::Connection& from, com::FrameWriter& out)", "{"]
    if not cases:
        return lines + [line[4:] for line in fallback] + ["}", ""]
    lines += ["    com::detail::StubCall stub(in, from, out);", "    switch (slot) {"] + cases
    lines += ["    default:"] + fallback + ["    }", "}", ""]
    return lines
