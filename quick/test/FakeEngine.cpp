/*
 * Plays the engine side of a translation so that a test can drive it by hand. StartTranslation
 * queries the caller's source, sink and progress objects for the interfaces it needs and stores
 * them in a HeldTranslation, together with a new FakeBackground that is also handed back to the
 * caller. Nothing is translated at that point: the test later picks an entry of translations and
 * calls ReadAll, WriteSentence, WriteCharacters and Done on it, which call straight into the
 * stored callbacks. Scripted members such as startResult, defaults and companions have to be set
 * before the call they are to affect.
 */
#include "quick/test/FakeEngine.h"

#include "common/services/DictSourceArrays.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

namespace quick::testing {

HRESULT FakeBackground::QueryInterface(REFIID riid, void** object)
{
    // The hook is taken out of the member before it runs, so a hook that asks for this interface
    // again does not start itself a second time, and it may install a new hook for a later query.
    if (riid == IID_IBackgroundTranslation2 && whileAsked)
        std::exchange(whileAsked, {})();
    return ComObject::QueryInterface(riid, object);
}

HRESULT FakeBackground::Terminate()
{
    ++terminated;
    if (terminations != nullptr)
        ++*terminations;
    return S_OK;
}
HRESULT FakeBackground::get_Progress(int* value)
{
    *value = 0;
    return S_OK;
}
// The value is written even when runningResult is a failure, so a caller has to look at the result
// first.
HRESULT FakeBackground::get_Running(LONG* value)
{
    *value = 1;
    return runningResult;
}
HRESULT FakeBackground::Start(IDispatch*, IDispatch*, IDispatch*, IDispatch*, IDispatch*, IDispatch*)
{
    return E_NOTIMPL;
}
HRESULT FakeBackground::get_TranslationContextResult(IDispatch** context)
{
    *context = nullptr;
    return S_OK;
}

std::vector<std::u16string> HeldTranslation::ReadAll() const
{
    std::vector<std::u16string> pieces;
    for (;;) {
        BSTR piece = nullptr;
        // A failed read ends the loop with the pieces so far and no closing empty one; a null or
        // zero-length piece is the regular end and is kept.
        if (FAILED(source->ReadCharacters(&piece)))
            return pieces;
        pieces.emplace_back(piece == nullptr ? u"" : std::u16string(piece, SysStringLen(piece)));
        SysFreeString(piece);
        if (pieces.back().empty())
            return pieces;
    }
}

HRESULT HeldTranslation::WriteSentence(const WrittenSentence& sentence, int consumed) const
{
    const client::FlatDictSources flat = Flatten(sentence.words);
    const std::vector<client::DictSourceEntry> entries =
        client::BuildDictSourceEntries(flat.shared, flat.sourceWords, flat.targetWords);
    std::array<VARIANT, 10> arrays{};
    for (VARIANT& v : arrays)
        ::VariantInit(&v);
    client::DictSourceEntriesToArrays(entries, {&arrays[0], &arrays[1], &arrays[2], &arrays[3], &arrays[4], &arrays[5],
                                                &arrays[6], &arrays[7], &arrays[8], &arrays[9]});
    com::Bstr output(sentence.translation);
    // The result is held back until the arrays are cleared, so they are released on failure too.
    const HRESULT hr = fancySink->WriteSentence(arrays[0], arrays[1], arrays[2], arrays[3], arrays[4], arrays[5],
                                                arrays[6], arrays[7], arrays[8], arrays[9], consumed, output.Get());
    for (VARIANT& v : arrays)
        ::VariantClear(&v);
    return hr;
}

HRESULT HeldTranslation::WriteCharacters(std::u16string_view text) const
{
    com::Bstr data(text);
    return sink->WriteCharacters(data.Get());
}

HRESULT HeldTranslation::Done() const
{
    return progress->Done(1);
}

FakeEngine::FakeEngine() : preferences(client::testing::TestPreferences::Create()) {}

HRESULT FakeEngine::QueryInterface(REFIID riid, void** object)
{
    const HRESULT own = ComObject::QueryInterface(riid, object);
    // Queries for IUnknown stop here, so that companions never answer for the engine's identity;
    // they are asked only for interfaces the engine itself lacks.
    if (SUCCEEDED(own) || riid == IID_IUnknown)
        return own;
    for (const com::ComPtr<IUnknown>& companion : companions) {
        if (SUCCEEDED(companion->QueryInterface(riid, object)))
            return S_OK;
    }
    return own;
}

HRESULT FakeEngine::get_TranslationEngineSpecification(IDispatch** spec)
{
    *spec = nullptr;
    return S_OK;
}
HRESULT FakeEngine::ShallowClone(IDispatch**)
{
    return E_NOTIMPL;
}
HRESULT FakeEngine::get_Preferences(IDispatch** prefs)
{
    return preferences->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(prefs));
}
HRESULT FakeEngine::put_Preferences(IDispatch*)
{
    return S_OK;
}
HRESULT FakeEngine::get_ErrorInterface(IDispatch** error)
{
    return errorInterface.CopyTo(error);
}
HRESULT FakeEngine::put_ErrorInterface(IDispatch* error)
{
    errorInterface = com::ComPtr<IDispatch>(error);
    return S_OK;
}
HRESULT FakeEngine::GetDefaultPreferences(IDispatch** prefs)
{
    // A fresh object per call: changes a caller makes to it reach neither defaults nor the
    // engine's own preferences.
    const auto made = client::testing::TestPreferences::Create();
    made->values = defaults;
    made->offersStorage = defaultsOfferStorage;
    made->countsChanges = defaultsCountChanges;
    return made->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(prefs));
}
HRESULT FakeEngine::Translate(BSTR, BSTR*)
{
    return E_NOTIMPL;
}
HRESULT FakeEngine::TranslateOneSentence(BSTR, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT FakeEngine::StartTranslation(IDispatch* source, IDispatch* sink, IDispatch* progress, IDispatch*,
                                     IDispatch** background)
{
    // A scripted failure leaves no trace in markupAtStart or translations.
    if (FAILED(startResult))
        return startResult;
    markupAtStart.emplace_back(preferences->values[u"HTML"], preferences->values[u"SGML"]);
    HeldTranslation held;
    source->QueryInterface(IID_ITranslationSource, held.source.ReleaseAndGetVoidAddress());
    sink->QueryInterface(IID_ITranslationSink, held.sink.ReleaseAndGetVoidAddress());
    sink->QueryInterface(IID_IFancyTranslationSink, held.fancySink.ReleaseAndGetVoidAddress());
    progress->QueryInterface(IID_ISimpleTranslationProgress, held.progress.ReleaseAndGetVoidAddress());
    held.background = FakeBackground::Create();
    // The caller gets its own reference, while held keeps another, so terminated can still be read
    // after the caller lets go.
    held.background->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(background));
    translations.push_back(held);
    return S_OK;
}

} // namespace quick::testing
