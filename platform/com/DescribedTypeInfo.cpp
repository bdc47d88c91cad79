/*
 * Turns the static descriptions of interfaces, enumerations, structures, aliases and coclasses
 * into ITypeInfo objects. CreateTypeInfo makes the object, whose constructor builds the function,
 * variable and attribute records once; the getters then hand out those same records, so they last
 * only as long as the type info does. Other types are named by numbers that GetRefTypeInfo turns
 * into further type infos on request. Late-bound name lookup and calls go through a DispatchTable,
 * which only interface types have.
 */
#include "platform/com/DescribedTypeInfo.h"

#include "platform/com/Dispatcher.h"

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace com {

namespace {

// Compares addresses, not IIDs: an interface counts as a root only through the one Description
// object of IUnknown or IDispatch. TypeOf leaves these two as their plain variant type instead of
// making a reference to them.
bool IsRootInterface(const InterfaceDescription* interface)
{
    return interface == &IUnknown::Description || interface == &IDispatch::Description;
}

// A dual interface has two faces under one description. It shows the dispatch one unless
// virtualTableView is set, and that flag decides the functions listed, the type kind, the table
// size and the base reported.
bool IsDispatchView(const DescribedType& type)
{
    const InterfaceDescription* interface = type.interface;
    return interface != nullptr && !type.virtualTableView &&
           (interface->dispinterface || (interface->typeFlags & TYPEFLAG_FDUAL) != 0);
}

// A text of the description `type` holds, as `read` takes it from that description.
template <class Read>
const OLECHAR* TextOf(const DescribedType& type, Read read)
{
    if (type.interface != nullptr)
        return read(*type.interface);
    if (type.enumeration != nullptr)
        return read(*type.enumeration);
    if (type.structure != nullptr)
        return read(*type.structure);
    if (type.alias != nullptr)
        return read(*type.alias);
    // The last case is not checked: a DescribedType must have one of its five pointers set before
    // its name or help text is read.
    return read(*type.coclass);
}

// Hands out the record at `index` of a list an object keeps.
template <class Record>
HRESULT GiveRecordAt(std::vector<Record>& records, UINT index, Record** given)
{
    if (given == nullptr)
        return E_POINTER;
    // The index is unsigned, so a caller's -1 arrives as a huge value and is turned away here too.
    if (index >= records.size())
        return TYPE_E_ELEMENTNOTFOUND;
    return GiveRecord(records[index], given);
}

// Builds and keeps the records GetTypeAttr, GetFuncDesc and GetVarDesc hand out.
class DescribedTypeInfo final : public ComObject<DescribedTypeInfo, ITypeInfo> {
public:
    // Keeps a reference to the library, so the library lives at least as long as this type info. A
    // null library is allowed and means the type info stands alone.
    DescribedTypeInfo(const DescribedType& type, ITypeLib* library, UINT index)
        : type_(type), library_(library), index_(index)
    {
        if (type_.interface != nullptr) {
            // The table must exist before BuildFunctions, which takes the dispatch view's members
            // from it. For types that are not interfaces it stays empty, and GetIDsOfNames and
            // Invoke test for that.
            table_.emplace(*type_.interface);
            BuildFunctions();
        } else if (type_.enumeration != nullptr || type_.structure != nullptr) {
            BuildVariables();
        }
        // Comes last because the attributes carry the counts of the functions and variables built
        // above.
        BuildAttributes();
    }

    // Clearing the variants frees the strings that BuildFunctions allocated for default values.
    // The function records handed out point at these variants, so no such record may be used after
    // this.
    ~DescribedTypeInfo() override
    {
        for (PARAMDESCEX& value : defaults_)
            VariantClear(&value.varDefaultValue);
        for (VARIANT& value : constants_)
            VariantClear(&value);
    }

    HRESULT GetTypeAttr(TYPEATTR** attributes) override { return GiveRecord(attributes_, attributes); }
    HRESULT GetTypeComp(ITypeComp** typeComp) override { return NoTypeComp(typeComp); }
    HRESULT GetFuncDesc(UINT index, FUNCDESC** function) override { return GiveRecordAt(functions_, index, function); }
    HRESULT GetVarDesc(UINT index, VARDESC** variable) override { return GiveRecordAt(variables_, index, variable); }

    HRESULT GetNames(MEMBERID member, BSTR* names, UINT capacity, UINT* count) override;
    HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* reference) override;
    HRESULT GetImplTypeFlags(UINT index, INT* flags) override;

    HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* members) override
    {
        if (!table_)
            return DISP_E_UNKNOWNNAME;
        return DispatchGetIDsOfNames(*table_, IID_NULL, names, count, members);
    }

    HRESULT Invoke(void* instance, MEMBERID member, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override
    {
        if (instance == nullptr)
            return E_INVALIDARG;
        if (!table_)
            return DISP_E_MEMBERNOTFOUND;
        // The cast from void* adjusts nothing, so the instance must be a pointer to one of the
        // object's COM interfaces, not to its implementation class.
        return DispatchInvoke(*table_, static_cast<IUnknown*>(instance), member, IID_NULL, flags, params, result,
                              exception, argumentError);
    }

    HRESULT GetDocumentation(MEMBERID member, BSTR* name, BSTR* docString, DWORD* helpContext,
                             BSTR* helpFile) override;

    HRESULT GetDllEntry(MEMBERID, INVOKEKIND, BSTR*, BSTR*, WORD*) override { return TYPE_E_ELEMENTNOTFOUND; }

    HRESULT GetRefTypeInfo(HREFTYPE reference, ITypeInfo** typeInfo) override
    {
        if (typeInfo == nullptr)
            return E_POINTER;
        *typeInfo = nullptr;
        DescribedType referenced;
        {
            // The entry is copied under the lock because a concurrent Reference may move the
            // vector's storage. The lock is let go before the new type info is built.
            std::lock_guard lock(referencesLock_);
            // Reference numbers start at 1, so 0 is never valid: number 3 names references_[2].
            if (reference == 0 || reference > references_.size())
                return TYPE_E_ELEMENTNOTFOUND;
            referenced = references_[reference - 1];
        }
        // The type is built only now, not when it was first referred to. An interface whose
        // methods mention its own type would otherwise build itself without end. The result
        // belongs to no library, so its GetContainingTypeLib answers TYPE_E_ELEMENTNOTFOUND.
        return CreateTypeInfo(referenced, nullptr, 0, typeInfo);
    }

    HRESULT AddressOfMember(MEMBERID, INVOKEKIND, void**) override { return E_NOTIMPL; }
    HRESULT CreateInstance(IUnknown*, REFIID, void** object) override
    {
        if (object != nullptr)
            *object = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetMops(MEMBERID, BSTR* mops) override
    {
        if (mops != nullptr)
            *mops = nullptr;
        return S_OK;
    }

    HRESULT GetContainingTypeLib(ITypeLib** library, UINT* index) override
    {
        if (library_ == nullptr)
            return TYPE_E_ELEMENTNOTFOUND;
        if (index != nullptr)
            *index = index_;
        // Adds a reference for the caller, and answers E_POINTER when `library` is null.
        return library_.CopyTo(library);
    }

    // The three release methods have nothing to free, as the records belong to this object. A
    // caller must therefore hold the type info itself for as long as it reads a record.
    void ReleaseTypeAttr(TYPEATTR*) override {}
    void ReleaseFuncDesc(FUNCDESC*) override {}
    void ReleaseVarDesc(VARDESC*) override {}

private:
    void BuildFunctions();
    void BuildVariables();
    void BuildAttributes();
    ELEMDESC ElementOf(const TypeDescription& type, int extraIndirection, USHORT flags);
    TYPEDESC TypeOf(const TypeDescription& type, int indirection);
    HREFTYPE Reference(const DescribedType& type);
    const MemberDescription* MemberWithId(MEMBERID member) const;

    DescribedType type_;
    ComPtr<ITypeLib> library_;
    UINT index_;
    std::optional<DispatchTable> table_;
    TYPEATTR attributes_{};
    std::vector<const MemberDescription*> members_; // in the order of functions_
    std::vector<FUNCDESC> functions_;
    std::vector<VARDESC> variables_;
    // These four are deques because the records hold raw pointers to their elements: adding at the
    // end of a deque leaves existing elements in place, while a growing vector would move them and
    // leave the pointers dangling.
    std::deque<std::vector<ELEMDESC>> parameterLists_;
    std::deque<TYPEDESC> typeNodes_;
    std::deque<PARAMDESCEX> defaults_;
    std::deque<VARIANT> constants_;
    // Guards references_, the one list that still grows after construction, since
    // GetRefTypeOfImplType adds to it. The other records are fixed by then and are read without a
    // lock.
    std::mutex referencesLock_;
    std::vector<DescribedType> references_;
};

// Returns the outermost node by value and keeps the nodes below it in typeNodes_. A VT_I4 with
// indirection 2 stores VT_I4, then a VT_PTR to it, and returns a VT_PTR to that one.
TYPEDESC DescribedTypeInfo::TypeOf(const TypeDescription& type, int indirection)
{
    TYPEDESC described{};
    // An array of interfaces is left for the array case below, which comes back here for its
    // element with the VT_ARRAY bit removed.
    if (type.interface != nullptr && !IsRootInterface(type.interface) && (type.vt & VT_ARRAY) == 0) {
        described.vt = VT_USERDEFINED;
        described.hreftype = Reference(DescribedType{type.interface});
        // The described indirection does not count this pointer: an out-parameter of interface
        // type with indirection 1 becomes VT_PTR to VT_PTR to VT_USERDEFINED.
        ++indirection; // an interface is always held by pointer
    } else if (type.enumeration != nullptr) {
        described.vt = VT_USERDEFINED;
        described.hreftype = Reference(DescribedType{nullptr, type.enumeration});
    } else if (type.structure != nullptr) {
        described.vt = VT_USERDEFINED;
        described.hreftype = Reference(DescribedType{nullptr, nullptr, type.structure});
    } else if ((type.vt & VT_ARRAY) != 0) {
        described.vt = VT_SAFEARRAY;
        TypeDescription element = type;
        element.vt = type.vt & VT_TYPEMASK;
        // The element gets indirection 0, because the pointers described apply to the array as a
        // whole and are added by the loop below. VT_ARRAY | VT_BSTR becomes VT_SAFEARRAY pointing
        // at VT_BSTR.
        typeNodes_.push_back(TypeOf(element, 0));
        described.lptdesc = &typeNodes_.back();
    } else {
        described.vt = type.vt;
    }
    for (int i = 0; i < indirection; ++i) {
        typeNodes_.push_back(described);
        // Cleared before reuse because hreftype and lptdesc share a union; the copy just stored
        // keeps the old contents.
        described = TYPEDESC{};
        described.vt = VT_PTR;
        described.lptdesc = &typeNodes_.back();
    }
    return described;
}

ELEMDESC DescribedTypeInfo::ElementOf(const TypeDescription& type, int extraIndirection, USHORT flags)
{
    ELEMDESC element{};
    // The extra indirection may be -1, which strips the pointer from a return-value parameter. A
    // sum of 0 or less adds no pointer nodes.
    element.tdesc = TypeOf(type, type.indirection + extraIndirection);
    element.paramdesc.wParamFlags = flags;
    return element;
}

HREFTYPE DescribedTypeInfo::Reference(const DescribedType& type)
{
    std::lock_guard lock(referencesLock_);
    // A type is added again each time it is referred to, so two different numbers may name the
    // same type. The size after the addition is the new number, which makes the first one 1.
    references_.push_back(type);
    return static_cast<HREFTYPE>(references_.size());
}

void DescribedTypeInfo::BuildFunctions()
{
    const bool dispatchView = IsDispatchView(type_);
    std::vector<const MemberDescription*> members;
    if (dispatchView) {
        members = table_->Members();
    } else {
        // The virtual-table view lists only the interface's own members; those it inherits are
        // reached through the base that GetRefTypeOfImplType names.
        for (USHORT i = 0; i < type_.interface->memberCount; ++i)
            members.push_back(&type_.interface->members[i]);
    }
    for (const MemberDescription* member : members) {
        FUNCDESC function{};
        function.memid = member->dispid;
        function.funckind = dispatchView ? FUNC_DISPATCH : FUNC_PUREVIRTUAL;
        function.invkind = member->invokeKind;
        function.callconv = CC_STDCALL;
        // A byte offset, not a slot number: slot 7 gives 56 with 8-byte pointers and 28 with
        // 4-byte ones.
        function.oVft = static_cast<SHORT>(member->vtableSlot * sizeof(void*));
        function.wFuncFlags = member->flags;
        function.elemdescFunc = ElementOf(member->result, 0, 0);
        std::vector<ELEMDESC> parameters;
        for (USHORT p = 0; p < member->paramCount; ++p) {
            const ParamDescription& param = member->params[p];
            if (dispatchView && (param.flags & PARAMFLAG_FRETVAL) != 0) {
                // In the dispatch view the return-value parameter becomes the function's result
                // and leaves the parameter list. A method returning HRESULT with one [out, retval]
                // long* is shown as returning VT_I4 with no parameters; its virtual-table view
                // keeps the HRESULT and a VT_PTR parameter.
                function.elemdescFunc = ElementOf(param.type, -1, 0);
                continue;
            }
            ELEMDESC element = ElementOf(param.type, 0, param.flags);
            if (param.defaultValue != nullptr) {
                PARAMDESCEX& value = defaults_.emplace_back();
                value.cBytes = sizeof(PARAMDESCEX);
                value.varDefaultValue.vt = param.defaultValue->vt;
                // The variant type picks the source field: integer for VT_I4, real for VT_R8, and
                // the text, copied into a new BSTR, for everything else.
                if (param.defaultValue->vt == VT_I4)
                    value.varDefaultValue.lVal = param.defaultValue->integer;
                else if (param.defaultValue->vt == VT_R8)
                    value.varDefaultValue.dblVal = param.defaultValue->real;
                else
                    value.varDefaultValue.bstrVal = SysAllocString(param.defaultValue->text);
                element.paramdesc.pparamdescex = &value;
            }
            // A parameter that is both optional and has a default counts once.
            if ((param.flags & (PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT)) != 0)
                ++function.cParamsOpt;
            parameters.push_back(element);
        }
        if (dispatchView)
            function.elemdescFunc.paramdesc.wParamFlags = 0;
        // The count is read before the list is moved away on the next line. The pointer to the
        // parameters is then taken from the list in its final place.
        function.cParams = static_cast<SHORT>(parameters.size());
        parameterLists_.push_back(std::move(parameters));
        function.lprgelemdescParam = parameterLists_.back().empty() ? nullptr : parameterLists_.back().data();
        functions_.push_back(function);
        // Added in step with functions_, so both lists have the same order; MemberWithId searches
        // this one for names and help texts.
        members_.push_back(member);
    }
}

void DescribedTypeInfo::BuildVariables()
{
    if (type_.enumeration != nullptr) {
        for (USHORT i = 0; i < type_.enumeration->count; ++i) {
            VARIANT& value = constants_.emplace_back();
            value.vt = VT_I4;
            value.lVal = type_.enumeration->values[i].value;
            VARDESC variable{};
            // Variables have no ids of their own in the description, so they are numbered from
            // 0x40000000 by position: the third value gets 0x40000002. GetNames reverses this sum,
            // so both must use the same base.
            variable.memid = static_cast<MEMBERID>(0x40000000 + i);
            variable.lpvarValue = &value;
            variable.elemdescVar.tdesc.vt = VT_I4;
            variable.varkind = VAR_CONST;
            variables_.push_back(variable);
        }
        return;
    }
    for (USHORT i = 0; i < type_.structure->count; ++i) {
        const StructField& field = type_.structure->fields[i];
        VARDESC variable{};
        variable.memid = static_cast<MEMBERID>(0x40000000 + i);
        // For a structure field this union member holds the byte offset within the structure,
        // where an enumeration's constant holds a pointer to its value.
        variable.oInst = static_cast<ULONG>(field.offset);
        variable.elemdescVar = ElementOf(field.type, 0, 0);
        variable.varkind = VAR_PERINSTANCE;
        variables_.push_back(variable);
    }
}

// Fields not set here stay zero from the member's initializer, so enumerations, structures and
// aliases report an all-zero GUID.
void DescribedTypeInfo::BuildAttributes()
{
    attributes_.memidConstructor = MEMBERID_NIL;
    attributes_.memidDestructor = MEMBERID_NIL;
    attributes_.cbAlignment = sizeof(void*);
    attributes_.cFuncs = static_cast<WORD>(functions_.size());
    attributes_.cVars = static_cast<WORD>(variables_.size());
    if (const InterfaceDescription* interface = type_.interface) {
        attributes_.guid = *interface->iid;
        attributes_.typekind = IsDispatchView(type_) ? TKIND_DISPATCH : TKIND_INTERFACE;
        attributes_.wTypeFlags = interface->typeFlags;
        attributes_.cImplTypes = interface->base != nullptr ? 1 : 0;
        // A dispatch view reports just the seven functions of IDispatch, three of them from
        // IUnknown. Otherwise the size covers inherited slots as well: a first slot of 7 with 5
        // members gives 12 slots, or 96 bytes with 8-byte pointers.
        attributes_.cbSizeVft = static_cast<WORD>(
            (IsDispatchView(type_) ? 7 : interface->firstSlot + interface->memberCount) * sizeof(void*));
        attributes_.cbSizeInstance = sizeof(void*);
    } else if (type_.enumeration != nullptr) {
        attributes_.typekind = TKIND_ENUM;
        attributes_.cbSizeInstance = sizeof(LONG);
    } else if (type_.structure != nullptr) {
        attributes_.typekind = TKIND_RECORD;
        attributes_.cbSizeInstance = static_cast<ULONG>(type_.structure->size);
    } else if (type_.alias != nullptr) {
        attributes_.typekind = TKIND_ALIAS;
        attributes_.tdescAlias = TypeOf(type_.alias->aliased, type_.alias->aliased.indirection);
    } else if (const CoclassDescription* coclass = type_.coclass) {
        attributes_.guid = *coclass->clsid;
        attributes_.typekind = TKIND_COCLASS;
        attributes_.wTypeFlags = coclass->typeFlags;
        attributes_.cImplTypes = coclass->count;
    }
}

const MemberDescription* DescribedTypeInfo::MemberWithId(MEMBERID member) const
{
    // Returns the first match in function order. The get and put functions of a property share one
    // dispid, so a lookup by id finds whichever of them is listed first.
    for (const MemberDescription* candidate : members_) {
        if (candidate->dispid == member)
            return candidate;
    }
    return nullptr;
}

HRESULT DescribedTypeInfo::GetNames(MEMBERID member, BSTR* names, UINT capacity, UINT* count)
{
    if (names == nullptr || count == nullptr)
        return E_POINTER;
    *count = 0;
    const MemberDescription* described = MemberWithId(member);
    if (described == nullptr) {
        // The first test keeps negative ids, such as MEMBERID_NIL, from reaching the unsigned
        // cast. Interfaces have no variables, so past this point the type is an enumeration or a
        // structure.
        const bool variable = member >= 0x40000000 && static_cast<std::size_t>(member - 0x40000000) < variables_.size();
        if (!variable || capacity == 0)
            return variable ? S_OK : TYPE_E_ELEMENTNOTFOUND;
        const auto i = static_cast<std::size_t>(member - 0x40000000);
        names[0] = SysAllocString(type_.enumeration != nullptr ? type_.enumeration->values[i].name
                                                               : type_.structure->fields[i].name);
        *count = 1;
        return S_OK;
    }
    if (capacity == 0)
        return S_OK;
    // The member's own name comes first, then its parameters until the capacity is used up: a
    // capacity of 2 gives the name and the first parameter. The caller owns the strings.
    names[(*count)++] = SysAllocString(described->name);
    const bool dispatchView = IsDispatchView(type_);
    for (USHORT p = 0; p < described->paramCount && *count < capacity; ++p) {
        // Skipped so that the names line up with the parameters in the function record, where the
        // return value is not a parameter either.
        if (dispatchView && (described->params[p].flags & PARAMFLAG_FRETVAL) != 0)
            continue;
        names[(*count)++] = SysAllocString(described->params[p].name);
    }
    return S_OK;
}

HRESULT DescribedTypeInfo::GetRefTypeOfImplType(UINT index, HREFTYPE* reference)
{
    if (reference == nullptr)
        return E_POINTER;
    if (const InterfaceDescription* interface = type_.interface) {
        // -1 on a dual interface's dispatch view names its virtual-table view.
        if (index == static_cast<UINT>(-1) && IsDispatchView(type_) && !interface->dispinterface) {
            DescribedType view = type_;
            // This flag makes the type info later built for the reference list the virtual-table
            // functions and report TKIND_INTERFACE.
            view.virtualTableView = true;
            *reference = Reference(view);
            return S_OK;
        }
        if (index != 0 || interface->base == nullptr)
            return TYPE_E_ELEMENTNOTFOUND;
        // A dispatch view derives from IDispatch whatever base the description names; only the
        // virtual-table view reports the real one.
        const InterfaceDescription* base = IsDispatchView(type_) ? &IDispatch::Description : interface->base;
        *reference = Reference(DescribedType{base});
        return S_OK;
    }
    if (type_.coclass != nullptr && index < type_.coclass->count) {
        *reference = Reference(DescribedType{type_.coclass->members[index].interface});
        return S_OK;
    }
    return TYPE_E_ELEMENTNOTFOUND;
}

HRESULT DescribedTypeInfo::GetImplTypeFlags(UINT index, INT* flags)
{
    if (flags == nullptr)
        return E_POINTER;
    // Only a coclass has flags to tell its interfaces apart. The base of an interface, at index 0,
    // reports 0.
    if (type_.coclass != nullptr && index < type_.coclass->count) {
        *flags = type_.coclass->members[index].implTypeFlags;
        return S_OK;
    }
    if (type_.interface != nullptr && index == 0) {
        *flags = 0;
        return S_OK;
    }
    return TYPE_E_ELEMENTNOTFOUND;
}

HRESULT DescribedTypeInfo::GetDocumentation(MEMBERID member, BSTR* name, BSTR* docString, DWORD* helpContext,
                                            BSTR* helpFile)
{
    // MEMBERID_NIL asks about the type itself rather than one of its members.
    if (member == MEMBERID_NIL)
        return GiveDocumentation(type_.Name(), type_.HelpString(), name, docString, helpContext, helpFile);
    const MemberDescription* described = MemberWithId(member);
    if (described == nullptr)
        return TYPE_E_ELEMENTNOTFOUND;
    return GiveDocumentation(described->name, described->helpString, name, docString, helpContext, helpFile);
}

} // namespace

// Copies pointers only, so the descriptions behind the entry must outlive the result.
// virtualTableView keeps its default.
DescribedType DescribedType::Of(const TypeEntry& entry)
{
    DescribedType type;
    type.interface = entry.interface;
    type.enumeration = entry.enumeration;
    type.structure = entry.structure;
    type.alias = entry.alias;
    type.coclass = entry.coclass;
    return type;
}

const OLECHAR* DescribedType::Name() const
{
    // The lambda is generic because TextOf calls it with whichever of the five description types
    // is set.
    return TextOf(*this, [](const auto& description) { return description.name; });
}

const OLECHAR* DescribedType::HelpString() const
{
    return TextOf(*this, [](const auto& description) { return description.helpString; });
}

// Each out-parameter may be null when the caller does not want it. A missing help text gives a
// null string, as SysAllocString returns null for null. The caller frees the strings.
HRESULT GiveDocumentation(const OLECHAR* name, const OLECHAR* help, BSTR* nameCopy, BSTR* docString,
                          DWORD* helpContext, BSTR* helpFile)
{
    if (nameCopy != nullptr)
        *nameCopy = SysAllocString(name);
    if (docString != nullptr)
        *docString = SysAllocString(help);
    if (helpContext != nullptr)
        *helpContext = 0;
    if (helpFile != nullptr)
        *helpFile = nullptr;
    return S_OK;
}

HRESULT NoTypeComp(ITypeComp** typeComp)
{
    if (typeComp != nullptr)
        *typeComp = nullptr;
    return E_NOTIMPL;
}

HRESULT CreateTypeInfo(const DescribedType& type, ITypeLib* library, UINT index, ITypeInfo** typeInfo)
{
    if (typeInfo == nullptr)
        return E_POINTER;
    // Instantiate reports a failed allocation of the object itself by its result, but the lists
    // filled in the constructor throw. Catching that here keeps the exception from crossing a COM
    // call.
    try {
        return DescribedTypeInfo::Instantiate(nullptr, IID_ITypeInfo, reinterpret_cast<void**>(typeInfo), type,
                                                 library, index);
    } catch (const std::bad_alloc&) {
        *typeInfo = nullptr;
        return E_OUTOFMEMORY;
    }
}

// Creates a new type info on each call and returns the reference to it, which the caller then
// holds. The result is null when creation fails, since CreateTypeInfo leaves the pointer null in
// that case.
ITypeInfo* SharedTypeInfo(const InterfaceDescription& interface)
{
    ITypeInfo* typeInfo = nullptr;
    CreateTypeInfo(DescribedType{&interface}, nullptr, 0, &typeInfo);
    return typeInfo;
}

} // namespace com
