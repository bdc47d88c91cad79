/*
 * Checks how the particle in front of a translated word changes when another translation of that
 * word is chosen. VerbTranslations supplies translations that differ in their case frames, and
 * MakeSentence builds an output text together with the records whose target ranges point into it.
 * The tests pass both to the adjustment, which edits text and records in place, and then compare
 * the text and mostly also the range starts. The starts matter because a particle of another
 * length moves what stands behind it.
 */
#include "engine/enja/core/alternates/ParticleAdjustment.h"
#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include <gtest/gtest.h>

#include <memory>

namespace enja {
namespace {

// The name must exist in the installed tables, because the result of the lookup is dereferenced
// directly.
int Category(std::string_view name) { return *GrammarTables().CategoryCode(name); }

// Translations of one English verb, each with its case frame.
class VerbTranslations {
public:
    VerbTranslations() : finePOS_(dictionary_.AddEntry("visit").AddFinePOS())
    {
        finePOS_.SetSourcePOS(static_cast<WORD>(Category("VT01")));
    }
    // Adds a further paraphrase to the one reading at each call, so the choices of a test differ
    // in their frames but share finePOS_.
    TranslationChoice With(std::string_view frame) const
    {
        const Paraphrase_EX paraphrase = finePOS_.AddParaphrase();
        paraphrase.SetTranslation("tazune-");
        paraphrase.SetParaphraseNote(frame);
        return {finePOS_, 0, paraphrase};
    }

private:
    // Declared before finePOS_, which the constructor initialises from an entry of this
    // dictionary; members are built in the order of declaration.
    Dictionary_EX dictionary_ = Dictionary_EX::NewTemporaryDictionary();
    FinePOS_EX finePOS_;
};

// A sentence "<noun><particle><verb>。" of three words: the noun, the verb, the full stop.
struct Sentence {
    std::u16string text;
    std::vector<client::DictSourceEntry> records;
};

// Offsets and lengths count UTF-16 units. With 本, を and たずねた the noun has length 1, the verb
// starts at 1 + 1 = 2 with length 4, and the full stop stands at 6. No record covers the particle,
// so it has to be found in the text before the verb's range.
Sentence MakeSentence(std::u16string noun, std::u16string particle, std::u16string verb,
                      std::uint32_t verbTargetPOS = 34, std::string_view sourceCategory = "VT01")
{
    const auto nounLength = static_cast<std::uint32_t>(noun.size());
    const auto verbStart = static_cast<std::uint32_t>(noun.size() + particle.size());
    const auto verbLength = static_cast<std::uint32_t>(verb.size());
    const auto sourcePOS = static_cast<std::uint32_t>(DictionaryCodeOfFeature(Category(sourceCategory)));
    Sentence sentence{noun + particle + verb + u"。", {}};
    // The source ranges describe four letters, a blank, five letters and a full stop at 10. The
    // last two arguments are the source and target part of speech, as in the verb's record.
    sentence.records.emplace_back(client::TextRange{0, 4}, client::TextRange{0, nounLength}, 1, 4, 22, 11);
    sentence.records.emplace_back(client::TextRange{5, 5}, client::TextRange{verbStart, verbLength}, 1, 6, sourcePOS,
                                  verbTargetPOS);
    sentence.records.emplace_back(client::TextRange{10, 1}, client::TextRange{verbStart + verbLength, 1}, 1, 1, 0, 1);
    return sentence;
}

std::vector<std::uint32_t> TargetStarts(const std::vector<client::DictSourceEntry>& records)
{
    std::vector<std::uint32_t> starts;
    for (const client::DictSourceEntry& record : records) {
        for (const client::TextRange& range : record.TargetRanges())
            starts.push_back(range.start);
    }
    return starts;
}

TEST(AdjustParticleForChoice, PutsTheParticleOfTheChosenFrame)
{
    struct Case {
        const char* name;
        std::u16string particle;                // before the verb
        std::vector<std::string> alternatives;  // frames of the alternatives, in list order
        std::string chosen;                     // frame of the chosen alternative
        std::u16string expected;                // particle after the adjustment
    };
    // An empty frame counts as を: the first row puts it for such a choice, and the second finds it
    // through such an alternative. In the row of the first match, the ら of から fits the first
    // alternative and is replaced alone, which leaves か and gives かに, although the second
    // alternative would fit the whole から.
    const Case cases[] = {
        {"ni becomes wo", u"に", {"(NP* :+ni:PostP) (PREP :=DEL03)", ""}, "", u"を"},
        {"wo becomes ni", u"を", {"", "(NP* :+ni:PostP)"}, "(NP* :+ni:PostP) (PREP :=DEL03)", u"に"},
        {"wo stays for no particle", u"を", {"(NP* :+ni:PostP)", ""}, "(NP* :+wo:Acc)", u"を"},
        {"a longer particle", u"を", {"(NP* :+wo:Acc)"}, "(NP* :+kara:PostP)", u"から"},
        {"a shorter particle", u"から", {"(NP* :+kara:PostP)"}, "(NP* :+wo:Acc)", u"を"},
        {"the first matching alternative wins", u"から", {"(NP* :+ra:PostP)", "(NP* :+kara:PostP)"},
         "(NP* :+ni:PostP)", u"かに"},
        {"no alternative's particle", u"で", {"(NP* :+ni:PostP)", "(NP* :+wo:Acc)"}, "(NP* :+ga:Nom)", u"で"},
        {"kana that differ", u"ヲ", {"(NP* :+wo:Acc)"}, "(NP* :+ni:PostP)", u"ヲ"},
    };
    VerbTranslations visit;
    for (const Case& c : cases) {
        Sentence sentence = MakeSentence(u"本", c.particle, u"たずねた");
        std::vector<TranslationChoice> alternatives;
        for (const std::string& frame : c.alternatives)
            alternatives.push_back(visit.With(frame));
        const client::DictSourceEntry word = sentence.records[1];
        AdjustParticleForChoice(word, alternatives, visit.With(c.chosen), sentence.records, 1, sentence.text);
        // Building the expected sentence anew also yields the expected starts: with から in place of
        // を the verb stands at 3 and the full stop at 7 instead of 2 and 6.
        const Sentence expected = MakeSentence(u"本", c.expected, u"たずねた");
        EXPECT_EQ(sentence.text, expected.text) << c.name;
        EXPECT_EQ(TargetStarts(sentence.records), TargetStarts(expected.records)) << c.name;
    }
}

// A range that starts at the particle's position does not move; later ones, the word's
// own among them, move by the difference.
TEST(ReplaceParticle, MovesOnlyTheRangesBehindTheParticle)
{
    Sentence sentence = MakeSentence(u"本", u"を", u"たずねた");
    sentence.records[0].TargetRanges().push_back({1, 1}); // starts at the particle
    ReplaceParticle("wo", "kara", sentence.records, 1, sentence.text);
    EXPECT_EQ(sentence.text, u"本からたずねた。");
    // The noun's record gives two entries, 0 and 1. The verb goes from 2 to 3 and the full stop
    // from 6 to 7, because から is one unit longer than を.
    EXPECT_EQ(TargetStarts(sentence.records), (std::vector<std::uint32_t>{0, 1, 3, 7}));
}

TEST(AdjustParticleForChoice, LeavesWordsThatTakeNoParticleAlone)
{
    struct Case {
        const char* name;
        std::uint32_t targetPOS;
        std::string_view sourceCategory;
        std::string_view chosenCategory;
    };
    // Text and frames are those that turn に into を for a VT01 verb, so only the codes of a row can
    // be what stops the change.
    const Case cases[] = {
        {"a noun", 11, "VT01", "VT01"},
        {"a feature without frame particles", 34, "VT02", "VT02"},
        {"a chosen translation of another gross part of speech", 34, "VT01", "N"},
        {"no POS id", 0, "VT01", "VT01"},
    };
    VerbTranslations visit;
    for (const Case& c : cases) {
        Sentence sentence = MakeSentence(u"本", u"に", u"たずねた", c.targetPOS, c.sourceCategory);
        const std::u16string before = sentence.text;
        TranslationChoice chosen = visit.With("(NP* :+wo:Acc)");
        chosen.finePOS.SetSourcePOS(static_cast<WORD>(Category(c.chosenCategory)));
        AdjustParticleForChoice(sentence.records[1], {visit.With("(NP* :+ni:PostP)")}, chosen, sentence.records, 1,
                                sentence.text);
        // The helper serves the following rows too, so the reading gets VT01 back before the next
        // one.
        chosen.finePOS.SetSourcePOS(static_cast<WORD>(Category("VT01")));
        EXPECT_EQ(sentence.text, before) << c.name;
        EXPECT_EQ(TargetStarts(sentence.records), (std::vector<std::uint32_t>{0, 2, 6})) << c.name;
    }
}

// What a client sends is checked: a bad index, a word without target ranges, ranges past
// the output text leave the sentence as it came.
TEST(AdjustParticleForChoice, RefusesRecordsThatDoNotFitTheText)
{
    VerbTranslations visit;
    const std::vector<TranslationChoice> alternatives = {visit.With("(NP* :+ni:PostP)")};
    const TranslationChoice chosen = visit.With("(NP* :+kara:PostP)");
    struct Case {
        const char* name;
        std::size_t wordIndex;
        void (*spoil)(Sentence&, client::DictSourceEntry&);
    };
    // With unspoiled records the choice would put から for に, so an unchanged sentence shows that
    // the row was refused. The valid indexes are 0 to 2, and the text has 7 units.
    const Case cases[] = {
        {"an index past the list", 3, [](Sentence&, client::DictSourceEntry&) {}},
        {"a huge index", static_cast<std::size_t>(-1), [](Sentence&, client::DictSourceEntry&) {}},
        {"a word without target ranges", 1, [](Sentence& s, client::DictSourceEntry& w) {
             // The word and its record in the list are spoiled alike, because the adjustment
             // receives both.
             w.TargetRanges().clear();
             s.records[1].TargetRanges().clear();
         }},
        {"a word starting past the text", 1, [](Sentence& s, client::DictSourceEntry& w) {
             w.TargetRanges()[0].start = 40;
             s.records[1].TargetRanges()[0].start = 40;
         }},
        {"a range ending past the text", 1, [](Sentence& s, client::DictSourceEntry&) {
             // The full stop's range would end at 6 + 9 = 15. The verb and its particle are
             // intact, so the ranges of the other records count for the refusal too.
             s.records[2].TargetRanges()[0].length = 9;
         }},
        {"a length that wraps around", 1, [](Sentence& s, client::DictSourceEntry&) {
             s.records[0].TargetRanges()[0].length = 0xFFFFFFFFu;
         }},
        {"a short output text", 1, [](Sentence& s, client::DictSourceEntry&) { s.text.resize(3); }},
    };
    for (const Case& c : cases) {
        Sentence sentence = MakeSentence(u"本", u"に", u"たずねた");
        client::DictSourceEntry word = sentence.records[1];
        c.spoil(sentence, word);
        // Taken after the spoiling, since the shortened text and the changed starts also have to
        // stay as they are.
        const std::u16string before = sentence.text;
        const std::vector<std::uint32_t> starts = TargetStarts(sentence.records);
        AdjustParticleForChoice(word, alternatives, chosen, sentence.records, c.wordIndex, sentence.text);
        EXPECT_EQ(sentence.text, before) << c.name;
        EXPECT_EQ(TargetStarts(sentence.records), starts) << c.name;
    }
}

// A particle at the very start of the text is found and replaced; a word at the start has
// nothing before it to compare.
TEST(AdjustParticleForChoice, ParticlesAtTheEdgesOfTheText)
{
    VerbTranslations visit;
    Sentence sentence = MakeSentence(u"", u"に", u"たずねた");
    AdjustParticleForChoice(sentence.records[1], {visit.With("(NP* :+ni:PostP)")}, visit.With(""), sentence.records, 1,
                            sentence.text);
    EXPECT_EQ(sentence.text, u"をたずねた。");
    Sentence bare = MakeSentence(u"", u"", u"たずねた");
    // The alternative's empty frame stands for を, but the verb starts at 0, so there is nothing to
    // match.
    AdjustParticleForChoice(bare.records[1], {visit.With("")}, visit.With("(NP* :+ni:PostP)"), bare.records, 1,
                            bare.text);
    EXPECT_EQ(bare.text, u"たずねた。");
}

TEST(IsParticleFrameFeature, ReadsTheFeatureNamePrefix)
{
    struct Case {
        std::string_view name;
        bool takes;
    };
    // The letters VT alone are not enough: VT01 and VT07 take particles while VT02 does not.
    const Case cases[] = {{"VT01", true}, {"VT07", true}, {"VI03", true}, {"ADJ01", true}, {"VT02", false}, {"N", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsParticleFrameFeature(Category(c.name)), c.takes) << c.name;
    EXPECT_FALSE(IsParticleFrameFeature(0));
    EXPECT_FALSE(IsParticleFrameFeature(20000));
    EXPECT_FALSE(IsParticleFrameFeature(-5));
}

} // namespace
} // namespace enja
