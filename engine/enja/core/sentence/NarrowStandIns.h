// Characters that code page 932 cannot hold (emoji, most scripts of other languages),
// carried through the core's narrow text as themselves: each UTF-16 unit of such a
// character stands in the narrow text as a user-defined character of the code page (two
// bytes, U+E000 onwards), one stand-in per distinct unit, which the analysis takes for an
// unknown word and the output keeps where it lies; turning narrow text back into UTF-16
// gives each stand-in's unit back. One stand-in per unit keeps the narrow text's
// characters and the UTF-16 text's units in step, as the core's offset tables count them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

class NarrowStandIns {
public:
    // The user-defined characters of code page 932: U+E000 to U+E757.
    static constexpr char16_t kFirstStandIn = 0xE000;
    static constexpr std::size_t kStandInCount = 1880;

    // Keeps the user-defined characters that a text holds itself from being stand-ins;
    // every text of a sentence is noted before any is converted.
    void NoteOwnCharacters(std::u16string_view text);

    // Appends the text in code page 932, each unit that the code page cannot hold as its
    // stand-in. With bytesBefore, also appends for each unit of the text (not for its end)
    // the narrow bytes before it, counted from where the text's narrow form starts. Once
    // every user-defined character serves, a further unit becomes U+30FB, as an undecodable
    // byte does.
    void AppendNarrow(std::string& narrow, std::u16string_view text, std::vector<std::uint32_t>* bytesBefore = nullptr);

    // The narrow text in UTF-16, each stand-in given back as the unit it stands for.
    std::u16string ToUtf16(std::string_view narrow) const;

private:
    // The stand-in of a unit; a new one when the unit has none yet; none (0) when all
    // serve.
    char16_t StandInOf(char16_t unit);
    void AppendStandIns(std::string& narrow, std::u16string_view units, std::vector<std::uint32_t>* bytesBefore,
                        std::size_t textStart);

    struct StandIn {
        char16_t unit;
        char16_t standIn;
    };
    std::vector<StandIn> standIns_;
    // Where the search for the next free user-defined character goes on.
    std::size_t nextFree_ = 0;
    // User-defined characters of the text itself, which no stand-in takes.
    std::vector<bool> own_ = std::vector<bool>(kStandInCount);
};

} // namespace enja
