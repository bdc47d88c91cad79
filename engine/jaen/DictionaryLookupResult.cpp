/*
 * Writes an entry as one line and reads single attributes back. DictionaryLookupResult::Write
 * calls the Write methods of its parts in field order and stops at the first false, so what was
 * put before a refused attribute is already in the stream. The two Read methods turn
 * EmptyFieldError into a false result that callers can test.
 */
#include "engine/jaen/DictionaryLookupResult.h"

#include "engine/jaen/ReadField.h"

namespace jaen {

std::u16string EscapeEntryText(std::u16string_view text)
{
    std::u16string out;
    for (char16_t c : text) {
        // The backslash is itself in the set, so "a;b\" becomes "a\;b\\".
        if (std::u16string_view(u"(){}\\;").find(c) != std::u16string_view::npos)
            out += u'\\';
        out += c;
    }
    return out;
}

bool EntryAttribute::Read(WideTextReader& in)
{
    try {
        TakeField(in, u"(", false);
        name = ReadField(in, u" ", false);
        // If this read throws, name already holds the new text, so the attribute is half changed
        // after a false result.
        value = ReadField(in, u")", true);
        return true;
    } catch (const EmptyFieldError&) {
        return false;
    }
}

bool EntryAttribute::Write(WideTextWriter& out) const
{
    // A skipped attribute is no failure, but an earlier failure of the stream is still passed on.
    if (value.empty())
        return !out.Failed();
    if (name.find(u' ') != std::u16string::npos)
        return false; // it would be read back as a shorter name and a longer value
    std::u16string escaped =
        value.starts_with(u'/') ? u"/" + EscapeEntryText(std::u16string_view(value).substr(1)) : EscapeEntryText(value);
    return out.Put(u"(") && out.Put(name) && out.Put(u" ") && out.Put(escaped) && out.Put(u")");
}

bool KakuAttribute::Read(WideTextReader& in)
{
    try {
        name = ReadField(in, u"=", false);
        value = ReadField(in, u"/}", false);
        return true;
    } catch (const EmptyFieldError&) {
        return false;
    }
}

bool KakuAttribute::Write(WideTextWriter& out) const
{
    if (value.find(u'/') != std::u16string::npos)
        return false; // it could be read back as further case frames
    return out.Put(name) && out.Put(u"=") && out.Put(value);
}

bool TranslationInfo::Write(WideTextWriter& out) const
{
    if (text.empty())
        return !out.Failed();
    // The parentheses are written even without attributes: the text "dog" alone gives "dog()".
    if (!out.Put(EscapeEntryText(text)) || !out.Put(u"("))
        return false;
    for (const EntryAttribute& attribute : attributes) {
        if (!attribute.Write(out))
            return false;
    }
    return out.Put(u")");
}

bool DictionaryLookupResult::Write(WideTextWriter& out) const
{
    // A headword "H" of part of speech "P" with the one translation "dog" and no attributes gives
    // "H;P;;dog();".
    if (!out.Put(headword) || !out.Put(u";") || !out.Put(partOfSpeech) || !out.Put(u";"))
        return false;
    for (const EntryAttribute& attribute : attributes) {
        if (!attribute.Write(out))
            return false;
    }
    if (!out.Put(u";"))
        return false;
    for (const TranslationInfo& translation : translations) {
        if (!translation.Write(out))
            return false;
    }
    if (!out.Put(u";"))
        return false;
    if (kakuAttributes.empty())
        return true;
    if (!out.Put(u"kaku{"))
        return false;
    bool first = true;
    for (const KakuAttribute& attribute : kakuAttributes) {
        // Frames without a value are left out, and first changes only after a written one, so no
        // stray "/" appears: a=1, an empty b and c=3 give "kaku{a=1/c=3},".
        if (attribute.value.empty())
            continue;
        if ((!first && !out.Put(u"/")) || !attribute.Write(out))
            return false;
        first = false;
    }
    return out.Put(u"},");
}

} // namespace jaen
