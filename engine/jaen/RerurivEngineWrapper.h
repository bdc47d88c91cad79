// The engine's one binding of the translation library: it writes the library's folder
// configuration, loads the library from the program folder's DLLs/, starts it, carries a
// request's preferences over as library options, dictionary lists and pre- and post-edit
// rules, translates sentences with their word alignment and finds where a text's first
// sentence ends. Every operation runs inside an EngineSession (which holds the process-wide
// engine lock) and under the wrapper's own lock, always in that order. Library failures are
// thrown as the exceptions below.
#pragma once

#include "common/services/DictSourceEntry.h"
#include "common/services/PrePostTranslateEditor.h"
#include "engine/jaen/DictionaryListing.h"
#include "engine/jaen/DictionaryLookupResult.h"
#include "engine/jaen/LibraryConfiguration.h"
#include "engine/jaen/LibraryLocation.h"
#include "platform/base/CriticalSection.h"
#include "platform/com/Unknown.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace client {
class ITranslationPreferences2Helper;
}

namespace jaen {

class RerurivEngineWrapper {
public:
    class EngineDeadException : public std::exception {
    public:
        const char* what() const noexcept override { return "the translation library failed"; }
    };
    // A library call failed; the code is the library's last error.
    class RerurivError : public EngineDeadException {
    public:
        explicit RerurivError(std::int32_t code) : code_(code) {}
        std::int32_t Code() const { return code_; }

    private:
        std::int32_t code_;
    };
    // The library folder is not in the registry, or the library file cannot be loaded.
    class RerurivDLLsNotFound : public EngineDeadException {};
    // The library's folder configuration could not be written.
    class RerurivConfigurationError : public EngineDeadException {};
    // The library answered with a sentence after its text was used up: a sentence that
    // takes nothing, which would go on for ever.
    class RerurivStalled : public EngineDeadException {};

    // Writes the folder configuration, loads and starts the library. What was loaded is
    // ended and unloaded again when a step fails.
    explicit RerurivEngineWrapper(IUnknown* preferences);
    ~RerurivEngineWrapper();
    RerurivEngineWrapper(const RerurivEngineWrapper&) = delete;
    RerurivEngineWrapper& operator=(const RerurivEngineWrapper&) = delete;

    // Ends the library (mt_terminate, then mtdll_terminate); a failure is thrown and leaves
    // the library loaded.
    void Terminate();

    // Options, dictionary lists and rule files from a request's preferences. `skipExtras`
    // leaves out the learning dictionary, the built-in dictionaries, the rule files and the
    // translation-memory list.
    void ApplyPreferences(IUnknown* preferences, bool skipExtras);
    // Sets a library option (code page 932) unless it already has that value.
    void SetEnvOption(const std::string& name, const std::string& value);
    void SetUserDictionaries(const std::vector<std::string>& baseNames);
    void SetTechDictionaries(const std::vector<std::string>& baseNames);
    void SetMemoryDictionaries(const std::vector<std::string>& baseNames);
    // The dictionaries the library offers for "DICT_TECH" or "DICT_USER", upper-cased,
    // without the placeholders and the learning dictionaries; and the learning dictionaries.
    std::vector<std::u16string> GetOfferedDictionaries(const std::string& option);
    std::vector<std::u16string> GetOfferedLearningDictionaries();

    // The English of a source text with its word entries appended to `entries`. Throws
    // RerurivStalled when the library gives a sentence after the text is used up.
    std::u16string Translate(std::u16string_view source, std::vector<client::DictSourceEntry>& entries,
                             std::int32_t fuzzyStrength);
    // The text up to the end of its first sentence as the library cuts it, leading blanks
    // included; the whole text when the library finds none.
    std::u16string GetFirstSentence(std::u16string_view text);

