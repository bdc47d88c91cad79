/*
 * Registers the names of the part-of-speech markers for as long as they have users, and answers
 * questions about marker types from the table in POSTokenTypes. Each init must be paired with one
 * release, since both also count a hold on the token-type registry.
 */
#include "engine/framework/POSMarkers.h"

#include "engine/framework/POSTokenTypes.h"
#include "engine/framework/TokenTypeRegistry.h"

#include <mutex>
#include <string>

namespace framework {

namespace {

// The marker pairs in type order, from kTokenPOSNoun on.
constexpr const char* kMarkerNames[] = {
    "Noun",        "Verb",      "Adjective", "Adverb",  "Auxiliary",  "Conjunction",  "Group",
    "NounPhrase",  "VerbPhrase", "PrepPhrase", "Literal", "AdjPhrase", "AdverbPhrase",
};

std::mutex usersLock;
int users = 0;

} // namespace

void POSTokenTypesInit()
{
    std::scoped_lock hold(usersLock);
    TokenTypeRegistryInit();
    if (users++ > 0)
        return;
    // The order of the names fixes the numbers: Noun takes kTokenPOSNoun and the type after it,
    // Verb the next two.
    std::uint32_t type = kTokenPOSNoun;
    for (const char* name : kMarkerNames) {
        TokenTypeRegistry::Register(std::string("POS") + name, type++);
        TokenTypeRegistry::Register(std::string("EndPOS") + name, type++);
    }
}

void POSTokenTypesRelease()
{
    std::scoped_lock hold(usersLock);
    // A surplus release stops here, before it could drop a registry hold it never took.
    if (users == 0)
        return;
    --users;
    TokenTypeRegistryRelease();
}

std::uint16_t POSMarkerCode(std::uint32_t type)
{
    const POSTokenTypes* row = POSTokenTypesOfType(type);
    return row != nullptr ? row->code : kNoPOSMarkerCode;
}

bool IsPOSBeginMarker(std::uint32_t type)
{
    return IsPOSOpeningType(type);
}

bool IsPOSEndMarker(std::uint32_t type)
{
    return IsPOSClosingType(type);
}

bool IsPOSMarker(std::uint32_t type)
{
    return IsPOSTokenType(type);
}

} // namespace framework
