// The first stage of a chain built for a client's request: reads the client's text through
// ITranslationSource (chunks) or IPOSSettingTranslationSource (sentences with forced parts
// of speech), turns CR LF and lone CR into LF while keeping the part-of-speech settings on
// their characters and noting the client's own line ends (SourceLineEnds), and hands the
// text on as one "Word" token per character. In sentence mode an "EndOfSentence" follows
// the last character of every text read. A failing result of the source is thrown as that
// HRESULT. A CR LF cut between two pieces of text is one line end.
#pragma once

#include "common/services/TextOffsetAdjuster.h"
#include "engine/framework/PipelineStages.h"
#include "engine/framework/SourceLineEnds.h"
#include "engine/framework/VectorQueue.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Variant.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

struct ITranslationSource;
struct IPOSSettingTranslationSource;

namespace framework {

class ProducerFromITranslationSource : public Producer, public client::TextOffsetAdjuster {
public:
    // Holds a reference on the source, which may be null (the first pull then throws
    // E_NOINTERFACE).
    ProducerFromITranslationSource(IUnknown* source, TokenIdGenerator* generator, bool sentenceMode);

    TokenCode NextToken() override;

    // The next pull throws UserCanceledException. Safe to call from any thread.
    void Cancel() { cancelled_ = true; }
    // The characters handed on as tokens so far, over every text of the request.
    std::int32_t CharactersProduced() const { return charactersProduced_; }
    // The client's line ends behind the LFs handed on, by their offsets in the characters
    // counted by CharactersProduced.
    SourceLineEnds& LineEnds() { return lineEnds_; }
    void SetSentenceMode(bool on) { sentenceMode_ = on; }
    // Blanks e-mail quotation marks (" ", "-", ">") at the start of every line read.
    void SetBlankLineStartMarks(bool on) { blankLineStartMarks_ = on; }

    // Moves the part-of-speech settings for a change of the text being converted.
    void AdjustForInsertion(std::uint32_t offset, std::uint32_t count, bool growAtStart) override;

protected:
    // Called before each character token is made and, in sentence mode, once more after
    // the last character of a text.
    virtual void AtPosition(std::uint32_t position);
    // Blanks the e-mail quotation marks of a text read (BlankEMailPrefixes).
    virtual void BlankLineStartMarks(std::u16string& text);

    // Queues a token of a derived producer's own to be handed on next.
    void QueueToken(TokenCode code) { queue_.push_back(code); }
    // The text being handed on and its settings, longest first.
    const std::u16string& Buffer() const { return buffer_; }
    const std::vector<client::POSSettingEntry>& PartOfSpeechSettings() const { return settings_; }

private:
    // Reads on when nothing is queued: a character token with nothing queued before or
    // after it comes back to be handed on at once, anything else is queued.
    std::optional<TokenCode> Refill();
    void ReadSource();
    void ReadSentence();
    void ReadCharacters();

    bool blankLineStartMarks_ = false;
    com::ComPtr<IUnknown> source_;
    com::ComPtr<IPOSSettingTranslationSource> sentenceSource_;
    com::ComPtr<ITranslationSource> textSource_;
    std::u16string buffer_;
    std::vector<client::POSSettingEntry> settings_;
    std::uint32_t position_ = 0;
    std::int32_t charactersProduced_ = 0;
    SourceLineEnds lineEnds_;
    VectorQueue<TokenCode> queue_;
    // A CR that ended the last piece read, to go before the next piece.
    bool heldCR_ = false;
    std::atomic<bool> cancelled_ = false;
    bool sentenceMode_;
};

// At the start of the text and after every LF, each character of the run of " ", "-" and
// ">" that begins there becomes a space; the text's length never changes.
void BlankEMailPrefixes(std::u16string& text);

// Reads the three part-of-speech arrays of a sentence: starts and lengths of 32-bit
// integers, names of texts, all of one dimension and the same count. A setting with a
// negative start or length, or reaching beyond the text's length, is left out. Nothing
// when the arrays cannot be read.
std::optional<std::vector<client::POSSettingEntry>> ReadPOSSettingArrays(const VARIANT& starts, const VARIANT& lengths,
                                                                         const VARIANT& names,
                                                                         std::size_t textLength);

} // namespace framework
