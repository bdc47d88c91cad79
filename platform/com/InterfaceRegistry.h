// Which interfaces are marshalled, and by which descriptions: those Marshal.h registers,
// checked for whether a proxy can stand for them. Also the order of the marshalling
// tables that interface identifiers key.
#pragma once

#include "platform/com/Descriptions.h"

#include <cstring>
#include <vector>

namespace com::detail {

// Orders GUIDs by their bytes, for the maps keyed by interface identifier.
struct GuidLess {
    bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
};

// The description by which interface `iid` is marshalled, or null when it is not: IUnknown
// always is; any other needs a registered description that is neither [local] nor a
// dispinterface, and a generated proxy or a face the layer builds to stand for it.
const InterfaceDescription* Marshallable(REFIID iid);
// Every registered interface that is marshalled, but IUnknown.
std::vector<IID> MarshallableInterfaces();

} // namespace com::detail