    // User dictionaries (the library's ".jud", ".pri" and ".tem" files in its user folder)
    // and translation memories (".tmd" to ".tmd4" in its memory folder) by name: a
    // dictionary name, URL or path, of which the library knows the base name
    // (LibraryBaseName, whose refusals apply). A file is found as the library finds it,
    // ignoring ASCII case. Deleting passes over files it cannot delete; renaming renames the
    // files that exist, and renames nothing, throwing base::FileError(ERROR_FILE_EXISTS),
    // when any file of the new name exists, so that no dictionary is ever replaced.
    void CreateUserDictionary(std::u16string_view name);
    void DeleteUserDictionary(std::u16string_view name);
    void RenameUserDictionary(std::u16string_view newName, std::u16string_view oldName);
    void CreateTranslationMemory(std::u16string_view name);
    void DeleteTranslationMemory(std::u16string_view name);
    void RenameTranslationMemory(std::u16string_view newName, std::u16string_view oldName);

    // Translation memories. Operations without a memory's name act on the memories the
    // library's DICT_TM names (the session's dictionary list). Texts reach the library in
    // code page 932; files are named by their paths as they stand.
    struct SimilarSentences {
        // Per hit: the memory's position in the dictionary list (99999 when not in it).
        std::vector<std::int32_t> memoryIndexes, similarities;
        std::vector<std::u16string> sources, targets;
    };
    // The library's text for one of its error codes; empty when it has none.
    std::u16string GetLibraryErrorMessage(std::int32_t code);
    std::vector<std::u16string> GetTranslationMemoryList();
    // Imports the file step by step; the progress object (ISimpleTranslationProgress, or
    // null) hears of each step and of the end, with 0 when a step failed.
    void ImportTranslationMemory(std::u16string_view name, std::u16string_view importFile,
                                 std::u16string_view errorLogFile, IUnknown* progress);
    // The number of items written.
    std::int32_t ExportTranslationMemory(std::u16string_view name, std::u16string_view exportFile,
                                         std::int32_t dumpFormat);
    void AddTranslationMemoryEntry(std::u16string_view source, std::u16string_view target);
    void DeleteTranslationMemoryEntry(std::u16string_view source, std::u16string_view target);
    // At most `maximum` hits of at least `minimum` similarity, in the library's order.
    SimilarSentences FindSimilarSentences(std::u16string_view source, std::int32_t minimum, std::int32_t maximum);
    // The library's translation of the source built from a similar pair; the similar
    // target itself when the library builds none.
    std::u16string MakeTargetBySimilar(std::u16string_view source, std::u16string_view similarSource,
                                       std::u16string_view similarTarget);

    // Dictionary look-up and user-dictionary entries (RerurivDictionaryEntries.cpp).
    // Thrown when an entry is refused (EntryInputForm): nothing is sent for it.
    class EntryRefused : public std::invalid_argument {
    public:
        EntryRefused() : std::invalid_argument("the entry cannot be written for the library") {}
    };
    // Entries of a word in the system dictionary, one per translation.
    std::vector<DictionaryLookupResult> LookupSystemDictionary(std::u16string_view word, bool exact,
                                                               std::u16string_view dictionary);
    // Entries of a word in a technical dictionary, one per translation.
    std::vector<DictionaryLookupResult> LookupTechnicalDictionary(std::u16string_view word, bool exact,
                                                                  std::u16string_view dictionary);
    // The complete entries of every headword the library finds for the word in a user
    // dictionary, and the word's own when it is none of them.
    std::vector<DictionaryLookupResult> LookupUserDictionary(std::u16string_view word, bool exact,
                                                             std::u16string_view dictionary);
    // The dictionary's count of entries, kept in its count entry (made from a fresh count
    // when missing); SetEntryCount gives false on any failure; RecountEntries counts afresh.
    std::int32_t GetEntryCount(std::u16string_view dictionary);
    bool SetEntryCount(std::u16string_view dictionary, std::int32_t count);
    // The count the dictionary's count entry holds; nothing without one.
    std::optional<std::int32_t> CountedEntries(std::u16string_view dictionary);
    std::int32_t RecountEntries(std::u16string_view dictionary);
    // Adds or deletes the entry in its user dictionary; throws EntryRefused for a refused one.
    void AddEntryText(const DictionaryLookupResult& entry);
    void DeleteEntryText(const DictionaryLookupResult& entry);
    // A listing of the user dictionary without its count entry; null when the dictionary has
    // no entries or its dump cannot be read.
    std::unique_ptr<DictionaryListing> OpenDictionaryListing(std::u16string_view dictionary);
    // The parts of speech a new headword may take, and the sub-parts of one.
    std::vector<std::u16string> GetValidSourcePOS(std::u16string_view headword);
    std::vector<std::u16string> GetValidSourceSubPOS(std::u16string_view headword, std::u16string_view partOfSpeech);

