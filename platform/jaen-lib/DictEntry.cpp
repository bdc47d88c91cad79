/*
 * Turns one-line dictionary text into a DictEntry, turns entries back into either of two text
 * forms, and checks entries and compares them. Parsing runs one cursor through the line in a fixed
 * order: headword, part of speech, attributes, translations, then an optional kaku block; each
 * reader starts where the one before stopped. A mismatch throws kEntryRefused, so no partly filled
 * entry is returned. The writers do no checking of their own: CheckStorable has to pass before
 * WriteListingForm is given an entry.
 */
#include "platform/jaen-lib/DictEntry.h"

#include "platform/jaen-lib/ErrorCode.h"

#include <algorithm>

namespace jaenlib {
namespace {

// These characters delimit fields, or are the escape itself. All are ASCII, so scanning byte by
// byte cannot hit the inside of a multi-byte UTF-8 character.
constexpr std::string_view kEscaped = "(){}\\;";

[[noreturn]] void Refuse() { throw LibraryError(kEntryRefused); }

// Reads input-form text from left to right.
class InputCursor {
public:
    explicit InputCursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // At the end this yields NUL, which matches none of the delimiters the readers ask for. Take
    // then returns false and Expect refuses, without reading past the text.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    void Expect(char c)
    {
        if (Peek() != c)
            Refuse();
        ++pos_;
    }

    bool Take(char c)
    {
        if (Peek() != c)
            return false;
        ++pos_;
        return true;
    }

