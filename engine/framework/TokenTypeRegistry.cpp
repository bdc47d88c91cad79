/*
 * Keeps a two-way map between token type names and ids on the heap, behind one mutex. The public
 * functions lock the mutex and hand the map to the Locked helpers, which take no lock themselves
 * because one thread must not lock a std::mutex twice. Two counters, one for the map and one for
 * the standard types, decide when it is made, filled and deleted. The map must exist before the
 * standard types are counted in.
 */
#include "engine/framework/TokenTypeRegistry.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace framework {

namespace {

// The maps need not mirror each other: a second name given a taken id is added to ids, while names
// keeps the first. The transparent std::less<> lets ids be searched by string_view without
// building a string.
struct Registry {
    std::map<std::uint32_t, std::string> names;
    std::map<std::string, std::uint32_t, std::less<>> ids;
};

// Constant-initialised, so that static users in any unit may count on them.
std::mutex registryLock;
int registryUsers = 0;
int standardTypeUsers = 0;
Registry* registry = nullptr;

Registry& Current()
{
    if (registry == nullptr)
        throw std::logic_error("the token type registry is used before it exists");
    return *registry;
}

std::uint32_t IdOfNameLocked(const Registry& r, std::string_view name)
{
    const auto found = r.ids.find(name);
    return found == r.ids.end() ? 0 : found->second;
}

std::uint32_t FindFreeIdLocked(const Registry& r)
{
    for (std::uint32_t id = 0; id <= 255; ++id)
        if (!r.names.contains(id))
            return id;
    return 0;
}

std::uint32_t RegisterLocked(Registry& r, std::string_view name, std::uint32_t id)
{
    if (const std::uint32_t known = IdOfNameLocked(r, name); known != 0)
        return known;
    if (id == 0)
        id = FindFreeIdLocked(r);
    r.names.try_emplace(id, name);
    r.ids.try_emplace(std::string(name), id);
    return id;
}

// The standard types in registration order; "Number" is registered twice.
constexpr const char* kStandardTypes[] = {
    "EndOfSentence", "Separator", "Newline", "Semicolon", "Dash", "NonClosingHyphen", "QuestionMark",
    "ExclamationMark", "OpenQuote", "CloseQuote", "OpenParen", "CloseParen", "OpenBracket", "CloseBracket",
    "OpenBrace", "CloseBrace", "Period", "Number", "Bullet", "Space", "Tab", "Word",
};
constexpr const char* kLaterStandardTypes[] = {
    "SingleOpenQuote", "SingleCloseQuote", "ContinueSentence", "NumberSequence", "PhoneNumber", "InternetName",
    "Colon", "IgnoredEndOfSentence", "", "Minus", "Plus", "UserCancel", "StopTranslating", "StartTranslating",
    "NoTranslate", "SkippedSent", "TokenBreak", "StartSelectionRegion", "EndSelectionRegion",
};

void RegisterStandardTypesLocked(Registry& r)
{
    // Ids 0 and 1 belong to "Bad" and "EOF". The first list takes 2 to 23, so the later one starts
    // at 24 and its ninth name gets 32; a name inserted mid-list would shift the ids after it.
    std::uint32_t id = 2;
    for (const char* name : kStandardTypes)
        RegisterLocked(r, name, id++);
    RegisterLocked(r, "Number", 19);
    // Id 32 is bound to the empty name, so that it is never handed out as free.
    for (const char* name : kLaterStandardTypes)
        RegisterLocked(r, name, id++);
}

} // namespace

std::uint32_t TokenTypeRegistry::Register(std::string_view name, std::uint32_t id)
{
    std::scoped_lock hold(registryLock);
    return RegisterLocked(Current(), name, id);
}

std::uint32_t TokenTypeRegistry::IdOfName(std::string_view name)
{
    std::scoped_lock hold(registryLock);
    return IdOfNameLocked(Current(), name);
}

std::optional<std::string> TokenTypeRegistry::NameOfId(std::uint32_t id)
{
    std::scoped_lock hold(registryLock);
    const Registry& r = Current();
    const auto found = r.names.find(id);
    if (found == r.names.end())
        return std::nullopt;
    // Returned as a copy, since the map's own string may be deleted once the lock is let go.
    return found->second;
}

std::uint32_t TokenTypeRegistry::FindFreeId()
{
    // The id is not reserved: another thread may take it after the lock is let go. Register with
    // id 0 searches and binds under one lock.
    std::scoped_lock hold(registryLock);
    return FindFreeIdLocked(Current());
}

void TokenTypeRegistryInit()
{
    std::scoped_lock hold(registryLock);
    if (registryUsers++ > 0)
        return;
    registry = new Registry;
    // An id of 0 asks for the lowest free one, which is 0 only while the map is empty, so "Bad"
    // has to come first.
    RegisterLocked(*registry, "Bad", 0);
    RegisterLocked(*registry, "EOF", 1);
}

void TokenTypeRegistryRelease()
{
    std::scoped_lock hold(registryLock);
    if (registryUsers == 0 || --registryUsers > 0)
        return;
    delete registry;
    registry = nullptr;
}

void StandardTokenTypesInit()
{
    std::scoped_lock hold(registryLock);
    if (standardTypeUsers++ == 0)
        RegisterStandardTypesLocked(Current());
}

void StandardTokenTypesRelease()
{
    std::scoped_lock hold(registryLock);
    if (standardTypeUsers > 0)
        --standardTypeUsers;
}

TokenTypesUser::TokenTypesUser()
{
    TokenTypeRegistryInit();
    StandardTokenTypesInit();
}

TokenTypesUser::~TokenTypesUser()
{
    // Reverse of the constructor. The two counts fall together, so a user that comes after the
    // last one fills the new map again.
    StandardTokenTypesRelease();
    TokenTypeRegistryRelease();
}

} // namespace framework
