// The token types of part-of-speech markers: a forced part of speech travels through the
// token stream as a begin marker and an end marker around its words. Their names are
// registered in the token-type registry once per process, however many parts of the engine
// use them, and every marker pair has the part-of-speech code the analysis derives from it.
#pragma once

#include <cstdint>

namespace framework {

// The code of every token type that is no marker.
inline constexpr std::uint16_t kNoPOSMarkerCode = 0x0082;

// Counts one more user of the marker names: the first registers the 26 names ("POSNoun",
// "EndPOSNoun", ...) with their types, each begin marker before its end marker; the
// token-type registry is held as long as any user is.
void POSTokenTypesInit();
// Counts one user fewer.
void POSTokenTypesRelease();

// The part-of-speech code of a marker pair, the same for both markers; kNoPOSMarkerCode for
// any other type.
std::uint16_t POSMarkerCode(std::uint32_t type);

bool IsPOSBeginMarker(std::uint32_t type);
bool IsPOSEndMarker(std::uint32_t type);
bool IsPOSMarker(std::uint32_t type);

// One unit's hold on the marker names, for a static object.
class POSTokenTypesUser {
public:
    POSTokenTypesUser() { POSTokenTypesInit(); }
    ~POSTokenTypesUser() { POSTokenTypesRelease(); }
    POSTokenTypesUser(const POSTokenTypesUser&) = delete;
    POSTokenTypesUser& operator=(const POSTokenTypesUser&) = delete;
};

} // namespace framework
