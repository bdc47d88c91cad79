// The engine object's dictionary files by type: user dictionaries, learning dictionaries and
// translation memories through the library, in a session of their own; user sentence-end,
// pre-edit and post-edit rule files as plain files of the user-data tree.
#include "engine/jaen/server/TranslationEngine.h"

#include "common/services/TranslationPreferencesRef.h"
#include "engine/jaen/DictionaryBaseName.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/RequestFailureReport.h"
#include "engine/jaen/pipeline/DictionaryFileNames.h"
#include "engine/server/MethodBoundary.h"
#include "platform/base/FileError.h"
#include "platform/base/PlainName.h"
#include "platform/com/Bstr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

namespace jaen {

namespace {

// LibraryOperation puts this in errCode, beside S_OK, when CheckCodePage throws CodePageMissing.
constexpr INT kCodePageMissingCode = 1;

// Takes the length stored with the BSTR, so embedded null characters stay in the view, and a null
// BSTR gives an empty view. The view owns nothing: the BSTR must outlive it.
std::u16string_view TextOf(BSTR text) { return std::u16string_view(text, SysStringLen(text)); }

// A learning dictionary's name as a user dictionary's: its base name with "_" at its end.
std::u16string LearningName(BSTR name)
{
    std::u16string base = DictionaryBaseName(TextOf(name));
    // The throw happens inside a library operation, so LibraryOperation's handler turns it into
    // S_OK with ERROR_INVALID_NAME in errCode. The test also has to come before base.back(), which
    // needs a character to look at.
    if (!base::IsPlainName(base))
        throw base::FileError(ERROR_INVALID_NAME, "", "not a dictionary base name");
    // The underscore is added once at most: the bases "abc" and "abc_" both give "abc_.WQUJE", so
    // the two names mean the same dictionary.
    if (base.back() != u'_')
        base += u'_';
    return base + u".WQUJE";
}

// Where one kind of rule file lives and how its names end. The create, delete and rename helpers
// take it as a parameter, so the three kinds differ in this data alone.
struct RuleFiles {
    const char* subfolder;
    std::u16string_view suffix;
};

constexpr RuleFiles kSentenceEndFiles{"JETranslation\\SEF", u".SEFJE"};
constexpr RuleFiles kPreEditFiles{"JETranslation\\PRE", u".PREJE"};
constexpr RuleFiles kPostEditFiles{"JETranslation\\POST", u".PSTJE"};

// Reads errno, so it must run right after the failed system call, before anything else can
// overwrite the value.
DWORD LastSystemError() { return base::Win32ErrorFromErrno(errno); }

// The rule file of the name; ERROR_INVALID_NAME when its base name is no plain file name,
// ERROR_PATH_NOT_FOUND when its folder is missing and cannot be made.
std::filesystem::path RuleFilePath(const RuleFiles& files, BSTR name)
{
    // The result is empty when the name gives no usable file name; that becomes an exception here,
    // which RuleFileOperation turns back into a code.
    const std::optional<std::filesystem::path> path =
        EngineDictionaryFileName(files.subfolder, TextOf(name), files.suffix);
    if (!path)
        throw base::FileError(ERROR_INVALID_NAME, "", "not a dictionary base name");
    std::error_code error;
    // The directory test comes first because create_directories returns false for a folder that is
    // already there, which would otherwise look like a failure. With the error_code overloads, a
    // file system error also ends as false and not as a filesystem_error.
    if (!path->has_parent_path() || !(std::filesystem::is_directory(path->parent_path(), error) ||
                                      std::filesystem::create_directories(path->parent_path(), error)))
        throw base::FileError(ERROR_PATH_NOT_FOUND, *path, "no user-data folder");
    return *path;
}

DWORD CreateRuleFile(const RuleFiles& files, BSTR name)
{
    // O_EXCL makes creation fail if the name is taken, so an existing rule file is neither opened
    // nor emptied. A successful call leaves an empty file.
    const int file = ::open(RuleFilePath(files, name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0)
        return LastSystemError();
    ::close(file);
    return 0;
}

DWORD DeleteRuleFile(const RuleFiles& files, BSTR name)
{
    // A missing file is a failure with its system code. Since RuleFilePath runs first, even a
    // delete makes the kind's folder if it was absent.
    return ::unlink(RuleFilePath(files, name).c_str()) == 0 ? 0 : LastSystemError();
}

// Renames nothing onto an existing file (which a plain rename would replace).
DWORD RenameRuleFile(const RuleFiles& files, BSTR newName, BSTR oldName)
{
    // Both paths are resolved before anything is renamed, so a bad old or new name throws with the
    // files unchanged.
    const std::filesystem::path target = RuleFilePath(files, newName), source = RuleFilePath(files, oldName);
    std::error_code error;
    // symlink_status does not follow links, so a dangling link under the new name counts as
    // existing too. Renaming an existing file to its own name therefore gives ERROR_FILE_EXISTS.
    if (std::filesystem::exists(std::filesystem::symlink_status(target, error)))
        return ERROR_FILE_EXISTS;
    return std::rename(source.c_str(), target.c_str()) == 0 ? 0 : LastSystemError();
}

// Runs a rule-file operation: E_FAIL for a null name, otherwise S_OK with the operation's
// system code.
template <class Operation>
HRESULT RuleFileOperation(std::initializer_list<BSTR> names, INT* errCode, Operation&& operation)
{
    // Names are checked before errCode, so a call with both null gives E_FAIL and not E_POINTER.
    // On either early return errCode is not written.
    for (BSTR name : names) {
        if (name == nullptr)
            return E_FAIL;
    }
    if (errCode == nullptr)
        return E_POINTER;
    // S_OK means that the operation was carried through to a system code, not that it succeeded:
    // an existing file on create, for example, gives S_OK with a nonzero errCode. Callers have to
    // look at both values.
    try {
        *errCode = static_cast<INT>(operation());
        return S_OK;
    } catch (const base::FileError& failure) {
        *errCode = static_cast<INT>(failure.Win32Code());
        return S_OK;
    } catch (...) {
        // Exceptions other than FileError, such as std::bad_alloc, become the HRESULT, and errCode
        // keeps the value it had on entry.
        return server::HResultOfCurrentException();
    }
}

} // namespace

// Runs one piece of library work in a session made for this call. Failures with a code of their
// own (missing code page, library error, file error) return S_OK and set errCode; anything else
// becomes a failing HRESULT and leaves errCode alone.
HRESULT TranslationEngine::LibraryOperation(INT* errCode, const PreferenceEdit& edit, const LibraryWork& operation)
{
    if (errCode == nullptr)
        return E_POINTER;
    try {
        // Checked before the preferences are fetched and the session is opened, so without the
        // code page the library work is not started.
        CheckCodePage(CurrentErrorInterface().Get());
    } catch (const CodePageMissing&) {
        *errCode = kCodePageMissingCode;
        return S_OK;
    }
    try {
        com::ComPtr<IDispatch> preferences;
        const HRESULT hr = get_Preferences(preferences.ReleaseAndGetAddressOf());
        // The bare HRESULT matches neither typed handler below and so reaches the catch-all, which
        // converts it.
        if (FAILED(hr))
            throw hr;
        if (edit) {
            // The edit is applied to the object that Clone returns, and that object replaces the
            // local pointer. Changes made for one dictionary operation thus stay out of the
            // preferences that get_Preferences handed over.
            preferences = client::TranslationPreferencesRef(preferences.Get()).Clone();
            edit(client::ITranslationPreferences2Helper(preferences.Get()));
        }
        // The session is local to the try block: the wrapper passed to the operation is valid
        // during that call and must not be kept. The session is also gone before a handler runs.
        EngineSession session(preferences.Get(), 0, false);
        operation(session.Wrapper());
        *errCode = 0;
        return S_OK;
    } catch (const RerurivEngineWrapper::RerurivError& failure) {
        *errCode = failure.Code();
        return S_OK;
    } catch (const base::FileError& failure) {
        *errCode = static_cast<INT>(failure.Win32Code());
        return S_OK;
    } catch (...) {
        return server::HResultOfCurrentException();
    }
}

// Adds the null check for names and the edited preferences to LibraryOperation. The lambdas
// capture by reference, which is fine because they run before this call returns.
HRESULT TranslationEngine::LibraryDictionaryOperation(std::initializer_list<BSTR> names, INT* errCode,
                                                      bool withoutLearning, const LibraryWork& operation)
{
    for (BSTR name : names) {
        if (name == nullptr)
            return E_FAIL;
    }
    return LibraryOperation(
        errCode,
        [&](const client::ITranslationPreferences2Helper& preferences) {
            // The session is opened with an empty dictionary list, so the preferences do not name
            // the dictionary that is about to be created, deleted or renamed.
            preferences.SetDictionaries({});
            if (withoutLearning)
                preferences.SetPreference(u"UseLearning", u"0");
        },
        operation);
}

// For library calls that yield text and have no errCode. Failures, whatever their kind, become
// E_FAIL, and the output is null unless the text was copied out. It uses the preferences unedited
// and makes no code page check.
HRESULT TranslationEngine::LibraryText(BSTR* out, const std::function<std::u16string(RerurivEngineWrapper&)>& text)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    try {
        com::ComPtr<IDispatch> preferences;
        if (FAILED(get_Preferences(preferences.ReleaseAndGetAddressOf())))
            return E_FAIL;
        EngineSession session(preferences.Get(), 0, false);
        return com::Bstr(text(session.Wrapper())).CopyTo(out);
    } catch (...) {
        return E_FAIL;
    }
}

// The name goes to the library as given, unlike learning dictionary names, which LearningName
// rebuilds.
HRESULT TranslationEngine::UserDictionaryCreate(BSTR name, INT* errCode)
{
    return LibraryDictionaryOperation({name}, errCode, false, [&](RerurivEngineWrapper& wrapper) {
        wrapper.CreateUserDictionary(TextOf(name));
    });
}

HRESULT TranslationEngine::UserDictionaryDelete(BSTR name, INT* errCode)
{
    return LibraryDictionaryOperation({name}, errCode, false, [&](RerurivEngineWrapper& wrapper) {
        wrapper.DeleteUserDictionary(TextOf(name));
    });
}

// The new name comes before the old one, here and in the wrapper call; swapping two BSTRs would
// still compile.
HRESULT TranslationEngine::UserDictionaryRename(BSTR newName, BSTR oldName, INT* errCode)
{
    return LibraryDictionaryOperation({newName, oldName}, errCode, false, [&](RerurivEngineWrapper& wrapper) {
        wrapper.RenameUserDictionary(TextOf(newName), TextOf(oldName));
    });
}

HRESULT TranslationEngine::MemoryCreate(BSTR name, INT* errCode)
{
    return LibraryDictionaryOperation({name}, errCode, false, [&](RerurivEngineWrapper& wrapper) {
        wrapper.CreateTranslationMemory(TextOf(name));
    });
}

HRESULT TranslationEngine::MemoryDelete(BSTR name, INT* errCode)
{
    return LibraryDictionaryOperation({name}, errCode, false, [&](RerurivEngineWrapper& wrapper) {
        wrapper.DeleteTranslationMemory(TextOf(name));
    });
}

HRESULT TranslationEngine::MemoryRename(BSTR newName, BSTR oldName, INT* errCode)
{
    return LibraryDictionaryOperation({newName, oldName}, errCode, false, [&](RerurivEngineWrapper& wrapper) {
        wrapper.RenameTranslationMemory(TextOf(newName), TextOf(oldName));
    });
}

// A learning dictionary is a user dictionary under a derived name, so it goes through the same
// wrapper call. The session is opened with UseLearning set to "0".
HRESULT TranslationEngine::LearningDictionaryCreate(BSTR name, INT* errCode)
{
    return LibraryDictionaryOperation({name}, errCode, true, [&](RerurivEngineWrapper& wrapper) {
        wrapper.CreateUserDictionary(LearningName(name));
    });
}

HRESULT TranslationEngine::LearningDictionaryDelete(BSTR name, INT* errCode)
{
    return LibraryDictionaryOperation({name}, errCode, true, [&](RerurivEngineWrapper& wrapper) {
        wrapper.DeleteUserDictionary(LearningName(name));
    });
}

// Both names pass through LearningName, so a caller uses the same short names as for create and
// delete. If either is unusable, the exception comes before the library is asked to rename.
HRESULT TranslationEngine::LearningDictionaryRename(BSTR newName, BSTR oldName, INT* errCode)
{
    return LibraryDictionaryOperation({newName, oldName}, errCode, false, [&](RerurivEngineWrapper& wrapper) {
        wrapper.RenameUserDictionary(LearningName(newName), LearningName(oldName));
    });
}

// Rule files need neither a library session nor the code page check, so these methods work on the
// file system alone.
HRESULT TranslationEngine::SentenceEndFileCreate(BSTR name, INT* errCode)
{
    return RuleFileOperation({name}, errCode, [&] { return CreateRuleFile(kSentenceEndFiles, name); });
}

HRESULT TranslationEngine::SentenceEndFileDelete(BSTR name, INT* errCode)
{
    return RuleFileOperation({name}, errCode, [&] { return DeleteRuleFile(kSentenceEndFiles, name); });
}

HRESULT TranslationEngine::SentenceEndFileRename(BSTR newName, BSTR oldName, INT* errCode)
{
    // The list holds both names so that a null in either is refused before RenameRuleFile reads
    // their lengths.
    return RuleFileOperation({newName, oldName}, errCode,
                             [&] { return RenameRuleFile(kSentenceEndFiles, newName, oldName); });
}

// Differs from the sentence-end methods by its RuleFiles constant alone, so one base name can
// exist once for each kind.
HRESULT TranslationEngine::PreEditFileCreate(BSTR name, INT* errCode)
{
    return RuleFileOperation({name}, errCode, [&] { return CreateRuleFile(kPreEditFiles, name); });
}

HRESULT TranslationEngine::PreEditFileDelete(BSTR name, INT* errCode)
{
    return RuleFileOperation({name}, errCode, [&] { return DeleteRuleFile(kPreEditFiles, name); });
}

HRESULT TranslationEngine::PreEditFileRename(BSTR newName, BSTR oldName, INT* errCode)
{
    return RuleFileOperation({newName, oldName}, errCode,
                             [&] { return RenameRuleFile(kPreEditFiles, newName, oldName); });
}

HRESULT TranslationEngine::PostEditFileCreate(BSTR name, INT* errCode)
{
    return RuleFileOperation({name}, errCode, [&] { return CreateRuleFile(kPostEditFiles, name); });
}

HRESULT TranslationEngine::PostEditFileDelete(BSTR name, INT* errCode)
{
    return RuleFileOperation({name}, errCode, [&] { return DeleteRuleFile(kPostEditFiles, name); });
}

// As with the other renames, a taken new name is reported through errCode as ERROR_FILE_EXISTS,
// with S_OK as the result.
HRESULT TranslationEngine::PostEditFileRename(BSTR newName, BSTR oldName, INT* errCode)
{
    return RuleFileOperation({newName, oldName}, errCode,
                             [&] { return RenameRuleFile(kPostEditFiles, newName, oldName); });
}

} // namespace jaen
