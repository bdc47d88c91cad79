// Arbitrary words and word records through base-form derivation and inflected-form
// generation: no crash and no read outside the word, whatever its bytes (Shift-JIS or
// not), its Japanese POS id, variant marks and romanised length claim. A word that is
// not recognised comes back as it is, with no rest; generation always gives a text.
#include "engine/enja/core/alternates/BaseFormDerivation.h"
#include "engine/enja/core/alternates/InflectedFormGeneration.h"
#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include <cstdlib>
#include <string>

namespace {

using namespace enja;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 6)
        return 0;
    const auto posId = static_cast<WORD>(data[0]);
    const auto marks = static_cast<WORD>((data[1] & 0xFC) << 8);
    const auto length = static_cast<WORD>(data[2] | data[3] << 8);
    const int family = data[4] % 5 - 1;
    const int widthMode = data[5] % 4;
    const std::string word(reinterpret_cast<const char*>(data) + 6, size - 6);

    const DerivedBaseForm derived = DeriveBaseForm(word, {static_cast<WORD>(posId | marks), length}, family);
    if (derived.form < 0) {
        Check(derived.base == word);
        Check(derived.rest.empty());
    }
    BaseFormOfWord(word, {static_cast<WORD>(posId | marks), length});

    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const FinePOS_EX finePOS = dictionary.AddEntry("word").AddFinePOS();
    finePOS.SetSourcePOS(static_cast<WORD>(*GrammarTables().CategoryCode("VT01")));
    const Paraphrase_EX paraphrase = finePOS.AddParaphrase();
    paraphrase.SetTranslation(word);
    paraphrase.SetTranslationInflectionPattern(JapaneseCodeOfClass(posId));
    WordInfoRecord record;
    record.targetPOS = static_cast<WORD>(posId | marks);
    record.romanisedLength = length;
    const InflectionMemory memory = {{word, derived.rest, derived.form, record.targetPOS, length, derived.copulaPair}};
    const GeneratedForm generated = GenerateInflectedForm(
        word, record, memory, widthMode, std::make_unique<TranslationChoice>(TranslationChoice{finePOS, 0, paraphrase}));
    Check(generated.text.has_value());
    Check(generated.record.romanisedLength != 0xFFFF);
    return 0;
}
