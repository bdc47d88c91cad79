/*
 * Feeds XML text to an importer and checks the dictionary entries it makes, both for documents
 * written by the exporter and for fragments written by hand. The fixture joins a fake schema, a
 * fake target that creates the entry objects, and an importer that records what it is handed. A
 * test adjusts the schema's data or the target's prototype first, then imports, then compares the
 * data the created objects hold with literal expectations. The target's list of created objects
 * and the importer's list of added ones grow across imports, so a test that expects one entry per
 * import empties both in between. Failures come out of the importer as thrown HRESULT values.
 */
#include "engine/framework/DictionaryEntriesExporter.h"
#include "engine/framework/DictionaryEntriesImporter.h"

#include "common/services/test/TestDictionaryObjects.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <functional>

using namespace framework;
using namespace client::testing;

namespace {

// The importer accepts inflections and slots only under names listed here, looked up by part of
// speech. The names under the empty part of speech serve an entry that has none yet, which is why
// Form is accepted before a POS element has been read.
SchemaData Schema()
{
    SchemaData schema;
    schema.sourceInflectionNames = {{u"Verb", {u"Base", u"Past", u"3rd Person", u"Past Participle"}},
                                    {u"Noun", {u"Singular", u"Plural"}},
                                    {u"", {u"Form"}}};
    // One name holds a space, which an XML element name cannot, so the Japanese side also depends
    // on the writer's renaming.
    schema.translationInflectionNames = {{u"動詞", {u"基本形", u"過去形", u"連用 形"}}, {u"名詞", {u"基本形"}}};
    schema.semanticSlotNames = {{u"Verb", {u"Subject", u"Object", u"主語"}}};
    return schema;
}

// An entry whose every field survives the exchange: nothing empty or "Unknown" where the
// writer leaves such values out.
EntryData Verb()
{
    EntryData entry;
    // The dialect holds an ampersand and quotation marks, so a round trip succeeds only if the
    // writer's escaping and the reader's unescaping agree.
    entry.source = {u"Verb",       u"Transitive", u"irregular", u"neuter", u"US & \"UK\"",
                    {{u"Base", u"go"}, {u"Past", u"went"}, {u"3rd Person", u"goes"}, {u"Past Participle", u"gone"}}};
    entry.translation = {u"動詞", u"五段", u"Automatic", u"男性", u"関西",
                         {{u"基本形", u"行く"}, {u"過去形", u"行った"}, {u"連用 形", u"行き"}}};
    // The three slots differ on purpose: one text needs escaping, one list is empty, and one atom
    // is a single space. The space has to survive although whitespace used as indentation must not
    // turn into an atom.
    entry.slots = {{u"Subject", {u"human", u"a<b"}}, {u"Object", {}}, {u"主語", {u"人", u" "}}};
    // Base equals its default below, while Past and 3rd Person have no default and differ in sign,
    // so one entry covers the omitted, the positive and the negative count.
    entry.learningCounts = {{u"Base", 1.0f}, {u"Past", 0.5f}, {u"3rd Person", -1.5f}};
    entry.defaultLearningCounts = {{u"Base", 1.0f}};
    return entry;
}

// An importer that keeps the entries it is handed and the progress it is told.
class RecordingImporter : public DictionaryEntriesImporter {
public:
    using DictionaryEntriesImporter::DictionaryEntriesImporter;

    // Called for an entry once the importer hands it over. Holding it here lets a test compare
    // what was added with what the target created.
    void AddImportedEntry(IDictionaryLookupResultEntry_UDEntry* entry) override { added.emplace_back(entry); }
    void NoteImportProgress(std::size_t characters) override { progress.push_back(characters); }

    std::vector<com::ComPtr<IDictionaryLookupResultEntry_UDEntry>> added;
    std::vector<std::size_t> progress;
};

// Turns a thrown HRESULT into a value that EXPECT_EQ can compare. A call that returns normally
// gives S_OK, so a comparison with an error code also fails when nothing was thrown. Exceptions of
// other types pass through.
HRESULT Thrown(const std::function<void()>& call)
{
    try {
        call();
    } catch (HRESULT hr) {
        return hr;
    }
    return S_OK;
}

// Wraps the text in the XML declaration and the root element. The text goes in verbatim, without
// escaping or added indentation, so callers supply well-formed markup and their own whitespace,
// and can pass broken or odd content on purpose.
std::u16string Document(std::u16string_view entries)
{
    return u"<?xml version=\"1.0\"?>\r\n<DictEntryExportData version=\"1.0\">\r\n" + std::u16string(entries) +
           u"</DictEntryExportData>\r\n";
}

// GoogleTest builds a new fixture for each test, so changes to the schema's data or the target's
// prototype do not leak into the next one.
class DictionaryEntriesImporterTest : public ::testing::Test {
protected:
    // Imports the text and answers the data of the entries made, in order.
    std::vector<EntryData> Import(std::u16string_view text)
    {
        importer.ReadXMLText(text);
        // Each object the target created must also have been handed to AddImportedEntry. Both
        // lists cover all imports since they were last cleared, so clearing just one of them
        // breaks this check.
        EXPECT_EQ(importer.added.size(), target->created.size());
        std::vector<EntryData> entries;
        for (const auto& entry : target->created)
            entries.push_back(entry->data);
        return entries;
    }