    // Hands one batch of entry lines (input forms in code page 932, each ended by CR LF) to
    // the library for the user dictionary, through a work file and a log file of the batch's
    // own in the temporary folder, both deleted afterwards; gives the numbers (from 1) of the
    // lines the library's log names as refused. A work file that cannot be written throws
    // base::FileError.
    std::vector<std::size_t> ImportBatch(std::u16string_view dictionary, std::string_view lines);

    // Alternatives and learning (RerurivAlternatives.cpp).
    // One alternative of a word: its source, a translation, their parts of speech, the
    // library translation it belongs to (dictionary word length) and its dictionary.
    struct WordAlternative {
        std::u16string sourceText, targetText;
        std::uint32_t sourcePOS = 0, targetPOS = 0, dictWordLen = 0, dictId = 0;
        bool enabled = true;
        std::int32_t reserved = 0;
        bool operator==(const WordAlternative&) const = default;
    };
    // The word starting at `wordStart` characters into the sentence (which has no leading
    // white space) in the library's translation `resultIndex`: its current translation first,
    // then the library's candidates. With a learn number from 1, the library memorises that
    // candidate instead and the list ends before it; -1 learns nothing. Empty when the
    // translation does not exist or no word starts there.
    std::vector<WordAlternative> GetWordAlternatives(std::int32_t resultIndex, std::u16string_view sentence,
                                                     std::int32_t wordStart, std::int32_t learnNumber);
    // The library's further translations of the sentence (its main one left out), at most
    // three, with the word entries of each (a single entry over the sentence when rules
    // changed it); a maximum of 0 or 1 gives none.
    void GetSentenceAlternatives(std::uint32_t maximum, std::u16string_view sentence,
                                 std::vector<std::u16string>& targets,
                                 std::vector<std::vector<client::DictSourceEntry>>& entryLists);

    // The dictionary list of the last preferences applied.
    const std::vector<std::u16string>& Dictionaries() const { return dictionaries_; }
    // Clears both rule editors, so that the next application loads its files afresh.
    void ClearRules();

    // Which session applied its preferences last (0: none).
    std::uint64_t AppliedBy() const { return appliedBy_; }
    void SetAppliedBy(std::uint64_t session) { appliedBy_ = session; }

private:
    void Start(const std::string& controlName);
    void Check(int result) const;
    const RerurivEntryPoints& L() const { return *library_; }
    void ApplyRuleFile(const client::ITranslationPreferences2Helper& preferences, const char* switchName,
                       const char* listPrefix, std::string_view folder, client::PrePostTranslateEditor& editor);
    std::optional<std::string> LearningDictionary(const client::ITranslationPreferences2Helper& preferences);
    void SetDictionaryOption(const char* option, const std::vector<std::string>& baseNames, std::size_t limit);
    std::vector<std::string> OfferedValues(const std::string& option);
    std::vector<DictionaryLookupResult> ShowEntries(std::u16string_view word, bool exact, std::u16string_view dictionary,
                                                    std::string_view filter);
    std::vector<DictionaryLookupResult> ShowFullEntries(std::u16string_view headword, std::u16string_view dictionary);
    std::optional<DictionaryLookupResult> FindCountEntry(std::u16string_view dictionary);
    std::int32_t DumpCount(std::u16string_view dictionary, const std::filesystem::path& file);
    void SendEntry(const DictionaryLookupResult& entry, bool add);

    base::CriticalSection lock_;
    LoadedLibrary library_;
    bool started_ = false;
    std::string dummyUserDictionary_;
    LibraryFolders folders_;
    std::vector<std::u16string> dictionaries_;
    client::PrePostTranslateEditor preEditor_;
    client::PrePostTranslateEditor postEditor_;
    std::uint64_t appliedBy_ = 0;
};

// The dictionary file names of "BuiltIn.xqinf" in the program folder, upper-cased; read
// once per process.
std::vector<std::u16string> GetBuiltInDictionaries();

} // namespace jaen
