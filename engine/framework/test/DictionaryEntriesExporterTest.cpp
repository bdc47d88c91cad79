/*
 * Checks the XML text the exporter builds from dictionary entries, down to its tabs and line ends.
 * Schema() lists the inflection and slot names per part of speech; Verb() and Noun() give entry
 * data that a test alters, wraps with TestEntry::Create and passes on as an IUnknown pointer. The
 * result is compared with a whole element or searched for fragments. Names put into an entry's
 * failures make single properties fail, which shows what the exporter leaves out and what it
 * throws as an HRESULT.
 */
#include "engine/framework/DictionaryEntriesExporter.h"

#include "common/services/test/TestDictionaryObjects.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace framework;
using namespace client::testing;

namespace {

constexpr std::u16string_view kHeader = u"<?xml version=\"1.0\"?>\r\n<DictEntryExportData version=\"1.0\">\r\n";
constexpr std::u16string_view kFooter = u"</DictEntryExportData>\r\n";

// An inflection or slot must be listed here under the entry's part of speech to be written. Only
// Verb has slot names, and 3rd Person cannot serve as an XML element name unchanged.
SchemaData Schema()
{
    SchemaData schema;
    schema.sourceInflectionNames = {{u"Verb", {u"Base", u"Past", u"3rd Person", u"Past Participle"}},
                                    {u"Noun", {u"Singular", u"Plural"}}};
    schema.translationInflectionNames = {{u"動詞", {u"基本形", u"過去形", u"て形"}}, {u"名詞", {u"基本形"}}};
    schema.semanticSlotNames = {{u"Verb", {u"Subject", u"Object"}}};
    return schema;
}

// Brings several omissions together: the Unknown and empty details and the empty Past Participle
// are left out, the Base count equals its default and is dropped, and Object has no items yet
// keeps an empty Slot. The written names are sorted by their schema form, so 3rd Person precedes
// Base although it becomes Xrd-Person.
EntryData Verb()
{
    EntryData entry;
    entry.source = {u"Verb",
                    u"Unknown",
                    u"irregular",
                    u"",
                    u"US",
                    {{u"Base", u"go"}, {u"Past", u"went"}, {u"3rd Person", u"goes"}, {u"Past Participle", u""}}};
    entry.translation = {u"動詞", u"五段", u"Automatic", u"Unknown", u"", {{u"基本形", u"行く"}, {u"過去形", u"行った"}}};
    entry.learningCounts = {{u"Base", 1.0f}, {u"Past", 0.5f}, {u"3rd Person", -2.25f}};
    entry.defaultLearningCounts = {{u"Base", 1.0f}};
    entry.slots = {{u"Subject", {u"human", u"animal"}}};
    entry.preferredPOS = 5;
    return entry;
}

EntryData Noun()
{
    EntryData entry;
    entry.source = {u"Noun", u"", u"", u"", u"", {{u"Singular", u"cat"}}};
    entry.translation = {u"名詞", u"", u"", u"", u"", {{u"基本形", u"猫"}}};
    return entry;
}

// The Entry element of Verb() as the format lays it out.
constexpr std::u16string_view kVerbElement =
    u"\t<Entry>\r\n"
    u"\t\t<Language Name=\"English\">\r\n"
    u"\t\t\t<POS>Verb</POS>\r\n"
    u"\t\t\t<InflectionPattern>irregular</InflectionPattern>\r\n"
    u"\t\t\t<Dialect>US</Dialect>\r\n"
    u"\t\t\t<Inflections>\r\n"
    u"\t\t\t\t<Xrd-Person>goes</Xrd-Person>\r\n"
    u"\t\t\t\t<Base>go</Base>\r\n"
    u"\t\t\t\t<Past>went</Past>\r\n"
    u"\t\t\t</Inflections>\r\n"
    u"\t\t</Language>\r\n"
    u"\t\t<Language Name=\"Japanese\">\r\n"
    u"\t\t\t<POS>動詞</POS>\r\n"
    u"\t\t\t<SubPOS>五段</SubPOS>\r\n"
    u"\t\t\t<InflectionPattern>Automatic</InflectionPattern>\r\n"
    u"\t\t\t<Inflections>\r\n"
    u"\t\t\t\t<基本形>行く</基本形>\r\n"
    u"\t\t\t\t<過去形>行った</過去形>\r\n"
    u"\t\t\t</Inflections>\r\n"
    u"\t\t</Language>\r\n"
    u"\t\t<LearningData>\r\n"
    u"\t\t\t<Xrd-Person>-2.250000</Xrd-Person>\r\n"
    u"\t\t\t<Past>0.500000</Past>\r\n"
    u"\t\t</LearningData>\r\n"
    u"\t\t<Semantics>\r\n"
    u"\t\t\t<Slot Name=\"Subject\">\r\n"
    u"\t\t\t\t<I-0>human</I-0>\r\n"
    u"\t\t\t\t<I-1>animal</I-1>\r\n"
    u"\t\t\t</Slot>\r\n"
    u"\t\t\t<Slot Name=\"Object\">\r\n"
    u"\t\t\t</Slot>\r\n"
    u"\t\t</Semantics>\r\n"
    u"\t\t<PreferredPOS></PreferredPOS>\r\n"
    u"\t</Entry>\r\n";

// An exporter that notes its progress and appends an element to each entry, as the
// browsing service's exporter does.
class RecordingExporter : public DictionaryEntriesExporter {
public:
    using DictionaryEntriesExporter::DictionaryEntriesExporter;