    // Imports one Entry element made of `content` and answers its data.
    EntryData ImportOne(std::u16string_view content)
    {
        // Exactly one entry is expected, so a test that calls this in a loop has to clear both
        // lists before each round.
        const std::vector<EntryData> entries = Import(Document(u"<Entry>" + std::u16string(content) + u"</Entry>"));
        EXPECT_EQ(entries.size(), 1u);
        // An ASSERT macro cannot be used in a function that returns a value. The empty fallback
        // keeps front() from being called on an empty vector after the check above has failed.
        return entries.empty() ? EntryData{} : entries.front();
    }

    std::u16string Export(const std::vector<EntryData>& entries)
    {
        DictionaryEntriesExporter exporter(schema.Get());
        // These pointers own the objects for the length of the export, since the list beside them
        // holds raw pointers. When this vector grows, only the smart pointers move, so the raw
        // ones stay valid.
        std::vector<com::ComPtr<TestEntry>> objects;
        std::vector<IUnknown*> list;
        for (const EntryData& data : entries) {
            objects.push_back(TestEntry::Create(data));
            list.push_back(objects.back()->Unknown());
        }
        return exporter.Export(list);
    }

    // The declaration order matters: the target is created from the schema and the importer from
    // the target, and members are initialised from top to bottom.
    com::ComPtr<TestSchema> schema = TestSchema::Create(Schema());
    com::ComPtr<TestTarget> target = TestTarget::Create(schema.Get());
    RecordingImporter importer{target.Get()};
};

} // namespace

TEST_F(DictionaryEntriesImporterTest, AnExportedEntryIsRecreatedWithLearningCountsSquared)
{
    EntryData second = Verb();
    // The second entry differs in one inflection and has no counts, which shows that values of the
    // first entry do not carry over into the next.
    second.source.inflections[u"Past"] = u"wended";
    second.learningCounts = {};
    const std::vector<EntryData> imported = Import(Export({Verb(), second}));
    ASSERT_EQ(imported.size(), 2u);

    EntryData expected = Verb();
    // Counts arrive squared with their sign kept: 0.5 becomes 0.25 and -1.5 becomes -2.25. Base is
    // missing because its count of 1 equals its default. These values are exact in binary, so
    // comparing floats for equality is sound here.
    expected.learningCounts = {{u"Past", 0.25f}, {u"3rd Person", -2.25f}};
    expected.defaultLearningCounts = {};
    EXPECT_EQ(imported[0].source, expected.source);
    EXPECT_EQ(imported[0].translation, expected.translation);
    EXPECT_EQ(imported[0].slots, expected.slots); // the empty Object slot gets no atom of indentation
    EXPECT_EQ(imported[0].learningCounts, expected.learningCounts);
    EXPECT_EQ(imported[1].source, second.source);
    EXPECT_TRUE(imported[1].learningCounts.empty());
}

TEST_F(DictionaryEntriesImporterTest, DocumentsWithoutEntriesOfTheFormatImportNothing)
{
    // The cases range from text that is no well-formed XML, through roots that differ in name,
    // namespace or letter case, to proper roots without a usable child. An Entry counts only as a
    // direct child of the root, so the one inside Entries is passed over, as are the lower-case
    // element and the comment.
    const std::u16string_view texts[] = {
        u"",
        u"not XML",
        u"<DictEntryExportData><Entry></DictEntryExportData>",
        u"<Other><Entry><Language Name=\"English\"><POS>Verb</POS></Language></Entry></Other>",
        u"<x:DictEntryExportData xmlns:x=\"urn:x\"><Entry/></x:DictEntryExportData>",
        u"<dictentryexportdata><Entry/></dictentryexportdata>",
        u"<?xml version=\"1.0\"?>\r\n<DictEntryExportData version=\"1.0\">\r\n</DictEntryExportData>\r\n",
        u"<DictEntryExportData>\r\n\t<Entries><Entry/></Entries>\r\n\t<entry/>\r\n\t<!-- Entry -->\r\n"
        u"</DictEntryExportData>",
    };
    // One importer reads all the texts, so a rejected document must also leave it able to read the
    // next one.
    for (std::u16string_view text : texts) {
        EXPECT_NO_THROW(importer.ReadXMLText(text)) << text::ToUtf8(text);
        EXPECT_TRUE(importer.added.empty()) << text::ToUtf8(text);
    }
    // The target's list shows more than the importer's: no entry object was even created and then
    // dropped.
    EXPECT_TRUE(target->created.empty());
}

