/*
 * Parses TMX bytes into a node tree and turns each unit of the body into a sentence of the
 * database. ReadXMLBytes must run before ReadDocument, which reads the header's source language
 * first because the units are sorted by it. The first unit settles the target language, by asking
 * the user if need be, and later units reuse it. Variants in further languages are skipped once
 * the user has agreed. Failures and refusals leave as exceptions, and sentences appended before
 * one stay in the database.
 */
#include "editor/document/WorkspaceXMLImporter.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/TmxFlagProperties.h"
#include "editor/document/TmxLanguageCodes.h"

#include "client/engine/EngineLocatorClient.h"

#include <algorithm>
#include <map>

namespace editor {

namespace {

bool IsElementNamed(const xml::Node& node, std::u16string_view name)
{
    return node.Type() == xml::NodeType::Element && node.Name() == name;
}

// Folds only the letters A to Z, which is enough for "TRUE" or "True"; other characters must match
// exactly.
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) {
               return lower(x) == lower(y);
           });
}

// Keeps the order of first appearance, so an index the user chooses refers to the variants as the
// unit lists them.
template <typename T>
void AddOnce(std::vector<T>& list, const T& value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

// The variant's first child element named "seg"; a null node when it has none.
xml::Node FirstSeg(const xml::Node& variant)
{
    for (const xml::Node& child : variant.ChildNodes()) {
        if (IsElementNamed(child, u"seg"))
            return child;
    }
    return {};
}

// A chosen index within the list; the first entry when the answer lies outside it.
std::size_t Within(std::size_t index, std::size_t count)
{
    // The list must not be empty, as 0 would then be out of range too; both callers make sure of
    // that. An answer of 5 for 2 entries gives 0.
    return index < count ? index : 0;
}

// The props of a unit set or clear the flags they name; other types are ignored.
void ApplyProps(const std::map<std::u16string, std::u16string>& props, SentenceInfo& sentence)
{
    for (const auto& [type, text] : props) {
        // Any text other than "true" clears the flag, an empty one included.
        const bool on = EqualsIgnoringCase(text, u"true");
        for (const TmxFlagProperty& property : kTmxFlagProperties) {
            if (property.type != type)
                continue;
            std::uint8_t& flags = property.second ? sentence.flags2 : sentence.flags;
            // The operators widen the byte to int, so the result is cast back to the byte it is
            // stored in.
            flags = static_cast<std::uint8_t>(on ? flags | property.bit : flags & ~property.bit);
        }
    }
}

} // namespace

std::u16string VariantLanguage(const xml::Node& variant)
{
    // A "lang" attribute wins over "xml:lang" whenever it is present, even when it is empty.
    if (std::optional<std::u16string> lang = variant.Attribute(u"lang"))
        return *lang;
    return variant.Attribute(u"xml:lang").value_or(u"");
}

// Joins text and CDATA as they come and keeps inline elements as their markup, so formatting codes
// inside a segment survive as text. Other node types, such as comments, are dropped. Only the CR
// of a CR LF pair is removed: "a", CR, LF, "b" becomes "a", LF, "b".
std::u16string SegText(const xml::Node& seg)
{
    std::u16string text;
    for (const xml::Node& child : seg.ChildNodes()) {
        if (child.Type() == xml::NodeType::Text || child.Type() == xml::NodeType::CData)
            text += child.Text();
        else if (child.Type() == xml::NodeType::Element)
            text += child.Xml();
    }
    // A CR LF written as references is a line end like any other.
    for (std::size_t at = text.find(u"\r\n"); at != std::u16string::npos; at = text.find(u"\r\n", at))
        text.erase(at, 1);
    return text;
}

void WorkspaceXMLImporter::ReadXMLBytes(std::string_view bytes)
{
    parsed.ParseBytes(bytes);
    HandleDocumentElement(parsed.DocumentElement());
}

void WorkspaceXMLImporter::HandleDocumentElement(xml::Node element)
{
    documentElement = element;
}

