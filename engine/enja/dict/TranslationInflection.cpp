#include "engine/enja/dict/TranslationInflection.h"

#include "engine/enja/dict/JapaneseAnalysis.h"
#include "engine/enja/dict/KanaRomaji.h"
#include "engine/enja/tables/InflectionTables.h"
#include "engine/enja/tables/NameTables.h"
#include "platform/text/ShiftJis.h"

#include <optional>

namespace enja {

namespace {

bool IsLead(char c) { return text::IsSjisLeadByte(static_cast<BYTE>(c)); }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Where the run of romanised letters that ends at `end` begins, found by walking whole
// characters from the start: a trail byte of a two-byte character can look like a letter
// (遊 is 97 56) and a brace closes a kanji stem, so neither belongs to the run.
std::size_t LetterRunStart(std::string_view text, std::size_t end)
{
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < end;) {
        const std::size_t width = IsLead(text[i]) && i + 1 < end ? 2 : 1;
        if (width == 2 || !IsAsciiLetter(text[i]))
            runStart = i + width;
        i += width;
    }
    return runStart;
}

// Replaces the letters just before the text's last "-" by the replacement, when at least
// as many romanised letters stand there: a stem of kana or kanji ({来}-, 来-) keeps its
// characters whole.
void ReplaceStemLetters(std::string& text, std::string_view replacement)
{
    const auto hyphen = text.rfind('-');
    if (replacement.empty() || hyphen == std::string::npos)
        return;
    if (hyphen - LetterRunStart(text, hyphen) < replacement.size())
        return;
    text.replace(hyphen - replacement.size(), replacement.size(), replacement);
}

// The kana of the text conjugated through the table of its pattern; none when the pattern
// has no table or its table no class for the pattern's conjugation class.
std::optional<std::string> InflectByTable(std::string& text, int pattern, std::string_view formName, int copulaPair)
{
    const int formCode = PatternFormCode(pattern);
    const InflectionTable* table = InflectionTableForKind(PatternTableKind(pattern));
    const auto tableClass = table && formCode != 0 ? table->FindClass(formCode) : std::nullopt;
    if (!tableClass)
        return std::nullopt;
    const int form = formName.empty() ? 0 : table->FormIndex(formName).value_or(0);
    if (formCode == kCopulaFormCode)
        BackwardCopulaRewrite(text, formCode, copulaPair);
    const auto& record = table->Primary(*tableClass, form);
    std::string inflected = text;
    ReplaceStemLetters(inflected, record.replacement);
    inflected += record.suffix;
    return KanaFromRomaji(inflected);
}

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

// Whether the text, before any "{", holds a capital that romanised Japanese does not.
bool HoldsForeignCapital(std::string_view text)
{
    for (std::size_t i = 0; i < text.size() && text[i] != '{';) {
        const char c = text[i];
        if (IsCapital(c) && text.substr(i, 3) != "Qta") {
            const bool smallVowelOrMark = std::string_view("AIEONQ").find(c) != std::string_view::npos;
            if (i == 0 || text[i - 1] == '-' || !smallVowelOrMark)
                return true;
        }
        i += IsLead(c) && i + 1 < text.size() ? 2 : 1;
    }
    return false;
}

void EraseFirst(std::string& text, std::string_view mark)
{
    const auto at = text.find(mark);
    if (at != std::string::npos)
        text.erase(at, mark.size());
}

} // namespace

std::string InflectTranslation(std::string_view text, int pattern, int translationClass, std::string_view formName,
                               int copulaPair)
{
    std::string rewritten(text);
    std::string answer;
    if (auto inflected = InflectByTable(rewritten, pattern, formName, copulaPair))
        answer = std::move(*inflected);
    else if (BaseFormForPattern(rewritten, translationClass, pattern, &answer) != 0)
        answer.clear();
    if (answer.empty())
        answer = KanaFromRomaji(rewritten);
    return answer;
}

std::string CleanTranslation(std::string_view text)
{
    std::string cleaned(text);
    EraseFirst(cleaned, "-MO2");
    EraseFirst(cleaned, "-MO");
    if (cleaned.substr(0, 2) == "xx" || HoldsForeignCapital(cleaned))
        return {};
    return cleaned;
}

std::string BuildTranslationInflection(std::string_view translation, int pattern, int symbol)
{
    const std::string cleaned = CleanTranslation(translation);
    if (cleaned.empty())
        return cleaned;
    return InflectTranslation(cleaned, pattern, ClassFromSymbol(symbol));
}

} // namespace enja
