// What the default-font computation asks of the machine: the installed font families that
// suit a character set, the screen's pixels per inch, the general user-interface font and a
// font's cell height. The screen's own comes from Qt (fontconfig through QFontDatabase);
// tests install a fake.
#pragma once

#include "platform/base/Types.h"
#include "platform/textkit/core/FontSpecification.h"

#include <cstdint>
#include <vector>

namespace client {

// The code-page bits of a font's signature that the script score reads.
inline constexpr std::uint32_t kJapaneseCodePageBit = 1u << 17;
inline constexpr std::uint32_t kSimplifiedChineseCodePageBit = 1u << 18;
inline constexpr std::uint32_t kKoreanCodePageBit = 1u << 19;
inline constexpr std::uint32_t kTraditionalChineseCodePageBit = 1u << 20;

// One installed face as the search scores it.
struct FontCandidate {
    textkit::LogFont logFont; // face name, character set, weight, italic, underline, strike-out
    bool trueType = true;     // scalable
    bool variablePitch = true;
    std::uint32_t codePages = 0; // the bits above
};

class FontEnvironment {
public:
    virtual ~FontEnvironment() = default;
    // The faces for the character set, one per family, in the machine's order.
    virtual std::vector<FontCandidate> Candidates(BYTE charSet) = 0;
    virtual int LogPixelsY() = 0;
    // The general user-interface font.
    virtual textkit::LogFont StockFont() = 0;
    // The cell height in pixels of a font given by a positive (cell) height.
    virtual int CellHeight(const textkit::LogFont& font) = 0;
};

// The environment the font computation uses: the installed one, else the screen's.
FontEnvironment& CurrentFontEnvironment();
// Installs an environment (null restores the screen's); returns the previous one.
FontEnvironment* SetFontEnvironment(FontEnvironment* environment);

} // namespace client
