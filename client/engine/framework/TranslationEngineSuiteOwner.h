// The owner of one window's or document's engine: one engine suite for the current language
// pair, the user's choices kept in the owner's preference file (the current pair, the current
// translation style of each pair, the engine last used), the engine created on first use with
// the current style loaded, and the translation styles stored per engine in the shared
// translation-engine preferences. It answers the language-pair and style choosers and the
// engine configuration page through its virtual operations; a derived class supplies the
// preference file, the style dialog and the check of a style's preferences.
//
// Narrow strings are in the system code page (932).
#pragma once

#include "client/engine/OptionChooser_.h"
#include "client/engine/TranslationEngineObjectSuite.h"
#include "common/prefs/PrefFile.h"

#include <memory>
#include <string>

class QWidget;

namespace client {

// The default language pair.
inline constexpr const char* kDefaultLanguagePair = "English to Japanese";

class TranslationEngineSuiteOwner : public OptionChooser_::Owner {
public:
    TranslationEngineSuiteOwner() = default;
    // Shares the other owner's engine objects; the flags start anew and the preference file is
    // made again on first use.
    TranslationEngineSuiteOwner(const TranslationEngineSuiteOwner& other);
    TranslationEngineSuiteOwner& operator=(const TranslationEngineSuiteOwner&) = delete;
    ~TranslationEngineSuiteOwner() override = default;

    // The language-pair chooser's callbacks.
    std::string GetCurrentLanguagePair() override;
    // Stores a changed pair, tells NoteEngineSpecificationChanged of the pair's engine and
    // re-applies the pair's current style; the stored pair again does nothing.
    void SetCurrentLanguagePair(const std::string& pair) override;
    // 0 not offered, 1 offered but disabled, 2 offered and enabled: always 2 here.
    int GetLanguagePairState(std::string sourceLanguage, std::string targetLanguage) override;

    // The style chooser's callbacks.
    // A new preferences object of the engine's defaults with the stored style loaded.
    com::ComPtr<IDispatch> GetOptionPreferences(const std::string& name,
                                                const TranslationEngineSpecificationRef& spec) override;
    // Checks and stores the style; the running engine gets it when it is the current style
    // (letter case ignored) of the current engine.
    void StoreOptionPreferences(const std::string& name, const TranslationEngineSpecificationRef& spec,
                                IDispatch* preferences) override;
    std::string GetCurrentOptionName(const std::string& pair) override;
    // Stores a changed name and re-applies the style in any case.
    void SetCurrentOptionName(const std::string& pair, const std::string& name) override;

    // The engine configuration page's callbacks.
    virtual void NoteEngineSpecificationChanged(const TranslationEngineSpecificationRef& spec);
    virtual void ReapplyOption(const std::string& name, const TranslationEngineSpecificationRef& spec);
    // Stores the style, unless it is stored already with the same values.
    virtual void WriteOptionPreferences(const std::string& name, const TranslationEngineSpecificationRef& spec,
                                        IDispatch* preferences);
    // Moves the style to the new name: written there first, then the old one deleted (unless
    // the names differ only in letter case), so a failed write leaves it where it was.
    virtual void RenameOption(const std::string& oldName, const std::string& newName,
                              const TranslationEngineSpecificationRef& spec, IDispatch* preferences);
    virtual void DeleteOption(const std::string& name, const TranslationEngineSpecificationRef& spec);
    // Whether a named style is stored (letter case ignored); never the default style.
    virtual bool OptionExists(const TranslationEngineSpecificationRef& spec, const std::string& name);

    // The owner's own operations.
    virtual com::ComPtr<IUnknown> CreatePreferencesEditor();
    // "Default" or the document style's name in the interface language, else the name.
    virtual std::string GetCurrentOptionDisplayName(const std::string& pair);
    // Loads the stored style. The default style (the empty name) that was never stored keeps
    // the engine's defaults; another style that is not stored throws an empty narrow C string.
    virtual void ReadOptionPreferences(const std::string& name, const TranslationEngineSpecificationRef& spec,
                                       IDispatch* preferences);
    // Merges the stored style into the engine's preferences and hands them over, when they
    // differ (a failing merge is ignored).
    virtual void ApplyOptionPreferences(const TranslationEngineSpecificationRef& spec, const std::string& pair,
                                        const std::string& name);
    // Applies the current style, or the default one when the current one is not stored.
    virtual void SyncCurrentOption();
    // Whether the two hold different names or a different value of a name.
    virtual bool PreferencesDiffer(IDispatch* a, IDispatch* b);
    // The owner's preference file; null for none (nothing is then read or stored).
    virtual std::unique_ptr<PrefFile> CreatePrefFile() = 0;
    virtual void ValidatePreferences(IDispatch* preferences) = 0;
    virtual com::ComPtr<IDispatch> GetEngine();
    virtual com::ComPtr<IDispatch> GetPreferences();
    virtual TranslationEngineSpecificationRef GetEngineSpecification();
    // Takes an engine for the description, unless it is the one in use.
    virtual void ChangeEngine(const TranslationEngineSpecificationRef& spec);
    // Takes the objects as they are (any may be null); with preferences, the current style is
    // no longer loaded into them.
    virtual void UseEngineObjects(IDispatch* engine, IDispatch* preferences, IDispatch* specification);
    virtual std::string GetCurrentEngineFullName();
    virtual void SetCurrentEngineFullName(const std::string& name);
    virtual com::ComPtr<IDispatch> GetSuiteEngine();

    // The engine description, looked up for the current pair when the suite has none (unless
    // noAutomaticEngine). A failed look-up is thrown as it comes; a failure taking the engine
    // over shows the engine alert (unless engineFailureNoted) and throws SilentErrorException.
    TranslationEngineSpecificationRef EnsureEngineSpecification();
    void EnsureSuite();
    void AdoptSuite(const TranslationEngineObjectSuite& suite);
    // Lets go of the engine objects and keeps the description.
    void ReleaseSuiteObjects();
    // Lets go of the engine objects when the engine in use is not the one last recorded.
    bool ReleaseSuiteIfEngineChanged();
    bool HasEngine() const { return static_cast<bool>(suite_.engine); }
    std::string GetEngineFullNameNoThrow();
    PrefFile* GetPrefFile();
    TranslationEngineObjectSuite& Suite() { return suite_; }

    // Set by a derived class after it reported an engine failure: no further engine alert, and
    // ReleaseSuiteIfEngineChanged does nothing.
    bool engineFailureNoted = false;
    // The derived class supplies the engine; none is looked up.
    bool noAutomaticEngine = false;
    // A new engine's preferences get the current style.
    bool loadCurrentOptionOnCreate = true;

private:
    // Merges the stored style into the engine's preferences when they differ and hands them over.
    void MergeStoredStyle(const TranslationEngineSpecificationRef& spec, const std::string& name,
                          bool mergeFailureThrown);
    std::string ReadPreference(const std::string& valueName);
    void WritePreference(const std::string& valueName, const std::string& value);

    TranslationEngineObjectSuite suite_;
    std::unique_ptr<PrefFile> prefFile_;
};

// The newest engine of the pair, or of the locator's first pair when it does not list this
// one. E_NOINTERFACE when it lists no pair or no engine for the pair.
TranslationEngineSpecificationRef FindLatestEngineForLanguagePair(const std::string& pair);
// The options editor of the engine (started first), or null for an empty description; every
// failure is TranslationPreferencesCreationError_NotSupported.
com::ComPtr<IUnknown> CreatePreferencesEditorForSpecification(const TranslationEngineSpecificationRef& spec);

} // namespace client