void WorkspaceXMLImporter::ReadDocument(SentenceDatabase& database)
{
    if (!documentElement || documentElement.Name() != u"tmx")
        throw TMXIsNotWellFormed_Exception();
    const std::vector<xml::Node> headers = documentElement.ElementsByTagName(u"header");
    // None and several are refused alike, here and for the body.
    if (headers.size() != 1)
        throw TMXIsNotWellFormed_Exception();
    ReadHeader(headers.front());
    const std::vector<xml::Node> bodies = documentElement.ElementsByTagName(u"body");
    if (bodies.size() != 1)
        throw TMXIsNotWellFormed_Exception();
    ReadBody(bodies.front(), database);
}

void WorkspaceXMLImporter::ReadHeader(const xml::Node& header)
{
    if (header.Type() != xml::NodeType::Element)
        throw TMXDOMElementError_Exception();
    std::optional<std::u16string> source = header.Attribute(u"srclang");
    // An empty language fails like a missing one, since no variant could be matched with it.
    if (!source || source->empty())
        throw TMXNoSourceLanguage_Exception();
    sourceLanguage = std::move(*source);
}

void WorkspaceXMLImporter::ReadBody(const xml::Node& body, SentenceDatabase& database)
{
    // Sentences are appended in the order of the units, so the document follows the file.
    for (const xml::Node& child : body.ChildNodes()) {
        if (IsElementNamed(child, u"tu"))
            ReadTU(child, database);
    }
}

void WorkspaceXMLImporter::ReadTU(const xml::Node& unit, SentenceDatabase& database)
{
    // True for the first unit only, because ChooseLanguages either fills in the target or throws.
    // A file without units never gets here and leaves the target name empty.
    if (targetLanguage.empty())
        ChooseLanguages(unit);
    SentenceRecord record;
    std::map<std::u16string, std::u16string> props;
    for (const xml::Node& child : unit.ChildNodes()) {
        if (IsElementNamed(child, u"prop")) {
            // emplace keeps the first prop when a type is repeated within a unit.
            props.emplace(child.Attribute(u"type").value_or(u""), child.Text());
            continue;
        }
        if (!IsElementNamed(child, u"tuv"))
            continue;
        // A variant in no language belongs to neither side and is not worth a question.
        const std::u16string lang = VariantLanguage(child);
        if (lang.empty())
            continue;
        std::u16string text = SegText(FirstSeg(child));
        // A second variant in the same language replaces the text of the first.
        if (lang == sourceLanguage)
            record.source = std::move(text);
        else if (lang == targetLanguage)
            record.translation = std::move(text);
        else
            IgnoreLanguage(lang);
    }
    // Each unit that is read to its end leaves a sentence, even when none of its variants fitted
    // and both texts are empty.
    SentenceInfo& sentence = database.AppendSentence(record);
    // The flags start from a known value, so only the unit's props and the two calls after them
    // shape the result. Those two run last and so hold whatever the props say.
    sentence.flags = SentenceInfo::kEndsUnchecked;
    sentence.flags2 = 0;
    ApplyProps(props, sentence);
    sentence.SetEndsUnchecked(false);
    sentence.SetNeedsTranslation(true);
}

void WorkspaceXMLImporter::IgnoreLanguage(const std::u16string& language)
{
    // insert reports whether the language is new, so the user is asked once per language, however
    // many units contain it, and is shown all those ignored so far. ImportTMXFile ends silently on
    // the exception thrown for a refusal.
    if (ignoredLanguages.insert(language).second && !ShowExtraLanguages(ignoredLanguages))
        throw TMXUserCancel_Exception();
}

