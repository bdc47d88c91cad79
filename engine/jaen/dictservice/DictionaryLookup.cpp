/*
 * Runs a dictionary look-up on a detached thread and streams the matches to the client's callback.
 * StartDictionaryLookup packs the request and its references into a shared job, and
 * LookupThreadMain turns that into a worker. The worker either walks the user dictionaries or asks
 * the library's search, and both paths send each result through AddResult, where Accepts filters
 * it, and on to DeliverPending. Engine sessions are closed before any callback is made. The null
 * call that ends a look-up comes from the thread function, so it follows normal completion, an
 * early stop and an exception alike.
 */
#include "engine/jaen/dictservice/DictionaryLookup.h"

#include "common/services/SystemEntryPoints.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/dictservice/DictionaryBrowsingEntries.h"
#include "engine/jaen/dictservice/EntryPartsOfSpeech.h"
#include "engine/server/ServerLock.h"
#include "platform/base/Thread.h"
#include "platform/com/Activation.h"

#include <memory>
#include <system_error>
#include <vector>

namespace jaen {

namespace {

constexpr std::size_t kBatch = 50;

char16_t FoldLatin(char16_t c)
{
    // Shifts A to Z alone, so Q becomes q, while full-width letters, accented letters and kana
    // come back unchanged.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool EqualIgnoringLatinCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldLatin(a[i]) != FoldLatin(b[i]))
            return false;
    return true;
}

bool PartOfSpeechMatches(std::u16string_view asked, std::u16string_view entry)
{
    if (asked == u"AnyPOS")
        return true;
    // The asked name and the entry's name differ here: asking for Suffix finds entries marked
    // Counting Suffix, and an entry marked Suffix would not match.
    if (asked == u"Suffix")
        return entry == u"Counting Suffix";
    return asked == entry;
}

// The look-up on its thread: the request, the client's callback and the entries made but not
// yet handed over.
class DictionaryLookupWorker {
public:
    DictionaryLookupWorker(IDispatch* preferences, com::ComPtr<IDictionaryBrowsingLookupResultCallback> callback,
                           LookupRequest request)
        : preferences_(preferences), callback_(std::move(callback)), request_(std::move(request))
    {
    }

    // Finds and delivers the entries; the ending call is the caller's.
    void Run()
    {
        // These two modes read whole listings and filter them here; any other mode, even an
        // unknown one, goes to the library's search and is then filtered by Accepts.
        if (request_.mode == u"AllEntries" || request_.mode == u"StartsWith")
            Walk();
        else
            Search();
    }

private:
    void Walk()
    {
        const client::ITranslationPreferences2Helper helper(preferences_.Get());
        for (const std::u16string& name : helper.GetDictionaries()) {
            if (!helper.IsUserDictionaryName(name))
                continue;
            std::unique_ptr<DictionaryListing> listing;
            {
                // The inner block ends the session as soon as the listing is made, so no session
                // is open while entries are read and the client is called.
                EngineSession session(preferences_.Get(), 0, false);
                listing = session.OpenDictionaryListing(name);
            }
            // A dictionary that gives no listing is passed over and the walk goes on with the
            // next; a stop from the client ends the walk over the remaining dictionaries too.
            if (listing != nullptr && WalkListing(*listing))
                return;
        }
    }

    // True when the client asked to stop.
    bool WalkListing(DictionaryListing& listing)
    {
        // An entry with an empty dictionary name marks the end of the listing.
        for (DictionaryLookupResult entry = listing.ReadEntry(); !entry.dictionaryName.empty();
             entry = listing.ReadEntry()) {
            const bool stop = AddResult(std::move(entry));
            // Delivering after each entry lets the client see matches while a long listing is
            // still being read, so on this path a batch never grows past one. An entry that was
            // not accepted leaves nothing pending, and the call does nothing.
            if (stop || DeliverPending())
                return true;
        }
        return false;
    }

    void Search()
    {
        std::vector<DictionaryLookupResult> results;
        {
            EngineSession session(preferences_.Get(), 0, false);
            // The library is given just the text and the mode; side and part of speech are applied
            // afterwards in AddResult.
            results = session.Lookup(request_.text, request_.mode);
        }
        for (DictionaryLookupResult& result : results)
            if (AddResult(std::move(result)))
                return;
        // Sends the remainder below a full batch. With 120 accepted results, AddResult delivers 50
        // and 50, and this call the last 20.
        DeliverPending();
    }

