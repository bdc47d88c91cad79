// A translator for tests of the chain and of the translator's intake: it reads each word
// token as one sentence word, translates words through a small word list (a word it does
// not know keeps its text), one alignment record per word, and cuts the output with the
// translator's own EmitWords. Never part of the product.
#pragma once

#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/core/EtoJTranslator.h"
#include "engine/framework/TokenCode.h"
#include "engine/framework/TokenTextTable.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace enja {

// TranslateSentence fills the context and notes what it was given, AnalyzeSentence only reports
// whether to cancel, and TransferAndGenerate makes the output straight from the source tokens,
// without any tree. A test sets the switches before the run and reads the noted values after it.
class TestTranslator : public EtoJTranslator {
public:
    using EtoJTranslator::EmitWords;
    using EtoJTranslator::Messages;

    // An empty target, as for "the", still gets its alignment record, of length zero, and adds
    // nothing to the output.
    std::map<std::u16string, std::u16string> words{{u"cat", u"猫"}, {u"sits", u"座る"}, {u"the", u""}};
    std::vector<WORD> effortSeen;
    std::vector<BYTE> fallbackSeen;
    std::vector<std::int32_t> stylesSeen;
    std::vector<DomainSet> domainsSeen;
    // Replaced at each sentence, so it holds the ranges of the last one, while the other lists
    // grow by one entry a call.
    std::vector<RangeSetting> rangesSeen;
    std::vector<Dictionary_EX> dictionariesSeen; // the look-up dictionary of each sentence
    std::vector<UntranslatedReason> reasons;
    // Fails a sentence at effort level 0 only, so another try at a different level succeeds.
    bool failAtEffortZero = false;
    bool cancelParse = false;
    // Called inside TranslateSentence once the context is filled, so a test can act in the middle
    // of a sentence; may be left empty.
    std::function<void()> during;

protected:
    bool TranslateSentence(SentenceContext& context, const SentenceSource& source, bool,
                           const Dictionary_EX& dictionary) override
    {
        dictionariesSeen.push_back(dictionary);
        effortSeen.push_back(context.effortLevel);
        fallbackSeen.push_back(context.optionBytes[3]);
        stylesSeen.push_back(context.outputStyle);
        domainsSeen.push_back(context.domains.ActiveSet());
        std::vector<SentenceWord> sentenceWords;
        for (std::size_t i = 0; i < source.Size(); ++i) {
            if (framework::TypeOf(source.Tokens()[i]) == framework::kTokenWord) {
                SentenceWord word;
                word.start = static_cast<WORD>(source.NarrowStart(i));
                // A word ends where the next token starts, so for the last token the start asked
                // for is the one at Size().
                word.end = static_cast<WORD>(source.NarrowStart(i + 1));
                sentenceWords.push_back(word);
            }
        }
        context.Fill(sentenceWords, {}, {}, false);
        ApplyRanges(context);
        // Read after ApplyRanges, so that the noted records are the ranges as applied to this
        // sentence.
        rangesSeen = context.ranges.Records();
        if (during)
            during();
        return !(failAtEffortZero && context.effortLevel == 0);
    }
    bool AnalyzeSentence(SentenceContext&, bool& cancelled) override
    {
        // Cancelling sets the flag and also returns false; otherwise the analysis counts as done
        // without any work.
        cancelled = cancelParse;
        return !cancelParse;
    }
    bool TransferAndGenerate(Tokens& results, Records& records, SentenceContext&, const SentenceSource& sentence) override
    {
        const Tokens& tokens = sentence.Tokens();
        std::u16string output;
        std::vector<AlignmentRecord> alignment;
        // Counts UTF-16 units over all tokens, not only words, so that a word's position includes
        // the blanks and marks before it. With a blank token between them, "the cat" puts "cat" at
        // source 4, while its output starts at 0 because "the" gave nothing.
        std::uint32_t source = 0;
        for (framework::TokenCode code : tokens) {
            // A code without a text in the table counts as empty and moves no position.
            const auto text = std::u16string(TextTable()->TextOf(code).value_or(std::u16string_view()));
            if (framework::TypeOf(code) == framework::kTokenWord) {
                const auto known = words.find(text);
                const std::u16string target = known == words.end() ? text : known->second;
                const auto start = static_cast<std::uint32_t>(output.size());
                alignment.push_back({start, static_cast<std::uint32_t>(target.size()), source,
                                     static_cast<std::uint32_t>(text.size()), 7, 0, 0, 0});
                output += target;
            }
            source += static_cast<std::uint32_t>(text.size());
        }
        // The alignment must be complete by now, since its records tell where each word lies in
        // the output.
        EmitWords(results, records, output, alignment, tokens);
        return true;
    }
    void NoteUntranslated(UntranslatedReason reason) override { reasons.push_back(reason); }
};

// The core's parts with the test translator.
class TestTranslatorParts : public EnJaChainPartsFactory {
public:
    std::unique_ptr<framework::TranslatorStage> NewEtoJTranslator() const override
    {
        return std::make_unique<TestTranslator>();
    }
};

} // namespace enja
