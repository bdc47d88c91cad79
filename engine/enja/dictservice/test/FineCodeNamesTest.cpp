/*
 * Checks the naming of grammar codes by tables of inputs and expected names: one for the code
 * alone, one for prepositions, whose second name depends on the feature flags passed beside the
 * code.
 */
#include "engine/enja/dictservice/FineCodeNames.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

// The rows pin the order and the limits of the rules, so a new rule must leave them all unchanged.
// NEG alone is Special, but NEG-PRN-ALL is a Noun and NEG-LOC a Prepositional Phrase. ADJ counts
// inside QUADJmore but not in ADJUNCT. VT99 stays a Verb with the sub part Special, while VI
// without digits is no Verb at all. An empty or malformed code gives Special and Unknown instead
// of an error.
TEST(FineCodeNames, NameEachCodeByItsFirstMatchingRule)
{
    struct Case {
        const char* code;
        const char16_t* partOfSpeech;
        const char16_t* subPartOfSpeech;
    };
    const Case cases[] = {
        {"N", u"Noun", u"Unknown"},
        {"N1", u"Noun", u"Unknown"},
        {"NP", u"Noun", u"Unknown"},
        {"NEG", u"Special", u"Unknown"},
        {"PRN", u"Noun", u"Unknown"},
        {"NEG-PRN-ALL", u"Noun", u"Unknown"},
        {"VT01", u"Verb", u"Transitive"},
        {"VT03", u"Verb", u"Transitive/Preposition"},
        {"VT07", u"Verb", u"Transitive/Particle"},
        {"VT07e", u"Verb", u"Transitive/Particle/Preposition"},
        {"VT16", u"Verb", u"TransitiveReporting"},
        {"VI01", u"Verb", u"Intransitive"},
        {"VI03", u"Verb", u"Intransitive/Preposition"},
        {"VI04", u"Verb", u"Intransitive/Particle/Preposition"},
        {"VT99", u"Verb", u"Special"},
        {"VPI01", u"Special", u"Unknown"},
        {"VI", u"Special", u"Unknown"},
        {"ADJUNCT", u"Special", u"Unknown"},
        {"ADJ04", u"Adjective", u"Preposition"},
        {"ADJ", u"Adjective", u"Plain"},
        {"ADJ02", u"Adjective", u"Special"},
        {"QUADJmore", u"Adjective", u"Special"},
        {"ADV", u"Adverb", u"Unknown"},
        {"NEG-ADVnever", u"Adverb", u"Unknown"},
        {"PP", u"Prepositional Phrase", u"Unknown"},
        {"LOCALTIME", u"Prepositional Phrase", u"Unknown"},
        {"NEG-LOC", u"Prepositional Phrase", u"Unknown"},
        {"CONJ", u"Conjunction", u"Unknown"},
        {"SCONJso", u"Conjunction", u"Unknown"},
        {"PREP2", u"Preposition", u"Unknown"},
        {"", u"Special", u"Unknown"},
        {"<<BAD>>", u"Special", u"Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const POSNames names = FineCodeToPOSNames(c.code);
        EXPECT_EQ(names.partOfSpeech, c.partOfSpeech);
        EXPECT_EQ(names.subPartOfSpeech, c.subPartOfSpeech);
    }
}

TEST(FineCodeNames, PrepositionsTakeTheirSubPartOfSpeechFromFeatureText2)
{
    struct Case {
        const char* flags;
        const char16_t* subPartOfSpeech;
    };
    // The fourth character decides first and the fifth after it: 00011 is Adjectivish although
    // both are set, and 00001 is Adverbish. Texts too short to reach a set flag give Unknown.
    const Case cases[] = {
        {"0001", u"Adjectivish"}, {"00010", u"Adjectivish"}, {"00011", u"Adjectivish"},
        {"00001", u"Adverbish"},  {"00000", u"Unknown"},     {"0000", u"Unknown"},
        {"001", u"Unknown"},      {"", u"Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const SourceSubPOS features = SourceSubPOS::From("", c.flags);
        const POSNames names = FineCodeToPOSNames("PREP", &features);
        EXPECT_EQ(names.partOfSpeech, u"Preposition");
        EXPECT_EQ(names.subPartOfSpeech, c.subPartOfSpeech);
    }
    const SourceSubPOS adjectivish = SourceSubPOS::From("", "0001");
    EXPECT_EQ(FineCodeToPOSNames("PREP").subPartOfSpeech, u"Unknown");
    // The same flags that make a preposition Adjectivish have no effect on a noun.
    EXPECT_EQ(FineCodeToPOSNames("N", &adjectivish).subPartOfSpeech, u"Unknown");
}

} // namespace
} // namespace enja
