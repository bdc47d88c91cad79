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

// Bytes of the text's leading run of two-byte characters.
std::size_t LeadingDoubleByteRun(std::string_view text)
{
    std::size_t offset = 0;
    while (offset + 1 < text.size() && IsLead(text[offset]))
        offset += 2;
    return offset;
}

// Replaces the letters just before the text's last "-" by the replacement, when the "-"
// stands after the leading run of two-byte characters with room for them before it.
void ReplaceStemLetters(std::string& text, std::string_view replacement)
{
    const auto hyphen = text.rfind('-');
    if (replacement.empty() || hyphen == std::string::npos)
        return;
    if (hyphen <= LeadingDoubleByteRun(text) || hyphen < replacement.size())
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
