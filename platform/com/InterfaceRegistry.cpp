// The registered descriptions by which interfaces are marshalled: the standard ones, and
// those a program registers, each with every interface its members name.
#include "platform/com/InterfaceRegistry.h"

#include "platform/com/ClassObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/MarshalState.h"
#include "platform/com/PersistInterfaces.h"

#include <map>
#include <mutex>

namespace com {

namespace {

// `lock` guards the map, which holds pointers and not copies, so each registered description must
// stay alive as long as the table.
class Descriptions {
public:
    std::mutex lock;
    std::map<IID, const InterfaceDescription*, detail::GuidLess> byIid;
};

void RegisterStandard(Descriptions& known);

// The table is built on first use, and the language makes concurrent first callers wait for it.
// That is why RegisterStandard may fill it without the lock. It is never destroyed, so lookups
// during process exit still work.
Descriptions& KnownDescriptions()
{
    static Descriptions* known = [] {
        auto* made = new Descriptions;
        RegisterStandard(*made);
        return made;
    }();
    return *known;
}

// The caller holds the lock, except while the table is being built. The entry goes in before the
// interfaces it names are followed, so cycles end: an interface whose method takes a pointer to
// itself is found present on the second visit. The first description registered for an identifier
// stays, and a null pointer, as for a missing base, ends the recursion.
void RegisterLocked(Descriptions& known, const InterfaceDescription* description)
{
    if (description == nullptr || !known.byIid.emplace(*description->iid, description).second)
        return;
    RegisterLocked(known, description->base);
    for (USHORT m = 0; m < description->memberCount; ++m) {
        const MemberDescription& member = description->members[m];
        for (USHORT p = 0; p < member.paramCount; ++p) {
            RegisterLocked(known, member.params[p].type.interface);
            if (const StructDescription* record = member.params[p].type.structure) {
                for (USHORT f = 0; f < record->count; ++f)
                    RegisterLocked(known, record->fields[f].type.interface);
            }
        }
        RegisterLocked(known, member.result.interface);
    }
}

void RegisterStandard(Descriptions& known)
{
    for (const InterfaceDescription* description :
         {&IUnknown::Description, &IDispatch::Description, &IClassFactory::Description, &ISupportErrorInfo::Description,
          &IErrorInfo::Description, &IPersist::Description, &IPersistStream::Description,
          &IPersistStreamInit::Description, &ISequentialStream::Description, &IStream::Description})
        RegisterLocked(known, description);
}

} // namespace

// Only the address is kept, so the description has to outlive every later lookup.
void RegisterInterfaceDescription(const InterfaceDescription& description)
{
    Descriptions& known = KnownDescriptions();
    std::lock_guard hold(known.lock);
    RegisterLocked(known, &description);
}

void RegisterInterfaceDescriptions(const TypeLibraryDescription& library)
{
    Descriptions& known = KnownDescriptions();
    std::lock_guard hold(known.lock);
    // An entry may lack an interface or a coclass; RegisterLocked ignores the null interface, and
    // the test below skips the missing coclass.
    for (USHORT i = 0; i < library.entryCount; ++i) {
        RegisterLocked(known, library.entries[i].interface);
        if (const CoclassDescription* coclass = library.entries[i].coclass) {
            for (USHORT k = 0; k < coclass->count; ++k)
                RegisterLocked(known, coclass->members[k].interface);
        }
    }
}

void RegisterInterfaceDescriptions(const InterfaceSetDescription& declared)
{
    Descriptions& known = KnownDescriptions();
    std::lock_guard hold(known.lock);
    for (USHORT i = 0; i < declared.count; ++i)
        RegisterLocked(known, declared.interfaces[i]);
}

const InterfaceDescription* FindInterfaceDescription(REFIID iid)
{
    Descriptions& known = KnownDescriptions();
    std::lock_guard hold(known.lock);
    auto found = known.byIid.find(iid);
    // The pointer can be used after the lock is released because entries are neither erased nor
    // replaced.
    return found == known.byIid.end() ? nullptr : found->second;
}

namespace detail {

const InterfaceDescription* Marshallable(REFIID iid)
{
    const InterfaceDescription* description = FindInterfaceDescription(iid);
    // IUnknown falls back to its built-in description here, so it stays marshallable whatever its
    // registered description says.
    if (description == nullptr || description->local || description->dispinterface)
        return iid == IID_IUnknown ? &IUnknown::Description : nullptr;
    if (description->proxyStub == nullptr && ProxyVtable(*description) == nullptr)
        return nullptr; // neither a generated proxy nor a face of the layer's can stand for it
    return description;
}

std::vector<IID> MarshallableInterfaces()
{
    // The identifiers are copied under the lock and filtered after it is released. Marshallable
    // takes the same lock through FindInterfaceDescription, and std::mutex is not recursive, so
    // filtering inside the block would deadlock.
    std::vector<IID> registered;
    {
        Descriptions& known = KnownDescriptions();
        std::lock_guard hold(known.lock);
        for (const auto& [iid, description] : known.byIid)
            registered.push_back(iid);
    }
    std::erase_if(registered, [](const IID& iid) { return iid == IID_IUnknown || Marshallable(iid) == nullptr; });
    return registered;
}

} // namespace detail

} // namespace com
