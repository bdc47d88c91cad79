/*
 * Parses listing text one entry at a time from the stream input_ points to, either the reader's
 * own text_ or a caller's. ReadEntryOrThrow takes the head line, the translations and the optional
 * case-frame line in that order, each step starting where the last one left the stream. An
 * EmptyFieldError that escapes these steps becomes an entry without a dictionary name, at which
 * ReadEntries stops.
 */
#include "engine/jaen/DictionaryTextReader.h"

#include "engine/jaen/ReadField.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

void SkipRestOfLine(std::istream& in)
{
    // End of input also stops the loop, so a last line without a newline is handled.
    for (int c = in.get(); c != std::char_traits<char>::eof() && c != '\n'; c = in.get()) {
    }
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

} // namespace

void DictionaryTextReader::PointAt(std::string sjisText, std::u16string dictionaryName)
{
    // str() replaces the text but not the state flags; without clear() an end of file met in the
    // previous text would make every later read fail.
    text_.clear();
    text_.str(std::move(sjisText));
    input_ = &text_;
    dictionaryName_ = std::move(dictionaryName);
}

void DictionaryTextReader::PointAt(std::istream& input, std::u16string dictionaryName)
{
    input_ = &input;
    dictionaryName_ = std::move(dictionaryName);
}

void DictionaryTextReader::PointAtEmptyText() { PointAt(std::string(), std::u16string()); }

DictionaryLookupResult DictionaryTextReader::ReadEntry()
{
    try {
        return ReadEntryOrThrow();
    } catch (const EmptyFieldError&) {
        return {};
    }
}

std::vector<DictionaryLookupResult> DictionaryTextReader::ReadEntries()
{
    std::vector<DictionaryLookupResult> entries;
    for (DictionaryLookupResult entry = ReadEntry(); !entry.dictionaryName.empty(); entry = ReadEntry())
        entries.push_back(std::move(entry));
    return entries;
}

DictionaryLookupResult DictionaryTextReader::ReadEntryOrThrow()
{
    std::istream& in = *input_;
    DictionaryLookupResult entry;
    entry.headword = ReadField(in, ";", false);
    entry.partOfSpeech = ReadField(in, ";", false);
    std::u16string attributeText = TakeField(in, ";", false);
    // The translation block must begin on the line after the head line, so the remainder of this
    // one is dropped.
    SkipRestOfLine(in);
    WideTextReader attributes(attributeText);
    for (EntryAttribute attribute; attribute.Read(attributes);)
        entry.attributes.push_back(attribute);
    std::u16string block = ReadField(in, ";", false);
    // This moves to the start of the next line, whose first character ReadCaseFrames examines.
    SkipRestOfLine(in);
    ReadTranslations(block, entry);
    ReadCaseFrames(entry);
    entry.dictionaryName = dictionaryName_;
    return entry;
}

// One translation per line: blanks and tabs, the text up to "(" with its escapes resolved,
// then its attributes. The first empty line ends the translations.
void DictionaryTextReader::ReadTranslations(const std::u16string& block, DictionaryLookupResult& entry)
{
    std::size_t start = 0;
    while (start < block.size()) {
        std::size_t end = block.find(u'\n', start);
        std::u16string_view line = std::u16string_view(block).substr(start, end == std::u16string::npos ? end : end - start);
        // Tested before the blanks are removed, so a line of blanks only does not count as the
        // empty line that ends the translations.
        if (line.empty())
            break;
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        WideTextReader in(line);
        TranslationInfo translation;
        translation.text = ReadField(in, u"(", true);
        while (in.Peek() == u'(') {
            EntryAttribute attribute;
            if (attribute.Read(in))
                translation.attributes.push_back(attribute);
        }
        entry.translations.push_back(std::move(translation));
        if (end == std::u16string::npos)
            break;
        start = end + 1;
    }
    // An entry without translations counts as unreadable, and so ends the listing.
    if (entry.translations.empty())
        throw EmptyFieldError();
}

// An indented line after the translations holds the case frames: "kaku{name=value/...},".
void DictionaryTextReader::ReadCaseFrames(DictionaryLookupResult& entry)
{
    std::istream& in = *input_;
    int next = in.peek();
    // Only the indentation tells a case-frame line from the next entry's head line. Peeking
    // consumes nothing, so that head line stays whole for the next ReadEntry.
    if (next != ' ' && next != '\t')
        return;
    std::string line;
    std::getline(in, line);
    // The second byte of a code page 932 character can equal "{" or "}", so the line is converted
    // before the braces are looked for.
    std::u16string text = text::ToUtf16(line, 932);
    std::size_t open = text.find(u'{');
    std::u16string frames = open == std::u16string::npos ? text : text.substr(open + 1);
    // "kaku{a=1/b=2}," is cut down to "a=1/b=2"; without a closing brace the rest of the line is
    // kept.
    frames = frames.substr(0, frames.find(u'}'));
    WideTextReader frameReader(frames);
    for (KakuAttribute attribute; !frameReader.AtEnd() && attribute.Read(frameReader);)
        entry.kakuAttributes.push_back(attribute);
}

} // namespace jaen