    // The override is reached from ExportOneEntry, so the extra element lands after PreferredPOS
    // and before the closing Entry tag.
    std::u16string ExportEntryContent(const Entry& entry, int level) override
    {
        return DictionaryEntriesExporter::ExportEntryContent(entry, level) + Indent(level) +
               Element(u"Postposition1", u"を") + u"\r\n";
    }
    void NoteEntryExported(std::size_t count) override { progress.push_back(count); }

    std::vector<std::size_t> progress;
};

// The exporter throws a bare HRESULT by value. S_OK means that nothing was thrown; an exception of
// another type passes through.
HRESULT Thrown(const std::function<void()>& call)
{
    try {
        call();
    } catch (HRESULT hr) {
        return hr;
    }
    return S_OK;
}

class DictionaryEntriesExporterTest : public ::testing::Test {
protected:
    // The text of one entry's element.
    std::u16string ExportOne(const EntryData& data)
    {
        auto entry = TestEntry::Create(data);
        return exporter.ExportOneEntry(entry->Unknown());
    }

    // Must stay above exporter, whose initialiser uses it: members are built in the order of
    // declaration.
    com::ComPtr<TestSchema> schema = TestSchema::Create(Schema());
    DictionaryEntriesExporter exporter{schema.Get()};
};

bool Contains(std::u16string_view text, std::u16string_view part)
{
    return text.find(part) != std::u16string_view::npos;
}

} // namespace

TEST_F(DictionaryEntriesExporterTest, AnEmptyListGivesTheDeclarationAndTheRootOnly)
{
    EXPECT_EQ(exporter.Export({}), std::u16string(kHeader) + std::u16string(kFooter));
    EXPECT_EQ(exporter.GetExportHeader(), kHeader);
    EXPECT_EQ(exporter.GetExportFooter(), kFooter);
}

TEST_F(DictionaryEntriesExporterTest, AnEntryIsWrittenInTheFormatsOrderAndLayout)
{
    EXPECT_EQ(ExportOne(Verb()), kVerbElement);
}