TEST_F(DictionaryEntriesImporterTest, UnknownElementsAreIgnored)
{
    // The unknown elements stand at each level: under the root, in the entry, in the language and
    // among the inflections. The Noun sits inside the unknown Bar element, so finding it would
    // mean that the reader searched below direct children.
    const std::vector<EntryData> entries = Import(
        Document(u"\t<Header>x</Header>\r\n"
                 u"\t<Entry>\r\n\t\t<Foo>1</Foo>\r\n\t\t<PreferredPOS></PreferredPOS>\r\n"
                 u"\t\t<Postposition1>を</Postposition1>\r\n"
                 u"\t\t<Language Name=\"English\">\r\n\t\t\t<Bar><POS>Noun</POS></Bar>\r\n\t\t\t<POS>Verb</POS>\r\n"
                 u"\t\t\t<Inflections><Base>go</Base><Unheard>x</Unheard></Inflections>\r\n\t\t</Language>\r\n"
                 u"\t</Entry>\r\n"));
    ASSERT_EQ(entries.size(), 1u);
    // Starting from default data makes the comparison of the whole source side also prove that no
    // other field was filled.
    EntryData expected;
    expected.source.partOfSpeech = u"Verb";
    expected.source.inflections = {{u"Base", u"go"}};
    EXPECT_EQ(entries[0].source, expected.source);
    EXPECT_EQ(entries[0].translation, EntrySide{});
    // An empty PreferredPOS element leaves the number at zero.
    EXPECT_EQ(entries[0].preferredPOS, 0);
}

TEST_F(DictionaryEntriesImporterTest, LanguageElementsApplyToTheSidesTheirNamesMatch)
{
    struct Case {
        std::u16string_view language;
        bool source;
        bool translation;
    };
    // Both the language's name and the attribute's name are matched with their letter case. An
    // empty or absent name matches neither side, so the element's contents are dropped while the
    // entry itself is still made.
    const Case cases[] = {
        {u" Name=\"English\"", true, false}, {u" Name=\"Japanese\"", false, true}, {u" Name=\"english\"", false, false},
        {u" Name=\"\"", false, false},       {u"", false, false},                  {u" name=\"English\"", false, false},
    };
    for (const Case& c : cases) {
        target->created.clear();
        importer.added.clear();
        const EntryData entry =
            ImportOne(u"<Language" + std::u16string(c.language) + u"><POS>X</POS><Gender>g</Gender></Language>");
        // Comparing two truth values checks both directions: the matching side received the text,
        // and the other side did not.
        EXPECT_EQ(entry.source.partOfSpeech == u"X", c.source) << text::ToUtf8(c.language);
        EXPECT_EQ(entry.source.gender == u"g", c.source) << text::ToUtf8(c.language);
        EXPECT_EQ(entry.translation.partOfSpeech == u"X", c.translation) << text::ToUtf8(c.language);
    }
}

TEST_F(DictionaryEntriesImporterTest, ALanguageNamedAsBothSidesFillsBoth)
{
    // The fixture has already built the target and the importer, so this works only because the
    // language names are looked up during the import and not when those objects are made.
    schema->data.translationLanguage = u"English";
    const EntryData entry = ImportOne(u"<Language Name=\"English\"><POS>Noun</POS><Dialect>UK</Dialect></Language>");
    EXPECT_EQ(entry.source.partOfSpeech, u"Noun");
    EXPECT_EQ(entry.translation.partOfSpeech, u"Noun");
    EXPECT_EQ(entry.translation.dialect, u"UK");
}