    // Keeps an entry object of the result when the result answers the request (the entry's
    // English part of speech is the library name's); a failure drops this result only.
    // True when a batch was delivered and the client asked to stop.
    bool AddResult(DictionaryLookupResult result)
    {
        try {
            if (!Accepts(request_, result.headword, JapanesePOSToEnglish(result.partOfSpeech)))
                return false;
            const client::ITranslationPreferences2Helper helper(preferences_.Get());
            // The kind of entry object follows the dictionary: results from a user dictionary
            // become UD entries, the others single entries.
            if (helper.IsUserDictionaryName(result.dictionaryName))
                pending_.emplace_back(static_cast<IDictionaryLookupResultEntry*>(
                    DictionaryBrowsingUDEntry::Create(std::move(result)).Get()));
            else
                pending_.emplace_back(static_cast<IDictionaryLookupResultEntry*>(
                    DictionaryBrowsingSingleEntry::Create(std::move(result)).Get()));
        } catch (...) {
            return false;
        }
        return pending_.size() >= kBatch && DeliverPending();
    }

    // Hands over the pending entries in order; true when the client asked to stop.
    bool DeliverPending()
    {
        // The batch is moved out first, so pending entries are gone from the worker whatever the
        // client answers. After a stop, the undelivered rest of the batch is released with this
        // local.
        std::vector<com::ComPtr<IDispatch>> batch = std::move(pending_);
        pending_.clear();
        for (const auto& entry : batch)
            if (callback_->LookupResult(entry.Get()) != S_OK)
                return true;
        return false;
    }

    com::ComPtr<IDispatch> preferences_;
    com::ComPtr<IDictionaryBrowsingLookupResultCallback> callback_;
    LookupRequest request_;
    std::vector<com::ComPtr<IDispatch>> pending_;
};

// What the thread owns: the references it was given and the server held while it runs.
struct DictionaryLookupJob {
    server::ServerLockHolder serverLock;
    com::ComPtr<IDispatch> preferences;
    com::ComPtr<IDispatch> callback;
    LookupRequest request;
};

DWORD LookupThreadMain(DictionaryLookupJob& job)
{
    client::CoInitializeExIfAvailable(nullptr, COINIT_MULTITHREADED);
    com::ComPtr<IDictionaryBrowsingLookupResultCallback> callback;
    // A callback that is null or lacks the look-up interface means there is nobody to report to,
    // so neither the search nor the ending call takes place.
    if (job.callback && SUCCEEDED(job.callback.As(&callback)) && callback) {
        try {
            DictionaryLookupWorker worker(job.preferences.Get(), callback, std::move(job.request));
            worker.Run();
        } catch (...) {
            // The entries delivered stay delivered; the client sees the ending call below.
        }
        callback->LookupResult(nullptr);
    }
    // The references are dropped by hand because the job itself may be destroyed after
    // CoUninitialize, and COM pointers must be released while the apartment still exists.
    callback.Reset();
    job.callback.Reset();
    job.preferences.Reset();
    CoUninitialize();
    return 0;
}

} // namespace

bool Accepts(const LookupRequest& request, std::u16string_view headword, std::u16string_view partOfSpeech)
{
    // Checked ahead of the mode, so the part of speech narrows AllEntries as well.
    if (!PartOfSpeechMatches(request.partOfSpeech, partOfSpeech))
        return false;
    if (request.mode == u"AllEntries")
        return true;
    if (request.side != u"SourceText")
        return false;
    const std::u16string_view text = request.text;
    // The length test comes first so that a headword shorter than the text is refused. Text "ab"
    // takes headword "ABC", whose first two letters fold to "ab", but not "a"; an empty text takes
    // every headword.
    if (request.mode == u"StartsWith")
        return headword.size() >= text.size() && EqualIgnoringLatinCase(headword.substr(0, text.size()), text);
    if (request.mode == u"EndsWith")
        return headword.ends_with(text);
    if (request.mode == u"ExactMatch")
        return EqualIgnoringLatinCase(headword, text);
    return request.mode == u"RoughMatch";
}

void StartDictionaryLookup(IDispatch* preferences, IDispatch* callback, LookupRequest request)
{
    auto job = std::make_shared<DictionaryLookupJob>();
    job->preferences = preferences;
    job->callback = callback;
    job->request = std::move(request);
    try {
        // The lambda holds its own shared pointer to the job, which keeps the request and
        // references alive after this function has returned.
        base::Thread thread([job] { return LookupThreadMain(*job); });
        thread.Resume();
        thread.Detach();
    } catch (const std::system_error&) {
        throw E_INVALIDARG;
    }
}

} // namespace jaen
