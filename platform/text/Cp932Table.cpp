/*
 * Reads ICU's mapping into whole tables indexed by 16-bit code or character, lays the Windows
 * single bytes over them, and builds the tables of the process-wide instance from the result. The
 * order matters: ReadBytes and ReadCodes fill the tables, AddWindowsSingleBytes overrides them,
 * and LinkNecSelectedForms then compares both directions to pair duplicate codes. JisCodeOf uses
 * those pairs to give the EUC-JP and ISO-2022-JP encoders a row/cell code.
 */
#include "platform/text/Cp932Table.h"

#include "platform/text/ShiftJis.h"
#include "platform/text/IcuConverter.h"
#include "platform/text/JisCode.h"

#include <algorithm>
#include <span>
#include <string>

namespace text::codecs {

namespace {

constexpr std::uint16_t kFirstIbmExtension = 0xFA40;
constexpr std::uint16_t kLastIbmExtension = 0xFCFC;
constexpr std::uint16_t kFirstNecSelected = 0xED40;
constexpr std::uint16_t kLastNecSelected = 0xEEFC;

// Bytes Windows maps that ICU's table leaves out.
struct SingleByteMapping {
    BYTE byte;
    char16_t character;
};
constexpr SingleByteMapping kWindowsSingleBytes[] = {
    {0x80, u'\u0080'}, {0xA0, u'\uF8F0'}, {0xFD, u'\uF8F1'}, {0xFE, u'\uF8F2'}, {0xFF, u'\uF8F3'},
};

std::uint16_t CodeOf(const std::string& bytes)
{
    const auto byte = [&](std::size_t i) { return static_cast<BYTE>(bytes[i]); };
    // The cast to BYTE keeps a signed char from sign-extending, so 0x81 0x40 gives 0x8140. An
    // empty string, meaning no mapping, ends up as kNoCode.
    if (bytes.size() == 1)
        return byte(0);
    return bytes.size() == 2 ? static_cast<std::uint16_t>(byte(0) << 8 | byte(1)) : Cp932Table::kNoCode;
}

} // namespace

struct Cp932WholeTables {
    std::array<char16_t, 256> single{};
    std::vector<std::uint16_t> doubleBytes = std::vector<std::uint16_t>(PagedCodeTable::kKeys, Cp932Table::kUnmapped);
    std::vector<std::uint16_t> exactCodes = std::vector<std::uint16_t>(PagedCodeTable::kKeys, Cp932Table::kNoCode);
    std::vector<std::uint16_t> bestFitCodes = std::vector<std::uint16_t>(PagedCodeTable::kKeys, Cp932Table::kNoCode);
};

namespace {

// The pairs of a lead byte are decoded in one pass, and the characters in passes of a
// few hundred: one pass for all would take more room than the tables themselves.
void ReadBytes(const IcuConverter& icu, Cp932WholeTables& tables)
{
    std::string pairs;
    for (unsigned b = 0; b < 0x100; ++b) {
        if (!IsSjisLeadByte(static_cast<BYTE>(b))) {
            tables.single[b] = icu.DecodeOne(std::string(1, static_cast<char>(b)));
            continue;
        }
        tables.single[b] = Cp932Table::kLeadByte;
        pairs.clear();
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            pairs += static_cast<char>(b);
            pairs += static_cast<char>(trail);
        }
        const std::vector<char16_t> decoded = icu.DecodePairs(pairs);
        // Trail values refused here were decoded all the same, so that trail - 0x40 indexes the
        // result directly; their slots stay kUnmapped.
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail)
            if (IsSjisTrailByte(static_cast<BYTE>(trail)))
                tables.doubleBytes[b << 8 | trail] = decoded[trail - 0x40];
    }
}

void ReadCodes(const IcuConverter& icu, Cp932WholeTables& tables)
{
    constexpr std::size_t kCharactersAPass = 256;
    const std::vector<char16_t> characters = icu.EncodableCharacters(true);
    for (std::size_t first = 0; first < characters.size(); first += kCharactersAPass) {
        const std::span<const char16_t> pass =
            std::span(characters).subspan(first, std::min(kCharactersAPass, characters.size() - first));
        const std::vector<std::string> encoded = icu.EncodeEach(pass);
        for (std::size_t i = 0; i < pass.size(); ++i)
            tables.bestFitCodes[pass[i]] = CodeOf(encoded[i]);
    }
    // Copied from the best-fit codes, so the loop above must have run first. Characters with only
    // a one-way mapping keep kNoCode here.
    for (char16_t c : icu.EncodableCharacters(false))
        tables.exactCodes[c] = tables.bestFitCodes[c];
}

// ICU's table follows IBM in exchanging some control codes; Windows keeps ASCII as it is.
void AddWindowsSingleBytes(Cp932WholeTables& tables)
{
    for (char16_t c = 0; c < 0x80; ++c) {
        tables.single[c] = c;
        tables.exactCodes[c] = tables.bestFitCodes[c] = c;
    }
    // Both directions are set, so these bytes survive a round trip.
    for (auto [byte, character] : kWindowsSingleBytes) {
        tables.single[byte] = character;
        tables.exactCodes[character] = tables.bestFitCodes[character] = byte;
    }
}

Cp932WholeTables ReadIcuTable()
{
    const IcuConverter icu("ibm-943_P15A-2003");
    Cp932WholeTables tables;
    ReadBytes(icu, tables);
    ReadCodes(icu, tables);
    AddWindowsSingleBytes(tables);
    return tables;
}

} // namespace

const Cp932Table& Cp932Table::Get()
{
    static const Cp932Table table;
    return table;
}

// The whole tables are a temporary that is gone once the delegated constructor returns.
Cp932Table::Cp932Table() : Cp932Table(ReadIcuTable()) {}

Cp932Table::Cp932Table(const Cp932WholeTables& whole)
    : single_(whole.single), double_(whole.doubleBytes), exactCodes_(whole.exactCodes),
      bestFitCodes_(whole.bestFitCodes), necForms_(kLastIbmExtension - kFirstIbmExtension + 1, kNoCode)
{
    LinkNecSelectedForms();
}

void Cp932Table::LinkNecSelectedForms()
{
    // Where 0xED40 decodes to a character whose exact code is 0xFA5C, slot 0x1C (0xFA5C - 0xFA40)
    // receives 0xED40. IBM codes without such a twin keep kNoCode.
    for (std::uint16_t code = kFirstNecSelected; code <= kLastNecSelected; ++code) {
        const char16_t c = static_cast<char16_t>(double_[code]);
        if (c == kUnmapped)
            continue;
        const std::uint16_t ibm = exactCodes_[c];
        if (ibm >= kFirstIbmExtension && ibm <= kLastIbmExtension)
            necForms_[ibm - kFirstIbmExtension] = code;
    }
}

std::uint16_t Cp932Table::JisCodeOf(std::uint16_t code) const
{
    // IBM codes lie above the last JIS lead byte, so they must be exchanged first: 0xFA5C taken as
    // 0xED40 gives 0x7921, row 89. The range test below then turns away single bytes, and also
    // kNoCode, whose high byte is 0xFF.
    if (code >= kFirstIbmExtension && code <= kLastIbmExtension)
        code = necForms_[code - kFirstIbmExtension];
    if (code < 0x8140 || (code >> 8) > kLastJisLeadByte)
        return 0;
    return SjisToJis(code);
}

} // namespace text::codecs
