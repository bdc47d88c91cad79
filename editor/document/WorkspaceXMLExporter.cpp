/*
 * Builds a TMX 1.1 document as one UTF-16 string, from the header through one unit per sentence to
 * the closing tag. The languages, tool names and database must be set before BuildDocument, which
 * reads them without checking. AddLine puts the indent and line end on each line, while the base
 * class supplies the tags, escaping and time stamp. The flag properties come from the same table
 * the importer reads, so both sides agree on names and bits.
 */
#include "editor/document/WorkspaceXMLExporter.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/TmxFlagProperties.h"
#include "editor/document/TmxLanguageCodes.h"

#include "common/services/TranslationEngineSpecificationRef.h"

#include <utility>

namespace editor {

void WorkspaceXMLExporter::SetLanguagesFromEngine(const client::TranslationEngineSpecificationRef& engine)
{
    SetLanguageCodes(LanguageNameToCode(engine.GetSourceLanguage()), LanguageNameToCode(engine.GetTargetLanguage()));
}

void WorkspaceXMLExporter::SetLanguageCodes(std::u16string source, std::u16string target)
{
    sourceCode = std::move(source);
    targetCode = std::move(target);
}

std::u16string WorkspaceXMLExporter::BuildDocument()
{
    std::u16string out;
    // No encoding is named; ExportTMX writes the text as UTF-16 with a byte-order mark, from which
    // an XML parser knows it.
    AddLine(out, 0, u"<?xml version=\"1.0\" ?>");
    AddLine(out, 0, u"<!DOCTYPE tmx SYSTEM \"tmx11.dtd\">");
    AddLine(out, 0, u"");
    AddLine(out, 0, StartTagWithAttribute(u"tmx", u"version", u"1.1"));
    AddHeader(out);
    AddLine(out, 1, Tag(u"body"));
    // Without a database the loop does not run and the document has an empty body.
    for (std::size_t index = 0; sentences && index < sentences->GetSentenceCount(); ++index)
        AddUnit(out, index);
    AddLine(out, 1, Tag(u"/body"));
    AddLine(out, 0, Tag(u"/tmx"));
    return out;
}

void WorkspaceXMLExporter::AddLine(std::u16string& out, int level, std::u16string_view text) const
{
    out += Indent(level);
    out += text;
    out += u"\r\n";
}

void WorkspaceXMLExporter::AddHeader(std::u16string& out) const
{
    const std::pair<std::u16string_view, std::u16string> attributes[] = {
        {u"creationtool", creationTool},
        {u"creationtoolversion", creationToolVersion},
        {u"datatype", u"plaintext"},
        {u"segtype", u"sentence"},
        {u"adminlang", u"en-us"},
        {u"srclang", sourceCode},
        {u"o-tmf", u".tad"},
        {u"changedate", UtcTimeStamp(std::time(nullptr))},
    };
    AddLine(out, 1, u"<header ");
    for (const auto& [name, value] : attributes)
        AddLine(out, 2, std::u16string(name) + u"=\"" + EscapeAttributeValue(value) + u"\" ");
    AddLine(out, 1, u">");
    AddLine(out, 1, Tag(u"/header"));
}

// Not const, because each unit uses up a number. A fresh exporter numbers three sentences 0, 1 and
// 2, and a second BuildDocument starts at 3.
void WorkspaceXMLExporter::AddUnit(std::u16string& out, std::size_t index)
{
    const SentenceInfo& sentence = sentences->GetSentence(index);
    // Decimal digits are ASCII, so widening each char gives the right UTF-16 unit.
    const std::u16string number = [](std::uint32_t n) {
        const std::string digits = std::to_string(n);
        return std::u16string(digits.begin(), digits.end());
    }(unitNumber++);
    AddLine(out, 2, StartTagWithAttribute(u"tu", u"tuid", number));
    for (const TmxFlagProperty& property : kTmxFlagProperties) {
        // Cleared flags are written as "false" rather than left out, so a reader can clear a flag
        // as well as set it.
        const bool on = ((property.second ? sentence.flags2 : sentence.flags) & property.bit) != 0;
        AddLine(out, 3, StartTagWithAttribute(u"prop", u"type", property.type) + (on ? u"true" : u"false") + Tag(u"/prop"));
    }
    AddVariant(out, sourceCode, sentence.GetSrcText());
    AddVariant(out, targetCode, sentence.GetTrgText());
    AddLine(out, 2, Tag(u"/tu"));
}

void WorkspaceXMLExporter::AddVariant(std::u16string& out, std::u16string_view language, std::u16string_view text) const
{
    AddLine(out, 3, StartTagWithAttribute(u"tuv", u"lang", language));
    // The seg stays on one line with its text, since line breaks or indentation inside it would
    // become part of the sentence.
    AddLine(out, 4, Tag(u"seg") + EscapeText(text) + Tag(u"/seg"));
    AddLine(out, 3, Tag(u"/tuv"));
}

} // namespace editor