void WorkspaceXMLImporter::ChooseLanguages(const xml::Node& unit)
{
    std::vector<std::u16string> candidates;
    std::vector<std::u16string> extras;
    for (const xml::Node& child : unit.ChildNodes()) {
        if (!IsElementNamed(child, u"tuv"))
            continue;
        const std::u16string lang = VariantLanguage(child);
        if (lang.empty() || lang == sourceLanguage)
            continue;
        // A language goes among the candidates only when an installed engine translates into it
        // from the source language.
        AddOnce(EngineExistsForLanguages(sourceLanguage, lang) ? candidates : extras, lang);
    }
    // Nothing in this unit can serve as target, so the user picks from the targets the installed
    // engines offer for the source language.
    if (candidates.empty()) {
        const std::vector<std::u16string> names = EngineTargetLanguagesFor(LanguageCodeToName(sourceLanguage));
        if (names.empty())
            throw TMXNoEngineAvailable_Exception();
        const std::optional<std::size_t> chosen = ChooseEngineTarget(names);
        if (!chosen)
            throw TMXUserCancel_Exception();
        // The engines give names rather than codes, so both fields take the name. The target is no
        // longer empty, which keeps the next unit from asking again.
        targetLanguage = targetName = names[Within(*chosen, names.size())];
    } else if (candidates.size() == 1) {
        targetLanguage = candidates.front();
        targetName = LanguageCodeToName(targetLanguage);
    } else {
        const std::optional<std::size_t> chosen = ChooseAmongTargets(candidates);
        if (!chosen)
            throw TMXUserCancel_Exception();
        targetLanguage = candidates[Within(*chosen, candidates.size())];
        targetName = LanguageCodeToName(targetLanguage);
        // The user has just passed these over, so they count as ignored at once and IgnoreLanguage
        // does not ask about them. With "ja" and "de" as candidates and the first chosen, "de" is
        // entered here.
        for (const std::u16string& other : candidates) {
            if (other != targetLanguage)
                ignoredLanguages.insert(other);
        }
    }
    const std::u16string sourceName = LanguageCodeToName(sourceLanguage);
    const EnginePairs& pairs = Engines();
    if (std::find(pairs.begin(), pairs.end(), std::make_pair(sourceName, targetName)) == pairs.end())
        throw TMXNoEngineAvailable_Exception();
    if (!extras.empty()) {
        // Entered before the question, so that ReadTU, which goes on to read the same unit, finds
        // them known and does not ask a second time.
        ignoredLanguages.insert(extras.begin(), extras.end());
        if (!ShowExtraLanguages(ignoredLanguages))
            throw TMXUserCancel_Exception();
    }
}

std::pair<std::u16string, std::u16string> WorkspaceXMLImporter::GetLanguageNames() const
{
    return {LanguageCodeToName(sourceLanguage), targetName};
}

bool WorkspaceXMLImporter::EngineExistsForLanguages(std::u16string_view source, std::u16string_view target)
{
    const EnginePairs& pairs = Engines();
    // Engine pairs hold language names while the file holds codes, so both codes are converted
    // before comparing.
    return std::find(pairs.begin(), pairs.end(), std::make_pair(LanguageCodeToName(source), LanguageCodeToName(target))) !=
           pairs.end();
}

std::vector<std::u16string> WorkspaceXMLImporter::EngineTargetLanguagesFor(std::u16string_view sourceName)
{
    std::vector<std::u16string> names;
    for (const auto& [source, target] : Engines()) {
        if (source == sourceName)
            names.push_back(target);
    }
    // unique drops only equal neighbours, so the sort must come first. Two engines for Japanese
    // and one for English give English, Japanese.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

const WorkspaceXMLImporter::EnginePairs& WorkspaceXMLImporter::Engines()
{
    // The engines are listed on first need and then kept, so all checks of one import see the same
    // list and a file that needs no choice never asks for it.
    if (!engines)
        engines = InstalledEnginePairs();
    return *engines;
}

WorkspaceXMLImporter::EnginePairs WorkspaceXMLImporter::InstalledEnginePairs()
{
    EnginePairs pairs;
    // One pair per engine; engines for the same languages give equal pairs, which the searches
    // tolerate and EngineTargetLanguagesFor removes.
    for (const client::TranslationEngineSpecificationRef& engine :
         client::EngineLocatorClient().GetAllTranslationEngines(false))
        pairs.emplace_back(engine.GetSourceLanguage(), engine.GetTargetLanguage());
    return pairs;
}

} // namespace editor
