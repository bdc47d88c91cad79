#include "engine/enja/core/alternates/InflectedFormGeneration.h"

#include "engine/enja/core/alternates/BaseFormDerivation.h"
#include "engine/enja/core/transfer/InflectedFormText.h"
#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/dict/KanaRomaji.h"
#include "engine/enja/tables/NameTables.h"
#include "engine/framework/DictionaryPriorities.h"
#include "platform/text/Conversion.h"
#include "platform/text/ShiftJis.h"

#include <algorithm>

namespace enja {

namespace {

constexpr WORD kTemporaryDictionaryId = 30001;
constexpr std::size_t kLongestRomanisedLength = 0xFFFE;

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Deletes the stem-boundary marks of the romanised tail: back from the last byte over
// letters, "-" and blanks (the first byte is never examined), then every "-" from there on.
void RemoveTailBoundaryMarks(std::string& buffer)
{
    std::size_t from = 0;
    for (std::size_t i = buffer.size(); i-- > 1;) {
        const auto c = static_cast<unsigned char>(buffer[i]);
        if (c == '-' || c == ' ' || IsAsciiLetter(c))
            continue;
        from = i;
        break;
    }
    buffer.erase(std::remove(buffer.begin() + static_cast<long>(from), buffer.end(), '-'), buffer.end());
}

// Where the romanised letters that close a stored stem begin ("r" of 大きくなr): after its
// last character that is no ASCII letter; none when no such character comes before them
// or no letter closes the stem.
std::optional<std::size_t> ClosingLettersStart(std::string_view word)
{
    std::optional<std::size_t> start;
    std::size_t offset = 0;
    while (offset < word.size()) {
        const auto c = static_cast<unsigned char>(word[offset]);
        const bool pair = text::IsSjisLeadByte(c) && offset + 1 < word.size() && word[offset + 1] != '\0';
        const std::size_t next = offset + (pair ? 2 : 1);
        if (pair || !IsAsciiLetter(c))
            start = next;
        offset = next;
    }
    if (!start || *start == word.size())
        return std::nullopt;
    return start;
}

// Where a form's replacement goes in the stem. The base form's ending where it stands; else
// over the letters that close the stem. The verbs used adjectivally in a past or te-iru
// form have a euphonic base form (大きくなっ-teiru) while their translation is stored with
// the verb's consonant stem (大きくなr), which the form's replacement then takes the place of.
BaseEnding ReplacedEnding(std::string_view stem, std::string_view baseEnding)
{
    const BaseEnding ending = LocateBaseEnding(stem, baseEnding);
    if (ending.position < stem.size() || ending.missing == 0)
        return ending;
    if (const std::optional<std::size_t> letters = ClosingLettersStart(stem))
        return {*letters, 0};
    return ending;
}

WORD RomanisedLengthOf(std::string_view stored, int widthMode)
{
    const std::string kana = ApplyWidthMode(widthMode, RomajiToKanaText(stored, true));
    return static_cast<WORD>(std::min(KanaToRomaji(kana, true).text.size(), kLongestRomanisedLength));
}

// The dictionary id a generated word reports: its own for system, user and technical
// dictionaries, the temporary dictionary's for a sentence's second temporary dictionary,
// the replaced word's otherwise.
WORD ReportedDictionaryId(WORD dictionaryId, WORD replacedId)
{
    switch (framework::DictionaryIdClass(dictionaryId)) {
    case 0:
    case 1:
    case 2:
        return dictionaryId;
    case 4:
        return kTemporaryDictionaryId;
    default:
        return replacedId;
    }
}

} // namespace

namespace {

const InflectionMemoryItem* FindItem(const InflectionMemory& memory, std::string_view replaced,
                                     const WordInfoRecord& record)
{
    for (const InflectionMemoryItem& item : memory) {
        if (item.targetPOS == record.targetPOS && item.romanisedLength == record.romanisedLength
            && item.word == replaced)
            return &item;
    }
    return nullptr;
}

} // namespace

RememberedInflection FindRememberedInflection(const InflectionMemory& memory, std::string_view replaced,
                                              const WordInfoRecord& record)
{
    const InflectionMemoryItem* item = FindItem(memory, replaced, record);
    return item ? RememberedInflection{item->form, item->rest, item->copulaPair} : RememberedInflection{};
}

bool IsRememberedInflection(const InflectionMemory& memory, std::string_view replaced, const WordInfoRecord& record)
{
    return FindItem(memory, replaced, record) != nullptr;
}

std::string ApplyWidthMode(int widthMode, std::string text)
{
    if (widthMode == 0)
        return text;
    std::u16string wide = text::ToUtf16(text, CP_SHIFT_JIS);
    if (!WidthConvert(widthMode, wide))
        return text;
    return text::FromUtf16(wide, CP_SHIFT_JIS);
}

std::string InflectStoredText(std::string_view stored, const InflectionRecord& formRecord,
                              const InflectionRecord& baseRecord, std::string_view rest, int posId, int copulaPair)
{
    std::string buffer(stored);
    if (!formRecord.replacement.empty()) {
        RemoveTailBoundaryMarks(buffer);
        const BaseEnding ending = ReplacedEnding(buffer, baseRecord.replacement);
        const std::size_t skipped = std::min<std::size_t>(ending.missing, formRecord.replacement.size());
        buffer.replace(ending.position, std::string::npos, formRecord.replacement.substr(skipped));
    }
    buffer += "-" + formRecord.suffix + std::string(rest);
    CopulaFormFromStem(buffer, posId, copulaPair);
    return RomajiToKanaText(buffer, false);
}

GeneratedForm GenerateInflectedForm(std::string_view replaced, const WordInfoRecord& replacedRecord,
                                    const InflectionMemory& memory, int widthMode, TranslationChoicePtr choice)
{
    GeneratedForm result{std::nullopt, replacedRecord};
    WordInfoRecord& record = result.record;
    if (!choice) {
        record.targetPOS &= 0x00FF;
        record.romanisedLength = kNoRomanisedLength;
        record.dictionaryId = kTemporaryDictionaryId;
        return result;
    }
    const std::string stored = choice->paraphrase.GetStoredText();
    record.romanisedLength = RomanisedLengthOf(stored, widthMode);

    int posId = ConjugationClassOf(choice->paraphrase.GetCategory());
    if (posId >= 0 && posId <= 0xFF)
        record.targetPOS = static_cast<WORD>(posId);
    else
        posId = 0;
    record.sourcePOS = DictionaryCodeOfFeature(choice->finePOS.GetCategory());
    record.dictionaryId = ReportedDictionaryId(choice->paraphrase.GetEntry().GetDictionary().GetId(),
                                               replacedRecord.dictionaryId);

    const InflectionTable* table = posId != 0 ? InflectionTableForKind(FamilyOfPOSId(posId)) : nullptr;
    const RememberedInflection remembered = FindRememberedInflection(memory, replaced, replacedRecord);
    const std::optional<int> classIndex = table ? table->FindClass(posId) : std::nullopt;
    std::string text;
    if (classIndex && remembered.form >= 0 && remembered.form < table->FormCount()) {
        const InflectionRecord& formRecord = table->Primary(*classIndex, remembered.form);
        record.targetPOS |= formRecord.flags & kInflectionVariantMarks;
        text = InflectStoredText(stored, formRecord, table->Primary(*classIndex, 0), remembered.rest, posId,
                                 remembered.copulaPair);
    } else {
        text = choice->paraphrase.GetTranslationInflection();
    }
    result.text = ApplyWidthMode(widthMode, std::move(text));
    return result;
}

} // namespace enja
