// Reads the listing form of user-dictionary entries, as the translation library gives it
// for a headword or writes it into a dump file (code page 932): per entry a head line
// "headword;part of speech;attributes;", the translations one per line up to a ";", and
// an optional indented case-frame line. Every entry read carries the reader's dictionary
// name; the first entry that cannot be read ends the listing.
#pragma once

#include "engine/jaen/DictionaryLookupResult.h"

#include <istream>
#include <sstream>
#include <string>
#include <vector>

namespace jaen {

class DictionaryTextReader {
public:
    DictionaryTextReader() { PointAtEmptyText(); }
    DictionaryTextReader(const DictionaryTextReader&) = delete;
    DictionaryTextReader& operator=(const DictionaryTextReader&) = delete;

    // Reads a listing held in memory. The dictionary name must not be empty: an entry
    // without one marks the end of the listing.
    void PointAt(std::string sjisText, std::u16string dictionaryName);
    // Reads an open stream (a dump file), which must stay open while it is read.
    void PointAt(std::istream& input, std::u16string dictionaryName);
    // Ends a reading job: the reader holds no stream of its caller's any more.
    void PointAtEmptyText();

    // The next entry; one with an empty dictionaryName when none could be read.
    DictionaryLookupResult ReadEntry();
    // The entries up to the first that cannot be read.
    std::vector<DictionaryLookupResult> ReadEntries();

private:
    DictionaryLookupResult ReadEntryOrThrow();
    void ReadTranslations(const std::u16string& block, DictionaryLookupResult& entry);
    void ReadCaseFrames(DictionaryLookupResult& entry);

    std::istringstream text_;
    std::istream* input_ = &text_;
    std::u16string dictionaryName_;
};

} // namespace jaen
