// What the chain and the engine's file glue need of the translation-memory archive, which
// the engine server provides and installs at start-up: the process-wide matching options,
// archive dictionaries made for a file, and the helper that every archive dictionary is
// given (it answers yes to every question and turns a failed rebuild of a damaged archive
// file into TBEFileRebuildErrorException).
#pragma once

#include "common/services/FileException.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace framework {

// One open archive file.
class TBE_File {
public:
    virtual ~TBE_File() = default;
    // Rebuilds a damaged file; false when it cannot be rebuilt.
    virtual bool Rebuild(int mode) = 0;
};

// What an archive dictionary asks of its owner while it opens and repairs its file.
class TBEFile_Helper {
public:
    virtual ~TBEFile_Helper() = default;
    virtual int Ask(int question, std::u16string_view first, std::u16string_view second) = 0;
    virtual void NoteRepair(TBE_File& file, const std::filesystem::path& path, int option) = 0;
    virtual void Rebuild(TBE_File& file, const std::filesystem::path& path) = 0;
};

// An archive file that had to be rebuilt could not be.
class TBEFileRebuildErrorException : public client::FileException {
public:
    explicit TBEFileRebuildErrorException(std::filesystem::path path) : client::FileException(std::move(path)) {}
};

// The engine's helper: answers yes without asking, ignores repair notices and rebuilds
// with mode 1.
class MortarTBEFile_Helper : public TBEFile_Helper {
public:
    int Ask(int question, std::u16string_view first, std::u16string_view second) override;
    void NoteRepair(TBE_File& file, const std::filesystem::path& path, int option) override;
    void Rebuild(TBE_File& file, const std::filesystem::path& path) override;
};

// The process-wide helper given to every archive dictionary.
MortarTBEFile_Helper& TheMortarTBEFile_Helper();

// One translation-memory dictionary over an archive file, with the id reported with its
// matches.
class TBEDictionary {
public:
    virtual ~TBEDictionary() = default;
    // Opens the archive for reading and writing or for reading; option goes to the helper's
    // repair notice. An empty file becomes a new archive; a missing one fails with
    // FileException.
    virtual void Open(const std::filesystem::path& path, bool writable, int option) = 0;
    // Writes the open file's pending changes.
    virtual void Flush() = 0;
    virtual void SetId(int id) = 0;
    virtual int Id() const = 0;
};

// The process-wide archive as the chain and the glue reach it.
class TBE_Archive {
public:
    virtual ~TBE_Archive() = default;
    virtual void SetUseFuzzy(bool on) = 0;
    virtual void SetAllowFuzzyMatchOfAnyFormality(bool on) = 0;
    virtual void SetFuzzyThreshold(int threshold) = 0;
    virtual void SetMatchOption(int value) = 0;
    // A new, unopened dictionary that reports to the helper.
    virtual std::unique_ptr<TBEDictionary> NewDictionary(TBEFile_Helper& helper) = 0;
};

// The archive the engine server installed, or null in a process without one.
void InstallTBE_Archive(TBE_Archive* archive);
TBE_Archive* InstalledTBE_Archive();

// A counted handle on an archive dictionary.
using TBEDictionaryHandle = std::shared_ptr<TBEDictionary>;

// Opens the archive file for reading and writing, with option 1, in a new dictionary given
// the process-wide helper and the id (1000 plus the archive's place in the dictionary
// list). Throws std::logic_error when no archive is installed, and what the open throws.
TBEDictionaryHandle OpenTBEDictionary(const std::filesystem::path& path, int id);

} // namespace framework
