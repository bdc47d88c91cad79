// The chains that answer where the next English sentence of a client's text ends: the
// front end of a translation chain (tokenizer, unit splitter, sentence-end finder and
// sentence retriever) with the translator stage bypassed, and a sink that grabs the text
// of the first sentence that comes out.
#pragma once

#include "engine/enja/front/FrontEndChain.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>

namespace enja {

class EOSDetector : public FrontEndChain {
public:
    // The chain's sink: appends the texts of the tokens it pulls up to the first
    // "EndOfSentence", "EOF" or "UserCancel", each as the page has it: a compound token (a
    // word made with character references or split by inline markup, a region left
    // untranslated) gives the texts of its parts, in the page's order.
    class SentenceGrabbingConsumer : public framework::TerminalConsumer {
    public:
        void SetCompoundDatabases(const framework::CompoundTokenDatabase* first,
                                  const framework::CompoundTokenDatabase* second);
        bool Run() override;
        std::u16string grabbed;

    private:
        void Grab(framework::TokenCode code);
        void AppendText(framework::TokenCode code);
        const framework::CompoundTokenDatabase* first_ = nullptr;
        const framework::CompoundTokenDatabase* second_ = nullptr;
        // Markup grabbed inside the word it stands in, not yet met on its own.
        std::unordered_set<framework::TokenCode> placed_;
    };

    // A detector over what the source yields; lineBreak tells whether the text before the
    // source's first character ended with a line break.
    EOSDetector(framework::Producer* source, const framework::RunSettings& settings, bool lineBreak,
                std::shared_ptr<const framework::ChainPartsFactory> parts = framework::RegisteredChainPartsFactory());

    // The text of the next sentence; empty at the end of the source.
    std::u16string GrabSentence();
    void SetLineBreakFlag(bool lineBreak) { Finder().SetLineBreakFlag(lineBreak); }

    // The translator stage gets no input; the pass-through filter reads the sentences.
    framework::Producer* BeforeTranslatorHook(framework::Producer* producer) override;
    framework::Producer* BeforeSinkHook(framework::Producer* producer) override;

protected:
    SentenceGrabbingConsumer& Grabber() { return grabber_; }

private:
    SentenceGrabbingConsumer grabber_;
    PassThroughTranslator passThrough_;
};

// Pulls the source's tokens until their texts reach the offset (in characters); false when
// the source ends first. With lineBreak, tells whether the last line feed or other
// character that is not white space was a line feed (left alone when nothing is skipped).
bool SkipSourceText(framework::Producer& source, const framework::TokenTextTable& texts, std::size_t offset,
                    bool* lineBreak = nullptr);

// The text of the sentence that starts at the offset (in characters) of the source's text;
// empty when the source ends before the offset.
std::u16string FindSentenceAt(framework::Producer* source, std::size_t offset, const framework::RunSettings& settings,
                              std::shared_ptr<const framework::ChainPartsFactory> parts =
                                  framework::RegisteredChainPartsFactory());

} // namespace enja
