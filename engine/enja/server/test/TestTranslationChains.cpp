/*
 * Plays the translation core for engine tests, with behaviour steered by the source text and the
 * request's preferences. Plan settles what a run uses, Build notes the request and makes the
 * chain, and the chain's Run reads the source, may stop at a hold, then writes sentence by
 * sentence. Chains and archives report back to the TestTranslationChains that made them through a
 * plain reference, so that object must outlive them. One mutex guards its settings, holds and
 * recordings. The mutex is not recursive, so nothing that records an event or destroys an archive
 * may run while it is held.
 */
#include "engine/enja/server/test/TestTranslationChains.h"

#include "common/services/DictSourceArrays.h"
#include "engine/enja/prefs/PreferenceSet.h"
#include "engine/enja/server/CoreTranslationChains.h"
#include "engine/enja/server/EngineGate.h"
#include "engine/enja/tma/TBEDictionary.h"
#include "engine/framework/UserCanceledException.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/text/Conversion.h"

#include <array>
#include <atomic>
#include <fstream>
#include <optional>

namespace enja::testing {

namespace {

// Ends at the first space or period, or takes the whole text when there is neither: "One. Two."
// gives "One". Each UTF-16 unit is narrowed to one char, which suits the ASCII names that tests
// use in events.
std::string FirstWord(std::u16string_view text)
{
    const std::u16string_view word = text.substr(0, text.find_first_of(u" ."));
    return std::string(word.begin(), word.end());
}

// An empty part, not a special return code, marks the end of the source. A failing call leaves as
// a thrown HRESULT, the same kind of exception that Run throws for its own failures.
std::u16string ReadAll(IDispatch* source)
{
    com::ComPtr<ITranslationSource> reader;
    HRESULT hr = source->QueryInterface(IID_ITranslationSource, reader.ReleaseAndGetVoidAddress());
    if (FAILED(hr))
        throw hr;
    std::u16string text;
    while (true) {
        com::Bstr part;
        hr = reader->ReadCharacters(part.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            throw hr;
        if (part.Empty())
            return text;
        text += part.View();
    }
}

std::u16string_view TrimmedStart(std::u16string_view text)
{
    // For a text that is empty or all spaces the search gives npos, and substr would throw on
    // that; the minimum turns it into the size, which yields an empty view.
    return text.substr(std::min(text.find_first_not_of(u' '), text.size()));
}

// The two numbers after "Entry " in a sentence such as "Entry 65002 0.": the parts of
// speech of its one dictionary entry's source and target word; none for other sentences.
std::optional<std::array<std::uint32_t, 2>> EntryPartsOfSpeech(std::u16string_view sentence)
{
    constexpr std::u16string_view kMark = u"Entry ";
    sentence = TrimmedStart(sentence);
    if (!sentence.starts_with(kMark))
        return std::nullopt;
    std::array<std::uint32_t, 2> numbers{};
    std::size_t at = kMark.size();
    for (std::uint32_t& number : numbers) {
        const std::size_t start = at;
        for (; at < sentence.size() && sentence[at] >= u'0' && sentence[at] <= u'9'; ++at)
            number = number * 10 + static_cast<std::uint32_t>(sentence[at] - u'0');
        // A place without a digit means that this is no entry sentence: "Entry 5." reads 5, finds
        // the period where the second number should start, and gives none.
        if (at == start)
            return std::nullopt;
        if (at < sentence.size() && sentence[at] == u' ')
            ++at;
    }
    return numbers;
}

// Writes "<sentence>" as one sentence that consumes the whole source sentence, whose one
// entry joins the word "Entry" to the same word in the translation, with the parts of speech
// given.
HRESULT WriteWithEntry(IFancyTranslationSink& sink, std::u16string_view sentence,
                       const std::array<std::uint32_t, 2>& partsOfSpeech)
{
    // The trimmed view points into the same buffer, so the difference of the two pointers is the
    // number of leading spaces. For " Entry 1 2." the word is at 1 in the source and at 2 in the
    // translation, since the written text puts "<" before the sentence.
    const auto word = static_cast<std::uint32_t>(TrimmedStart(sentence).data() - sentence.data());
    const std::vector<client::DictSourceEntry> entries{
        client::DictSourceEntry({word, 5}, {word + 1, 5}, 0u, 5u, partsOfSpeech[0], partsOfSpeech[1])};
    std::array<com::Variant, 10> arrays;
    client::DictSourceEntriesToArrays(entries, {arrays[0].Get(), arrays[1].Get(), arrays[2].Get(), arrays[3].Get(),
                                                arrays[4].Get(), arrays[5].Get(), arrays[6].Get(), arrays[7].Get(),
                                                arrays[8].Get(), arrays[9].Get()});
    return sink.WriteSentence(*arrays[0].Get(), *arrays[1].Get(), *arrays[2].Get(), *arrays[3].Get(), *arrays[4].Get(),
                              *arrays[5].Get(), *arrays[6].Get(), *arrays[7].Get(), *arrays[8].Get(), *arrays[9].Get(),
                              static_cast<INT>(sentence.size()),
                              com::Bstr(u"<" + std::u16string(sentence) + u">").Get());
}

// A sentence "Entry N M." goes with its entry to a sink that takes entries; every other one
// as plain characters.
HRESULT WriteSentence(ITranslationSink& writer, std::u16string_view sentence)
{
    const auto partsOfSpeech = EntryPartsOfSpeech(sentence);
    com::ComPtr<IFancyTranslationSink> fancy;
    // The numbers are tested first, so a sink is asked for the entry interface only for an entry
    // sentence. A sink without that interface still gets the sentence, as characters.
    if (partsOfSpeech && SUCCEEDED(writer.QueryInterface(IID_IFancyTranslationSink, fancy.ReleaseAndGetVoidAddress())))
        return WriteWithEntry(*fancy.Get(), sentence, *partsOfSpeech);
    return writer.WriteCharacters(com::Bstr(u"<" + std::u16string(sentence) + u">").Get());
}

} // namespace

// Keeps the source and sink as raw pointers and takes no reference of its own, so the caller must
// keep both alive until Run is over. Cancel may come from another thread while Run waits or
// writes.
class TestChain final : public RunningChain {
public:
    TestChain(const TestTranslationChains& owner, IDispatch* source, IDispatch* sink)
        : owner_(owner), source_(source), sink_(sink)
    {
    }

