// Helpers of the lexical-analysis tests: a sentence's words written as short notes, run
// through the lexical analysis over a fixture dictionary, and the readings of a chart cell
// shown as "CATEGORY@dictionary".
#pragma once

#include "engine/enja/core/shared/TranslationSettings.h"
#include "engine/enja/core/prepare/LexicalAnalyzer.h"
#include "engine/enja/core/prepare/SentencePreparer.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/framework/TokenIdGenerator.h"

#include <string>
#include <vector>

namespace enja::test {

// One word of a test sentence. Its offsets are not given here: the constructor of Analysis works
// them out from the text lengths and spaceAfter, so a spec needs only its text.
struct WordSpec {
    std::string text;
    bool spaceAfter = false;
    std::uint32_t kind = framework::kTokenWord;
    BYTE marks = 0;
    SHORT hyphenStarts = 0;
    SHORT hyphenEnds = 0;
};

// One sentence's context, filled with words and analysed.
class Analysis {
public:
    // Lays the words out from offset 0, marks acronyms and fills the context; nothing is looked up
    // until Run is called.
    explicit Analysis(const std::vector<WordSpec>& specs, const framework::DictionaryPriorities& weights = {})
        : settings(WithWeights(weights)), context(settings)
    {
        std::vector<SentenceWord> words;
        WORD position = 0;
        for (const WordSpec& spec : specs) {
            SentenceWord word;
            word.token = generator.NewId(spec.kind);
            word.text = spec.text;
            word.start = position;
            // The end is exclusive and a following space counts as one position: "dogs" with
            // spaceAfter covers 0 to 4, and the next word starts at 5.
            position = static_cast<WORD>(position + spec.text.size());
            word.end = position;
            word.spaceAfter = spec.spaceAfter;
            word.marks = spec.marks;
            word.hyphenStarts = spec.hyphenStarts;
            word.hyphenEnds = spec.hyphenEnds;
            if (spec.spaceAfter)
                ++position;
            words.push_back(word);
        }
        // Acronyms are marked on the local list before Fill receives it, so the context is filled
        // with words that already carry those marks.
        SentencePreparer::MarkAcronyms(words);
        context.Fill(words, {}, {}, false);
        context.messageCallback = [](std::string_view word, WORD offset, WordMessageList& list) {
            list.push_back({std::string(word), offset});
        };
        // The context points at a member of this object, so the object must outlive every analysis
        // that reports words.
        context.messageList = &messages;
    }

    static TranslationSettings WithWeights(const framework::DictionaryPriorities& weights)
    {
        TranslationSettings made;
        made.dictionaryPriorities = weights;
        return made;
    }

    // The analyzer lives only for this call. Its readings stay in context.chart, where Cell and
    // EmptyCells look afterwards.
    int Run(const Dictionary_EX& dictionary)
    {
        LexicalAnalyzer analyzer(context);
        return analyzer.Run(dictionary, context.tokenDictionary, context.guessDictionary);
    }

    // "CATEGORY@id" of each item of the cell, in item order.
    std::vector<std::string> Cell(std::size_t first, std::size_t last) const
    {
        std::vector<std::string> shown;
        for (const ChartItem& item : context.chart.Cell(first, last).Items()) {
            const Reading& reading = context.chart.ReadingOf(item);
            const char* name = GrammarTables().CategoryName(reading.GetCategory());
            // A category without a name shows as "?", because a std::string must not be built from
            // a null pointer.
            shown.push_back(std::string(name ? name : "?") + "@" +
                            std::to_string(reading.GetEntry().GetDictionary().GetId()));
        }
        return shown;
    }

    // Gives every cell one reading, so that emptied cells show.
    void FillEveryCell(const Reading& reading)
    {
        // AddReading takes the distance from the first word to the last, not the last index: cell
        // 1-3 is passed as 1 and 2, a one-word cell as its index and 0.
        LexicalAnalyzer analyzer(context);
        context.chart.Allocate(context.words.size());
        for (std::size_t last = 0; last < context.words.size(); ++last)
            for (std::size_t first = 0; first <= last; ++first)
                analyzer.AddReading(reading, first, last - first, false);
    }

    // "first-last" of the cells without items.
    std::vector<std::string> EmptyCells() const
    {
        // The order is by last word, then by first: three words give 0-0, 0-1, 1-1, 0-2, 1-2, 2-2
        // when every cell is empty.
        std::vector<std::string> empty;
        for (std::size_t last = 0; last < context.words.size(); ++last)
            for (std::size_t first = 0; first <= last; ++first)
                if (context.chart.Cell(first, last).Empty())
                    empty.push_back(std::to_string(first) + "-" + std::to_string(last));
        return empty;
    }

    std::vector<std::string> Reported() const
    {
        std::vector<std::string> words;
        for (const WordMessage& message : messages)
            words.push_back(message.word);
        return words;
    }

    framework::TokenIdGenerator generator;
    // Declared before the context, which is constructed from it; members are initialised in
    // declaration order.
    TranslationSettings settings;
    SentenceContext context;
    WordMessageList messages;
};

} // namespace enja::test
