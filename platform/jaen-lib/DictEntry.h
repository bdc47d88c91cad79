// A user-dictionary entry as the library stores it (UTF-8), its input form (the one-line
// form of mt_dic2_add and mt_dic2_del) and its listing form (mt_dic2_show, dumps).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace jaenlib {

struct DictAttribute {
    std::string name;
    std::string value;
    bool operator==(const DictAttribute&) const = default;
};

struct DictTranslation {
    std::string text;
    std::vector<DictAttribute> attributes;
    bool operator==(const DictTranslation&) const = default;
};

struct DictEntry {
    std::string headword;
    std::string partOfSpeech;
    std::vector<DictAttribute> attributes;
    std::vector<DictTranslation> translations;
    std::vector<DictAttribute> kakuAttributes;
    bool operator==(const DictEntry&) const = default;
};

// The headword of the entry that keeps a user dictionary's entry count.
inline constexpr std::string_view kCountHeadword = "＊＊エントリ数管理＊＊";

// Parses the input form; throws LibraryError(kEntryRefused) for text that is not one.
DictEntry ParseInputForm(std::string_view line);

// The input form of an entry, as the engine writes it.
std::string WriteInputForm(const DictEntry& entry);

// Throws LibraryError(kEntryRefused) unless the listing form can give the entry back:
// headword and part of speech non-empty, holding no ";" or line break, the headword not
// starting with a blank; attribute names without blanks, parentheses, ";" or line breaks;
// at least one translation; texts and values without line breaks; case-frame names and
// values without "/", "{", "}", "=", ";" or line breaks; no field that is written without
// escapes (headword, part of speech, names, case frames) ending in "\".
void CheckStorable(const DictEntry& entry);

// The listing form of one entry; lines end in LF. A translation line is written as in the
// input form: the escaped text, then "(" its attributes ")".
std::string WriteListingForm(const DictEntry& entry);

// Two entries are the same entry (adding one replaces the other, deleting one removes the
// other) when headword, part of speech and translation texts agree.
bool SameEntry(const DictEntry& a, const DictEntry& b);

} // namespace jaenlib