    // Text up to (not including) the first of `stops`; "\" escapes the next character
    // when `unescape` is set.
    std::string Until(std::string_view stops, bool unescape)
    {
        std::string field;
        while (!AtEnd() && stops.find(Peek()) == std::string_view::npos) {
            char c = text_[pos_++];
            if (unescape && c == '\\') {
                // A backslash as the last character has nothing to escape.
                if (AtEnd())
                    Refuse();
                c = text_[pos_++];
            }
            field += c;
        }
        // A field has to be closed by one of its stops, so running out of text is refused even
        // when the field is empty. This also ends the readers' loops on truncated input.
        if (AtEnd())
            Refuse();
        return field;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// "(name value)" attributes up to `end`.
std::vector<DictAttribute> ReadAttributes(InputCursor& in, char end)
{
    std::vector<DictAttribute> attributes;
    while (!in.Take(end)) {
        in.Expect('(');
        DictAttribute attribute;
        // Stopping at ")" as well makes "(name)" fail at the blank expected next, instead of
        // running on into later text.
        attribute.name = in.Until(" )", false);
        in.Expect(' ');
        // Unescaping lets a value hold its own delimiter: "(x a\)b)" gives the value "a)b".
        attribute.value = in.Until(")", true);
        in.Expect(')');
        attributes.push_back(std::move(attribute));
    }
    return attributes;
}

std::vector<DictTranslation> ReadTranslations(InputCursor& in)
{
    std::vector<DictTranslation> translations;
    while (!in.Take(';')) {
        DictTranslation translation;
        // A ";" met before any "(" stops the text too, and the Expect below then refuses it. An
        // empty text passes here; WriteInputForm skips it and CheckStorable refuses it.
        translation.text = in.Until("(;", true);
        in.Expect('(');
        translation.attributes = ReadAttributes(in, ')');
        translations.push_back(std::move(translation));
    }
    return translations;
}

// Reads a block such as "kaku{x=1/y=2}," into x=1 and y=2. The block may be absent, but once begun
// it must end in "}," with nothing after it. Names and values are taken as they stand, since this
// block has no escapes.
std::vector<DictAttribute> ReadKaku(InputCursor& in)
{
    std::vector<DictAttribute> kaku;
    if (in.AtEnd())
        return kaku;
    for (char c : std::string_view("kaku{"))
        in.Expect(c);
    while (!in.Take('}')) {
        DictAttribute attribute;
        attribute.name = in.Until("=}", false);
        in.Expect('=');
        attribute.value = in.Until("/}", false);
        in.Take('/');
        kaku.push_back(std::move(attribute));
    }
    in.Expect(',');
    if (!in.AtEnd())
        Refuse();
    return kaku;
}

std::string Escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (kEscaped.find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

std::string EscapeValue(std::string_view value)
{
    return value.starts_with('/') ? "/" + Escape(value.substr(1)) : Escape(value);
}

// Attributes with an empty value are left out, so "(x )" parses but is not written back.
void WriteAttributes(std::string& out, const std::vector<DictAttribute>& attributes)
{
    for (const DictAttribute& attribute : attributes) {
        if (!attribute.value.empty())
            out += "(" + attribute.name + " " + EscapeValue(attribute.value) + ")";
    }
}

bool HoldsAny(std::string_view text, std::string_view chars)
{
    return text.find_first_of(chars) != std::string_view::npos;
}

// Used directly for translation texts, which may end in "\" because Escape doubles it: "a\" is
// written as "a\\" before its "(".
void CheckField(std::string_view field, std::string_view forbidden)
{
    if (field.empty() || HoldsAny(field, forbidden))
        Refuse();
}

// A field written without escapes must not end in "\": the listing's reader would take the
// delimiter after it as part of the field.
void CheckUnescapedField(std::string_view field, std::string_view forbidden)
{
    CheckField(field, forbidden);
    if (field.ends_with('\\'))
        Refuse();
}

// Values may hold parentheses and ";" because they are written escaped; a line break has no escape
// and would split the line. An empty value passes, as the writers drop it.
void CheckAttributes(const std::vector<DictAttribute>& attributes)
{
    for (const DictAttribute& attribute : attributes) {
        CheckUnescapedField(attribute.name, " ();\r\n");
        if (HoldsAny(attribute.value, "\r\n"))
            Refuse();
    }
}

} // namespace

// For example "a;n;(x 1);b(y 2);" gives headword "a", part of speech "n", attribute x=1, and
// translation "b" with attribute y=2. The last ";" closes the translations, and the kaku list
// stays empty.
DictEntry ParseInputForm(std::string_view line)
{
    InputCursor in(line);
    DictEntry entry;
    entry.headword = in.Until(";", false);
    in.Expect(';');
    entry.partOfSpeech = in.Until(";", false);
    in.Expect(';');
    entry.attributes = ReadAttributes(in, ';');
    entry.translations = ReadTranslations(in);
    entry.kakuAttributes = ReadKaku(in);
    return entry;
}

std::string WriteInputForm(const DictEntry& entry)
{
    std::string out = entry.headword + ";" + entry.partOfSpeech + ";";
    WriteAttributes(out, entry.attributes);
    out += ";";
    for (const DictTranslation& translation : entry.translations) {
        if (translation.text.empty())
            continue;
        out += Escape(translation.text) + "(";
        WriteAttributes(out, translation.attributes);
        out += ")";
    }
    out += ";";
    if (!entry.kakuAttributes.empty()) {
        out += "kaku{";
        // Cleared after a pair is written, not after the first attribute is seen, so a skipped
        // empty value leaves no stray "/" at the front.
        bool first = true;
        for (const DictAttribute& attribute : entry.kakuAttributes) {
            if (attribute.value.empty())
                continue;
            out += (first ? "" : "/") + attribute.name + "=" + attribute.value;
            first = false;
        }
        out += "},";
    }
    return out;
}

void CheckStorable(const DictEntry& entry)
{
    CheckUnescapedField(entry.headword, ";\r\n");
    CheckUnescapedField(entry.partOfSpeech, ";\r\n");
    // front() needs a non-empty headword, which the check above has ensured.
    if (entry.headword.front() == ' ' || entry.headword.front() == '\t')
        Refuse();
    CheckAttributes(entry.attributes);
    if (entry.translations.empty())
        Refuse();
    for (const DictTranslation& translation : entry.translations) {
        CheckField(translation.text, "\r\n");
        CheckAttributes(translation.attributes);
    }
    for (const DictAttribute& attribute : entry.kakuAttributes) {
        CheckUnescapedField(attribute.name, "/{}=;\r\n");
        if (HoldsAny(attribute.value, "/{}=;\r\n") || attribute.value.ends_with('\\'))
            Refuse();
    }
}

// Headword "a", part of speech "n" and translation "b(c" come out as the lines "a;n;;", a tab and
// "b\(c()", then ";". Translation texts must not be empty, since front() is called on them.
std::string WriteListingForm(const DictEntry& entry)
{
    std::string out = entry.headword + ";" + entry.partOfSpeech + ";";
    WriteAttributes(out, entry.attributes);
    out += ";\n";
    for (const DictTranslation& translation : entry.translations) {
        std::string text = Escape(translation.text);
        // A leading blank or tab would be skipped by the reader: escape it.
        if (text.front() == ' ' || text.front() == '\t')
            text.insert(0, 1, '\\');
        out += "\t" + text + "(";
        WriteAttributes(out, translation.attributes);
        out += ")\n";
    }
    out += ";\n";
    // Collected first so that the kaku line is left out when no attribute has a value.
    // WriteInputForm would write "kaku{}," there, which ReadKaku reads as an empty list.
    std::string kaku;
    for (const DictAttribute& attribute : entry.kakuAttributes) {
        if (!attribute.value.empty())
            kaku += (kaku.empty() ? "" : "/") + attribute.name + "=" + attribute.value;
    }
    if (!kaku.empty())
        out += "\tkaku{" + kaku + "},\n";
    return out;
}

// Looser than operator==, as attributes and kaku attributes are ignored. The translation texts
// must agree in number and order: "b", "c" does not match "c", "b".
bool SameEntry(const DictEntry& a, const DictEntry& b)
{
    return a.headword == b.headword && a.partOfSpeech == b.partOfSpeech &&
           std::equal(a.translations.begin(), a.translations.end(), b.translations.begin(), b.translations.end(),
                      [](const DictTranslation& x, const DictTranslation& y) { return x.text == y.text; });
}

} // namespace jaenlib
