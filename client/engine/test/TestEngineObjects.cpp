/*
 * Implements the engine and its companion programs as in-process COM objects whose answers a test
 * sets in public members and whose calls it reads back from vectors. Most methods follow one
 * pattern: note the arguments, then return the scripted result, so that a call made to fail is
 * still on record. The engine object is the hub, since its QueryInterface passes certain
 * interfaces on to the finder, file analyzer, dictionary information or services object attached
 * to it. Raw pointers in the records take no reference and serve to compare identities; where a
 * test needs the object later, a ComPtr keeps it alive as well. Methods outside these scripts
 * answer E_NOTIMPL.
 */
#include "TestEngineObjects.h"

#include <algorithm>

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassObject.h"
#include "platform/com/Guid.h"
#include "platform/com/LocalServer.h"
#include "platform/com/SafeArray.h"
#include "platform/com/VariantArray.h"
#include "platform/registry/Registry.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <stdexcept>

namespace client::testing {

namespace {

// Copies the text, so a caller may free the BSTR afterwards; null becomes an empty text.
std::u16string TextOf(BSTR text)
{
    return text == nullptr ? std::u16string() : std::u16string(text, SysStringLen(text));
}

} // namespace

HRESULT TestTranslationEngine::get_TranslationEngineSpecification(IDispatch** spec)
{
    *spec = nullptr;
    return FAILED(specificationResult) ? specificationResult : specification.CopyTo(spec);
}
HRESULT TestTranslationEngine::ShallowClone(IDispatch**) { return E_NOTIMPL; }
HRESULT TestTranslationEngine::get_Preferences(IDispatch** prefs) { return preferences.CopyTo(prefs); }
// The hand-over is recorded even when putResult refuses it, but then get_Preferences goes on
// answering the earlier object.
HRESULT TestTranslationEngine::put_Preferences(IDispatch* value)
{
    handedOver.push_back(value);
    if (FAILED(putResult))
        return putResult;
    preferences = value;
    return S_OK;
}
HRESULT TestTranslationEngine::get_ErrorInterface(IDispatch**) { return E_NOTIMPL; }
HRESULT TestTranslationEngine::put_ErrorInterface(IDispatch*) { return E_NOTIMPL; }
// Each call is counted, including those that answer null. A null answer comes with S_OK, so a
// client has to check the pointer and not just the result.
HRESULT TestTranslationEngine::GetDefaultPreferences(IDispatch** prefs)
{
    ++defaultsMade;
    *prefs = nullptr;
    if (!makesDefaults)
        return S_OK;
    // A new object is made for each call, set up from the defaults the test has chosen by then.
    auto made = TestPreferences::Create();
    made->values = defaults;
    made->countsChanges = defaultsCountChanges;
    made->offersStorage = defaultsOfferStorage;
    return AsDispatch(made).CopyTo(prefs);
}
HRESULT TestTranslationEngine::Translate(BSTR, BSTR*) { return E_NOTIMPL; }
HRESULT TestTranslationEngine::TranslateOneSentence(BSTR, BSTR*) { return E_NOTIMPL; }
HRESULT TestTranslationEngine::StartTranslation(IDispatch*, IDispatch*, IDispatch*, IDispatch*, IDispatch**)
{
    return E_NOTIMPL;
}

// A forwarded interface belongs to the attached object, which does its own reference counting and
// answers further queries itself. When the matching member is not set, the request falls through
// to the base class like any other.
HRESULT TestTranslationEngine::QueryInterface(REFIID riid, void** object)
{
    if (riid == IID_ISentenceEndFinder3 && sentenceEndFinder)
        return sentenceEndFinder->QueryInterface(riid, object);
    if (riid == IID_IQuillmarkFileAnalyzer && fileAnalyzer)
        return fileAnalyzer->QueryInterface(riid, object);
    if (riid == IID_IXQDictionaryInformation && dictionaryInformation)
        return dictionaryInformation->QueryInterface(riid, object);
    // The services object may still refuse, since it checks its own flags for each of the three
    // interfaces.
    if ((riid == IID_IFinePOSInfo || riid == IID_IFinePOSInfo2 || riid == IID_IDictionaryBrowsingFinder) && services)
        return services->QueryInterface(riid, object);
    return ComObject::QueryInterface(riid, object);
}

// Reads the source piece by piece to its end, logs the joined text, runs the hook and then asks
// the script. The text is logged even when no script is set and the call ends in E_NOTIMPL.
HRESULT TestSentenceEndFinder::FindNextEnd(IDispatch* translationSource, unsigned int startFrom,
                                           IDispatch* errorInterface, unsigned int* sentenceEnd)
{
    com::ComPtr<ITranslationSource> source;
    if (translationSource == nullptr || FAILED(com::ComPtr<IDispatch>(translationSource).As(&source)))
        return E_INVALIDARG;
    std::u16string text;
    for (;;) {
        BSTR part = nullptr;
        if (FAILED(source->ReadCharacters(&part)))
            return E_FAIL;
        // The piece is copied before its BSTR is freed. An empty or null piece marks the end of
        // the source.
        const std::u16string piece = TextOf(part);
        SysFreeString(part);
        if (piece.empty())
            break;
        text += piece;
    }
    endQuestions.push_back(text);
    if (whileFinding)
        whileFinding(errorInterface);
    if (!findNextEnd)
        return E_NOTIMPL;
    return findNextEnd(text, startFrom, *sentenceEnd);
}
// Unlike FindNextEnd, this reads the source once unless told to read it all, and with no script
// set it returns before reading or logging anything.
HRESULT TestSentenceEndFinder::FindNextEndsTimed(IDispatch* translationSource, unsigned int, IDispatch*,
                                                 unsigned int millisec, VARIANT* sentenceEnds)
{
    com::ComPtr<ITranslationSource> source;
    if (translationSource == nullptr || sentenceEnds == nullptr ||
        FAILED(com::ComPtr<IDispatch>(translationSource).As(&source)))
        return E_INVALIDARG;
    // Done before the later exits, so that a caller can clear the variant after a failure.
    VariantInit(sentenceEnds);
    if (!findNextEndsTimed)
        return E_NOTIMPL;
    std::u16string text;
    // With the pieces "ab", "cd" and an empty one, the default stops after "ab";
    // timedReadsWholeSource goes on until the empty piece and gives "abcd".
    for (bool more = true; more;) {
        BSTR part = nullptr;
        if (FAILED(source->ReadCharacters(&part)))
            return E_FAIL;
        const std::u16string piece = TextOf(part);
        SysFreeString(part);
        text += piece;
        more = timedReadsWholeSource && !piece.empty();
    }
    timedQuestions.push_back(text);
    std::vector<std::uint32_t> ends;
    const HRESULT answer = findNextEndsTimed(text, millisec, ends);
    if (FAILED(answer))
        return answer;
    // VT_UI4 matches the 32-bit elements of ends, whose addresses are passed to
    // SafeArrayPutElement. No ends give an array of no elements.
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI4, 0, static_cast<ULONG>(ends.size()));
    if (array == nullptr)
        return E_OUTOFMEMORY;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        LONG index = static_cast<LONG>(i);
        if (FAILED(SafeArrayPutElement(array, &index, &ends[i]))) {
            // Nothing else owns the array yet, so it has to be released here.
            SafeArrayDestroy(array);
            return E_FAIL;
        }
    }
    // The variant takes the array over only once it is filled; from then on the caller frees it by
    // clearing the variant.
    sentenceEnds->vt = VT_ARRAY | VT_UI4;
    sentenceEnds->parray = array;
    // The script's own success code is passed on, so S_FALSE reaches the client with the array.
    return answer;
}

