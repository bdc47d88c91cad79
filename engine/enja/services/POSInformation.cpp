/*
 * Turns fine part-of-speech codes into names for clients, and an inflected Japanese word into its
 * base form. The functions that take a code map it to a category index and pass that to their
 * partners, which refuse an index outside the table. There the two lookups part: the high-level
 * name comes from a numeric switch, the name with sub-name from the category's name text checked
 * against a list, so a new part of speech has to be added to both.
 */
#include "engine/enja/services/POSInformation.h"

#include "engine/enja/core/shared/FeatureClasses.h"
#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/dictservice/FineCodeNames.h"
#include "engine/enja/tables/NameTables.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <array>

namespace enja {

namespace {

// Indexes above this are refused whatever the table holds.
constexpr int kLargestIndex = 60001;

constexpr std::array<std::u16string_view, 7> kRecognisedNames{
    u"Noun", u"Verb", u"Adjective", u"Adverb", u"Conjunction", u"Prepositional Phrase", u"Preposition",
};

bool InsideCategoryTable(int index)
{
    return index >= 0 && index <= kLargestIndex && static_cast<std::size_t>(index) < GrammarSymbolNames().size();
}

int CategoryIndex(UINT fineSrcPosID) { return FeatureIndexFromCode(static_cast<int>(fineSrcPosID)); }

// A number without a case, such as 30, still gets a name, MiscOther; only an index outside the
// table yields none.
std::u16string_view GrossPOSName(SHORT gross)
{
    switch (gross) {
    case 27:
        return u"Noun";
    case 28:
        return u"Verb";
    case 29:
        return u"Adjective";
    case 31:
        return u"Prepositional Phrase";
    case 32:
        return u"Adverb";
    case 33:
        return u"Preposition";
    case 34:
        return u"Conjunction";
    default:
        return u"MiscOther";
    }
}

} // namespace

std::optional<std::u16string> HighLevelPOSName(UINT fineSrcPosID)
{
    return HighLevelPOSNameOfIndex(CategoryIndex(fineSrcPosID));
}

std::optional<POSAndSubPOSName> POSNameAndSubPOSName(UINT fineSrcPosID)
{
    return POSNameAndSubPOSNameOfIndex(CategoryIndex(fineSrcPosID));
}

std::optional<std::u16string> HighLevelPOSNameOfIndex(int index)
{
    if (!InsideCategoryTable(index))
        return std::nullopt;
    return std::u16string(GrossPOSName(GrossPOSFromFeatureCode(index)));
}

std::optional<POSAndSubPOSName> POSNameAndSubPOSNameOfIndex(int index)
{
    if (!InsideCategoryTable(index))
        return std::nullopt;
    const char* name = CategoryName(index);
    // A string_view must not be built from a null pointer, so a category without a name goes on as
    // empty text.
    POSNames names = FineCodeToPOSNames(name == nullptr ? std::string_view() : std::string_view(name));
    if (std::find(kRecognisedNames.begin(), kRecognisedNames.end(), names.partOfSpeech) == kRecognisedNames.end())
        return POSAndSubPOSName{u"MiscOther", u""};
    if (names.subPartOfSpeech == u"Unknown")
        names.subPartOfSpeech.clear();
    return POSAndSubPOSName{std::move(names.partOfSpeech), std::move(names.subPartOfSpeech)};
}

std::u16string JapaneseBaseForm(std::u16string_view inflected, int dictPOS, int dictWordLen,
                                const BaseFormDerivation& derive)
{
    try {
        bool replaced = false;
        const std::string narrow = text::FromUtf16(inflected, 932, &replaced);
        // A replaced character could not be restored from code page 932, so the word goes back
        // before the derivation sees an altered copy.
        if (replaced)
            return std::u16string(inflected);
        // For example, 0x10025 is cut to 0x25 (37), and -1 becomes 0xFFFF.
        const InflectedWordInfo info{static_cast<WORD>(dictPOS & 0xFFFF), static_cast<WORD>(dictWordLen & 0xFFFF)};
        return text::ToUtf16(derive(narrow, info), 932);
    } catch (...) {
        // Also reached when a conversion throws, or when `derive` is an empty function, since
        // calling that throws bad_function_call.
        return std::u16string(inflected);
    }
}

} // namespace enja
