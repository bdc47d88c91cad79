/*
 * Builds the three texts that identify a learned weight from a FinePOS and a paraphrase.
 * MakeLearningKey gathers the headword, sub-POS and category texts as Shift-JIS, converts them to
 * UTF-16 and scrambles the feature text last, so the addend applies to UTF-16 units.
 */
#include "engine/enja/dict/LearningKey.h"

#include "engine/enja/tables/GrammarTables.h"
#include "platform/text/Conversion.h"

namespace enja {

namespace {

bool StartsLowerCase(std::string_view text) { return !text.empty() && text.front() >= 'a' && text.front() <= 'z'; }

// The headword followed by the sub-POS texts that begin with a lower-case letter, those
// texts joined by "/".
std::string SourceText(const FinePOS_EX& finePOS, const SourceSubPOS& subPOS)
{
    std::string text = finePOS.GetEntry().GetHeadword();
    bool first = true;
    // Headword "run" with the texts "up", "NP" and "off" gives "runup/off": nothing separates the
    // headword from the first text, and "NP" is passed over.
    for (int i = 0; i < 3; ++i) {
        if (!StartsLowerCase(subPOS.Text(i)))
            continue;
        if (!first)
            text += '/';
        text += subPOS.Text(i);
        first = false;
    }
    return text;
}

std::string FeatureText(const FinePOS_EX& finePOS, const SourceSubPOS& subPOS)
{
    const char* name = GrammarTables().CategoryName(finePOS.GetSourcePOS());
    // A category without a name leaves its part empty, so the text then begins with "/".
    return std::string(name ? name : "") + "/" + std::string(subPOS.Text(0));
}

} // namespace

std::u16string LearningKey::OrderText() const { return sourceText + u"/" + sourceFeatures + u"/" + translationKey; }

std::u16string ScrambleFeatures(std::u16string_view text)
{
    std::u16string scrambled(text);
    for (auto& unit : scrambled)
        unit = static_cast<char16_t>(unit + kSourceFeaturesAddend);
    return scrambled;
}

LearningKey MakeLearningKey(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase)
{
    const SourceSubPOS subPOS = finePOS.GetSourceSubPOS();
    const auto word = static_cast<LONG>(paraphrase.GetParaphraseWord());
    const std::string number = std::to_string(word);
    return {
        text::ToUtf16(SourceText(finePOS, subPOS), CP_SHIFT_JIS),
        ScrambleFeatures(text::ToUtf16(FeatureText(finePOS, subPOS), CP_SHIFT_JIS)),
        std::u16string(number.begin(), number.end()),
    };
}

} // namespace enja