TEST_F(DictionaryEntriesExporterTest, ExportSkipsObjectsThatAreNoEntriesAndNotesEveryPosition)
{
    RecordingExporter recording(schema.Get());
    auto verb = TestEntry::Create(Verb());
    auto noun = TestEntry::Create(Noun());
    // Two entries around a COM object that is no entry and a null pointer. The skipped ones leave
    // no text but still count, so progress runs to 4 and not 2.
    IUnknown* const list[] = {verb->Unknown(), schema.Get(), nullptr, noun->Unknown()};
    const std::u16string text = recording.Export(list);
    EXPECT_EQ(recording.progress, (std::vector<std::size_t>{1, 2, 3, 4}));
    EXPECT_EQ(text, recording.GetExportHeader() + recording.ExportOneEntry(verb->Unknown()) +
                        recording.ExportOneEntry(noun->Unknown()) + recording.GetExportFooter());
    EXPECT_EQ(recording.ExportOneEntry(schema.Get()), u"");
    EXPECT_TRUE(
        Contains(text, u"\t\t<PreferredPOS></PreferredPOS>\r\n\t\t<Postposition1>を</Postposition1>\r\n\t</Entry>"));
}

TEST_F(DictionaryEntriesExporterTest, DetailsAreWrittenUnlessEmptyOrUnknownButThePartOfSpeechAlways)
{
    EntryData entry = Noun();
    // Unknown as a part of speech has no inflection names in the schema, so the Inflections
    // element stays empty although the entry holds a Singular.
    entry.source.partOfSpeech = u"Unknown";
    entry.source.subPartOfSpeech = u"a<b & \"c\"";
    // The comparison with Unknown respects case, so this lower-case value is written.
    entry.source.gender = u"unknown";
    entry.translation.partOfSpeech = u"";
    const std::u16string text = ExportOne(entry);
    EXPECT_TRUE(Contains(text, u"\t\t\t<POS>Unknown</POS>\r\n\t\t\t<SubPOS>a&lt;b &amp; &quot;c&quot;</SubPOS>\r\n"
                               u"\t\t\t<Gender>unknown</Gender>\r\n\t\t\t<Inflections>\r\n\t\t\t</Inflections>\r\n"));
    EXPECT_TRUE(Contains(text, u"<Language Name=\"Japanese\">\r\n\t\t\t<POS></POS>\r\n\t\t\t<Inflections>\r\n"));
}

TEST_F(DictionaryEntriesExporterTest, LearningDataHoldsOnlyCountsThatDifferFromTheirDefaults)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::map<std::u16string, float> counts;
        std::map<std::u16string, float> defaults;
        bool offered;
        std::u16string_view learningData; // empty: no element
    };
    // No element appears when counts equal their defaults, when either side is not a number, or
    // when the entry offers no learning data. A plain inequality test would let the two NaN cases
    // through, since NaN compares unequal to everything. The last case has no default and is
    // written.
    const Case cases[] = {
        {{{u"Base", 2.0f}, {u"Past", 3.0f}}, {{u"Base", 2.0f}, {u"Past", 3.0f}}, true, u""},
        {{{u"Base", kNaN}}, {}, true, u""},
        {{{u"Base", 0.0f}}, {{u"Base", kNaN}}, true, u""},
        {{{u"Base", 0.25f}}, {}, false, u""},
        {{{u"Past Participle", 7.0f}}, {}, true,
         u"\t\t<LearningData>\r\n\t\t\t<Past-Participle>7.000000</Past-Participle>\r\n\t\t</LearningData>\r\n"},
    };
    for (const Case& c : cases) {
        EntryData entry = Verb();
        entry.learningCounts = c.counts;
        entry.defaultLearningCounts = c.defaults;
        entry.offersLearningData = c.offered;
        const std::u16string text = ExportOne(entry);
        if (c.learningData.empty())
            EXPECT_FALSE(Contains(text, u"LearningData")) << text::ToUtf8(text);
        else
            EXPECT_TRUE(Contains(text, c.learningData)) << text::ToUtf8(text);
    }
}

TEST_F(DictionaryEntriesExporterTest, PreferredPOSIsAnEmptyElementForAnyValueButZero)
{
    struct Case {
        LONG preferred;
        bool userEntry;
        bool written;
    };
    // Negative values count as set; the 5 in the last case is out of reach because the entry does
    // not offer its user entry. The number itself is not part of the element.
    for (const Case& c : {Case{0, true, false}, Case{1, true, true}, Case{5, true, true}, Case{-1, true, true},
                          Case{5, false, false}}) {
        EntryData entry = Noun();
        entry.preferredPOS = c.preferred;
        entry.offersUserEntry = c.userEntry;
        EXPECT_EQ(Contains(ExportOne(entry), u"\t\t<PreferredPOS></PreferredPOS>\r\n"), c.written) << c.preferred;
    }
}

