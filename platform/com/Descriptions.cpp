#include "platform/com/Descriptions.h"

// IUnknown and IDispatch list no members: every interface has them, and this layer
// answers them itself. Their slot counts come from the interface compiler.
const com::InterfaceDescription IUnknown::Description = {
    u"IUnknown", &IID_IUnknown, nullptr, 0, false, false, nullptr, nullptr, 0, 0, 0, nullptr};

const com::InterfaceDescription IDispatch::Description = {
    u"IDispatch", &IID_IDispatch, &IUnknown::Description, TYPEFLAG_FDISPATCHABLE, false, false, nullptr, nullptr, 0,
    3, 1, nullptr};

// The type information interfaces are used within a process only.
const com::InterfaceDescription ITypeInfo::Description = {
    u"ITypeInfo", &IID_ITypeInfo, &IUnknown::Description, 0, true, false, nullptr, nullptr, 0, 3, 1, nullptr};

const com::InterfaceDescription ITypeLib::Description = {
    u"ITypeLib", &IID_ITypeLib, &IUnknown::Description, 0, true, false, nullptr, nullptr, 0, 3, 1, nullptr};

namespace com {

bool DerivesFrom(const InterfaceDescription& interface, const InterfaceDescription& ancestor)
{
    for (const InterfaceDescription* item = &interface; item != nullptr; item = item->base) {
        if (item == &ancestor || *item->iid == *ancestor.iid)
            return true;
    }
    return false;
}

bool AnswersFor(const InterfaceDescription& interface, REFIID riid)
{
    for (const InterfaceDescription* item = &interface; item != nullptr; item = item->base) {
        if (item == &IDispatch::Description || item == &IUnknown::Description)
            return false;
        if (*item->iid == riid)
            return true;
    }
    return false;
}

} // namespace com
