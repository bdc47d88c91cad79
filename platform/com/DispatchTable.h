// The dispatch view of one interface, built once from its description: every member
// its IDispatch answers (its bases' included), found by DISPID and by name without
// regard to letter case.
#pragma once

#include "platform/com/Descriptions.h"

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace com {

class DispatchTable {
public:
    explicit DispatchTable(const InterfaceDescription& interface);

    const InterfaceDescription& Interface() const { return interface_; }

    // Every member, the most basic interface's first, in virtual-table order.
    const std::vector<const MemberDescription*>& Members() const { return members_; }

    // The members with this DISPID: one, or a property's accessors.
    std::span<const MemberDescription* const> WithId(DISPID id) const;

    // The member a name means: a method or a property's get, else its put or putref.
    const MemberDescription* Named(std::u16string_view name) const;

    // The index of a parameter of `member` by name, or -1.
    static int ParamNamed(const MemberDescription& member, std::u16string_view name);

private:
    const InterfaceDescription& interface_;
    std::vector<const MemberDescription*> members_;
    std::vector<const MemberDescription*> byId_; // sorted by DISPID
    std::unordered_map<std::u16string, const MemberDescription*> byName_;
};

// ASCII letters folded to lower case, as names are compared.
std::u16string FoldName(std::u16string_view name);

} // namespace com
