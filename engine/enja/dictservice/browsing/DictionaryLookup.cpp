/*
 * Runs a look-up from start to finish on a worker thread. StartDictionaryLookup wraps the request
 * in a LookupJob, whose Run opens the dictionaries and picks the passes for the requested side and
 * mode. Whatever a pass finds takes the same path, from entry to fine part of speech to
 * paraphrase, and is filtered there before Deliver calls the client. Two pieces of state span the
 * passes: the set of keys already reported, which stops repeats, and the ended flag, which keeps
 * the closing null call from being made twice.
 */
#include "engine/enja/dictservice/browsing/DictionaryLookup.h"

#include "engine/enja/dict/BrowsingFacts.h"
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/dictservice/DictionaryBrowsingSingleEntry.h"
#include "engine/enja/dictservice/FineCodeNames.h"
#include "engine/enja/dictservice/InflectedForms.h"
#include "engine/enja/dictservice/ServiceStrings.h"
#include "engine/enja/dictservice/UDEntryOrder.h"
#include "engine/enja/dictservice/UDLookupResultEntry.h"
#include "engine/enja/dictservice/COM_UDEntryGroup_EJ.h"
#include "engine/enja/userdict/UDBrowsingAndEditingInterface.h"
#include "engine/enja/dictservice/browsing/PreferencesDictionarySet.h"
#include "engine/server/ServerLock.h"
#include "platform/base/Thread.h"
#include "platform/com/Activation.h"

#include <memory>
#include <optional>
#include <set>
#include <system_error>

namespace enja {

namespace {

// Folds A to Z only, so u'Q' becomes u'q' while an accented or full-width letter has to match
// exactly.
char16_t FoldAsciiLetter(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b)
{
    // Checked first because the loop below indexes b by a's length.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAsciiLetter(a[i]) != FoldAsciiLetter(b[i]))
            return false;
    return true;
}

// The text up to its last blank; empty when it has none.
std::u16string DropLastWord(const std::u16string& text)
{
    const std::size_t blank = text.rfind(u' ');
    return blank == std::u16string::npos ? std::u16string() : text.substr(0, blank);
}

bool IsBrowsableFinePOS(const FinePOS_EX& finePOS)
{
    const std::string code = FineCodeOf(finePOS);
    return !code.starts_with("VT31") && !code.starts_with("VI16") && !code.starts_with("VI19");
}

// An item delivered once per look-up: its dictionary and, for a user dictionary, the
// stored entry its paraphrase belongs to (all forms of one entry are one item), else the
// paraphrase's key within the dictionary.
struct ReportKey {
    WORD dictionaryId;
    DWORD paraphraseKey;
    std::optional<UDEntryInOSS_EX> userEntry;

    friend bool operator<(const ReportKey& a, const ReportKey& b)
    {
        if (a.dictionaryId != b.dictionaryId)
            return a.dictionaryId < b.dictionaryId;
        // Two paraphrases of one stored entry are equivalent here, neither less than the other, so
        // the set refuses the second.
        if (a.userEntry && b.userEntry)
            return UDEntryLess(*a.userEntry, *b.userEntry);
        return a.paraphraseKey < b.paraphraseKey;
    }
};

// Both ends belong to the range: 10000 and 30000 pass the test in UserDictionaryBrowsing, 9999 and
// 30001 do not.
constexpr WORD kFirstUserDictionaryId = 10000;
constexpr WORD kLastUserDictionaryId = 30000;

// The browsing interface of a user dictionary; null for any other dictionary.
UDBrowsingAndEditingInterface_* UserDictionaryBrowsing(const Dictionary_EX& dictionary)
{
    const WORD id = dictionary.GetId();
    if (id < kFirstUserDictionaryId || id > kLastUserDictionaryId)
        return nullptr;
    return dynamic_cast<UDBrowsingAndEditingInterface_*>(dictionary.GetInterface("UDBrowsingAndEditingInterface"));
}

ReportKey KeyOf(const Paraphrase_EX& paraphrase, const Dictionary_EX& dictionary)
{
    const WORD id = dictionary.GetId();
    auto* browsing = UserDictionaryBrowsing(dictionary);
    if (browsing == nullptr)
        return {id, paraphrase.GetKey(), std::nullopt};
    com::ComPtr<IUDEntryGroup> record;
    record.Attach(browsing->GetEntryRecord(paraphrase));
    // The 0 is a mere filler: operator< compares the stored entries and does not reach the
    // paraphrase key when both sides carry an entry.
    return {id, 0, UDEntryFromGroup(record.Get())};
}

class LookupJob {
public:
    LookupJob(IDispatch* preferences, IDispatch* callback, LookupRequest request)
        : preferences_(preferences), callback_(callback), request_(std::move(request))
    {
    }

