#include "engine/enja/core/alternates/BaseFormDerivation.h"

#include "engine/enja/dict/KanaRomaji.h"
#include "engine/enja/dict/SjisText.h"
#include "engine/enja/tables/NameTables.h"

#include <algorithm>
#include <array>
#include <optional>

namespace enja {

namespace {

// The w-row classes: a vowel at the end of their romanised stem stands for "w" + vowel.
constexpr std::array<int, 7> kWRowClasses = {40, 41, 115, 122, 130, 139, 155};

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    IsCharacterBoundary(text, text.size(), &count);
    return count;
}

// The first non-zero map entry at or before position, or the entry at 0.
std::size_t KeptBytesAt(const RomanisedText& romanised, std::size_t position)
{
    for (std::size_t p = position; p > 0; --p) {
        if (romanised.map[p] != 0)
            return romanised.map[p];
    }
    return romanised.map.empty() ? 0 : romanised.map[0];
}

const InflectionTable* TableOfFamily(int family)
{
    if (family == 2 || family == 3)
        return InflectionTableForKind(family);
    return nullptr;
}

bool IsWRowClass(int posId)
{
    return std::find(kWRowClasses.begin(), kWRowClasses.end(), posId) != kWRowClasses.end();
}

// The best form of the class for the tail: primary then recognition record of each form.
std::optional<int> BestForm(const InflectionTable& table, int classIndex, WORD targetPOS, std::string_view tail,
                            std::string_view romanised, InflectionMatchState& state)
{
    std::optional<int> best;
    for (int form = 0; form < table.FormCount(); ++form) {
        if (MatchInflectionRecord(table.Primary(classIndex, form), targetPOS, tail, romanised, state))
            best = form;
        if (MatchInflectionRecord(table.Recognition(classIndex, form), targetPOS, tail, romanised, state))
            best = form;
    }
    return best;
}

DerivedBaseForm Unrecognised(std::string_view word, int copulaPair = kNoCopulaPair)
{
    return {std::string(word), {}, -1, copulaPair};
}

} // namespace

bool EndsWithChars(std::string_view text, std::string_view ending)
{
    const std::size_t textCount = CharacterCount(text);
    const std::size_t endingCount = CharacterCount(ending);
    if (endingCount == 0)
        return true;
    if (textCount < endingCount || text.size() < ending.size())
        return false;
    // The text's last characters are the ending when the ending starts on a boundary.
    return IsCharacterBoundary(text, text.size() - ending.size()) && text.ends_with(ending);
}

bool MatchInflectionRecord(const InflectionRecord& record, WORD wordTargetPOS, std::string_view tail,
                           std::string_view romanised, InflectionMatchState& state)
{
    if (!record.present || record.suffix.empty())
        return false;
    const WORD marks = record.flags & kInflectionVariantMarks;
    if ((marks & ~wordTargetPOS) != 0)
        return false;
    const bool open = (record.flags & kInflectionOpenEnding) != 0;
    if (open ? !tail.starts_with(record.suffix) : tail != record.suffix)
        return false;
    const int n = static_cast<int>(record.suffix.size());
    const bool stemConditioned = (record.flags & kInflectionStemConditioned) != 0;
    if (n < state.suffixLength && !(stemConditioned && !state.stemConditioned))
        return false;
    const std::string_view stem = romanised.substr(0, romanised.size() - tail.size());
    const int d = EndsWithChars(stem, record.replacement) ? static_cast<int>(record.replacement.size()) : 0;
    const bool marked = marks != 0;
    bool accept = false;
    if (stemConditioned && d > 0 && !state.stemConditioned)
        accept = true;
    else if (state.stemConditioned && (!stemConditioned || d == 0))
        accept = false;
    else if (n != state.suffixLength)
        accept = n > state.suffixLength;
    else if (marked != state.marked)
        accept = marked;
    else
        accept = d > state.replacementMatch;
    if (accept)
        state = {n, d, marked, stemConditioned && d > 0};
    return accept;
}

DerivedBaseForm DeriveBaseForm(std::string_view word, const InflectedWordInfo& info, int family)
{
    const InflectionTable* table = TableOfFamily(family);
    if (!table)
        return Unrecognised(word);
    const int posId = info.targetPOS & 0xFF;
    const std::optional<int> classIndex = table->FindClass(posId);
    if (!classIndex || info.romanisedLength == kNoRomanisedLength)
        return Unrecognised(word);
    const std::size_t stemLength = info.romanisedLength;

    RomanisedText romanised = KanaToRomaji(word, true);
    int copulaPair = kNoCopulaPair;
    if (posId == kCopulaFormCode) {
        copulaPair = CopulaStemFromForm(romanised.text, posId);
        if (copulaPair != kNoCopulaPair)
            romanised = KanaToRomaji(RomajiToKanaText(romanised.text, true), true);
    }
    if (romanised.text.size() < stemLength)
        return Unrecognised(word, copulaPair);
    long kept = stemLength < romanised.text.size() ? static_cast<long>(KeptBytesAt(romanised, stemLength))
                                                   : static_cast<long>(word.size());

    std::string text = romanised.text;
    if (stemLength > 0 && std::string_view("aeiou").find(text[stemLength - 1]) != std::string_view::npos
        && IsWRowClass(posId)) {
        text.insert(stemLength - 1, 1, 'w');
        kept -= 2;
    }

    const std::string_view tail = std::string_view(text).substr(stemLength);
    InflectionMatchState state;
    const std::optional<int> best = BestForm(*table, *classIndex, info.targetPOS, tail, text, state);
    if (!best)
        return Unrecognised(word, copulaPair);

    DerivedBaseForm result;
    result.form = static_cast<short>(*best);
    result.copulaPair = copulaPair;
    if (static_cast<int>(tail.size()) > state.suffixLength)
        result.rest = std::string(tail.substr(state.suffixLength));

    const InflectionRecord& primary = table->Primary(*classIndex, *best);
    const InflectionRecord& base = table->Primary(*classIndex, 0);
    std::string stem = text.substr(0, stemLength);
    if (!primary.replacement.empty()) {
        if (EndsWithChars(stem, primary.replacement))
            stem.replace(stem.size() - primary.replacement.size(), primary.replacement.size(), base.replacement);
        if (stemLength >= primary.replacement.size()) {
            const std::size_t at = std::min(stemLength - primary.replacement.size(), romanised.map.size() - 1);
            kept = std::min(kept, static_cast<long>(KeptBytesAt(romanised, at)));
        }
    }
    result.base = RomajiToKanaText(stem + "-" + base.suffix, false);

    const auto keptBytes = static_cast<std::size_t>(std::max(kept, 0L));
    if (keptBytes > 0 && keptBytes <= word.size() && result.base.size() >= keptBytes
        && IsCharacterBoundary(result.base, keptBytes))
        result.base.replace(0, keptBytes, word.substr(0, keptBytes));
    return result;
}

int FamilyOfPOSId(int posId)
{
    return posId == 0 ? -1 : JapaneseCategoryClass(JapaneseCodeOfClass(posId));
}

std::string BaseFormOfWord(std::string_view word, const InflectedWordInfo& info)
{
    return DeriveBaseForm(word, info, FamilyOfPOSId(info.targetPOS & 0xFF)).base;
}

} // namespace enja
