// Sentence-by-sentence translation without a markup chain: SimplePiggyTranslateHelper reads
// sentences from a client's source (whole sentences from a part-of-speech source, else cut
// by the sentence lexer), has each translated inside an engine session and hands the result
// to SentenceTranslated, which the derived classes fill in: progress reports throttled by
// the client's notification interval, and the client's sink. The markup chains use
// TranslateSentence on a text they already hold.
#pragma once

#include "common/services/DictSourceEntry.h"
#include "engine/jaen/pipeline/SentenceLexer.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ISimpleTranslationProgress;

namespace jaen {

// The dictionary id the markup chains give a word that no dictionary supplied.
inline constexpr std::uint32_t kChainWordWithoutDictionary = 30003;

class SimplePiggyTranslateHelper {
public:
    // Any of the three may be null.
    SimplePiggyTranslateHelper(IUnknown* source, IUnknown* preferences, IUnknown* errors);
    virtual ~SimplePiggyTranslateHelper();

    // Reads, translates and delivers the next sentence; false when the source has none.
    bool TranslateNextSentence();
    // The source characters taken by the sentences read so far.
    std::uint32_t CharactersConsumed() const { return lexer_.CharactersConsumed(); }
    // Translates a text the caller holds; words without a dictionary get the chains' id.
    void TranslateSentence(std::u16string_view text, std::u16string& translation,
                           std::vector<client::DictSourceEntry>& records);

    // Delivers at most `maximum` further translations of the text (the library's, its main
    // one left out) through SentenceTranslated, each as a sentence of the text's length. They
    // are collected in an engine session and delivered after it ends, so that the client's
    // sink is never called under the engine lock.
    void DeliverAlternatives(std::u16string_view text, std::uint32_t maximum);

protected:
    virtual void AfterSentence(std::u16string_view) {}
    virtual void SentenceTranslated(const std::vector<client::DictSourceEntry>& records, std::uint32_t consumed,
                                    BSTR translation) = 0;

    // The translation inside a session, with one space appended when it does not end in
    // white space.
    void RunTranslation(std::u16string_view text, std::u16string& translation,
                        std::vector<client::DictSourceEntry>& records);
    void TranslateAndDeliver(std::u16string_view text);
    const SentenceLexer& Lexer() const { return lexer_; }

private:
    // The next sentence of the source; nothing at its end.
    std::optional<std::u16string> ReadSentence();

    SentenceLexer lexer_;
    com::ComPtr<IUnknown> source_;
    com::ComPtr<IUnknown> preferences_;
    std::unique_ptr<SentenceLexer::InputCharStream> stream_;
};

// Reports the characters of the sentences read so far to the client's progress object, at
// most once per notification interval.
class SimplePiggyTranslateHelperWithProgress : public SimplePiggyTranslateHelper {
public:
    static constexpr std::uint64_t kNoInterval = 0xFFFFFF;

    SimplePiggyTranslateHelperWithProgress(IUnknown* source, IUnknown* progress, IUnknown* preferences,
                                           IUnknown* errors);
    ~SimplePiggyTranslateHelperWithProgress() override;

    std::uint64_t IntervalMs() const { return intervalMs_; }

protected:
    void SentenceTranslated(const std::vector<client::DictSourceEntry>& records, std::uint32_t consumed,
                            BSTR translation) override;

private:
    com::ComPtr<ISimpleTranslationProgress> progress_;
    std::uint64_t intervalMs_ = kNoInterval;
    std::uint64_t lastNotice_;
};

// Also writes each translation to the client's sink: with its word alignment to an
// IFancyTranslationSink, else as text to an ITranslationSink.
class SimplePiggyTranslateHelperWithProgressAndNormalSink : public SimplePiggyTranslateHelperWithProgress {
public:
    // Throws E_INVALIDARG for a null sink.
    SimplePiggyTranslateHelperWithProgressAndNormalSink(IUnknown* source, IUnknown* sink, IUnknown* progress,
                                                        IUnknown* preferences, IUnknown* errors);

protected:
    void SentenceTranslated(const std::vector<client::DictSourceEntry>& records, std::uint32_t consumed,
                            BSTR translation) override;

private:
    com::ComPtr<IUnknown> sink_;
};

// Milliseconds of a monotonic clock, for the throttles of progress reports.
std::uint64_t MonotonicMilliseconds();

} // namespace jaen
