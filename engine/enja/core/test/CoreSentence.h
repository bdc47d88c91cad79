// Helper of the tests: one English sentence through the core as the translator takes it —
// prepared into its word list, looked up in a dictionary, parsed by the installed grammar
// and transferred — so that a test can look at the transferred tree as well as the text.
#pragma once

#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/TransferStages.h"
#include "engine/enja/core/parse/ChartParser.h"
#include "engine/enja/core/prepare/SentencePreparer.h"
#include "engine/enja/core/sentence/DomainState.h"
#include "engine/enja/core/test/SentenceTokens.h"

#include <string>
#include <vector>

namespace enja::test {

// The pieces of a plain sentence: words cut at spaces, a closing period or question mark
// as its own token, and the end of the sentence.
inline std::vector<Piece> SentencePieces(const std::u16string& text)
{
    std::vector<Piece> pieces;
    std::u16string word;
    const auto endWord = [&] {
        if (!word.empty())
            pieces.push_back(W(word));
        word.clear();
    };
    for (const char16_t c : text) {
        if (c == u' ') {
            endWord();
            pieces.push_back(Sp());
        } else if (c == u'.' || c == u'?') {
            endWord();
            pieces.push_back(c == u'.' ? P() : Mark(framework::kTokenQuestionMark, u"?"));
        } else {
            word += c;
        }
    }
    endWord();
    pieces.push_back(Eos());
    return pieces;
}

// The sentence prepared, looked up and parsed on construction; lookUp and parse keep the
// results of the look-up and of the parser.
class CoreSentence {
public:
    CoreSentence(const Dictionary_EX& dictionary, const std::u16string& text) : context_(settings_)
    {
        const std::vector<framework::TokenCode> tokens = rig_.Tokens(SentencePieces(text));
        context_.domains.AddCarried(DomainSetOfDictionary(dictionary));
        SentencePreparer preparer(rig_.generator);
        preparer.SetDictionary(dictionary);
        context_.source = SentenceSource(tokens, &rig_.texts);
        std::vector<SentenceWord> words;
        std::vector<WordSpanMark> spans;
        std::vector<WordInsertNote> notes;
        preparer.Prepare(words, spans, notes, context_.source);
        context_.Fill(words, spans, notes, false);
        WordMessageList messages;
        lookUp = RunSentenceLookUp(context_, [](std::string_view, WORD, WordMessageList&) {}, messages, dictionary);
        if (lookUp == kAllWordsKnown)
            parse = ChartParser(context_).Run();
    }

    bool Parsed() const
    {
        return lookUp == kAllWordsKnown && (parse == ChartParser::kAnalysed || parse == ChartParser::kPartial);
    }

    // The tree after the transfer stages; empty when the analysis left none.
    ParseTree Transfer() { return RunTransferStages(context_); }
    std::optional<CoreTranslation> Translate() { return RunCoreTranslation(context_); }

    int lookUp = -1;
    int parse = -1;

private:
    TokenRig rig_;
    TranslationSettings settings_;
    SentenceContext context_;
};

} // namespace enja::test