    void Run() override
    {
        const std::u16string text = ReadAll(source_);
        const std::string name = FirstWord(text);
        // Recorded after the source has been read, so a run whose source fails leaves no start
        // among the events.
        owner_.Record("start " + name);
        if (TestTranslationChains::Hold* hold = owner_.FindHold(text)) {
            hold->entered.Set();
            // Waits without the owner's lock, so other runs can still record and look up holds.
            // Both events are manual-reset: one release lets go all runs stopped here, and later
            // runs with that name pass straight through.
            base::Event::WaitForAny({&hold->release, &cancelled_}, INFINITE);
        }
        // Tested after the hold, so a text such as "fail here." can first be held under a matching
        // name and then fail. Cancelling such a run still ends it with E_ACCESSDENIED.
        if (text.starts_with(u"fail")) {
            owner_.Record("end " + name);
            throw E_ACCESSDENIED;
        }
        com::ComPtr<ITranslationSink> writer;
        HRESULT hr = sink_->QueryInterface(IID_ITranslationSink, writer.ReleaseAndGetVoidAddress());
        if (FAILED(hr))
            throw hr;
        for (std::size_t at = 0; at < text.size();) {
            // Checked before each sentence: a run cancelled at its hold writes nothing, and one
            // cancelled later keeps the sentences already written.
            if (cancelled_.IsSet()) {
                owner_.Record("end " + name);
                throw framework::UserCanceledException();
            }
            // The end lies just past the period. "One. Two." gives 4 and then 9, so the second
            // sentence keeps its leading space. Without a further period the minimum picks the
            // last character before 1 is added, as npos plus 1 would wrap to 0. The loop is not
            // entered for an empty text, so size minus 1 cannot underflow.
            const std::size_t end = std::min(text.find(u'.', at), text.size() - 1) + 1;
            hr = WriteSentence(*writer.Get(), std::u16string_view(text).substr(at, end - at));
            if (FAILED(hr))
                throw hr;
            // Moves on only after the sink has taken the sentence, so a failed write is not
            // counted as consumed.
            consumed_ = static_cast<std::int32_t>(end);
            // The view refers to a temporary string, which lives until the end of this condition;
            // it must not be kept beyond it.
            if (TrimmedStart(text.substr(at, end - at)).starts_with(u"Long"))
                ++tooLong_;
            at = end;
        }
        owner_.Record("end " + name);
    }
    void Cancel() override { cancelled_.Set(); }
    std::int32_t ConsumedCharacters() const override { return consumed_; }
    std::uint32_t TooLongSentences() const override { return tooLong_; }

private:
    const TestTranslationChains& owner_;
    IDispatch* source_;
    IDispatch* sink_;
    base::Event cancelled_{base::Event::ResetMode::Manual};
    std::atomic<std::int32_t> consumed_{0};
    std::uint32_t tooLong_ = 0;
};

// An archive of a run with "TestArchive" that notes, when it is destroyed, whether a run
// still holds the gate alone.
class TestArchive final : public TBEDictionary {
public:
    explicit TestArchive(const TestTranslationChains& owner) : owner_(owner) {}
    // The gate is asked at the moment of destruction, which comes when the last shared pointer to
    // the archive goes.
    ~TestArchive() override { owner_.NoteArchiveGone(EngineGate::Instance().HeldAlone()); }

private:
    const TestTranslationChains& owner_;
};

RunPlan TestTranslationChains::Plan(const ChainRequest& request) const
{
    const PreferenceSet preferences(request.preferences);
    if (preferences.GetBool("TestCoreChains"))
        return CoreTranslationChains().Plan(request);
    RunPlan plan{preferences.GetBool("HTML") || preferences.GetBool("SGML"), nullptr, {}, {}};
    {
        // The lock covers just this copy. Runs planned earlier keep the dictionaries they were
        // given, and the archives below are made outside the lock that their destructors need.
        std::lock_guard guard(lock_);
        plan.dictionaries = dictionaries_;
    }
    if (preferences.GetBool("TestArchive")) {
        for (int id : {1000, 1001}) {
            plan.archives.push_back(std::make_shared<TestArchive>(*this));
            plan.archives.back()->SetId(id);
        }
    }
    return plan;
}

std::unique_ptr<RunningChain> TestTranslationChains::Build(const RunPlan& plan, const ChainRequest& request) const
{
    // The plans made here for test runs carry no configuration, so one that has it came from the
    // core's chains and must be built by them.
    if (plan.configuration != nullptr)
        return CoreTranslationChains().Build(plan, request);
    {
        std::lock_guard guard(lock_);
        markup_.push_back(plan.markup);
        contexts_.push_back(request.contextStrings);
        LogContext(request.contextStrings);
        std::vector<int> ids;
        // Only the ids are kept, so the recording does not prolong the life of an archive and
        // disturb what its destructor notes.
        for (const TBEDictionary* archive : TheTBEMatcher().Dictionaries())
            ids.push_back(archive->Id());
        matcherArchives_.push_back(ids);
    }
    return std::make_unique<TestChain>(*this, request.source, request.sink);
}

TestTranslationChains::Hold& TestTranslationChains::AddHold(const std::u16string& name)
{
    std::lock_guard guard(lock_);
    // Adding a name again gives the hold already there, with its events as they stand. Each hold
    // has its own allocation, so the reference stays good as more are added.
    return *holds_.emplace(name, std::make_unique<Hold>()).first->second;
}

TestTranslationChains::Hold* TestTranslationChains::FindHold(std::u16string_view text) const
{
    std::lock_guard guard(lock_);
    // The map is sorted, so when two names fit, the shorter one wins: "ab" is found before "abc"
    // for a text "abcd".
    for (const auto& [name, hold] : holds_) {
        if (text.starts_with(name))
            return hold.get();
    }
    return nullptr;
}

void TestTranslationChains::Record(const std::string& event) const
{
    std::lock_guard guard(lock_);
    events_.push_back(event);
}

void TestTranslationChains::LogContextsTo(std::filesystem::path file)
{
    std::lock_guard guard(lock_);
    contextLog_ = std::move(file);
}

// Called holding the lock, so runs built at once write whole lines.
void TestTranslationChains::LogContext(const std::vector<std::u16string>& strings) const
{
    if (contextLog_.empty())
        return;
    std::string line;
    for (const std::u16string& value : strings)
        line += text::ToUtf8(value) + '\t';
    // The temporary stream is closed at the end of the statement, which flushes the line for a
    // reader in another process. A run without context strings adds an empty line.
    std::ofstream(contextLog_, std::ios::app) << line << '\n';
}

void TestTranslationChains::NoteArchiveGone(bool heldAlone) const
{
    std::lock_guard guard(lock_);
    archivesGoneAlone_.push_back(heldAlone);
}

std::vector<std::string> TestTranslationChains::Events() const
{
    std::lock_guard guard(lock_);
    // Returns a copy made under the lock, as the other getters do, so a test can inspect it while
    // runs go on recording.
    return events_;
}

std::vector<std::vector<std::u16string>> TestTranslationChains::ContextStrings() const
{
    std::lock_guard guard(lock_);
    return contexts_;
}

void TestTranslationChains::SetRunDictionaries(std::vector<Dictionary_EX> dictionaries)
{
    std::lock_guard guard(lock_);
    dictionaries_ = std::move(dictionaries);
}

std::vector<std::vector<int>> TestTranslationChains::MatcherArchives() const
{
    std::lock_guard guard(lock_);
    return matcherArchives_;
}

std::vector<bool> TestTranslationChains::MarkupRuns() const
{
    std::lock_guard guard(lock_);
    return markup_;
}

std::vector<bool> TestTranslationChains::ArchivesGoneWhileHeldAlone() const
{
    std::lock_guard guard(lock_);
    return archivesGoneAlone_;
}

} // namespace enja::testing