// The function holds a reference to the engine and so keeps it alive for as long as any copy of
// the function exists. Each start hands out this same engine, not a new one.
std::function<HRESULT(IDispatch**)> Starts(com::ComPtr<TestTranslationEngine> engine)
{
    return [engine](IDispatch** started) {
        return com::ComPtr<IDispatch>(static_cast<ITranslationEngine3*>(engine.Get())).CopyTo(started);
    };
}

com::ComPtr<IDispatch> AsDispatch(const com::ComPtr<TestPreferences>& preferences)
{
    return com::ComPtr<IDispatch>(static_cast<ITranslationPreferences2*>(preferences.Get()));
}

// Defines a method without parameters that answers E_NOTIMPL, for the reserved methods of the two
// classes listed below.
#define RESERVED(Class, Method)                                                                                        \
    HRESULT Class::Method() { return E_NOTIMPL; }
RESERVED(TestOptionsEditor, Reserved1)
RESERVED(TestOptionsEditor, Reserved2)
RESERVED(TestOptionsEditor, Reserved3)
RESERVED(TestOptionsEditor, Reserved5)
RESERVED(TestOptionsEditor, Reserved7)
RESERVED(TestOptionsEditor, Reserved8)
RESERVED(TestOptionsEditor, Reserved9)
RESERVED(TestOptionsEditor, Reserved10)
RESERVED(TestOptionsEditor, Reserved11)
RESERVED(TestOptionsEditor, Reserved13)
RESERVED(TestTMABrowser, Reserved1)
RESERVED(TestTMABrowser, Reserved3)
#undef RESERVED

