/*
 * Cuts a stem from a stored translation, picks it or the dictionary form as evidence, and searches
 * a reference for that; the scans step by whole characters, since a second byte can look like
 * ASCII.
 */
#include "bench/lexicon/ReferenceEvidence.h"

#include "platform/text/ShiftJis.h"

namespace bench {

namespace {

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += text::SjisCharLength(text, at))
        ++count;
    return count;
}

// Kanji begin at the lead byte 0x88; below it are symbols, kana and the Latin, Greek and
// Cyrillic letters.
bool HoldsKanji(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); at += text::SjisCharLength(text, at)) {
        if (text::SjisCharLength(text, at) == 2 && static_cast<unsigned char>(text[at]) >= 0x88)
            return true;
    }
    return false;
}

} // namespace

std::string StoredStem(std::string_view stored)
{
    std::size_t end = 0;
    // The second byte is skipped untested: ア is 0x83 0x41, and testing 0x41 would end the stem
    // inside it.
    while (end < stored.size() && static_cast<unsigned char>(stored[end]) >= 0x80)
        end += text::SjisCharLength(stored, end);
    return std::string(stored.substr(0, end));
}

std::string Evidence(std::string_view stem, std::string_view form)
{
    if (HoldsKanji(stem) || CharacterCount(stem) >= 2)
        return std::string(stem);
    // An empty stem yields nothing even when the form is long, as with する.
    if (!stem.empty() && CharacterCount(form) >= 2)
        return std::string(form);
    return {};
}

bool OccursInReference(std::string_view reference, std::string_view text)
{
    if (text.empty())
        return false;
    // Adding to the left side avoids the unsigned wrap that subtracting a longer text's size would
    // cause.
    for (std::size_t at = 0; at + text.size() <= reference.size(); at += text::SjisCharLength(reference, at)) {
        if (reference.compare(at, text.size(), text) == 0)
            return true;
    }
    return false;
}

} // namespace bench