TEST_F(DictionaryEntriesImporterTest, InflectionsUseThePartOfSpeechTheEntryHasWhenTheyAreRead)
{
    // Elements are applied in document order. The first Inflections element meets an entry without
    // a part of speech, so it takes Form and ignores Singular. After POS has set Noun, the second
    // takes Singular and ignores Form.
    const EntryData entry = ImportOne(u"<Language Name=\"English\">"
                                      u"<Inflections><Form>f</Form><Singular>s1</Singular></Inflections>"
                                      u"<POS>Noun</POS>"
                                      u"<Inflections><Form>f2</Form><Singular>s2</Singular></Inflections>"
                                      u"</Language>");
    // Form keeps its earlier value f, so a later change of the part of speech does not remove
    // inflections that were already put.
    EXPECT_EQ(entry.source.inflections, (TextMap{{u"Form", u"f"}, {u"Singular", u"s2"}}));
}

TEST_F(DictionaryEntriesImporterTest, InflectionElementsNamedAsTheWriterNamesThemFillTheSchemasNames)
{
    // This name and the existing one with a space share one written form, since the writer turns
    // both the space and the underscore into a hyphen. One element must therefore fill two schema
    // names.
    schema->data.sourceInflectionNames[u"Verb"].push_back(u"Past_Participle");
    const EntryData entry = ImportOne(u"<Language Name=\"English\"><POS>Verb</POS><Inflections>"
                                      u"<Past-Participle>gone</Past-Participle><Past-Participle>went</Past-Participle>"
                                      u"<Xrd-Person>goes</Xrd-Person><Past_Participle>x</Past_Participle>"
                                      u"</Inflections></Language>"
                                      u"<Language Name=\"Japanese\"><POS>動詞</POS><Inflections>"
                                      u"<連用-形>行き</連用-形><基本形>行く</基本形></Inflections></Language>");
    // Repeated elements do not overwrite, so the first value, gone, stays in both names. The
    // element spelled with an underscore matches nothing, because names are compared in their
    // written form. There the leading digit of 3rd Person has become an X.
    EXPECT_EQ(entry.source.inflections,
              (TextMap{{u"Past Participle", u"gone"}, {u"Past_Participle", u"gone"}, {u"3rd Person", u"goes"}}));
    EXPECT_EQ(entry.translation.inflections, (TextMap{{u"連用 形", u"行き"}, {u"基本形", u"行く"}}));
}

TEST_F(DictionaryEntriesImporterTest, LearningCountsThatAreNumbersAndDifferFromTheDefaultArePutSquared)
{
    struct Case {
        std::u16string_view text;
        float defaultCount;
        std::optional<float> put;
    };
    // The text is parsed as a number, compared with the default and put as its square with the
    // sign kept, so -0.5 gives -0.25. Surrounding spaces are accepted, and so is a number inside a
    // nested element. A count equal to the default, a text without a number and NaN put nothing.
    const Case cases[] = {
        {u"0.5", 0.0f, 0.25f},      {u"-0.5", 0.0f, -0.25f}, {u"2", 0.0f, 4.0f},         {u" 3.000000 ", 1.0f, 9.0f},
        {u"1.0", 1.0f, std::nullopt}, {u"abc", 0.0f, std::nullopt}, {u"", 0.0f, std::nullopt},
        {u"nan", 0.0f, std::nullopt}, {u"<x>5</x>", 0.0f, 25.0f},
    };
    for (const Case& c : cases) {
        target->created.clear();
        importer.added.clear();
        // The prototype supplies the default of the entry that the next import creates, so it has
        // to be set before that import.
        target->prototype.defaultLearningCounts = {{u"Past", c.defaultCount}};
        // Past is an inflection of Verb and Plural is not, so the 0.5 given for Plural must be
        // dropped in each case.
        const EntryData entry = ImportOne(u"<Language Name=\"English\"><POS>Verb</POS></Language><LearningData><Past>" +
                                          std::u16string(c.text) + u"</Past><Plural>0.5</Plural></LearningData>");
        const auto put = entry.learningCounts.find(u"Past");
        // The optional keeps a count that was not put apart from one that was put as zero.
        EXPECT_EQ(put != entry.learningCounts.end() ? std::optional<float>(put->second) : std::nullopt, c.put)
            << text::ToUtf8(c.text);
        EXPECT_FALSE(entry.learningCounts.contains(u"Plural"));
    }
}

TEST_F(DictionaryEntriesImporterTest, LearningDataIsSkippedForAnEntryWithoutLearning)
{
    // The entry offers no learning data, which must cost only the counts. The rest of the entry is
    // still imported and no error is thrown.
    target->prototype.offersLearningData = false;
    const EntryData entry =
        ImportOne(u"<Language Name=\"English\"><POS>Verb</POS></Language>"
                  u"<LearningData><Past>0.5</Past></LearningData>");
    EXPECT_TRUE(entry.learningCounts.empty());
    EXPECT_EQ(entry.source.partOfSpeech, u"Verb");
}

