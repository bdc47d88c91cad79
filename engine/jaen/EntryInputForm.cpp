/*
 * Builds the text sent to the library in three steps: the fields are checked, the entry writes
 * itself into a bounded wide buffer, and the result is converted to code page 932. Each step can
 * refuse the entry, and every refusal gives the same empty result.
 */
#include "engine/jaen/EntryInputForm.h"

#include "engine/jaen/WideTextStream.h"
#include "platform/text/Conversion.h"

#include <algorithm>

namespace jaen {
namespace {

constexpr std::size_t kInputFormCapacity = 10000;

bool Holds(std::u16string_view text, std::u16string_view characters)
{
    return text.find_first_of(characters) != std::u16string_view::npos;
}

// The fields written as they stand, each without the characters that end it in the listing.
bool FieldsReadBack(const DictionaryLookupResult& entry)
{
    constexpr std::u16string_view kLineEnds = u"\r\n";
    // An empty headword is refused, an empty part of speech is not. A headword "a;b" is refused
    // because reading would stop at the ";" and give "a".
    if (entry.headword.empty() || Holds(entry.headword, u";\r\n") || Holds(entry.partOfSpeech, u";\r\n"))
        return false;
    const auto plainAttribute = [&](const EntryAttribute& attribute) {
        // Spaces and parentheses are barred from the name only; a value may hold them.
        return !Holds(attribute.name, u" ()\r\n") && !Holds(attribute.value, kLineEnds);
    };
    const auto plainKaku = [&](const KakuAttribute& attribute) {
        return !Holds(attribute.name, u"=/}\r\n") && !Holds(attribute.value, u"/}\r\n");
    };
    const auto plainTranslation = [&](const TranslationInfo& translation) {
        return !Holds(translation.text, kLineEnds) &&
               std::all_of(translation.attributes.begin(), translation.attributes.end(), plainAttribute);
    };
    return std::all_of(entry.attributes.begin(), entry.attributes.end(), plainAttribute) &&
           std::all_of(entry.kakuAttributes.begin(), entry.kakuAttributes.end(), plainKaku) &&
           std::all_of(entry.translations.begin(), entry.translations.end(), plainTranslation);
}

} // namespace

std::optional<std::string> EntryInputForm(const DictionaryLookupResult& entry)
{
    if (!FieldsReadBack(entry))
        return std::nullopt;
    WideTextWriter out(kInputFormCapacity);
    if (!entry.Write(out) || out.Failed())
        return std::nullopt;
    try {
        // The strict conversion throws for a character without a 932 form, where a lenient one
        // could put another in its place.
        return text::FromUtf16Strict(out.Text(), 932);
    } catch (const text::ConversionError&) {
        return std::nullopt;
    }
}

} // namespace jaen
