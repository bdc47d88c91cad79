// The chain stage that cuts the token stream into sentences. It reads tokens ahead into a
// window through its input filter (a quote closer that settles ambiguous quotes), looks
// for the end of the current sentence within 5000 window positions, lets the user's
// sentence-end rules move or refuse that end, and emits the sentence's tokens followed by
// an "EndOfSentence". On its own it ends sentences only at explicit "EndOfSentence" and
// "SkippedSent" tokens and at the end of input; the English sentence-end finder derives
// from it and adds the rules of English text.
#pragma once

#include "engine/enja/dict/Handles.h"
#include "engine/enja/front/HeadingPeriodSet.h"
#include "engine/framework/ChainPartsFactory.h"
#include "engine/framework/EnglishQuoteCloser.h"
#include "engine/framework/UserSentenceEndFinder.h"
#include "engine/framework/VectorQueue.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace framework {
class MarkupTags;
}

namespace enja {

class EnglishSentenceEnder : public framework::SentenceEndFinderStage {
public:
    // Tells line-break-like tokens from content.
    class NewlineLikeTokenDetector {
    public:
        enum Result { kLineBreak = 0, kContent = 1, kNeutral = 2 };
        virtual ~NewlineLikeTokenDetector() = default;
        // The chain's markup tags; null in plain-text chains.
        virtual void SetMarkupTags(const framework::MarkupTags* tags) { tags_ = tags; }
        // A "Newline", and with SGML markup a PRE start tag, is a line break; "Space",
        // "Tab" and white-space words are neutral; everything else is content.
        virtual Result Classify(framework::TokenCode code, const framework::TokenTextTable* table) const;

    private:
        const framework::MarkupTags* tags_ = nullptr;
    };

    // How far ahead the search for an end looks before it releases a piece of the text.
    static constexpr std::size_t kSearchPositions = 5000;

    EnglishSentenceEnder();

    void SetProducer(framework::Producer* producer) override;
    void SetTokenIdGenerator(framework::TokenIdGenerator* generator) override;
    void SetTokenTextTable(framework::TokenTextTable* table) override;
    framework::TokenCode NextToken() override;

    // The chain's dictionaries and user sentence-end rule file.
    void SetRunSettings(const framework::RunSettings& settings) override;
    // Heading-label periods go to the map when it is the chain's heading-period set.
    void SetSharedMap(framework::ChainSharedMap& finderToTranslator) override;

    virtual void SetDictionaries(const std::vector<Dictionary_EX>& dictionaries);
    // An empty path clears the rules; otherwise they are loaded afresh from the file, and
    // a file that cannot be read leaves none.
    virtual void LoadUserSentenceEndRules(const std::filesystem::path& ruleFile);
    virtual void SetNewlineEndsSentence(bool on);
    // Reads through another filter from now on; it gets the ender's upstream, generator
    // and text table. Null is stored and nothing else is done.
    virtual void SetInputFilter(framework::EnglishQuoteCloser* filter);

    // The chain's markup tags, for the input filter and the line-break test too; null in
    // plain-text chains. With SGML markup, newlines may end sentences inside PRE, SCRIPT
    // and STYLE elements.
    void SetMarkupTags(const framework::MarkupTags* tags);
    void SetHeadingPeriodSet(HeadingPeriodSet* periods) { headingPeriods_ = periods; }
    // Whether the text before the first token read ended with a line break.
    void SetLineBreakFlag(bool on) { lineBreak_ = on; }
    bool LineBreakFlag() const { return lineBreak_; }
    int UserRuleCount() const { return userRules_.GetEntryCount(); }

protected:
    // Finds the end of the current sentence and emits the sentence.
    virtual void FindNextSentence();
    // Emits window tokens 0 to e into the output queue and drops them from the window.
    virtual void EmitSentence(std::size_t e);
    virtual framework::TokenCode NewEndOfSentenceCode();
    // Whether the sentence ends at or near the token at window index i; `end` receives the
    // index of its last token.
    virtual bool IsSentenceEnd(std::size_t i, std::size_t& end);
    // Applies the user's rules to a candidate end, which they may move; false to search on.
    virtual bool UserRulesAllowEnd(std::size_t& end);
    // Pairs the sentence's quotes; the finder also absorbs repeated end tokens into e.
    virtual void NoteSentenceEnd(std::size_t& e);
    virtual void AppendEndOfSentence();

    // Records the period at i in the heading-period set when it closes a heading label;
    // the base ender records nothing.
    virtual bool RecordHeadingPeriod(std::size_t i);

    // Window operations; a token exists once the window holds it.
    bool EnsureToken(std::size_t i);
    framework::TokenCode At(std::size_t i) const { return window_[i]; }
    std::uint32_t KindAt(std::size_t i) const { return framework::TypeOf(window_[i]); }
    bool IsKind(std::size_t i, std::uint32_t kind);
    bool IsBlank(std::size_t i);
    bool HasContentUpTo(std::size_t n);
    bool NewlineBefore(std::size_t i);
    bool NewlineAfter(std::size_t i);
    std::optional<std::size_t> PrevNonBlank(std::size_t i);
    std::optional<std::size_t> FirstContent();
    std::optional<std::size_t> NextContent(std::size_t i);
    bool PrevNonBlankIsKind(std::size_t i, std::uint32_t kind);
    std::optional<std::u16string_view> TextOf(std::size_t i);
    std::size_t WindowSize() const { return window_.size(); }
    // Inserts a code before window index i.
    void InsertToken(std::size_t i, framework::TokenCode code);
    // Gives the token at i another kind; its serial stays.
    void Retype(std::size_t i, std::uint32_t kind);
    framework::TokenCode NewToken(std::uint32_t kind);

    const NewlineLikeTokenDetector& Detector() const { return newlineDetector_; }
    HeadingPeriodSet* HeadingPeriods() const { return headingPeriods_; }
    // Where the sentence is cut when no end is found within the search's reach.
    void NoteCutIndex(std::size_t i) { cutIndex_ = i; }

private:
    // Follows the PRE, SCRIPT and STYLE elements of SGML markup as tokens are read.
    void NoteMarkup(framework::TokenCode code);

    framework::VectorQueue<framework::TokenCode> output_;
    std::vector<framework::TokenCode> window_;
    bool lineBreak_ = true;
    framework::EnglishQuoteCloser quoteCloser_;
    framework::EnglishQuoteCloser* input_ = &quoteCloser_;
    NewlineLikeTokenDetector newlineDetector_;
    framework::UserSentenceEndFinder userRules_;
    HeadingPeriodSet* headingPeriods_ = nullptr;
    const framework::MarkupTags* markupTags_ = nullptr;
    std::optional<std::size_t> cutIndex_;
    // How many tokens at the window's start are known to be blanks without passed
    // characters: the tests that look back over a long run of empty lines stop there.
    std::size_t blankLead_ = 0;
};

} // namespace enja
