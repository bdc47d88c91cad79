/*
 * Sets up, fills and empties the state of one sentence, and cuts stretches of source text out of
 * its tokens. Fill acts on switches and options that must be in place before it is called. The
 * text methods read source and not words, so they depend on neither Fill nor Reset.
 */
#include "engine/enja/core/sentence/SentenceContext.h"

namespace enja {
namespace {

Dictionary_EX NewTemporaryDictionary(WORD id)
{
    Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    dictionary.SetId(id);
    return dictionary;
}

} // namespace

SentenceContext::SentenceContext(const TranslationSettings& settings)
    : userWeight(settings.UserWeight()),
      analysisLevel(settings.AnalysisLevel()),
      readingGrade(settings.ReadingGrade()),
      optionByte(settings.OptionByte()),
      outputStyle(settings.OutputStyle().code),
      optionWords(settings.OptionWords()),
      generationOptions(settings.Options()),
      optionBytes(settings.OptionBytes()),
      generationSwitch(settings.GenerationSwitch()),
      effortLevel(settings.EffortLevel()),
      tokenDictionary(NewTemporaryDictionary(kTokenDictionaryId)),
      guessDictionary(NewTemporaryDictionary(kGuessDictionaryId)),
      candidatesPerNode_(settings.candidatesPerNode),
      dictionaryWeights_(settings.dictionaryPriorities)
{
    domains.Reset();
}

SentenceContext::~SentenceContext() { Reset(); }

void SentenceContext::Fill(const std::vector<SentenceWord>& newWords, const std::vector<WordSpanMark>& spans,
                           const std::vector<WordInsertNote>& notes, bool isLong)
{
    words = newWords;
    spanMarks = spans;
    insertNotes = notes;
    status = isLong ? 1 : 0;
    // This switch is 0 from construction on, so it has an effect only when set before Fill.
    if (analysisSwitches[2])
        domains.SetMode(DomainState::kDomainOneFitsMode);
    if (GenerationOptionByte(generationOptions[kMarkingOption], kMarkingByte) != 0) {
        DomainSet marked;
        // Positions in the set count from 0, so domain 2 is position 1.
        marked.set(kMarkedDomain - 1);
        domains.AddCarried(marked);
    }
    wordCount_ = static_cast<WORD>(words.size());
    if (isLong)
        flags |= kLongSentence;
}

// The insert notes, word count, status and flags stay, so WordCount() can differ from words.size()
// afterwards.
void SentenceContext::Reset()
{
    words.clear();
    spanMarks.clear();
    ranges.Clear();
}

// With the previous value in hand, a caller can change the number for a while and then put it
// back.
WORD SentenceContext::SetCandidatesPerNode(WORD n)
{
    const WORD previous = candidatesPerNode_;
    candidatesPerNode_ = n;
    return previous;
}

std::string SentenceContext::TextOfTokens(framework::TokenCode first, framework::TokenCode last) const
{
    std::string text;
    std::size_t i = 0;
    // Tokens are matched by serial alone. If the first serial is not found, i reaches the end and
    // the text stays empty.
    while (i < source.Size() && framework::SerialOf(source.Tokens()[i]) != framework::SerialOf(first))
        ++i;
    for (; i < source.Size(); ++i) {
        const framework::TokenCode token = source.Tokens()[i];
        const std::uint32_t kind = framework::TypeOf(token);
        // Tokens that are neither a newline nor content add nothing, though one of them can still
        // end the stretch.
        if (kind == framework::kTokenNewline)
            text += ' ';
        else if (framework::IsContentTokenType(kind))
            text += source.NarrowText(i);
        // Tested after the token's text is added, so the last token is included. If its serial
        // does not turn up from the first token on, the text runs to the end of the source.
        if (framework::SerialOf(token) == framework::SerialOf(last))
            break;
    }
    return text;
}

std::string SentenceContext::BracedTextOfTokens(framework::TokenCode first, framework::TokenCode last) const
{
    return "{" + TextOfTokens(first, last) + "}";
}

} // namespace enja
