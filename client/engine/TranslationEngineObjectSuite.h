// A client's engine for one engine description: the description, the engine object, the
// preferences the engine translates with and, once opened, the engine's options editor. The
// engine is started on first use and handed its preferences; copies share the objects.
#pragma once

#include "common/services/TranslationEngineSpecificationRef.h"

#include <string>

namespace client {

struct TranslationEngineObjectSuite {
    TranslationEngineObjectSuite() = default;
    explicit TranslationEngineObjectSuite(const TranslationEngineSpecificationRef& specification);
    // Keeps the three as they are (any may be null); without a description the engine is
    // asked for its own, and a failure of that leaves the description empty.
    TranslationEngineObjectSuite(IDispatch* engine, IDispatch* preferences, IDispatch* specification);
    virtual ~TranslationEngineObjectSuite() = default;
    TranslationEngineObjectSuite(const TranslationEngineObjectSuite&) = default;
    TranslationEngineObjectSuite& operator=(const TranslationEngineObjectSuite&) = default;

    // The engine, started with its preferences on first use: its current preferences, else its
    // defaults, handed back to it. A failure clears the engine and the preferences, so the next
    // call tries again: E_NOINTERFACE for an empty description or an engine without
    // ITranslationEngine3, TranslationEngineCreationError_CannotBeStarted when no engine comes,
    // TranslationPreferencesCreationError_CannotBeStarted when neither preferences answer
    // gives an object, or the failing HRESULT.
    virtual com::ComPtr<IDispatch> GetTranslationEngine();
    // The preferences, the engine started first when there are none.
    com::ComPtr<IDispatch> EnsurePreferences();
    // The options editor, created on first use and handed the current preferences:
    // TranslationPreferencesCreationError_NotSupported without an editor's ProgID,
    // _CannotBeFound for an unknown one, _CannotBeStarted when it cannot be created;
    // E_NOINTERFACE when it has no editing interface, or the failing HRESULT of that call.
    com::ComPtr<IUnknown> GetPreferencesEditor();
    bool HasFuzzyMatchEditor() const;
    // The translation-memory browser for the archive: a running one for the same archive is
    // brought to the front, else one is started and opens the archive. Defined in the engine
    // client's framework library (it needs the running-object look-up and the desktop).
    com::ComPtr<IDispatch> OpenTMABrowser(const std::u16string& archivePath);

    TranslationEngineSpecificationRef specification;
    com::ComPtr<IDispatch> engine;
    com::ComPtr<IDispatch> preferences;
    com::ComPtr<IUnknown> preferencesEditor;
};

// The engine object's ITranslationEngine3; E_NOINTERFACE for none or a null engine.
com::ComPtr<ITranslationEngine3> AsTranslationEngine(IDispatch* engine);
// The engine's description and its current preferences (null when it has none); E_NOINTERFACE
// without ITranslationEngine3, or the failing HRESULT.
com::ComPtr<IDispatch> GetEngineSpecification(IDispatch* engine);
com::ComPtr<IDispatch> GetEnginePreferences(IDispatch* engine);
// The English names of the engine's languages, from its description.
std::u16string GetEngineSourceLanguage(IDispatch* engine);
std::u16string GetEngineTargetLanguage(IDispatch* engine);

// The class of a narrow (ANSI code page) ProgID; false when none is registered.
bool FindClassForProgID(const std::string& progId, CLSID& clsid);
// A new object of the class (in process, in-process handler or local server) as IUnknown;
// null when it cannot be made.
com::ComPtr<IUnknown> CreateCompanionObject(REFCLSID clsid);

} // namespace client
