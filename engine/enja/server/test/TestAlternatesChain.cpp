/*
 * Runs an alternates request whose outcome the source text itself chooses. The chain reads the
 * whole source, records the request with its owner, then may hold the translation lock, throw a
 * named failure or log a report, depending on how the text begins or on a hold the owner has for
 * it. Unless something throws, it ends by writing three numbered results to the sink.
 * BuildAlternates makes this chain only for plans without a configuration and passes the others to
 * CoreTranslationChains.
 */
#include "common/services/DictSourceArrays.h"
#include "common/services/FileException.h"
#include "engine/enja/core/TranslationLock.h"
#include "engine/enja/dict/CorruptDictionary.h"
#include "engine/enja/prefs/DictionaryChain.h"
#include "engine/enja/server/CoreTranslationChains.h"
#include "engine/enja/server/test/TestTranslationChains.h"
#include "engine/enja/userdict/MultiStreamFile.h"
#include "engine/framework/UserCanceledException.h"
#include "engine/server/TranslationErrorHelper.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <functional>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>

namespace enja::testing {

namespace {

// The failures a test can ask the chain for, by name.
[[noreturn]] void ThrowNamed(const std::u16string& name)
{
    // Built once, on first use. Each entry is a function rather than a stored exception, so every
    // failure is thrown with its own type and a handler can tell them apart.
    static const std::map<std::u16string, std::function<void()>> failures = {
        {u"cancel", [] { throw framework::UserCanceledException(); }},
        {u"hresult", [] { throw HRESULT{E_ACCESSDENIED}; }},
        {u"reported", [] { throw HRESULT{static_cast<HRESULT>(0x80040265)}; }},
        {u"corrupt", [] { throw CorruptDictionary(); }},
        {u"old", [] { throw OldUnsupportedFormatDictionary("old.sdej"); }},
        {u"missing", [] { throw MultiStreamFile::FileNotFoundException("missing.UDEJ"); }},
        {u"file", [] { throw client::FileException("file.UDEJ"); }},
        {u"nosystem", [] { throw NoSystemDictionarySpecified(); }},
        {u"twosystems", [] { throw TooManySystemDictionariesSpecified(); }},
        {u"sameid", [] { throw MoreThanOneTDWithSameIDSpecified(); }},
        {u"nolearning", [] { throw UseLearningButNoLearningDirectorySpecified(); }},
        {u"relative", [] { throw LearningDirectoryNotFullPath(u"learning"); }},
        {u"memory", [] { throw std::bad_alloc(); }},
        {u"other", [] { throw std::logic_error("other"); }},
    };
    // An unknown name makes at() throw std::out_of_range, so a mistyped test text still ends the
    // run with an exception.
    failures.at(name)();
    // Keeps the noreturn promise: should an entry ever return, running off the end here would be
    // undefined behaviour.
    throw std::logic_error("unreachable");
}

// Joins the parts until an empty one marks the end: "ab", "cd", "" gives "abcd". A failing call is
// thrown as its bare HRESULT.
std::u16string ReadWhole(IDispatch* source)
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

// Prefers the fancy sink and falls back to the plain one only when the sink does not offer it. A
// failure of the write itself is thrown, not retried on the other interface.
void Write(IDispatch* sink, const std::u16string& text)
{
    com::ComPtr<IFancyTranslationSink> fancy;
    if (SUCCEEDED(sink->QueryInterface(IID_IFancyTranslationSink, fancy.ReleaseAndGetVoidAddress()))) {
        std::array<com::Variant, 10> arrays;
        // An empty entry list is still turned into ten arrays, because WriteSentence takes them
        // all besides the text.
        client::DictSourceEntriesToArrays({}, {arrays[0].Get(), arrays[1].Get(), arrays[2].Get(), arrays[3].Get(),
                                               arrays[4].Get(), arrays[5].Get(), arrays[6].Get(), arrays[7].Get(),
                                               arrays[8].Get(), arrays[9].Get()});
        const HRESULT hr = fancy->WriteSentence(*arrays[0].Get(), *arrays[1].Get(), *arrays[2].Get(), *arrays[3].Get(),
                                                *arrays[4].Get(), *arrays[5].Get(), *arrays[6].Get(), *arrays[7].Get(),
                                                *arrays[8].Get(), *arrays[9].Get(), 0, com::Bstr(text).Get());
        if (FAILED(hr))
            throw hr;
        return;
    }
    com::ComPtr<ITranslationSink> plain;
    HRESULT hr = sink->QueryInterface(IID_ITranslationSink, plain.ReleaseAndGetVoidAddress());
    if (SUCCEEDED(hr))
        hr = plain->WriteCharacters(com::Bstr(text).Get());
    if (FAILED(hr))
        throw hr;
}

// One more read of the client's source, whose answer is not used: how the chain tells a
// client in another process where it stands.
void ReadOnce(IDispatch* source)
{
    com::ComPtr<ITranslationSource> reader;
    com::Bstr part;
    if (SUCCEEDED(source->QueryInterface(IID_ITranslationSource, reader.ReleaseAndGetVoidAddress())))
        reader->ReadCharacters(part.ReleaseAndGetAddressOf());
}

// Holds the translation lock until another request waits for it: the source is read once
// more when the lock is held, and once more when a request waits and the lock is let go
// (or, should none come, once the wait has guarded long enough against a hang).
void HoldTheLockForAWaiter(IDispatch* source)
{
    constexpr DWORD kHangGuardMs = 30000;
    // Held until the function returns, so both reads below happen under the lock and the waiting
    // request gets in only after the second.
    const std::lock_guard translation(TranslationLock());
    // Shared with the observer, so the event lives as long as either side can still use it. Once
    // set it stays set, so a request that comes before the wait begins is not missed.
    const auto waiting = std::make_shared<base::Event>(base::Event::ResetMode::Manual);
    // Installed before the first read, since that read may prompt the client to send the request
    // that has to be noticed.
    TranslationLock().SetWaitObserver([waiting] { waiting->Set(); });
    ReadOnce(source);
    waiting->Wait(kHangGuardMs);
    TranslationLock().SetWaitObserver({});
    ReadOnce(source);
}

} // namespace

// The code of the report a "report" text makes (a scheme file that cannot be read).
constexpr LONG kReportedCode = 27;

// Keeps plain pointers to the request's source, sink and error object and a reference to its owner
// without holding a COM reference, so all of them must outlive the chain.
class TestAlternatesChain final : public RunningChain {
public:
    TestAlternatesChain(const TestTranslationChains& owner, const ChainRequest& request, AlternatesSelection selection)
        : owner_(owner), source_(request.source), sink_(request.sink), errors_(request.errorInterface),
          selection_(selection)
    {
    }

