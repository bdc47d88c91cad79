// The library's single context (number 1): folders, options, the source text and its
// position, the translator, the records handed out, open dictionaries and memories, the
// running imports and the last error. The C entry points call it.
#pragma once

#include "platform/jaen-lib/Options.h"
#include "platform/jaen-lib/RerurivApi.h"
#include "platform/jaen-lib/ResultStore.h"
#include "platform/jaen-lib/TranslationMemory.h"
#include "platform/jaen-lib/Translator.h"
#include "platform/jaen-lib/UserDictionary.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jaenlib {

// The maps own the open dictionaries and memories, while a running batch or import and the list of
// selected memories hold them by plain pointer. An entry must therefore not leave its map while
// one of those still points at it.
class Library {
public:
    static Library& Instance();

    void DllInitialize(const MtInitBlock* block);
    void DllTerminate();
    void Initialize();
    void Terminate();

    void SetSource(const char* text);
    void Translate(MtSentenceResult* result, const int* memoryStrength);
    void TranslateAlternatives(MtSentenceResult* results, int maximum, int* count);
    void FirstSentence(MtSentenceResult* result);
    void WordCandidates(int resultIndex, int wordId, const MtWordCandidate** candidates);
    void Memorize(std::int32_t sourceKey, std::int32_t candidateResult, std::int32_t candidateNumber);

    void SetOption(const MtEnvOption* option);
    void GetOption(const char* name, MtEnvValue* value);
    void PossibleValues(const char* name, MtEnvValue* value);

    void ShowEntries(const char* word, const MtDicRecord** records);
    void PartOfSpeechCandidates(const char* headword, const char* const** candidates);
    void CreateDictionary(const char* baseName);
    void DumpDictionary(const char* baseName, const char* outputPath, int* count);
    void ShowFullEntries(const char* headword, const char** listing);
    void AddEntry(const char* entry);
    void DeleteEntry(const char* entry);
    void BeginBatch(const char* workFile, const char* baseName, const char* logFile);
    void ProcessBatch(int* status);
    void EndBatch();

    void CreateMemory(const char* baseName);
    void AddMemoryPair(const char* source, const char* target, bool add);
    // The state between these three calls lives in import_, so the order is begin, process as
    // often as needed, then end; there is room for one import at a time.
    void BeginMemoryImport(const char* importFile, const char* baseName, const char* logFile);
    void ProcessMemoryImport(int* done);
    void EndMemoryImport();
    void DumpMemory(const char* baseName, const char* exportFile, int* count);
    // Hands out one hit per call; a hit with similarity 0 tells the caller that there is no
    // further one.
    void FindInMemories(int continueSearch, int minimum, const char* source, MtTmHit* hit);
    void MakeTarget(const char* source, const char** target, const char* similarSource, const char* similarTarget);

    // Both checks are const and return nothing, so they can neither answer by value nor store a
    // code in lastError_; a failure has to leave as an exception.
    void CheckReady() const;
    void CheckDllReady() const;
    // Reading does not clear the code, so asking twice gives the same answer until another code is
    // stored.
    int LastError() const { return lastError_; }
    void SetLastError(int code) { lastError_ = code; }

private:
    struct MemoryImport {
        std::ifstream in;
        TranslationMemory* memory = nullptr;
        std::ofstream log;
        int line = 0;
    };
    // Keeps paths where MemoryImport keeps open streams, so the batch itself holds neither file
    // open between calls.
    struct Batch {
        std::filesystem::path workFile, logFile;
        UserDictionary* dictionary = nullptr;
    };

    std::string Utf8(const char* sjis) const;
    std::string BaseName(const char* sjis) const;
    std::optional<std::filesystem::path> FindFile(const std::filesystem::path& folder, const std::string& base,
                                                  std::string_view suffix) const;
    UserDictionary& OpenDictionary(const std::filesystem::path& file);
    TranslationMemory& OpenMemory(const std::filesystem::path& file);
    UserDictionary& SelectedUserDictionary();
    std::vector<std::pair<std::string, TranslationMemory*>> SelectedMemories();
    std::vector<SelectedDictionary> SelectedDictionaries();
    std::filesystem::path MemoryFolder() const { return userFolder_ / "tm2_usr"; }
    Translation TranslateNext(const int* memoryStrength);
    bool ApplyMemory(Translation& t, int strength);

    bool dllReady_ = false;
    std::filesystem::path sysFolder_, userFolder_, tempFolder_, techFolder_;
    std::unique_ptr<Translator> translator_;
    Options options_;
    std::string source_;
    // Has meaning only against the current source_, so the two must change together when a new
    // text is set.
    std::size_t cursor_ = 0;
    // The C interface keeps sentence results valid until the next mt_set_src, but memory look-ups
    // and candidate lists only until the next call of the same entry point. Separate stores let
    // one group be replaced while pointers into another stay valid.
    ResultStore results_, candidates_, answers_, hits_;
    std::vector<Translation> alternatives_;
    std::vector<MemoryHit> memoryHits_;
    std::vector<std::string> memoryHitNames_;
    std::size_t nextHit_ = 0;
    std::map<std::string, std::unique_ptr<UserDictionary>> dictionaries_;
    std::map<std::string, std::unique_ptr<TranslationMemory>> memories_;
    std::optional<Batch> batch_;
    std::optional<MemoryImport> import_;
    int lastError_ = 0;
};

} // namespace jaenlib