TestOptionsEditor::~TestOptionsEditor()
{
    // Runs before the members are destroyed, so the preferences in editing are still held at this
    // moment.
    if (whenGone)
        whenGone();
}

// The preferences are recorded and held even when editResult is a failure.
HRESULT TestOptionsEditor::EditPreferences(IDispatch* preferences)
{
    edited.push_back(preferences);
    editing = preferences;
    return editResult;
}
HRESULT TestOptionsEditor::SetFeatureSupported(BSTR featureName, LONG supported)
{
    featuresMarked.emplace_back(TextOf(featureName), supported);
    return featureResult;
}
HRESULT TestOptionsEditor::ShowPanel(BSTR panelName)
{
    panels.push_back(TextOf(panelName));
    return panelResult;
}
// The question is logged first, and the search then uses that logged copy. A name must match
// exactly; a failing hasPanelResult leaves the output unset.
HRESULT TestOptionsEditor::HasPanel(BSTR panelName, LONG* offered)
{
    panelQuestions.push_back(TextOf(panelName));
    if (FAILED(hasPanelResult))
        return hasPanelResult;
    const bool listed =
        std::find(offeredPanels.begin(), offeredPanels.end(), panelQuestions.back()) != offeredPanels.end();
    *offered = listed ? offeredFlag : 0;
    return S_OK;
}

// Each flag switches off one interface, with the output set to null as COM asks of a refused
// query. Other interfaces go to the base class.
HRESULT TestEngineServices::QueryInterface(REFIID riid, void** object)
{
    if ((riid == IID_IFinePOSInfo && !offersNames) || (riid == IID_IFinePOSInfo2 && !offersSubNames) ||
        (riid == IID_IDictionaryBrowsingFinder && !offersBrowsing)) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    return ComObject::QueryInterface(riid, object);
}

HRESULT TestEngineServices::GetHighLevelPOSName(UINT fineSrcPosID, BSTR* name)
{
    const auto found = highLevelNames.find(fineSrcPosID);
    // A scripted failure takes precedence over the unknown code, and neither writes the output.
    if (FAILED(result) || found == highLevelNames.end())
        return FAILED(result) ? result : E_INVALIDARG;
    return com::Bstr(found->second).CopyTo(name);
}

// The sub-name is a plain pointer in the map, so its text must outlive the call; a null one is
// answered as a null BSTR, not an empty string.
HRESULT TestEngineServices::GetPOSNameAndSubPOSName(UINT fineSrcPosID, BSTR* POSName, BSTR* SubPOSName)
{
    const auto found = names.find(fineSrcPosID);
    if (FAILED(result) || found == names.end())
        return FAILED(result) ? result : E_INVALIDARG;
    *POSName = com::Bstr(found->second.first).Detach();
    *SubPOSName = found->second.second == nullptr ? nullptr : com::Bstr(found->second.second).Detach();
    return S_OK;
}

