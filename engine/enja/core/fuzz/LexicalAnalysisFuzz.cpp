// Any token sequence (kinds and texts) through the sentence preparation and the lexical
// analysis over a fixture dictionary of awkward entries: no crash; word extents ascend and
// stay inside the sentence's narrow text; every chart item names a reading of the table.
// A sentence may be refused only as the analysis refuses one: a text too long for word
// extents, an analysis limit, or a domain outside 1 to 80 in a compared reading.
#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/shared/TranslationSettings.h"
#include "engine/enja/core/prepare/LexicalAnalyzer.h"
#include "engine/enja/core/prepare/SentencePreparer.h"
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/dict/EntryFeatures.h"
#include "engine/enja/front/HeadingPeriodSet.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"

#include <cstdlib>
#include <stdexcept>

namespace {

using namespace enja;

// Texts that reach the passes' special cases.
const char16_t* const kTexts[] = {
    u"(",    u")",     u".",      u"-",     u",",         u":",       u"\"",        u"“",      u"—",     u"\t",
    u"\n",   u" ",     u"5pm",    u"30AM",  u"U.S.A",     u"U.S.A.",  u"NASA",      u"Mr",     u"1998",  u"1,000",
    u"21st", u"abc123", u"New",   u"York",  u"of",        u"the",     u"zxjPRDor0", u"zxjCR",  u"？",    u"　",
    u"bank", u"Smith", u"in",     u"spite", u"zzz",       u"1998-2000", u"www.a.b", u"\u00e9",  u"\U0001F600"};

// Adds one noun sense with the placeholder translation "x". The returned sense lets the caller set
// further features on it, as the class 4 "bank" does.
FinePOS_EX Sense(const Dictionary_EX& dictionary, std::string_view headword, int readingClass)
{
    const FinePOS_EX finePOS = FindEntryItemByName(dictionary, headword).AddFinePOS();
    finePOS.SetSourcePOS(static_cast<WORD>(kNounCategory));
    finePOS.SetFinePOSClass(readingClass);
    finePOS.AddParaphrase().SetTranslation("x");
    return finePOS;
}

// Builds two dictionaries whose headwords overlap on purpose: "New York" beside "New" and "York",
// "in spite of" beside "in spite", and "bank" in both the user and the system dictionary.
Dictionary_EX FixtureDictionary()
{
    const Dictionary_EX system = Dictionary_EX::NewTemporaryDictionary();
    system.SetId(1);
    for (const char* word : {"New York", "New", "York", "etc.", "of", "the", "(", ")", ".", "bank", "Smith"})
        Sense(system, word, 0);
    Sense(system, "in spite of", 5);
    Sense(system, "in spite", 2);
    // 81 and 0 lie just outside the domain range 1 to 80 and 5 lies inside it, so comparing this
    // reading can reach the out_of_range refusal accepted below.
    Sense(system, "bank", 4).SetFinePOSItems({{81, 3}, {0, 1}, {5, 2}});
    Sense(system, "of the", 0).SetSourceSubPOS(SourceSubPOS::From(std::string(100, 'k'), "zzz_w"));
    // Unlike the senses made by Sense, this one gets no class and no paraphrase.
    FindEntryItemByName(system, "spite").AddFinePOS().SetSourcePOS(static_cast<WORD>(kNounCategory));
    const Dictionary_EX user = Dictionary_EX::NewTemporaryDictionary();
    user.SetId(10001);
    AttributeBits domains;
    domains.words[0] = 0x10;
    user.SetAttributeBits(domains);
    Sense(user, "bank", 0);
    Sense(user, "New York", 5);
    return NewComposite({user, system});
}

void Check(bool condition)
{
    // Aborting ends the process, which the fuzzer reports as a crash; unlike assert, it also works
    // in builds with NDEBUG.
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built on the first input and shared by all later ones, which saves rebuilding it for each
    // run.
    static const Dictionary_EX dictionary = FixtureDictionary();
    framework::TokenIdGenerator generator;
    framework::TokenTextTable texts;
    HeadingPeriodSet headings;
    std::vector<framework::TokenCode> tokens;
    // Each token takes two bytes, the first for its kind and the second for its text; an odd last
    // byte is ignored.
    for (std::size_t at = 0; at + 2 <= size && tokens.size() < 400; at += 2) {
        const std::uint32_t kind = data[at] % 36;
        // End marks drawn from the input are dropped, so the one appended after the loop is the
        // only one and comes last.
        if (kind == framework::kTokenEndOfSentence || kind == framework::kTokenEOF)
            continue;
        const framework::TokenCode code = generator.NewId(kind);
        const std::uint8_t pick = data[at + 1];
        // Picks below 200 wrap around the 39 table texts, so 41 gives index 2, the period. Picks
        // from 200 to 255 give runs of 10 to 65 letters "a", which help long inputs pass the text
        // limit.
        std::u16string text = pick < 200 ? kTexts[pick % std::size(kTexts)] : std::u16string(pick - 190, u'a');
        texts.Add(code, text);
        // Picks divisible by 7 mark the token as a heading period whatever its text is, so the set
        // may also name tokens that are no period.
        if (pick % 7 == 0)
            headings.Add(framework::SerialOf(code));
        tokens.push_back(code);
    }
    tokens.push_back(generator.NewId(framework::kTokenEndOfSentence));

    TranslationSettings settings;
    SentenceContext context(settings);
    std::vector<SentenceWord> words;
    std::vector<WordSpanMark> spans;
    std::vector<WordInsertNote> notes;
    SentencePreparer preparer(generator);
    preparer.SetHeadingPeriods(&headings);
    preparer.SetDictionary(dictionary);
    const SentenceSource source(tokens, &texts);
    // Measured before the try block so that the handler can tell whether the refusal was
    // justified.
    const std::size_t narrowLength = source.Narrow().size();
    try {
        preparer.Prepare(words, spans, notes, source);
    } catch (const SentenceTextTooLong&) {
        // A refusal counts as correct only when the narrow text really exceeds the limit.
        Check(narrowLength > kMaxSentenceTextBytes);
        return 0;
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        Check(words[i].start <= words[i].end && words[i].end <= narrowLength);
        // Only the starts are compared, and equal starts pass, so words may share a position or
        // overlap.
        Check(i == 0 || words[i - 1].start <= words[i].start);
    }
    // Longer sentences end here: their word extents have been checked, but they are not analysed.
    if (words.size() > 256)
        return 0;
    context.source = source;
    context.Fill(words, spans, notes, false);
    try {
        LexicalAnalyzer analyzer(context);
        analyzer.Run(dictionary, context.tokenDictionary, context.guessDictionary);
    } catch (const HitLimitException&) {
        return 0;
    } catch (const std::out_of_range&) {
        // The accepted refusal for a domain outside 1 to 80, which the fixture's "bank" sense can
        // cause.
        return 0;
    }
    // Reached only when the analysis finished. Each item refers to its reading by index, so an
    // index equal to the table's size is already invalid.
    for (std::size_t c = 0; c < context.chart.CellCount(); ++c)
        for (const ChartItem& item : context.chart.CellAt(c).Items())
            Check(item.index >= 0 && static_cast<std::size_t>(item.index) < context.chart.Readings().size());
    return 0;
}
