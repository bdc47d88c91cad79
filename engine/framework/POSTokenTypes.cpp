/*
 * Holds the table that ties each part-of-speech name to its two marker types and its code, and
 * converts client settings to code records and back through it. Settings carry a start and a
 * length, records a start and an end.
 */
#include "engine/framework/POSTokenTypes.h"

#include <limits>

namespace framework {

namespace {

// The two references below pick rows by index, so a row inserted or moved must keep them pointing
// at Group and Untranslated. Opening types must stay odd and closing types even.
constexpr POSTokenTypes kPOSTokenTypes[] = {
    {u"Noun", 43, 44, 1},
    {u"Verb", 45, 46, 2},
    {u"Adjective", 47, 48, 3},
    {u"Adverb", 49, 50, 4},
    {u"Auxiliary", 51, 52, 5},
    {u"Conjunction", 53, 54, 6},
    {u"Group", 55, 56, 129},
    {u"Noun Phrase", 57, 58, 65},
    {u"Verb Phrase", 59, 60, 66},
    {u"Prepositional Phrase", 61, 62, 67},
    {u"Untranslated", 63, 64, kUntranslatedPOSCode},
    {u"Adjective Phrase", 65, 66, 68},
    {u"Adverb Phrase", 67, 68, 69},
};

constexpr const POSTokenTypes& kGroup = kPOSTokenTypes[6];
constexpr const POSTokenTypes& kUntranslated = kPOSTokenTypes[10];

const POSTokenTypes* FindByName(std::u16string_view name)
{
    for (const POSTokenTypes& row : kPOSTokenTypes)
        if (row.name == name)
            return &row;
    return nullptr;
}

const POSTokenTypes* FindByLowByte(std::uint16_t code)
{
    // Untranslated is a flag in the high byte, so its row takes no part in a low-byte match.
    for (const POSTokenTypes& row : kPOSTokenTypes)
        if (row.code != kUntranslatedPOSCode && row.code == (code & 0xFF))
            return &row;
    return nullptr;
}

} // namespace

const POSTokenTypes& POSTokenTypesOfName(std::u16string_view name)
{
    const POSTokenTypes* row = FindByName(name);
    return row != nullptr ? *row : kGroup;
}

const POSTokenTypes* POSTokenTypesOfType(std::uint32_t type)
{
    for (const POSTokenTypes& row : kPOSTokenTypes)
        if (row.openingType == type || row.closingType == type)
            return &row;
    return nullptr;
}

std::vector<POSSettingCode> POSSettingsToCodes(const std::vector<client::POSSettingEntry>& settings)
{
    constexpr std::uint64_t kLimit = std::numeric_limits<std::uint16_t>::max();
    std::vector<POSSettingCode> codes;
    for (const client::POSSettingEntry& setting : settings) {
        // FindByName is used because POSTokenTypesOfName would turn an unknown name into Group
        // instead of leaving the setting out.
        const POSTokenTypes* row = FindByName(setting.name);
        const std::uint64_t start = setting.range.start;
        // Added in 64 bits so that the sum is not cut before the limit test: start 65530 with
        // length 10 gives 65540 and is left out.
        const std::uint64_t end = start + setting.range.length;
        if (row == nullptr || start > kLimit || end > kLimit)
            continue;
        codes.push_back({row->code, static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(end)});
    }
    return codes;
}

std::vector<client::POSSettingEntry> POSSettingsFromCodes(const std::vector<POSSettingCode>& codes)
{
    std::vector<client::POSSettingEntry> settings;
    for (const POSSettingCode& record : codes) {
        // The subtraction below would otherwise turn negative and become a huge unsigned length.
        if (record.end < record.start)
            continue;
        const client::TextRange range{record.start, static_cast<std::uint32_t>(record.end - record.start)};
        // Both tests may succeed: 0x8001 gives Untranslated and then Noun over the same range,
        // while 0x8000 has a low byte of 0, which no row has, and gives Untranslated alone.
        if ((record.code & kUntranslatedPOSCode) != 0)
            settings.push_back({range, std::u16string(kUntranslated.name)});
        if (const POSTokenTypes* row = FindByLowByte(record.code))
            settings.push_back({range, std::u16string(row->name)});
    }
    return settings;
}

} // namespace framework
