// The chain that finds the first word of a text that the dictionaries do not define: a
// whole analysis chain whose translator stage only analyses, recording each token that no
// dictionary defines, and a sink that walks the analysed sentences and reports the first
// such token as a character offset and length in the text.
#pragma once

#include "engine/enja/front/FrontEndChain.h"
#include "engine/enja/front/UndefinedWordRecorder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace enja {

class UndefinedWordDetector : public FrontEndChain {
public:
    // The chain's sink: at each sentence end, walks the sentence's tokens, adding up their
    // text lengths, and stops at the first token in the undefined-word map.
    class SentenceGrabbingConsumer : public framework::TerminalConsumer {
    public:
        SentenceGrabbingConsumer(const framework::CompoundTokenDatabase& sentences, const UndefinedWordMap& undefined)
            : sentences_(sentences), undefined_(undefined)
        {
        }
        bool Run() override;
        // False when no word was found; else its offset and length.
        bool GetResult(std::int32_t& offset, std::int32_t& length) const;

    private:
        const framework::CompoundTokenDatabase& sentences_;
        const UndefinedWordMap& undefined_;
        std::int32_t offset_ = 0;
        bool found_ = false;
        std::int32_t resultOffset_ = 0;
        std::int32_t resultLength_ = 0;
    };

    // A detector over what the source yields. The chain's translator stage must record
    // undefined words (ChainPartMissing otherwise).
    UndefinedWordDetector(framework::Producer* source, const framework::RunSettings& settings,
                          std::shared_ptr<const framework::ChainPartsFactory> parts =
                              framework::RegisteredChainPartsFactory());

    // Runs the chain; false when no word was found, else the first undefined word's offset
    // and length. Cancellation and the stages' failures pass through.
    bool RunAndGetResult(std::int32_t& offset, std::int32_t& length);
    bool GetResult(std::int32_t& offset, std::int32_t& length) const { return grabber_.GetResult(offset, length); }

private:
    UndefinedWordMap undefined_;
    SentenceGrabbingConsumer grabber_;
};

// Builds a detector over the source, runs it and gives its result.
bool FindFirstUndefinedWord(framework::Producer* source, const framework::RunSettings& settings, std::int32_t& offset,
                            std::int32_t& length,
                            std::shared_ptr<const framework::ChainPartsFactory> parts =
                                framework::RegisteredChainPartsFactory());

} // namespace enja