    DWORD Run();

private:
    void RunPasses();
    void Search(bool byPrefix);
    void LookUpRough();
    void ScanAllEntries();
    // Runs one pass's body; a failure ends the pass. Answers false when the client
    // stopped the look-up.
    template <class Body>
    bool Pass(Body&& body);
    void ReportEntry(const Entry_EX& entry, bool rough);
    void ReportFinePOS(const FinePOS_EX& finePOS, const Dictionary_EX& dictionary, bool rough);
    void Deliver(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase, const Dictionary_EX& dictionary);
    com::ComPtr<IDispatch> MakeResultEntry(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase,
                                           const Dictionary_EX& dictionary);
    void SignalEnd();

    // Declared first and so destroyed last, which keeps the server held until the other members
    // are gone.
    server::ServerLockHolder serverLock_;
    com::ComPtr<IDispatch> preferences_;
    com::ComPtr<IDispatch> callback_;
    com::ComPtr<IDictionaryBrowsingLookupResultCallback> client_;
    LookupRequest request_;
    std::unique_ptr<PreferencesDictionarySet> dictionaries_;
    std::set<ReportKey> reported_;
    bool ended_ = false;
};

DWORD LookupJob::Run()
{
    const HRESULT apartment = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (callback_ != nullptr)
        callback_->QueryInterface(IID_IDictionaryBrowsingLookupResultCallback, client_.ReleaseAndGetVoidAddress());
    if (SUCCEEDED(apartment) && client_ != nullptr) {
        try {
            dictionaries_ = std::make_unique<PreferencesDictionarySet>(preferences_.Get());
            RunPasses();
        } catch (...) {
        }
    }
    // Reached after failures too: a client whose callback interface was obtained gets its closing
    // null even when the apartment or the dictionaries could not be set up.
    SignalEnd();
    // The pointers and the dictionaries are let go before CoUninitialize, since COM objects must
    // not be released after this thread has left its apartment.
    client_ = nullptr;
    callback_ = nullptr;
    preferences_ = nullptr;
    dictionaries_.reset();
    if (SUCCEEDED(apartment))
        CoUninitialize();
    return 0;
}

void LookupJob::RunPasses()
{
    const bool source = request_.side == u"SourceText";
    if (source && request_.mode == u"StartsWith") {
        Pass([&] { Search(true); });
    } else if (source && request_.mode == u"ExactMatch") {
        Pass([&] { Search(false); });
    } else if (source && request_.mode == u"RoughMatch") {
        // The exact pass runs only if the client did not stop the rough one. Items that both find
        // are delivered once, because reported_ is kept between the passes.
        if (Pass([&] { LookUpRough(); }))
            Pass([&] { Search(false); });
    } else {
        Pass([&] { ScanAllEntries(); });
    }
}

// A failing callback stops the whole look-up: no later pass runs. Any other failure ends
// only the pass it happened in.
template <class Body>
bool LookupJob::Pass(Body&& body)
{
    try {
        body();
        return true;
    } catch (const HRESULT&) {
        // The flag tells two kinds of HRESULT apart: Deliver sets it through SignalEnd before it
        // throws, whereas an HRESULT from elsewhere leaves it false and lets a following pass run.
        return !ended_;
    } catch (...) {
        return true;
    }
}

void LookupJob::Search(bool byPrefix)
{
    // For "take care of" the keys are "take care of", "take care" and "take". The shorter keys
    // only widen the candidates: ReportFinePOS still compares each form with the whole request
    // text. An empty request finds nothing, as the loop does not start.
    for (std::u16string text = request_.text; !text.empty(); text = DropLastWord(text)) {
        const std::string key = NarrowFromWide(text);
        for (const Dictionary_EX& dictionary : dictionaries_->Dictionaries()) {
            auto it = byPrefix ? dictionary.LookupByPrefix(key) : dictionary.LookupByText(key);
            for (; !it.AtEnd(); it.Advance())
                ReportEntry(it.Current(), false);
        }
    }
}

void LookupJob::LookUpRough()
{
    const Dictionary_EX composite = NewRewritingComposite(dictionaries_->Dictionaries());
    // Switched on ahead of the look-up because each hit is traced back through GetSourceEntry; the
    // source entry is what gets reported, so the dictionary id and key come from it.
    SetRecordSources(composite, true);
    for (auto it = composite.LookupByText(NarrowFromWide(request_.text)); !it.AtEnd(); it.Advance())
        ReportEntry(GetSourceEntry(composite, it.Current()), true);
}

void LookupJob::ScanAllEntries()
{
    for (const Dictionary_EX& dictionary : dictionaries_->Dictionaries())
        for (auto it = dictionary.Begin(); !it.AtEnd(); it.Next())
            ReportEntry(it.Current(), false);
}

void LookupJob::ReportEntry(const Entry_EX& entry, bool rough)
{
    const Dictionary_EX dictionary = entry.GetDictionary();
    for (auto it = entry.GetFinePOSes(); !it.AtEnd(); it.Advance())
        ReportFinePOS(it.Current(), dictionary, rough);
}

void LookupJob::ReportFinePOS(const FinePOS_EX& finePOS, const Dictionary_EX& dictionary, bool rough)
{
    const std::u16string& mode = request_.mode;
    const std::u16string& side = request_.side;
    const bool everything = mode == u"AllEntries";
    const std::u16string sourceText = FormText(finePOS);
    // Rough hits skip this comparison, since they were found under a rewritten text and need not
    // equal the request. The exact pass that follows them does not skip it, and there TextMatches
    // treats RoughMatch as equality.
    if (!everything && side == u"SourceText" && !rough && !TextMatches(sourceText, request_.text, mode))
        return;
    if (!IsBrowsableFinePOS(finePOS) || IsExcludedForm(finePOS))
        return;
    const std::u16string partOfSpeech = FineCodeToPOSNames(FineCodeOf(BaseFinePOS(finePOS))).partOfSpeech;
    // A form named "Special" passes whichever part of speech was asked for.
    if (request_.partOfSpeech != u"AnyPOS" && request_.partOfSpeech != partOfSpeech && partOfSpeech != u"Special")
        return;
    for (auto it = finePOS.GetParaphrases(); !it.AtEnd(); it.Advance()) {
        const Paraphrase_EX& paraphrase = it.Current();
        const std::u16string translation = WideFromNarrow(paraphrase.GetTranslationInflection());
        if (translation.empty())
            continue;
        // Stays true for the source side, whose text was already dealt with above, and for
        // AllEntries, a mode for which TextMatches would answer false.
        bool deliver = true;
        if (!everything && side == u"TranslationText")
            deliver = TextMatches(translation, request_.text, mode);
        else if (!everything && side == u"AnyText")
            deliver = TextMatches(sourceText, request_.text, mode) || TextMatches(translation, request_.text, mode);
        if (deliver)
            Deliver(finePOS, paraphrase, dictionary);
    }
}

void LookupJob::Deliver(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase, const Dictionary_EX& dictionary)
{
    // A key that is already in the set means this item was handed over before, in this pass or an
    // earlier one.
    if (!reported_.insert(KeyOf(paraphrase, dictionary)).second)
        return;
    const com::ComPtr<IDispatch> result = MakeResultEntry(finePOS, paraphrase, dictionary);
    const HRESULT hr = client_->LookupResult(result.Get());
    if (FAILED(hr)) {
        // The end is signalled before the throw, so that Pass finds ended_ set and answers false,
        // and Run's own SignalEnd then does nothing.
        SignalEnd();
        throw hr;
    }
}

// A user dictionary's item also answers the user-dictionary interfaces from a snapshot of
// its stored entry.
com::ComPtr<IDispatch> LookupJob::MakeResultEntry(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase,
                                                  const Dictionary_EX& dictionary)
{
    if (auto* browsing = UserDictionaryBrowsing(dictionary))
        return MakeUDLookupResultEntry(dictionaries_->Names(), paraphrase, dictionary.GetId(), *browsing);
    com::ComPtr<DictionaryBrowsingSingleEntry> result =
        DictionaryBrowsingSingleEntry::Create(dictionaries_->Names(), finePOS, paraphrase, dictionary.GetId());
    return com::ComPtr<IDispatch>(static_cast<IDictionaryLookupResultEntry*>(result.Get()));
}

void LookupJob::SignalEnd()
{
    if (ended_ || client_ == nullptr)
        return;
    ended_ = true;
    client_->LookupResult(nullptr);
}

} // namespace

const std::vector<std::u16string>& SupportedLookupOns()
{
    static const std::vector<std::u16string> sides{u"SourceText", u"TranslationText", u"AnyText"};
    return sides;
}

// RunPasses and TextMatches compare a request with these exact spellings, case included, so a
// renamed mode has to change in all three places.
const std::vector<std::u16string>& SupportedLookupModes()
{
    static const std::vector<std::u16string> modes{u"StartsWith", u"EndsWith", u"ExactMatch", u"RoughMatch",
                                                   u"AllEntries"};
    return modes;
}

const std::vector<std::u16string>& SupportedLookupPOSes()
{
    static const std::vector<std::u16string> partsOfSpeech{
        u"AnyPOS",      u"Noun",        u"Verb", u"Adjective", u"Adverb", u"Preposition",
        u"Conjunction", u"Prepositional Phrase"};
    return partsOfSpeech;
}

// An empty text matches every candidate in the StartsWith and EndsWith modes, but only an empty
// candidate in the other two.
bool TextMatches(std::u16string_view candidate, std::u16string_view text, std::u16string_view mode)
{
    if (mode == u"StartsWith")
        return candidate.size() >= text.size() && EqualNoCase(candidate.substr(0, text.size()), text);
    // The size test keeps the subtraction from wrapping round. For "Running" and "ING", 7 - 3 = 4,
    // and the tail "ing" equals the text once case is folded.
    if (mode == u"EndsWith")
        return candidate.size() >= text.size() && EqualNoCase(candidate.substr(candidate.size() - text.size()), text);
    if (mode == u"ExactMatch" || mode == u"RoughMatch")
        return EqualNoCase(candidate, text);
    return false;
}

void StartDictionaryLookup(IDispatch* preferences, IDispatch* callback, LookupRequest request)
{
    // Shared with the closure given to the worker, so the job lives on after this function has
    // detached the thread and returned.
    auto job = std::make_shared<LookupJob>(preferences, callback, std::move(request));
    // A look-up is short next to making a system thread and faulting its stack in: each
    // runs on a thread that an earlier one left parked, when there is one.
    try {
        base::Thread worker([job] { return job->Run(); }, 0, base::Thread::Reuse::Parked);
        worker.Resume();
        worker.Detach();
    } catch (const std::system_error&) {
        throw E_OUTOFMEMORY;
    }
}

} // namespace enja
