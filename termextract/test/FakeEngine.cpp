/*
 * Plays a translation engine and its dictionary-browsing service from public fields that a test
 * sets beforehand. The engine finds sentence ends by reading the source piece by piece, and hands
 * out the browsing object. A look-up there is recorded and queued on the caller's thread, then
 * answered through its callback by one thread that the first queued question starts. The lock
 * guards the record, the queue and the ending flag, but not the table of entries or the switches,
 * so these must be set before look-ups begin.
 */
#include "termextract/test/FakeEngine.h"

#include "termextract/TermForms.h"

#include "platform/com/Bstr.h"

#include <algorithm>

namespace termextract::test {

client::testing::EntryData Entry(std::u16string partOfSpeech, client::testing::TextMap inflections)
{
    client::testing::EntryData data;
    data.source.partOfSpeech = std::move(partOfSpeech);
    data.source.inflections = std::move(inflections);
    // Entries offer no learning data unless the test turns this on and fills in the counts.
    data.offersLearningData = false;
    return data;
}

HRESULT FakeEngine::get_TranslationEngineSpecification(IDispatch** spec)
{
    *spec = nullptr;
    // CopyTo gives the caller a reference of its own; without an object the caller gets the null
    // stored above.
    return specification ? specification.CopyTo(spec) : E_FAIL;
}

HRESULT FakeEngine::ShallowClone(IDispatch**)
{
    return E_NOTIMPL;
}

HRESULT FakeEngine::get_Preferences(IDispatch** prefs)
{
    *prefs = nullptr;
    return preferences ? preferences.CopyTo(prefs) : E_FAIL;
}

HRESULT FakeEngine::put_Preferences(IDispatch* value)
{
    preferences = value;
    ++preferencesPut;
    return S_OK;
}

HRESULT FakeEngine::get_ErrorInterface(IDispatch**)
{
    return E_NOTIMPL;
}

HRESULT FakeEngine::put_ErrorInterface(IDispatch*)
{
    return E_NOTIMPL;
}

HRESULT FakeEngine::GetDefaultPreferences(IDispatch** prefs)
{
    *prefs = nullptr;
    return makeDefaults ? makeDefaults().CopyTo(prefs) : E_NOTIMPL;
}

HRESULT FakeEngine::Translate(BSTR, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT FakeEngine::TranslateOneSentence(BSTR, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT FakeEngine::StartTranslation(IDispatch*, IDispatch*, IDispatch*, IDispatch*, IDispatch**)
{
    return E_NOTIMPL;
}

HRESULT FakeEngine::FindNextEnd(IDispatch* translationSource, unsigned int startFrom, IDispatch*,
                                unsigned int* sentenceEnd)
{
    // Counted before the hook and the failure check, so failed questions count as well.
    ++questions;
    if (onFindNextEnd)
        onFindNextEnd();
    if (FAILED(failure))
        return failure;
    com::ComPtr<ITranslationSource> source;
    if (translationSource == nullptr || FAILED(com::ComPtr<IDispatch>(translationSource).As(&source)))
        return E_INVALIDARG;
    std::u16string text;
    std::size_t end = std::u16string::npos;
    // Reads on until an end is found or the source hands out an empty piece, which marks the end
    // of the text.
    while (end == std::u16string::npos) {
        com::Bstr piece;
        if (FAILED(source->ReadCharacters(piece.ReleaseAndGetAddressOf())))
            return E_FAIL;
        if (piece.Empty())
            break;
        longestPiece = std::max<std::size_t>(longestPiece, piece.Length());
        // An end may straddle two pieces.
        const std::size_t searchFrom = std::max<std::size_t>(startFrom, text.empty() ? 0 : text.size() - 1);
        // The search start was taken before this append and steps back one character. With the
        // pieces "One." and " Two" the second search starts at 3 and finds the end there; starting
        // at 4 would miss it.
        text += piece.View();
        end = text.find(u". ", searchFrom);
    }
    // Nothing is left from startFrom on, so the answer is 0, without the overshoot.
    if (startFrom >= text.size()) {
        *sentenceEnd = 0;
        return S_OK;
    }
    // The length counts from startFrom and takes in the full stop and the space. In "One. Two" the
    // answer from 0 is 3 + 2 - 0 = 5, and from 5, with no further end, it is 8 - 5 = 3.
    const std::size_t length = end == std::u16string::npos ? text.size() - startFrom : end + 2 - startFrom;
    *sentenceEnd = static_cast<unsigned int>(length) + overshoot;
    return S_OK;
}

HRESULT FakeEngine::FindNextEndsTimed(IDispatch*, unsigned int, IDispatch*, unsigned int, VARIANT*)
{
    return E_NOTIMPL;
}

HRESULT FakeEngine::GetDictionaryBrowsingInterface(IDispatch* translationPreferences, IDispatch** result)
{
    // Kept as a bare pointer without a reference, so it serves to compare addresses and must not
    // be called through later.
    preferencesSeen = translationPreferences;
    *result = nullptr;
    if (!browsing)
        return E_FAIL;
    return com::ComPtr<IDispatch>(static_cast<IDictionaryBrowsing_Lookup*>(browsing.Get())).CopyTo(result);
}

FakeBrowsing::~FakeBrowsing()
{
    {
        // Set under the lock so that the change cannot fall between the answering thread's check
        // and its sleep, which would lose the wake-up and leave the join waiting forever.
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    asked_.notify_all();
    // The thread exists only if a look-up was queued. Questions still waiting are answered before
    // it ends.
    if (answerer_.joinable())
        answerer_.join();
}

HRESULT FakeBrowsing::get_TranslationPreferencesObject(IDispatch**)
{
    return E_NOTIMPL;
}

HRESULT FakeBrowsing::get_DictionaryBrowsingSchema(IDispatch**)
{
    return E_NOTIMPL;
}

HRESULT FakeBrowsing::get_SupportedLookupOns(VARIANT*)
{
    return E_NOTIMPL;
}

HRESULT FakeBrowsing::get_SupportedLookupModes(VARIANT*)
{
    return E_NOTIMPL;
}

HRESULT FakeBrowsing::get_SupportedLookupPOSes(VARIANT*)
{
    return E_NOTIMPL;
}

std::vector<std::u16string> FakeBrowsing::Lookups()
{
    const std::lock_guard lock(mutex_);
    std::vector<std::u16string> lookups;
    for (const auto& [text, partOfSpeech] : lookups_)
        lookups.push_back(text + u"/" + partOfSpeech);
    return lookups;
}

namespace {

std::u16string_view ViewOf(BSTR text)
{
    // A null BSTR is an empty string by convention, and the stored length keeps any null
    // characters inside the text.
    return text == nullptr ? std::u16string_view() : std::u16string_view(text, SysStringLen(text));
}

} // namespace

HRESULT FakeBrowsing::Lookup(BSTR text, BSTR lookupOn, BSTR lookupMode, BSTR lookupPOS, IDispatch* callback)
{
    // Copied because the caller may free its strings once Lookup returns, while the answer is made
    // later on another thread.
    const std::u16string word(ViewOf(text));
    const std::u16string partOfSpeech(ViewOf(lookupPOS));
    {
        const std::lock_guard lock(mutex_);
        lookups_.emplace_back(word, partOfSpeech);
    }
    // Runs without the lock, so the hook may call Lookups() and will find this question already
    // there.
    if (onLookup)
        onLookup();
    if (ViewOf(lookupOn) != u"SourceText" || ViewOf(lookupMode) != u"ExactMatch")
        return E_INVALIDARG;
    if (FAILED(lookupResult))
        return lookupResult;
    if (callsBack) {
        const std::lock_guard lock(mutex_);
        // The new thread cannot get past the lock until the question below is in the queue.
        if (!answerer_.joinable())
            answerer_ = std::thread(&FakeBrowsing::Serve, this);
        // The reference held here keeps the callback alive until its question has been answered.
        questions_.push_back({word, partOfSpeech, com::ComPtr<IDispatch>(callback)});
    }
    asked_.notify_all();
    return S_OK;
}

void FakeBrowsing::Serve()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        // The condition looks at the queue itself, so a question queued before this wait began is
        // not missed.
        asked_.wait(lock, [this] { return ending_ || !questions_.empty(); });
        // An empty queue here means the object is ending; while questions remain they are served
        // first.
        if (questions_.empty())
            return;
        // The questions asked so far are answered in turn without the lock.
        std::deque<Question> asked;
        // Takes the whole queue in order; questions that come in meanwhile gather in the emptied
        // one for the next round.
        asked.swap(questions_);
        lock.unlock();
        for (const Question& question : asked)
            Answer(question);
        lock.lock();
    }
}

void FakeBrowsing::Answer(const Question& question)
{
    const std::u16string& text = question.text;
    const std::u16string& partOfSpeech = question.partOfSpeech;
    com::ComPtr<IDictionaryBrowsingLookupResultCallback> results;
    // A callback without the result interface gets no call at all, not even the closing one.
    if (FAILED(question.callback.As(&results)))
        return;
    for (const client::testing::EntryData& data : entries) {
        const bool posMatches = partOfSpeech == u"AnyPOS" || data.source.partOfSpeech == partOfSpeech;
        const auto& inflections = data.source.inflections;
        if (!posMatches || std::none_of(inflections.begin(), inflections.end(),
                                        [&](const auto& inflection) { return MatchesForm(text, inflection.second); }))
            continue;
        const auto entry = client::testing::TestEntry::Create(data);
        // A failure from the callback is how it asks for no more entries.
        if (FAILED(results->LookupResult(static_cast<IDictionaryLookupResultEntry*>(entry.Get()))))
            break;
    }
    // The null item closes the answer, and it is sent after an early break or an empty search too.
    results->LookupResult(nullptr);
}

} // namespace termextract::test
