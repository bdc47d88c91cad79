/*
 * Flattens an interface's chain of descriptions into one list and indexes that list by DISPID and
 * by folded name. The constructor does all the building and the lookups only read, so they take no
 * lock. The stored pointers lead into the descriptions, which have to outlive the table.
 */
#include "platform/com/DispatchTable.h"

#include <algorithm>

namespace com {

namespace {

bool PreferredForName(const MemberDescription& member)
{
    return member.invokeKind == INVOKE_FUNC || member.invokeKind == INVOKE_PROPERTYGET;
}

// Folds as FoldName does but builds no strings; the two must change together, or members and
// parameters would match by different rules.
bool EqualsFolded(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'A' && x <= u'Z')
            x = static_cast<char16_t>(x - u'A' + u'a');
        if (y >= u'A' && y <= u'Z')
            y = static_cast<char16_t>(y - u'A' + u'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

std::u16string FoldName(std::u16string_view name)
{
    std::u16string folded(name);
    for (char16_t& c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return folded;
}

DispatchTable::DispatchTable(const InterfaceDescription& interface) : interface_(interface)
{
    std::vector<const InterfaceDescription*> chain;
    for (const InterfaceDescription* item = &interface; item != nullptr; item = item->base)
        chain.push_back(item);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (USHORT i = 0; i < (*it)->memberCount; ++i)
            members_.push_back(&(*it)->members[i]);
    }
    byId_ = members_;
    // The sort is stable so that members sharing a DISPID keep their table order, on which
    // ChooseMember relies.
    std::stable_sort(byId_.begin(), byId_.end(),
                     [](const MemberDescription* a, const MemberDescription* b) { return a->dispid < b->dispid; });
    for (const MemberDescription* member : members_) {
        // The first member of a name stays unless it is a put or putref and a later one is a
        // method or get: after put then get, the get is found.
        auto [place, added] = byName_.emplace(FoldName(member->name), member);
        if (!added && !PreferredForName(*place->second) && PreferredForName(*member))
            place->second = member;
    }
}

std::span<const MemberDescription* const> DispatchTable::WithId(DISPID id) const
{
    // The search passes the DISPID on either side, so the comparison tells the sides apart by
    // type. Among DISPIDs 0, 1, 1, 3, asking for 1 gives the middle two and asking for 2 gives an
    // empty span.
    const auto [first, last] = std::equal_range(
        byId_.begin(), byId_.end(), id,
        [](const auto& a, const auto& b) {
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, DISPID>)
                return a < b->dispid;
            else
                return a->dispid < b;
        });
    return {first, last};
}

const MemberDescription* DispatchTable::Named(std::u16string_view name) const
{
    const auto found = byName_.find(FoldName(name));
    return found == byName_.end() ? nullptr : found->second;
}

int DispatchTable::ParamNamed(const MemberDescription& member, std::u16string_view name)
{
    for (USHORT i = 0; i < member.paramCount; ++i) {
        if (EqualsFolded(member.params[i].name, name))
            return i;
    }
    return -1;
}

} // namespace com
