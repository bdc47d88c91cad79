// The process-wide names of token types. Each unit that uses token types holds a static
// TokenTypesUser, whose construction counts one more user of the registry (the first
// creates it with "Bad" and "EOF" and the standard types) and whose destruction counts
// one fewer (the last deletes it). Stages test type ids as numbers; the names exist for
// the registry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace framework {

class TokenTypeRegistry {
public:
    // Names a type: a name already registered keeps its id, which is returned; otherwise
    // the id given (or, for 0, the lowest free id) is bound to the name, an id already
    // bound to another name keeping its first name. Throws std::logic_error while no
    // registry exists.
    static std::uint32_t Register(std::string_view name, std::uint32_t id);
    // The id of a name, or 0 when it has none.
    static std::uint32_t IdOfName(std::string_view name);
    // The name of an id, or nothing.
    static std::optional<std::string> NameOfId(std::uint32_t id);
    // The lowest id from 0 to 255 with no name, or 0 when all have one.
    static std::uint32_t FindFreeId();
};

// Counts of the registry's users; the first Init creates it, the last Release deletes it.
void TokenTypeRegistryInit();
void TokenTypeRegistryRelease();
// Registers the standard types the first time; its release only counts down.
void StandardTokenTypesInit();
void StandardTokenTypesRelease();

// One unit's hold on the registry with the standard types, for a static object.
class TokenTypesUser {
public:
    TokenTypesUser();
    ~TokenTypesUser();
    TokenTypesUser(const TokenTypesUser&) = delete;
    TokenTypesUser& operator=(const TokenTypesUser&) = delete;
};

} // namespace framework
