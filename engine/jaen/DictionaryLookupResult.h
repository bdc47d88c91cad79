// One entry of a user dictionary as the engine exchanges it with the translation library
// (UTF-16 here; code page 932 at the library): headword, part of speech, attributes, case
// frames and translations, and the writer of its one-line input form, which the library's
// add and delete take. Translation texts and attribute values are escaped with "\";
// headword, part of speech, attribute names and case frames are written as they stand.
#pragma once

#include "engine/jaen/WideTextStream.h"

#include <string>
#include <string_view>
#include <vector>

namespace jaen {

// "(){}\;" each preceded by "\".
std::u16string EscapeEntryText(std::u16string_view text);

// An attribute of a headword or a translation, such as "英品詞" (English part of speech).
class EntryAttribute {
public:
    EntryAttribute() = default;
    EntryAttribute(std::u16string name, std::u16string value) : name(std::move(name)), value(std::move(value)) {}
    virtual ~EntryAttribute() = default;
    EntryAttribute(const EntryAttribute&) = default;
    EntryAttribute& operator=(const EntryAttribute&) = default;

    // "(name value)": skips to the next "(", takes the name up to a blank and the value up
    // to ")" with its escapes resolved. False when no attribute could be read.
    virtual bool Read(WideTextReader& in);
    // Nothing for an empty value; else "(name value)" with the value escaped. False when
    // the stream failed, or without writing when the name holds a blank (the library
    // would read another attribute).
    virtual bool Write(WideTextWriter& out) const;

    bool operator==(const EntryAttribute&) const = default;

    std::u16string name;
    std::u16string value;
};

// A case-frame attribute of a headword ("kaku": grammatical case), written "name=value".
class KakuAttribute : public EntryAttribute {
public:
    using EntryAttribute::EntryAttribute;

    // The name up to "=", the value up to "/" or "}", no escapes.
    bool Read(WideTextReader& in) override;
    // False without writing for a value holding "/" (the library would read further
    // case frames).
    bool Write(WideTextWriter& out) const override;
};

struct TranslationInfo {
    std::u16string text;
    std::vector<EntryAttribute> attributes;

    // Nothing for an empty text; else the escaped text and "(" attributes ")".
    bool Write(WideTextWriter& out) const;
    bool operator==(const TranslationInfo&) const = default;
};

struct DictionaryLookupResult {
    std::u16string dictionaryName; // as the caller named it; empty marks the end of a listing
    std::u16string headword;
    std::u16string partOfSpeech;   // the library's name, such as "名詞"
    std::vector<EntryAttribute> attributes;
    std::vector<KakuAttribute> kakuAttributes;
    std::vector<TranslationInfo> translations;

    // The input form: "headword;part of speech;attributes;translations;" and, with case
    // frames, "kaku{name=value/...},". False when the stream failed.
    bool Write(WideTextWriter& out) const;
    bool operator==(const DictionaryLookupResult&) const = default;
};

} // namespace jaen
