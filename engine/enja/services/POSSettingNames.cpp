/*
 * Converts between the named ranges of a client and the coded records of a sentence, with one
 * table serving both directions and the list of names. A client's range is a start and a length, a
 * record's a start and an exclusive end. One setting makes one record, but a record may give back
 * none, one or two settings, because its top bit and its low byte are read separately.
 */
#include "engine/enja/services/POSSettingNames.h"

#include <algorithm>
#include <array>

namespace enja {

namespace {

struct SettablePOS {
    std::u16string_view name;
    WORD code;
};

constexpr WORD kUntranslatedBit = 0x8000;

constexpr std::array<SettablePOS, 13> kSettable{{
    {u"Noun", 1},
    {u"Verb", 2},
    {u"Adjective", 3},
    {u"Adverb", 4},
    {u"Auxiliary", 5},
    {u"Conjunction", 6},
    {u"Group", 129},
    {u"Noun Phrase", 65},
    {u"Verb Phrase", 66},
    {u"Adjective Phrase", 68},
    {u"Adverb Phrase", 69},
    {u"Prepositional Phrase", 67},
    {u"Untranslated", kUntranslatedBit},
}};

// Filled at compile time from the table, so the names keep its order; the size 13 stands in both
// arrays and must change in both.
constexpr std::array<std::u16string_view, 13> kNames = [] {
    std::array<std::u16string_view, 13> names{};
    for (std::size_t i = 0; i < kSettable.size(); ++i)
        names[i] = kSettable[i].name;
    return names;
}();

} // namespace

std::span<const std::u16string_view> SettablePOSNames() { return kNames; }

std::optional<RangeSetting> SettingRecordOf(const ClientPOSSetting& setting, std::size_t sentenceLength)
{
    const auto found = std::find_if(kSettable.begin(), kSettable.end(),
                                    [&](const SettablePOS& pos) { return pos.name == setting.name; });
    // Added in 64 bits: start 0xFFFFFFFF with length 2 would wrap to 1 in 32 bits and pass the
    // checks. As start cannot exceed end, the limit on end also keeps both casts to WORD lossless.
    const std::uint64_t end = std::uint64_t{setting.start} + setting.length;
    if (found == kSettable.end() || end > sentenceLength || end > 0xFFFF)
        return std::nullopt;
    return RangeSetting{found->code, static_cast<WORD>(setting.start), static_cast<WORD>(end)};
}

std::vector<ClientPOSSetting> ClientSettingsOf(const RangeSetting& record)
{
    std::vector<ClientPOSSetting> settings;
    // A record that ends before it starts counts as empty; the plain difference would turn into a
    // huge unsigned length.
    const std::uint32_t length = record.end >= record.start ? static_cast<std::uint32_t>(record.end - record.start) : 0;
    if ((record.code & kUntranslatedBit) != 0)
        settings.push_back({record.start, length, u"Untranslated"});
    // Code 0x8041 has the low byte 65, so Noun Phrase follows Untranslated; 0x8000 has the low
    // byte 0, which matches no row.
    const auto found = std::find_if(kSettable.begin(), kSettable.end(), [&](const SettablePOS& pos) {
        return pos.code != kUntranslatedBit && pos.code == (record.code & 0xFF);
    });
    if (found != kSettable.end())
        settings.push_back({record.start, length, std::u16string(found->name)});
    return settings;
}

} // namespace enja