TEST_F(DictionaryEntriesExporterTest, SlotsAndInflectionsTheEntryCannotGiveAreWrittenEmpty)
{
    EntryData entry = Verb();
    // A failing inflection loses its line while a failing slot keeps an empty element, and the
    // remaining Base is still written.
    entry.failures = {u"SourceInflection/Past", u"SemanticSlot/Subject", u"TranslationInflection/基本形"};
    const std::u16string text = ExportOne(entry);
    EXPECT_FALSE(Contains(text, u"<Past>went</Past>"));
    EXPECT_FALSE(Contains(text, u"<基本形>"));
    EXPECT_TRUE(Contains(text, u"<Base>go</Base>"));
    EXPECT_TRUE(Contains(text, u"\t\t\t<Slot Name=\"Subject\">\r\n\t\t\t</Slot>\r\n"));
}

TEST_F(DictionaryEntriesExporterTest, OtherFailingPropertiesAreThrownAndNoTextIsReturned)
{
    // Unlike inflections and slots, a failure in one of these ends the whole export: E_FAIL leaves
    // Export in place of a text.
    for (std::u16string_view failing : {u"SourceGender", u"TranslationPartOfSpeech", u"LearningCount/Past",
                                        u"DefaultLearningCount/Base", u"PreferredPOS"}) {
        EntryData data = Verb();
        data.failures = {std::u16string(failing)};
        auto entry = TestEntry::Create(data);
        IUnknown* const list[] = {entry->Unknown()};
        EXPECT_EQ(Thrown([&] { exporter.Export(list); }), E_FAIL) << text::ToUtf8(failing);
    }
}

TEST_F(DictionaryEntriesExporterTest, WithoutASchemaEntriesCannotBeWritten)
{
    DictionaryEntriesExporter withoutSchema(nullptr);
    auto entry = TestEntry::Create(Noun());
    IUnknown* const list[] = {entry->Unknown()};
    // The schema is needed only once there is an entry to write, so the empty list works without
    // one.
    EXPECT_EQ(withoutSchema.Export({}), std::u16string(kHeader) + std::u16string(kFooter));
    EXPECT_EQ(Thrown([&] { withoutSchema.Export(list); }), E_NOINTERFACE);
}

TEST_F(DictionaryEntriesExporterTest, SemanticsNeedSlotNamesForTheSourcePartOfSpeech)
{
    EntryData entry = Noun();
    // The entry has slot data, but the schema lists no slots for Noun, so not even an empty
    // Semantics element is written.
    entry.slots = {{u"Subject", {u"human"}}};
    EXPECT_FALSE(Contains(ExportOne(entry), u"Semantics"));
}

TEST_F(DictionaryEntriesExporterTest, KanaAndKanjiNamesStayAndOtherCharactersAreReplaced)
{
    // Takes effect although the exporter already exists. Values are still found under the
    // unchanged names; only the element names are rewritten: in 5段・未然 the leading digit becomes X
    // and the middle dot a hyphen, giving X段-未然. The output is sorted, 5 before か before 連, and
    // does not follow the order listed here.
    schema->data.translationInflectionNames[u"動詞"] = {u"連用 形", u"5段・未然", u"かな"};
    EntryData entry = Verb();
    entry.translation.inflections = {{u"連用 形", u"行き"}, {u"5段・未然", u"行か"}, {u"かな", u"いく"}};
    const std::u16string text = ExportOne(entry);
    EXPECT_TRUE(Contains(text, u"\t\t\t\t<X段-未然>行か</X段-未然>\r\n\t\t\t\t<かな>いく</かな>\r\n"
                               u"\t\t\t\t<連用-形>行き</連用-形>\r\n"));
}
