/*
 * Brings the translation library up and down and turns its failures into exceptions. The
 * constructor writes the folder configuration, reads names from the preferences, loads the library
 * and hands over to Start, which sets `started_` once every step has succeeded. Terminate reverses
 * this and relies on that flag. Check stands behind the library calls here and in the wrapper's
 * other operations, throwing the library's last error for any result but 0.
 */
#include "engine/jaen/RerurivEngineWrapper.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "engine/jaen/EngineListFiles.h"
#include "engine/jaen/TranslationResultReader.h"
#include "platform/base/PlainName.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

constexpr const char* kDefaultControlName = "KMaxV4";
constexpr const char* kDefaultDummyUserDictionary = "transac.jud";

// A plain file name given by a preference, or the built-in one when the preference is
// empty. Names reach the library as code that is loaded or files that are opened, and
// preference sets travel inside documents, so a name holding a folder is refused.
std::optional<std::string> PlainPreference(const client::ITranslationPreferences2Helper& preferences,
                                           std::string_view name, std::string_view builtIn)
{
    // Three outcomes: an empty preference gives the built-in name, a plain name is given back as
    // it is, and any other gives nothing, leaving the caller to choose between failing and falling
    // back.
    std::string value = preferences.GetPreference(name);
    if (value.empty())
        return std::string(builtIn);
    if (!base::IsPlainName(value))
        return std::nullopt;
    return value;
}

} // namespace

RerurivEngineWrapper::RerurivEngineWrapper(IUnknown* preferences)
{
    base::CriticalSectionLock own(lock_);
    std::optional<LibraryFolders> folders = WriteLibraryConfiguration();
    if (!folders)
        throw RerurivConfigurationError();
    folders_ = *folders;
    const client::ITranslationPreferences2Helper prefs(preferences);
    const std::optional<std::string> libraryName = PlainPreference(prefs, "kRerurivDLLName", RERURIV_LIBRARY_FILE_NAME);
    // A refused control or dummy dictionary name falls back to the built-in one, whereas a refused
    // library name stops the start below, before anything is loaded.
    const std::string controlName = PlainPreference(prefs, "kDefaultCtlName", kDefaultControlName).value_or(kDefaultControlName);
    dummyUserDictionary_ =
        PlainPreference(prefs, "kDummyUserDictName", kDefaultDummyUserDictionary).value_or(kDefaultDummyUserDictionary);
    const std::optional<std::filesystem::path> libraryFolder = ReadLibraryFolder();
    if (!libraryName || !libraryFolder)
        throw RerurivDLLsNotFound();
    try {
        library_ = LoadLibraryFile(*libraryFolder / *libraryName);
    } catch (const LibraryLoadError&) {
        throw RerurivDLLsNotFound();
    }
    Start(controlName);
}

RerurivEngineWrapper::~RerurivEngineWrapper() = default;

void RerurivEngineWrapper::Start(const std::string& controlName)
{
    // The block holds bare pointers into these strings, so they must stay alive until
    // mtdll_initialize returns.
    const std::string sys = folders_.sys.string(), ctl = folders_.ctl.string(), user = folders_.user.string(),
                      temp = folders_.temp.string(), tech = folders_.tech.string();
    const MtInitBlock block{kLibraryRegistryPath, controlName.c_str(), 1, 0, 0, sys.c_str(), ctl.c_str(),
                            user.c_str(), temp.c_str(), tech.c_str()};
    // Outside the try block: when this first step fails, there is nothing for mtdll_terminate to
    // undo.
    Check(L().mtdll_initialize(&block));
    try {
        Check(L().mt_create_new_custom(1, controlName.c_str()));
        Check(L().mt_initialize(1, controlName.c_str()));
    } catch (...) {
        // The exception already carries the error code, so ending the library here cannot change
        // what is reported.
        L().mtdll_terminate();
        throw;
    }
    started_ = true;
}

void RerurivEngineWrapper::Terminate()
{
    base::CriticalSectionLock own(lock_);
    // Makes a repeated call harmless. If either call below throws, the flag stays set and a later
    // Terminate starts again with mt_terminate.
    if (!started_)
        return;
    Check(L().mt_terminate(1));
    Check(L().mtdll_terminate());
    started_ = false;
}

// Must follow its library call directly, under the same lock, because another call in between
// could replace the last error.
void RerurivEngineWrapper::Check(int result) const
{
    if (result != 0)
        throw RerurivError(L().mt_get_last_error(1));
}

void RerurivEngineWrapper::ClearRules()
{
    base::CriticalSectionLock own(lock_);
    preEditor_.ClearEntries();
    postEditor_.ClearEntries();
}

std::vector<std::u16string> GetBuiltInDictionaries() { return EngineListFiles::OfProgram().BuiltIn(); }

} // namespace jaen
