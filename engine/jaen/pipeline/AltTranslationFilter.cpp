/*
 * Turns one source sentence into a series of translated sentences. The first round reads the
 * sentence from upstream, saves it and computes its alternatives; later rounds replay the saved
 * sentence with the next alternative until the list is used up, and then the input ends. Each
 * round needs CollectSentence, BeforeTranslate and TranslateSentence in that order, since they
 * share the saved sentence and the index of the current alternative.
 */
#include "engine/jaen/pipeline/AltTranslationFilter.h"

#include "engine/jaen/pipeline/TranslateHelpers.h"

namespace jaen {

using framework::TokenCode;

SGMLAltTranslationFilter::SGMLAltTranslationFilter(framework::Producer* upstream,
                                                   framework::TokenIdGenerator* generator,
                                                   framework::TokenTextTable* textTable, AlignmentMap* alignments,
                                                   const framework::MarkupTags* tags, IUnknown* preferences,
                                                   IUnknown* errors, std::uint32_t maximum)
    : SGMLTranslationFilter(upstream, generator, textTable, alignments, tags, preferences, errors), maximum_(maximum)
{
}

void SGMLAltTranslationFilter::CollectSentence(std::vector<TokenCode>& tokens, std::u16string& text, TokenCode& end)
{
    if (!replay_) {
        SGMLTranslationFilter::CollectSentence(tokens, text, end);
        savedTokens_ = tokens;
        savedText_ = text;
        savedEnd_ = end;
        replay_ = true;
        return;
    }
    // The index still belongs to the round just finished, so the test asks whether another
    // alternative follows. With three alternatives the sentence is replayed at index 0 and 1,
    // three rounds in all; with none, the input ends after the first round.
    if (current_ && *current_ + 1 < alternatives_.size()) {
        tokens = savedTokens_;
        text = savedText_;
        end = savedEnd_;
        return;
    }
    // Sentences after the first are not read from upstream; an end of input is made up instead.
    tokens.clear();
    text.clear();
    end = MakeToken(framework::kTokenEOF);
}

void SGMLAltTranslationFilter::BeforeTranslate(const std::vector<TokenCode>& tokens, std::u16string_view text,
                                               TokenCode end)
{
    // An index that is set means a replay: move on to the next alternative and leave the computed
    // list alone.
    if (current_) {
        ++*current_;
        return;
    }
    ComputeAlternatives(tokens, text, end, alternatives_);
    current_ = 0;
}

void SGMLAltTranslationFilter::TranslateSentence(const std::vector<TokenCode>&, std::u16string_view, TokenCode,
                                                 std::u16string& translation,
                                                 std::vector<client::DictSourceEntry>& records)
{
    // An empty list leaves the index at 0, which is already out of range, so the sentence gets an
    // empty translation and no records.
    if (!current_ || *current_ >= alternatives_.size()) {
        translation.clear();
        records.clear();
        return;
    }
    translation = alternatives_[*current_].text;
    records = alternatives_[*current_].records;
}

// Collects the sentence's own translation and then the library's further translations,
// at most the maximum in all; the alternatives are gathered in sessions of their own and
// appended after each has ended.
class RerurivAltTranslationFilter::MyXlator : public SimplePiggyTranslateHelper {
public:
    // Keeps a reference to the caller's list, which must outlive this object.
    MyXlator(IUnknown* preferences, IUnknown* errors, std::uint32_t maximum,
             std::vector<AlternativeTranslation>& alternatives)
        : SimplePiggyTranslateHelper(nullptr, preferences, errors), maximum_(maximum), alternatives_(alternatives)
    {
    }

    void Collect(std::u16string_view text) { TranslateAndDeliver(text); }

protected:
    void SentenceTranslated(const std::vector<client::DictSourceEntry>& records, std::uint32_t,
                            BSTR translation) override
    {
        // Translations beyond the maximum are dropped, and a maximum of 0 keeps none.
        if (alternatives_.size() >= maximum_)
            return;
        // The length comes from the BSTR itself, so embedded null characters survive; a null BSTR
        // becomes an empty text.
        alternatives_.push_back({translation ? std::u16string(translation, SysStringLen(translation)) : u"", records});
    }
    void AfterSentence(std::u16string_view text) override { DeliverAlternatives(text, maximum_); }

private:
    std::uint32_t maximum_;
    std::vector<AlternativeTranslation>& alternatives_;
};

void RerurivAltTranslationFilter::ComputeAlternatives(const std::vector<TokenCode>&, std::u16string_view text,
                                                      TokenCode, std::vector<AlternativeTranslation>& alternatives)
{
    // The helper lives for this one call and writes straight into the filter's list, the
    // sentence's own translation first.
    MyXlator xlator(Preferences(), Errors(), Maximum(), alternatives);
    xlator.Collect(text);
}

} // namespace jaen