    void Run() override
    {
        const std::u16string text = ReadWhole(source_);
        // Without a space find gives npos and substr keeps the whole text; "throw cancel" is
        // recorded as "throw".
        const std::u16string_view name = std::u16string_view(text).substr(0, text.find(u' '));
        owner_.Record("alternates " + std::string(name.begin(), name.end()) + " " + std::to_string(selection_.start) +
                      " " + std::to_string(selection_.end));
        if (TestTranslationChains::Hold* hold = owner_.FindHold(text)) {
            const std::lock_guard translation(TranslationLock());
            // Signalled after the lock is taken, so a test that sees it knows the lock is held.
            hold->entered.Set();
            // Waits without a time limit for release or Cancel. Either one only ends the hold: the
            // lock is let go at the end of this block and the run goes on to its output.
            base::Event::WaitForAny({&hold->release, &cancelled_}, INFINITE);
        }
        if (text.starts_with(u"await"))
            HoldTheLockForAWaiter(source_);
        // Skips the six characters of "throw ", so "throw cancel" asks for "cancel". Nothing has
        // been written by then.
        if (text.starts_with(u"throw "))
            ThrowNamed(text.substr(6));
        // Only logs; unlike a throw, the three results still follow.
        if (text.starts_with(u"report "))
            server::ITranslationErrorHelper(errors_).LogError(server::kSeverityError, kReportedCode);
        // For the text "abc" the first result is "<1: abc>".
        for (int n = 1; n <= 3; ++n)
            Write(sink_, u"<" + std::u16string(1, static_cast<char16_t>(u'0' + n)) + u": " + text + u">");
        // Set last, so a run that throws still shows 0 consumed characters. The count is in UTF-16
        // units.
        consumed_ = static_cast<std::int32_t>(text.size());
    }
    void Cancel() override { cancelled_.Set(); }
    std::int32_t ConsumedCharacters() const override { return consumed_; }
    std::uint32_t TooLongSentences() const override { return 0; }

private:
    const TestTranslationChains& owner_;
    IDispatch* source_;
    IDispatch* sink_;
    IDispatch* errors_;
    AlternatesSelection selection_;
    // Manual reset keeps a cancel that comes before the hold, and the wait then returns at once.
    base::Event cancelled_{base::Event::ResetMode::Manual};
    std::atomic<std::int32_t> consumed_{0};
};

std::unique_ptr<RunningChain> TestTranslationChains::BuildAlternates(const RunPlan& plan, const ChainRequest& request,
                                                                     AlternatesSelection selection) const
{
    if (plan.configuration != nullptr)
        return CoreTranslationChains().BuildAlternates(plan, request, selection);
    {
        // The records are made when the chain is built, before it runs, and the two lists grow
        // together under one lock.
        std::lock_guard guard(lock_);
        markup_.push_back(plan.markup);
        contexts_.push_back(request.contextStrings);
    }
    return std::make_unique<TestAlternatesChain>(*this, request, selection);
}

} // namespace enja::testing
