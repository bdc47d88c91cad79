// Arbitrary case frames, output texts and word records through the frame reading and the
// particle adjustment of a chosen alternative: no crash and no read outside a text; a
// record list the adjustment refuses (a word index outside it, a range outside the text)
// leaves text and ranges as they came; otherwise the text changes only by the particle
// and every range start moves by the same difference or not at all.
#include "engine/enja/core/alternates/ParticleAdjustment.h"
#include "engine/enja/core/transfer/FrameReading.h"
#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/tables/GrammarTables.h"
#include "platform/base/test/FuzzInput.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace enja;

// Characters of output texts: particles, kana, kanji, ASCII and a lone surrogate.
const char16_t kCharacters[] = {u'を', u'に', u'が', u'の', u'か', u'ら', u'で', u'こ', u'と', u'お',
                                u'ヲ', u'本', u'。', u'a', u' ', u'(', u'\0', u'\xD800', u'\xFF5E', u'\x30FC'};

const char* const kCategories[] = {"VT01", "VT02", "VI03", "ADJ01", "N", "ADV"};

std::uint32_t SourcePOS(std::uint8_t pick)
{
    if (pick < 200)
        return static_cast<std::uint32_t>(
            DictionaryCodeOfFeature(*GrammarTables().CategoryCode(kCategories[pick % std::size(kCategories)])));
    return pick;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::size_t recordCount = input.Byte() % 5;
    const std::size_t wordIndex = input.Byte() % 7;
    std::vector<client::DictSourceEntry> records;
    for (std::size_t i = 0; i < recordCount; ++i) {
        const client::TextRange target{input.Byte(), input.Byte()};
        const std::uint32_t targetPOS = input.Byte() | (input.Byte() & 0xFC) << 8;
        const std::uint32_t sourcePOS = SourcePOS(input.Byte());
        records.emplace_back(client::TextRange{0, 1}, target, 1, 1, sourcePOS, targetPOS);
        if (input.Byte() % 4 == 0)
            records.back().TargetRanges().clear();
    }
    std::u16string output;
    for (const char c : input.Line())
        output += kCharacters[static_cast<std::uint8_t>(c) % std::size(kCharacters)];

    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const FinePOS_EX finePOS = dictionary.AddEntry("visit").AddFinePOS();
    finePOS.SetSourcePOS(static_cast<WORD>(*GrammarTables().CategoryCode(kCategories[input.Byte() % 6])));
    std::vector<TranslationChoice> alternatives;
    for (std::string frame = input.Line(); !frame.empty() && alternatives.size() < 8; frame = input.Line()) {
        FramePostposition(frame);
        for (std::size_t position = 0; position <= frame.size(); ++position) {
            if (const std::optional<FrameGroup> group = NextFrameGroup(frame, position)) {
                FuzzCheck(group->next > position && group->next <= frame.size());
                IsPrepDel03Group(group->text);
                GroupPostposition(group->text);
            }
        }
        const Paraphrase_EX paraphrase = finePOS.AddParaphrase();
        paraphrase.SetParaphraseNote(frame);
        alternatives.push_back({finePOS, 0, paraphrase});
    }
    if (alternatives.empty())
        return 0;

    const client::DictSourceEntry word = wordIndex < records.size() ? records[wordIndex] : client::DictSourceEntry();
    const std::u16string before = output;
    std::vector<std::uint32_t> startsBefore;
    for (const client::DictSourceEntry& record : records)
        for (const client::TextRange& range : record.TargetRanges())
            startsBefore.push_back(range.start);
    AdjustParticleForChoice(word, alternatives, alternatives.back(), records, wordIndex, output);

    std::vector<std::uint32_t> startsAfter;
    for (const client::DictSourceEntry& record : records)
        for (const client::TextRange& range : record.TargetRanges())
            startsAfter.push_back(range.start);
    FuzzCheck(startsAfter.size() == startsBefore.size());
    const auto difference = static_cast<std::uint32_t>(output.size() - before.size());
    for (std::size_t i = 0; i < startsBefore.size(); ++i)
        FuzzCheck(startsAfter[i] == startsBefore[i] || startsAfter[i] == startsBefore[i] + difference);
    if (wordIndex >= records.size())
        FuzzCheck(output == before);
    return 0;
}