// An unset base form gives a null string but still returns result, so a client can see S_OK
// without a text.
HRESULT TestEngineServices::GetJapaneseBaseForm(BSTR inflectJapanese, INT dictPOS, INT dictWordLen, BSTR* baseJapanese)
{
    baseFormQuestions.push_back({TextOf(inflectJapanese), dictPOS, dictWordLen});
    *baseJapanese = baseForm && SUCCEEDED(result) ? com::Bstr(*baseForm).Detach() : nullptr;
    return result;
}

// The preferences are kept twice: as a bare pointer to compare, and with a reference so that they
// can be read after the client has let go of them.
HRESULT TestEngineServices::GetDictionaryBrowsingInterface(IDispatch* translationPreferneces, IDispatch** made)
{
    browsingQuestions.push_back(translationPreferneces);
    browsingPreferences.emplace_back(translationPreferneces);
    *made = nullptr;
    return FAILED(result) ? result : browsing.CopyTo(made);
}
HRESULT TestOptionsEditor::ShowPreferencesDialogModeless(LONG parentWindow, BSTR styleName, IDispatch* notifier,
                                                         IDispatch* dictionaryBrowser)
{
    shownModeless.push_back({parentWindow, TextOf(styleName), com::ComPtr<IDispatch>(notifier),
                             com::ComPtr<IDispatch>(dictionaryBrowser)});
    // The hook gets a reference into shownModeless. If it brings about another showing, the vector
    // may move its elements, so it must not use that reference afterwards.
    if (whenShown)
        whenShown(shownModeless.back());
    return showResult;
}

HRESULT TestTMABrowser::OpenArchive(BSTR archiveURL)
{
    opened.push_back(TextOf(archiveURL));
    return S_OK;
}
HRESULT TestTMABrowser::ShowWindow(LONG show)
{
    shown.push_back(show);
    return S_OK;
}
// Both arrays are read before anything is recorded, so a call refused with E_INVALIDARG is not in
// added, while one answered with a failing addResult is. The two lengths are not compared.
HRESULT TestTMABrowser::AddSentencePairs(VARIANT sources, VARIANT translations, IDispatch* preferences)
{
    Added call{{}, {}, com::ComPtr<IDispatch>(preferences)};
    if (FAILED(com::ReadVariantArray(sources, &call.sources)) ||
        FAILED(com::ReadVariantArray(translations, &call.translations)))
        return E_INVALIDARG;
    added.push_back(std::move(call));
    return addResult;
}
HRESULT TestTMABrowser::Command(LONG, BSTR, BSTR) { return E_NOTIMPL; }
HRESULT TestTMABrowser::GetHwnd(LONG* hwnd)
{
    *hwnd = window;
    return S_OK;
}
HRESULT TestTMABrowser::Quit(LONG*) { return E_NOTIMPL; }

HRESULT TestUserDictionaryEditor::get_DictionaryPath(BSTR*) { return E_NOTIMPL; }
HRESULT TestUserDictionaryEditor::put_DictionaryPath(BSTR path)
{
    paths.push_back(TextOf(path));
    return S_OK;
}
HRESULT TestUserDictionaryEditor::show(LONG showIt)
{
    shown.push_back(showIt);
    return S_OK;
}
HRESULT TestUserDictionaryEditor::EditOrAddEntry(BSTR) { return E_NOTIMPL; }
HRESULT TestUserDictionaryEditor::EditOrAddEntryEx(LONG, BSTR, UINT, BSTR, UINT) { return E_NOTIMPL; }

// IDispatch goes with the newer interface and is refused together with it. A browser made with
// (true, false) thus answers IDictionaryBrowserApplication but neither of the other two.
HRESULT TestDictionaryBrowser::QueryInterface(REFIID riid, void** object)
{
    if ((!first_ && riid == IID_IDictionaryBrowserApplication) ||
        (!second_ && (riid == IID_IDictionaryBrowserApplication2 || riid == IID_IDispatch))) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    return ComObject::QueryInterface(riid, object);
}

// Records first and returns result after that, so calls made to fail are in the list too.
HRESULT TestDictionaryBrowser::Note(std::string call)
{
    calls.push_back(std::move(call));
    return result;
}

