/*
 * Turns the dictionary list of a preference set into opened dictionaries, archives and one table
 * of identifiers. BuildDictionaryChain settles the learning folder, expands the list with the
 * built-in names, then walks it once, normalising each name, mapping it to a path and opening it
 * by kind. OpenDictionaryFile picks the opener by extension and puts the path into file failures
 * that lack it. One counter is passed by reference through the walk, so list order decides the
 * identifiers of user dictionaries. An unusable list ends in an exception, whereas a failure to
 * set up learning weights does not stop the build.
 */
#include "engine/enja/prefs/DictionaryChain.h"

#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/LearningInterface.h"
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/prefs/DictionaryNames.h"
#include "engine/enja/prefs/DictionaryPaths.h"
#include "engine/enja/prefs/PreferenceSet.h"
#include "engine/enja/services/ListFiles.h"
#include "engine/enja/userdict/DictionaryRep_EX_50UserDict.h"
#include "engine/enja/userdict/MultiStreamFile.h"
#include "engine/framework/DataFolders.h"
#include "engine/server/TranslationErrorHelper.h"
#include "platform/base/PlainName.h"
#include "platform/text/CaseFold.h"
#include "platform/text/Conversion.h"

#include <algorithm>

namespace enja {

namespace {

constexpr WORD kFirstUserDictionaryCounter = 10000;
constexpr int kFirstArchiveId = 1000;
constexpr LONG kLearningDisabled = 16;

// The extension must be passed in upper case with its dot, since only the path's side is folded:
// u".TD" matches "law.td", u".td" would match nothing.
bool HasExtension(const std::filesystem::path& path, std::u16string_view extension)
{
    return text::AsciiToUpper(path.extension().u16string()) == extension;
}

// The learning folder of the set the preferences name, or nothing when learning is off.
std::optional<std::filesystem::path> LearningPath(const PreferenceSet& set)
{
    if (!set.GetBool("UseLearning"))
        return std::nullopt;
    std::u16string name = text::ToUtf16(set.GetString("LearningDirectory"));
    if (name.starts_with(kFilePrefix))
        name.erase(0, kFilePrefix.size());
    // A set is one folder inside the learning folder, never a way out of it.
    if (name.empty() || !base::IsPlainName(name))
        throw UseLearningButNoLearningDirectorySpecified();
    const std::filesystem::path folder = framework::GetUserDataSubfolder("EJTranslation\\LEARNING");
    // An empty folder has to stop here: joined with the name it would give a relative path that
    // depends on the current directory.
    if (folder.empty())
        throw LearningDirectoryNotFullPath(folder.u16string());
    return folder / name;
}

bool IsWritableFile(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // On Windows these bits follow the read-only attribute, so this says nothing about access
    // rights. A file whose status cannot be read counts as not writable.
    return !error && (status.permissions() & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
}

// The table of open files answers a file it cannot open with STG_E_FILENOTFOUND; the chain
// reports that as the missing dictionary it is.
com::ComPtr<IDispatch> OpenExistingUDFile(const std::filesystem::path& path)
{
    try {
        return OpenSharedUDFile(path, 1);
    } catch (HRESULT hr) {
        if (hr == STG_E_FILENOTFOUND)
            throw MultiStreamFile::FileNotFoundException(path);
        // Other results pass unchanged, so OpenDictionaryFile can still recognise a lock
        // violation.
        throw;
    }
}

Dictionary_EX OpenUserDictionary(const std::filesystem::path& path, WORD& counter)
{
    const bool writable = IsWritableFile(path);
    const com::ComPtr<IDispatch> file = OpenExistingUDFile(path);
    Dictionary_EX dictionary = NewUserDictionary(file.Get(), writable);
    // Raised before use: with the counter at 10000 the first user dictionary gets 10001.
    dictionary.SetId(++counter);
    if (writable)
        SetUserDictionaryLearning(dictionary, true);
    return dictionary;
}

void AttachLearningWeights(const Dictionary_EX& dictionary, const std::filesystem::path& path,
                           const std::filesystem::path& learning, IDispatch* errorInterface)
{
    DictionaryLearningInterface_* weights = dictionary.GetLearningInterface(false);
    if (weights == nullptr)
        return;
    try {
        const std::filesystem::path file = LearningWeightsFilePath(path, learning);
        weights->SetLearningStoreForDictionary(&file, dictionary);
    } catch (...) {
        // The store is cleared before the notice is logged, so learning is already off if logging
        // fails. Both catch blocks swallow everything, which keeps bad weights from costing the
        // user the dictionary itself.
        try {
            weights->SetLearningStore(nullptr);
            server::ITranslationErrorHelper(errorInterface).LogError(server::kSeverityNotice, kLearningDisabled);
        } catch (...) {
            // Learning stays off whether or not the client heard of it.
        }
    }
}

Dictionary_EX OpenCompiled(const std::filesystem::path& path, const std::filesystem::path* learning,
                           IDispatch* errorInterface)
{
    Dictionary_EX dictionary = OpenCompiledDictionaryFile(path);
    if (learning != nullptr)
        AttachLearningWeights(dictionary, path, *learning, errorInterface);
    return dictionary;
}

// Adds a dictionary's name and identifier unless the name is there already; a second
// dictionary with an identifier already there makes the list unusable.
void AddIdentifier(client::DictionaryIDTable& ids, const std::string& name, const Dictionary_EX& dictionary,
                   bool system)
{
    // This test must come first: a name listed twice would otherwise meet its own identifier below
    // and make the list fail. The caller has already pushed the dictionary, so it stays in the
    // chain twice with one table entry.
    if (ids.Find(name))
        return;
    const std::int32_t id = dictionary.GetId();
    if (ids.FindName(id)) {
        // The flag describes only the newcomer; the holder of the identifier may be of another
        // kind.
        if (system)
            throw TooManySystemDictionariesSpecified();
        throw MoreThanOneTDWithSameIDSpecified();
    }
    ids.Add(name, id);
}

} // namespace

std::vector<std::u16string> ExpandBuiltInDictionaries(std::vector<std::u16string> list,
                                                       const std::vector<std::u16string>& builtIns)
{
    if (builtIns.empty())
        return list;
    const auto main = std::find_if(list.begin(), list.end(), [](const std::u16string& name) {
        return framework::GetFileNamePart(name) == kMainSystemDictionaryFile;
    });
    if (main == list.end())
        return list;
    std::vector<std::u16string> names;
    for (const std::u16string& builtIn : builtIns)
        names.push_back(std::u16string(kBuiltinPrefix) + builtIn);
    list.insert(main, names.begin(), names.end());
    return list;
}

void BuildDictionaryChain(IUnknown* preferences, IDispatch* errorInterface, bool allowNoSystemDictionary,
                          DictionaryChain& chain)
{
    chain = DictionaryChain();
    const PreferenceSet set(preferences);
    // Resolved before any dictionary is opened, so a bad learning set fails the build at once,
    // whatever the list holds.
    const std::optional<std::filesystem::path> learning = LearningPath(set);
    const std::vector<std::u16string> list = ExpandBuiltInDictionaries(
        client::ITranslationPreferences2Helper(preferences).GetDictionaries(), ProcessListFiles().builtInDictionaries);
    WORD counter = kFirstUserDictionaryCounter;
    bool systemDictionary = false;
    for (std::size_t position = 0; position < list.size(); ++position) {
        const std::u16string normalised = NormalizeDictionaryName(list[position]);
        const std::string name = text::FromUtf16(normalised);
        const std::filesystem::path path = DictionaryNameToPath(normalised);
        switch (DictionaryKindOf(normalised)) {
        case DictionaryKind::TranslationMemory: {
            // The position is the one in the expanded list, and skipped entries count too. An
            // archive given as fourth entry, with two built-ins inserted ahead of it, has position
            // 5 and becomes 1005.
            const int id = kFirstArchiveId + static_cast<int>(position);
            chain.archives.push_back(framework::OpenTBEDictionary(path, id));
            chain.ids.Add(name, id);
            break;
        }
        case DictionaryKind::System:
        case DictionaryKind::Technical:
        case DictionaryKind::User: {
            const bool system = DictionaryKindOf(normalised) == DictionaryKind::System;
            systemDictionary = systemDictionary || system;
            chain.dictionaries.push_back(
                OpenDictionaryFile(path, learning ? &*learning : nullptr, errorInterface, counter));
            AddIdentifier(chain.ids, name, chain.dictionaries.back(), system);
            break;
        }
        default:
            // Sentence-end, pre-edit and post-edit names, and names of no known kind, are passed
            // over without an error.
            break;
        }
    }
    if (!systemDictionary && !allowNoSystemDictionary)
        throw NoSystemDictionarySpecified();
}

Dictionary_EX OpenDictionaryFile(const std::filesystem::path& path, const std::filesystem::path* learning,
                                 IDispatch* errorInterface, WORD& counter)
{
    try {
        if (HasExtension(path, u".WQUEJ"))
            return OpenUserDictionary(path, counter);
        if (HasExtension(path, u".SDEJ") || HasExtension(path, u".TD"))
            return OpenCompiled(path, learning, errorInterface);
        // The handler below catches this throw as well. An empty path, the answer of
        // DictionaryNameToPath for a name it cannot place, has no extension and ends here.
        throw client::FileException(path);
    } catch (const client::FileException& failure) {
        if (!failure.Path().empty())
            throw;
        throw client::FileException(path, failure.RuntimeError(), failure.SystemError());
    } catch (HRESULT hr) {
        // A locked file becomes a file failure that names the path, like the others; remaining
        // results pass unchanged.
        if (hr == STG_E_LOCKVIOLATION)
            throw client::FileException(path);
        throw;
    }
}

std::filesystem::path LearningWeightsFilePath(const std::filesystem::path& dictionary,
                                              const std::filesystem::path& learning)
{
    std::error_code error;
    // An existing folder is no error, and the path is returned even when creating the folder
    // fails. "Medical.TD" gives "Medical- Weights.xml".
    std::filesystem::create_directory(learning, error);
    return learning / (dictionary.stem().u16string() + u"- Weights.xml");
}

Dictionary_EX OpenMainSystemDictionary(const std::u16string* learningSet)
{
    std::optional<std::filesystem::path> learning;
    if (learningSet != nullptr) {
        if (!base::IsPlainName(*learningSet))
            throw UseLearningButNoLearningDirectorySpecified();
        learning = framework::GetUserDataSubfolder("EJTranslation\\LEARNING") / *learningSet;
    }
    // Needed only as an argument: the main dictionary is a compiled one and takes no number from
    // it.
    WORD counter = kFirstUserDictionaryCounter;
    return OpenDictionaryFile(GetModuleFilePath() / std::u16string(kMainSystemDictionaryFile),
                              learning ? &*learning : nullptr, nullptr, counter);
}

} // namespace enja
