// One listing of a user dictionary's entries: the library's dump of the dictionary in a file
// of the listing's own (a unique name in the library's temporary folder), read entry by entry
// with a reader of its own. It needs neither the library nor the engine lock, so that a
// caller may read it while other requests use the library; the file goes with the listing.
#pragma once

#include "engine/jaen/DictionaryLookupResult.h"
#include "engine/jaen/DictionaryTextReader.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace jaen {

class DictionaryListing {
public:
    // A listing of the dump file, which the listing deletes when it goes; it reads the file
    // once opened.
    DictionaryListing(std::filesystem::path dumpFile, std::u16string dictionaryName);
    ~DictionaryListing();
    DictionaryListing(const DictionaryListing&) = delete;
    DictionaryListing& operator=(const DictionaryListing&) = delete;

    const std::filesystem::path& File() const { return dumpFile_; }
    void Open();
    bool IsOpen() const { return input_.is_open(); }
    // The next entry; one with an empty dictionaryName after the last.
    DictionaryLookupResult ReadEntry();

private:
    std::filesystem::path dumpFile_;
    std::u16string dictionaryName_;
    std::ifstream input_;
    DictionaryTextReader reader_;
};

// A new empty file of a unique name in the folder, "<base>.<unique>.TMP"; throws
// base::FileError when none can be made.
std::filesystem::path MakeUniqueDumpFile(const std::filesystem::path& folder, const std::string& base);

} // namespace jaen
