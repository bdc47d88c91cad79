// The Japanese-to-English engine's object that clients create from the engine program: the
// object both engines share (TranslationEngineObject) with this engine's description,
// default preferences and background translation, every translation after the code-page
// entry check; it also finds Japanese sentence ends in a client's text, names the parts
// of speech it reports, tells which optional features it has, builds the translation
// context of marked-up text, analyses files about to be translated, hands out the
// dictionary browsing service, and creates, deletes and renames the dictionary files of
// each type.
#pragma once

#include "engine/jaen/XQJETranslationEngineLib.h"
#include "engine/jaen/prefs/TranslationPreferences.h"
#include "engine/jaen/server/BackgroundTranslation.h"
#include "engine/jaen/RerurivEngineWrapper.h"
#include "engine/server/TranslationEngineObject.h"

#include <atomic>
#include <functional>
#include <initializer_list>

namespace client {
class ITranslationPreferences2Helper;
}

namespace jaen {

class TranslationEngine final
    : public server::TranslationEngineObject<TranslationEngine, TranslationPreferences, BackgroundTranslation,
                                             ISentenceEndFinder3, IFinePOSInfo, IFeaturesSupported,
                                             ITranslationContextProducer, IQuillmarkFileAnalyzer,
                                             ITMAEditing, IXQDictionaryInformation, IDictionaryBrowsingFinder,
                                             IAlternateWord3, IAlternateTranslation2> {
public:
    // Positions count the client's characters as ReadCharacters gives them (a CR LF is two).
    HRESULT FindNextEnd(IDispatch* translationSource, UINT startFrom, IDispatch* ErrorInterface,
                        UINT* sentenceEnd) override;
    HRESULT FindNextEndsTimed(IDispatch* translationSource, UINT startFrom, IDispatch* ErrorInterface, UINT millisec,
                              VARIANT* sentenceEnds) override;
    HRESULT GetHighLevelPOSName(UINT fineSrcPosID, BSTR* name) override;

    HRESULT FeatureSupported(BSTR featureName, LONG* supported) override;
    // Both read the preferences the client has set (none are made): without any they fail
    // with E_NOINTERFACE, which BuildContext reports.
    HRESULT HasContext(LONG* result) override;
    HRESULT BuildContext(IDispatch* initialContext, IDispatch* translationSource, IDispatch** resultContext) override;
    HRESULT AnalyzeFile(BSTR fileName, IDispatch* translationSrc, IDispatch** docTypeObject) override;
    // A new browsing manager over the given preferences (not the engine's own), with no lock
    // taken and nothing reported: E_INVALIDARG for a null argument or result.
    IDictionaryBrowsingFinder_METHODS

    // The alternatives of a word of a translated sentence (TranslationEngineAlternatives.cpp):
    // `dictWordLen` names the library's translation the word belongs to. An empty sentence
    // gives E_INVALIDARG; other failures are reported through the engine's error object.
    IAlternateWord3_METHODS
    // Further translations of the source's first sentence, written to the sink one sentence
    // each, the sentence's own translation first and at most `maxAlternates` in all (below
    // 2, or a null source or sink, gives E_INVALIDARG); with "HTML" or "SGML" on, each in
    // the markup around the sentence. The selection plays no part. Every call of the client's objects is made outside the
    // engine session, so that they may call the engine; a failure is reported once through
    // `ErrorInterface` (the engine's error object when it is null).
    IAlternateTranslation2_METHODS

    // Translation memories and the dictionaries of each type as clients manage them
    // (TranslationEngineArchives.cpp). Methods with an `errCode` give S_OK with 1 when the
    // code page is missing, the library's code of its failure, or a file operation's system
    // code; other failures are returned.
    ITMAEditing_METHODS
    IXQDictionaryInformation_METHODS

    // The dictionary files by type (TranslationEngineDictionaries.cpp). A null name gives
    // E_FAIL and no code; otherwise S_OK with `errCode` 0 or the failure's code: 1 when the
    // code page is missing, the library's error, or the system's code of a file operation.
    // A name whose base name is no plain file name gives ERROR_INVALID_NAME and a rename
    // onto a name whose file exists ERROR_FILE_EXISTS, with every file left as it was.
    HRESULT UserDictionaryCreate(BSTR name, INT* errCode);
    HRESULT UserDictionaryDelete(BSTR name, INT* errCode);
    HRESULT UserDictionaryRename(BSTR newName, BSTR oldName, INT* errCode);
    HRESULT MemoryCreate(BSTR name, INT* errCode);
    HRESULT MemoryDelete(BSTR name, INT* errCode);
    HRESULT MemoryRename(BSTR newName, BSTR oldName, INT* errCode);
    // A learning dictionary is a user dictionary whose base name ends with "_", which is
    // appended when missing.
    HRESULT LearningDictionaryCreate(BSTR name, INT* errCode);
    HRESULT LearningDictionaryDelete(BSTR name, INT* errCode);
    HRESULT LearningDictionaryRename(BSTR newName, BSTR oldName, INT* errCode);
    // Rule files are empty files of the user-data tree made, deleted and renamed without
    // the library; creating never replaces an existing file.
    HRESULT SentenceEndFileCreate(BSTR name, INT* errCode);
    HRESULT SentenceEndFileDelete(BSTR name, INT* errCode);
    HRESULT SentenceEndFileRename(BSTR newName, BSTR oldName, INT* errCode);
    HRESULT PreEditFileCreate(BSTR name, INT* errCode);
    HRESULT PreEditFileDelete(BSTR name, INT* errCode);
    HRESULT PreEditFileRename(BSTR newName, BSTR oldName, INT* errCode);
    HRESULT PostEditFileCreate(BSTR name, INT* errCode);
    HRESULT PostEditFileDelete(BSTR name, INT* errCode);
    HRESULT PostEditFileRename(BSTR newName, BSTR oldName, INT* errCode);

private:
    friend ObjectBase;
    class MyXlator;

    // Takes the default dictionary list of the program folder's list files.
    TranslationEngine();
    ~TranslationEngine() override = default;

    void CheckRequest(IDispatch* errorInterface) override;

    // Runs a library operation after the entry check, in a session of the engine's
    // preferences or, with an edit, of a copy of them that the edit changes; `errCode` as
    // the methods above give it.
    using PreferenceEdit = std::function<void(const client::ITranslationPreferences2Helper&)>;
    using LibraryWork = std::function<void(RerurivEngineWrapper&)>;
    HRESULT LibraryOperation(INT* errCode, const PreferenceEdit& edit, const LibraryWork& operation);
    // The same for the dictionary operations: E_FAIL for a null name, and a copy of the
    // preferences without dictionaries (and without learning when `withoutLearning`).
    HRESULT LibraryDictionaryOperation(std::initializer_list<BSTR> names, INT* errCode, bool withoutLearning,
                                       const LibraryWork& operation);
    // A text of the library in a session of the engine's preferences; E_FAIL on any failure.
    HRESULT LibraryText(BSTR* out, const std::function<std::u16string(RerurivEngineWrapper&)>& text);

    // The code of the last name check, which the next GetErrorMessage of it answers.
    std::atomic<INT> lastNameCheck_{0};
};

} // namespace jaen
