// The dictionaries of a translation, opened from the numbered "Dictionary_" list of a
// preference set in the order the translation consults them: compiled system and technical
// dictionaries, user dictionaries (numbered from 10001 in list order) and translation-memory
// archives (1000 plus their position), with the table of their names and identifiers; the
// learning weights of the user's learning set attached to compiled dictionaries; and the
// failures that make a list unusable.
#pragma once

#include "common/services/DictionaryIDTable.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "engine/enja/dict/Handles.h"
#include "engine/framework/TranslationMemoryArchive.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace enja {

struct DictionaryChain {
    std::vector<Dictionary_EX> dictionaries;
    std::vector<framework::TBEDictionaryHandle> archives;
    client::DictionaryIDTable ids; // normalised names in the ANSI code page
};

// The failures of a list itself.
class DictionaryChainFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class NoSystemDictionarySpecified : public DictionaryChainFailure {
public:
    NoSystemDictionarySpecified() : DictionaryChainFailure("no system dictionary") {}
};
class TooManySystemDictionariesSpecified : public DictionaryChainFailure {
public:
    TooManySystemDictionariesSpecified() : DictionaryChainFailure("two system dictionaries with one identifier") {}
};
class MoreThanOneTDWithSameIDSpecified : public DictionaryChainFailure {
public:
    MoreThanOneTDWithSameIDSpecified() : DictionaryChainFailure("two technical dictionaries with one identifier") {}
};
class UseLearningButNoLearningDirectorySpecified : public DictionaryChainFailure {
public:
    UseLearningButNoLearningDirectorySpecified() : DictionaryChainFailure("no usable learning set") {}
};
class LearningDirectoryNotFullPath : public DictionaryChainFailure {
public:
    explicit LearningDirectoryNotFullPath(std::u16string folder)
        : DictionaryChainFailure("no learning folder"), folder_(std::move(folder))
    {
    }
    const std::u16string& Folder() const { return folder_; }

private:
    std::u16string folder_;
};

// The name of the main system dictionary, which the default list names last.
inline constexpr std::u16string_view kMainSystemDictionaryFile = u"Quillmark E to J Dictionary.sdej";

// The list with the built-in dictionaries inserted, as "builtin://" names in their order,
// just before the first entry whose file-name part is exactly the main system dictionary;
// unchanged when no entry is.
std::vector<std::u16string> ExpandBuiltInDictionaries(std::vector<std::u16string> list,
                                                       const std::vector<std::u16string>& builtIns);

// Opens the set's list (expanded with the program's built-in list) into `chain`, emptied
// first. Throws the failures above, the file exceptions of the files, and what the
// dictionaries and archives throw.
void BuildDictionaryChain(IUnknown* preferences, IDispatch* errorInterface, bool allowNoSystemDictionary,
                          DictionaryChain& chain);

// One system, technical or user dictionary. A compiled dictionary gets its weights file in
// `learning` when one is given (an unusable one is reported as a notice and learning is left
// off); a user dictionary gets the next value of `counter` as its identifier, and learning
// statistics when its file may be written. A file of another kind, or one that cannot be
// opened, throws client::FileException with the path.
Dictionary_EX OpenDictionaryFile(const std::filesystem::path& path, const std::filesystem::path* learning,
                                 IDispatch* errorInterface, WORD& counter);

// The weights file of a compiled dictionary in a learning folder ("<base name>- Weights.xml"),
// creating the folder (one level) when it is missing.
std::filesystem::path LearningWeightsFilePath(const std::filesystem::path& dictionary,
                                              const std::filesystem::path& learning);

// The program folder's main system dictionary, with the weights of the learning set when one
// is named; for the dictionary browsing service.
Dictionary_EX OpenMainSystemDictionary(const std::u16string* learningSet);

} // namespace enja
