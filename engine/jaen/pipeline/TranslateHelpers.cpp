/*
 * Drives translation one sentence at a time: a sentence comes from the client's source, may have
 * its e-mail prefixes blanked, is translated in an EngineSession local to RunTranslation, and goes
 * to the virtual SentenceTranslated and then AfterSentence. The progress class implements
 * SentenceTranslated as a throttled report, and the sink class calls that version before it
 * writes. TranslateSentence enters halfway: it runs the same translation but returns the result to
 * its caller and delivers nothing. A failed read leaves as a thrown HRESULT value.
 */
#include "engine/jaen/pipeline/TranslateHelpers.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/framework/ProducerFromITranslationSource.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/pipeline/ClientSink.h"
#include "engine/jaen/pipeline/DocumentMarkupSettings.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <chrono>
#include <cwctype>

namespace jaen {

// steady_clock counts from an unspecified start, so only the difference between two results has a
// meaning.
std::uint64_t MonotonicMilliseconds()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

SimplePiggyTranslateHelper::SimplePiggyTranslateHelper(IUnknown* source, IUnknown* preferences, IUnknown* errors)
    : lexer_(preferences, errors), source_(source), preferences_(preferences)
{
}

SimplePiggyTranslateHelper::~SimplePiggyTranslateHelper() = default;

std::optional<std::u16string> SimplePiggyTranslateHelper::ReadSentence()
{
    com::ComPtr<IPOSSettingTranslationSource> sentences;
    if (source_ &&
        SUCCEEDED(source_->QueryInterface(IID_IPOSSettingTranslationSource, sentences.ReleaseAndGetVoidAddress()))) {
        com::Bstr text;
        com::Variant starts, lengths, names;
        const HRESULT hr = sentences->ReadSentence(text.ReleaseAndGetAddressOf(), starts.ReleaseAndGetAddressOf(),
                                                   lengths.ReleaseAndGetAddressOf(), names.ReleaseAndGetAddressOf());
        // This branch never returns nullopt: a failure is thrown, and an end reported with a
        // success code can show only as empty text, which TranslateNextSentence takes as the end.
        if (FAILED(hr))
            throw hr;
        return std::u16string(text.View());
    }
    // Opened at the first read and then kept, because each later call must go on where the last
    // sentence stopped.
    if (!stream_)
        stream_ = lexer_.OpenSource(source_.Get(), 0);
    try {
        return lexer_.NextSentence(*stream_);
    } catch (const SentenceLexer::EOFException&) {
        return std::nullopt;
    }
}

bool SimplePiggyTranslateHelper::TranslateNextSentence()
{
    std::optional<std::u16string> sentence = ReadSentence();
    if (!sentence || sentence->empty())
        return false;
    // The blanking changes the sentence in place before translation, so the length reported as
    // consumed and the text given to AfterSentence are those of the blanked sentence.
    if (DocumentMarkupSettings(preferences_.Get()).handleInputEMailPrefixes)
        framework::BlankEMailPrefixes(*sentence);
    TranslateAndDeliver(*sentence);
    return true;
}

void SimplePiggyTranslateHelper::RunTranslation(std::u16string_view text, std::u16string& translation,
                                                std::vector<client::DictSourceEntry>& records)
{
    EngineSession session(preferences_.Get(), 0, false);
    // A local result leaves the caller's translation untouched if the session throws. Empty text
    // skips the engine, giving an empty translation and leaving the records as they came in.
    std::u16string translated;
    if (!text.empty())
        session.TranslateSentence(text, translated, records);
    translation = std::move(translated);
    // Keeps consecutive sentences apart in the output: "One." becomes "One. ", while "One.\n" and
    // an empty translation stay as they are.
    if (!translation.empty() && !std::iswspace(static_cast<wint_t>(translation.back())))
        translation += u' ';
}

void SimplePiggyTranslateHelper::DeliverAlternatives(std::u16string_view text, std::uint32_t maximum)
{
    std::vector<std::u16string> translations;
    std::vector<std::vector<client::DictSourceEntry>> recordLists;
    {
        EngineSession session(preferences_.Get(), 0, false);
        session.GetSentenceAlternatives(maximum, text, translations, recordLists);
    }
    // Alternatives go out as the session gave them: no space is appended and AfterSentence is not
    // called, unlike in TranslateAndDeliver.
    for (std::size_t i = 0; i < translations.size(); ++i) {
        const com::Bstr delivered(translations[i]);
        SentenceTranslated(recordLists[i], static_cast<std::uint32_t>(text.size()), delivered.Get());
    }
}

void SimplePiggyTranslateHelper::TranslateAndDeliver(std::u16string_view text)
{
    std::u16string translation;
    std::vector<client::DictSourceEntry> records;
    RunTranslation(text, translation, records);
    const com::Bstr delivered(translation);
    SentenceTranslated(records, static_cast<std::uint32_t>(text.size()), delivered.Get());
    AfterSentence(text);
}

void SimplePiggyTranslateHelper::TranslateSentence(std::u16string_view text, std::u16string& translation,
                                                   std::vector<client::DictSourceEntry>& records)
{
    RunTranslation(text, translation, records);
    // Only this path changes the id; records delivered through TranslateAndDeliver keep
    // kNoDictionaryId.
    for (client::DictSourceEntry& record : records)
        if (record.GetDictID() == client::kNoDictionaryId)
            record.SetDictID(kChainWordWithoutDictionary);
    AfterSentence(text);
}

SimplePiggyTranslateHelperWithProgress::SimplePiggyTranslateHelperWithProgress(IUnknown* source, IUnknown* progress,
                                                                               IUnknown* preferences, IUnknown* errors)
    : SimplePiggyTranslateHelper(source, preferences, errors), lastNotice_(MonotonicMilliseconds())
{
    if (progress)
        progress->QueryInterface(IID_ISimpleTranslationProgress, progress_.ReleaseAndGetVoidAddress());
    if (!progress_)
        return;
    // The negative start value marks "no answer": if it is still negative after the call,
    // kNoInterval stays, about 4.7 hours in milliseconds. An answer of 0.5 gives 500 ms, and 0
    // lets every sentence report.
    float seconds = -1.0f;
    progress_->get_NotificationFrequency(&seconds);
    if (seconds >= 0.0f)
        intervalMs_ = static_cast<std::uint64_t>(seconds * 1000.0f);
}

SimplePiggyTranslateHelperWithProgress::~SimplePiggyTranslateHelperWithProgress() = default;

void SimplePiggyTranslateHelperWithProgress::SentenceTranslated(const std::vector<client::DictSourceEntry>&,
                                                                std::uint32_t, BSTR)
{
    if (!progress_)
        return;
    const std::uint64_t now = MonotonicMilliseconds();
    // With a last notice at 1000 and an interval of 500, a sentence at 1499 is passed over and one
    // at 1500 reports. The constructor sets the first lastNotice_, so the first report also waits
    // a full interval.
    if (now < lastNotice_ + intervalMs_)
        return;
    progress_->NoteBytesProcessed(static_cast<INT>(Lexer().CharactersConsumed()));
    // The clock is read again so that time spent inside the client's call does not count towards
    // the next interval.
    lastNotice_ = MonotonicMilliseconds();
}

SimplePiggyTranslateHelperWithProgressAndNormalSink::SimplePiggyTranslateHelperWithProgressAndNormalSink(
    IUnknown* source, IUnknown* sink, IUnknown* progress, IUnknown* preferences, IUnknown* errors)
    : SimplePiggyTranslateHelperWithProgress(source, progress, preferences, errors), sink_(sink)
{
    if (!sink_)
        throw HRESULT(E_INVALIDARG);
}

void SimplePiggyTranslateHelperWithProgressAndNormalSink::SentenceTranslated(
    const std::vector<client::DictSourceEntry>& records, std::uint32_t consumed, BSTR translation)
{
    SimplePiggyTranslateHelperWithProgress::SentenceTranslated(records, consumed, translation);
    // SysStringLen gives the stored length, so embedded null characters survive; a null BSTR is
    // written as empty text.
    ClientSink(sink_.Get()).Write(records, consumed,
                                  translation ? std::u16string_view(translation, SysStringLen(translation)) : u"");
}

} // namespace jaen