TEST_F(DictionaryEntriesImporterTest, SlotsGetTheTextsOfTheirChildrenUnlessUnnamedOrUnknown)
{
    // Slot names are looked up for the part of speech, hence the Verb. A child of a slot gives one
    // text whatever its element name, and bare text such as b counts as a child too.
    const EntryData entry = ImportOne(u"<Language Name=\"English\"><POS>Verb</POS></Language>\r\n"
                                      u"<Semantics>\r\n"
                                      u"\t<Slot Name=\"Subject\"><x>a</x>b<I-9>c</I-9></Slot>\r\n"
                                      u"\t<Slot Name=\"Subject\"><I-0>second</I-0></Slot>\r\n"
                                      u"\t<Slot><I-0>unnamed</I-0></Slot>\r\n"
                                      u"\t<Slot Name=\"Elsewhere\"><I-0>unknown</I-0></Slot>\r\n"
                                      u"\t<Slot Name=\"Object\"/>\r\n"
                                      u"\t<Slot Name=\"主語\">\r\n\t\t</Slot>\r\n"
                                      u"</Semantics>");
    // The second Subject does not replace or extend the first. Object and the slot that holds only
    // indentation are present with empty lists, which differs from the unnamed and the unknown
    // slot, which are absent.
    EXPECT_EQ(entry.slots, (ListMap{{u"Subject", {u"a", u"b", u"c"}}, {u"Object", {}}, {u"主語", {}}}));
}

TEST_F(DictionaryEntriesImporterTest, ProgressGrowsByEachChildOfTheRootUpToTheTextsLength)
{
    const std::u16string text = Document(u"\t<Entry/>\r\n\t<Other>x</Other>\r\n\t<Entry></Entry>\r\n");
    // The values are running totals. The self-closed Entry has 8 characters and the Other element
    // 16, and the Entry with separate tags is also written in its short form of 8, which gives 8,
    // 24 and 32.
    importer.ReadXMLText(text);
    // Indentation is no child; each element counts as the DOM writes it ("<Entry/>" twice).
    EXPECT_EQ(importer.progress, (std::vector<std::size_t>{8, 8 + 16, 8 + 16 + 8}));
    importer.progress.clear();

    // Written back by the DOM, each of the 40 characters becomes a four-character reference, so
    // the element counts 7 + 160 + 8 = 175. The whole text has only 98 characters, and the
    // reported progress stops there.
    const std::u16string growing =
        u"<DictEntryExportData><Other>" + std::u16string(40, u'>') + u"</Other></DictEntryExportData>";
    importer.ReadXMLText(growing);
    EXPECT_EQ(importer.progress, std::vector<std::size_t>{growing.size()});
}

TEST_F(DictionaryEntriesImporterTest, FailingCallsAreThrownAndEarlierEntriesStayAdded)
{
    // The second entry cannot be created. The first was complete and handed over by then, so it
    // must keep its data although the import as a whole throws.
    target->newEntryLimit = 1;
    const std::u16string text =
        Document(u"<Entry><Language Name=\"English\"><POS>Verb</POS></Language></Entry><Entry/>");
    EXPECT_EQ(Thrown([&] { importer.ReadXMLText(text); }), E_OUTOFMEMORY);
    ASSERT_EQ(importer.added.size(), 1u);
    EXPECT_EQ(target->created[0]->data.source.partOfSpeech, u"Verb");

    // The limit is raised so that the failing setter, and not the creation of an entry, is what
    // ends the next import.
    target->newEntryLimit = 10;
    target->prototype.failures = {u"SourceGender"};
    const std::u16string gender =
        Document(u"<Entry><Language Name=\"English\"><Gender>m</Gender></Language></Entry>");
    EXPECT_EQ(Thrown([&] { importer.ReadXMLText(gender); }), E_FAIL);
}

TEST_F(DictionaryEntriesImporterTest, ATargetWithoutEditingFailsOnlyWhenThereIsAnEntry)
{
    // The schema object lacks the interface needed to create entries. The importer asks for it
    // only when an Entry turns up, so construction and a document without entries both succeed.
    RecordingImporter onSchema(schema.Get());
    EXPECT_NO_THROW(onSchema.ReadXMLText(Document(u"")));
    EXPECT_EQ(Thrown([&] { onSchema.ReadXMLText(Document(u"<Entry/>")); }), E_NOINTERFACE);
    EXPECT_TRUE(onSchema.added.empty());
}