HRESULT TestDictionaryBrowser::show() { return Note("show"); }
HRESULT TestDictionaryBrowser::get_TranslationPreferences(IUnknown**) { return E_NOTIMPL; }
// This older form logs only its name; the newer one below also keeps the object it is given. The
// different log texts show which interface the client used.
HRESULT TestDictionaryBrowser::put_TranslationPreferences(IUnknown*) { return Note("prefs1"); }
HRESULT TestDictionaryBrowser::get_ApplicationTitleSuffix(BSTR*) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::put_ApplicationTitleSuffix(BSTR title) { return Note("suffix:" + text::ToUtf8(TextOf(title))); }
HRESULT TestDictionaryBrowser::LookupString(BSTR text) { return Note("lookup:" + text::ToUtf8(TextOf(text))); }
HRESULT TestDictionaryBrowser::get_TranslationPreferences(IDispatch**) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::put_TranslationPreferences(IDispatch* prefs)
{
    preferences.emplace_back(prefs);
    return Note("prefs2");
}
HRESULT TestDictionaryBrowser::get_SelectedDictionaries(VARIANT*) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::put_SelectedDictionaries(VARIANT) { return E_NOTIMPL; }
// The entry is held by reference in the list that EditOrAddEntry also fills, so the two kinds
// share one order.
HRESULT TestDictionaryBrowser::LookupMatchingObject(IDispatch* lookupObj)
{
    entries.emplace_back(lookupObj);
    return Note("match");
}
HRESULT TestDictionaryBrowser::Select() { return Note("Select"); }
// Reading the state is not logged. The value is written even when result is a failure.
HRESULT TestDictionaryBrowser::get_WindowVisible(LONG* shown)
{
    *shown = visible;
    return result;
}
HRESULT TestDictionaryBrowser::put_WindowVisible(LONG shown)
{
    // A failing result leaves the visibility as it was, although the attempt is logged, for
    // example as "visible:1".
    if (SUCCEEDED(result))
        visible = shown;
    return Note("visible:" + std::to_string(shown));
}
HRESULT TestDictionaryBrowser::get_WindowTitle(BSTR*) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::put_WindowTitle(BSTR) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::get_ParentWindow(LONG*) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::put_ParentWindow(LONG parentHWnd) { return Note("parent:" + std::to_string(parentHWnd)); }
HRESULT TestDictionaryBrowser::get_ShowToolBar(LONG*) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::put_ShowToolBar(LONG) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::get_ShowStatusBar(LONG*) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::put_ShowStatusBar(LONG) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::get_ShowMenuBar(LONG*) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::put_ShowMenuBar(LONG) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::get_ShowContextMenu(LONG*) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::put_ShowContextMenu(LONG) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::get_ShowSystemMenu(LONG*) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::put_ShowSystemMenu(LONG) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::get_HelpFilePath(BSTR*) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::put_HelpFilePath(BSTR) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::get_WindowRectX(LONG*) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::get_WindowRectY(LONG*) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::get_WindowRectWidth(LONG*) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::get_WindowRectHeight(LONG*) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::SetWindowRect(LONG, LONG, LONG, LONG) { return E_NOTIMPL; }
// The three parts are joined with backslashes after "path:", so a test can compare the whole path
// as one text.
HRESULT TestDictionaryBrowser::put_PreferencesRegistryPath(BSTR base, BSTR product, BSTR section)
{
    return Note("path:" + text::ToUtf8(TextOf(base)) + "\\" + text::ToUtf8(TextOf(product)) + "\\" +
                text::ToUtf8(TextOf(section)));
}
HRESULT TestDictionaryBrowser::EditOrAddWord(BSTR, BSTR) { return E_NOTIMPL; }
HRESULT TestDictionaryBrowser::EditOrAddEntry(IDispatch* newEntry, BSTR source, BSTR target)
{
    entries.emplace_back(newEntry);
    return Note("edit:" + text::ToUtf8(TextOf(source)) + ":" + text::ToUtf8(TextOf(target)));
}

} // namespace client::testing
