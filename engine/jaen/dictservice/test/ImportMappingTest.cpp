// What the importer makes of the elements of an exchange text, entry by entry, before any
// entry is validated or stored: this engine's own version "1.1" elements and the other
// engine's version "1.0" parts of speech, categories and word features.
#include "engine/jaen/dictservice/EntryImporter.h"

#include "engine/jaen/dictservice/DictionaryBrowsingEntries.h"
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"
#include "engine/jaen/test/SessionFixture.h"
#include "platform/com/Bstr.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

// An importer that keeps each finished entry instead of storing it.
class KeepingImporter final : public EntryImporter {
public:
    using EntryImporter::EntryImporter;

    // Returns void, which the ASSERT below needs. If that ASSERT fails the entry is added to
    // neither vector, so the two keep matching indexes.
    void AddImportedEntry(IDictionaryLookupResultEntry_UDEntry* entry) override
    {
        com::Bstr partOfSpeech;
        ASSERT_EQ(entry->get_SourcePartOfSpeech(partOfSpeech.ReleaseAndGetAddressOf()), S_OK);
        englishPartsOfSpeech.push_back(partOfSpeech.String());
        records.push_back(RecordOfLocalEntry(entry).value());
    }

    // The part of speech as the entry object gives it, such as "SahenNoun" or "Nominal Adjective".
    // Element i belongs to the same entry as records[i].
    std::vector<std::u16string> englishPartsOfSpeech;
    std::vector<DictionaryLookupResult> records;
};

std::u16string ValueOf(const std::vector<EntryAttribute>& attributes, std::u16string_view name)
{
    for (const EntryAttribute& attribute : attributes)
        if (attribute.name == name)
            return attribute.value;
    return u"<none>";
}

std::u16string Document(std::u16string_view rootAttributes, std::u16string_view entries)
{
    // The root attributes are put straight after the element's name, so a non-empty argument has
    // to begin with a space, as in u" version=\"1.1\"".
    return u"<?xml version=\"1.0\"?>\r\n<DictEntryExportData" + std::u16string(rootAttributes) + u">" +
           std::u16string(entries) + u"</DictEntryExportData>";
}

// A version "1.0" entry as the other engine writes it: its English side first.
std::u16string Version10Entry(std::u16string_view japanesePartOfSpeech, std::u16string_view englishPartOfSpeech,
                              std::u16string_view extra = u"")
{
    // Here the part of speech is the text of POS and Inflections is its sibling, whereas version
    // "1.1" puts the name in an attribute and nests Inflections inside POS. The extra elements,
    // Semantics or WordFeatures, follow both languages.
    return u"<Entry><Language Name=\"English\"><POS>" + std::u16string(englishPartOfSpeech) +
           u"</POS><Inflections><Base-Form>quiet</Base-Form></Inflections></Language>"
           u"<Language Name=\"Japanese\"><POS>" +
           std::u16string(japanesePartOfSpeech) +
           u"</POS><Inflections><Base-Form>しずか</Base-Form></Inflections></Language>" + std::u16string(extra) +
           u"</Entry>";
}

class ImportMappingTest : public SessionFixture {
protected:
    ImportMappingTest()
    {
        // The manager is made once per test and handed to each importer that Read builds.
        EXPECT_EQ(CreateDictionaryBrowsingManager(static_cast<IDispatch*>(preferences_.Get()),
                                                  manager_.ReleaseAndGetAddressOf()),
                  S_OK);
    }

    // The entries the text makes, and the import's result.
    HRESULT Read(std::u16string_view text)
    {
        // A new importer replaces the last one on each call, so a table test sees just the entries
        // of its current case. References obtained from Records() or EnglishPartsOfSpeech() end
        // with the importer they came from and must not be kept over another Read. The two null
        // arguments leave out the progress and error objects.
        importer_.emplace(manager_.Get(), static_cast<IDispatch*>(preferences_.Get()), u"file:///MINE.WQUJE", nullptr,
                          nullptr);
        return importer_->Import(text);
    }
    // To be called after Read, since importer_ is empty until then; the same holds for the
    // accessor below.
    const std::vector<DictionaryLookupResult>& Records() const { return importer_->records; }
    const std::vector<std::u16string>& EnglishPartsOfSpeech() const { return importer_->englishPartsOfSpeech; }

    com::ComPtr<ITranslationPreferences2> preferences_ = Preferences();
    com::ComPtr<IDispatch> manager_;
    // Optional because an importer is made anew for each text, and is absent before the first.
    std::optional<KeepingImporter> importer_;
};

TEST_F(ImportMappingTest, VersionOnePointOnePartsOfSpeechTextsAndFeaturesAreTakenAsTheyStand)
{
    // Two POS elements under one English Language stand for two translations of a single entry,
    // each with its own features.
    const std::u16string entry =
        u"<Entry><Language Name=\"Japanese\"><POS Name=\"SahenNoun\"><Inflections><Base-Form>べんきょう</Base-Form>"
        u"</Inflections><Features><意味>行為</意味><受身>可</受身></Features></POS></Language>"
        u"<Language Name=\"English\"><POS Name=\"noun\"><Inflections><Base-Form>study</Base-Form></Inflections>"
        u"<Features><複数形>IES</複数形></Features></POS><POS Name=\"verb\"><Inflections><Base-Form>learn</Base-Form>"
        u"</Inflections><Features><三単現>S</三単現></Features></POS></Language></Entry>";
    ASSERT_EQ(Read(Document(u" version=\"1.1\"", entry)), S_OK);
    ASSERT_EQ(Records().size(), 1u);
    const DictionaryLookupResult& record = Records()[0];
    EXPECT_EQ(EnglishPartsOfSpeech()[0], u"SahenNoun");
    EXPECT_EQ(record.headword, u"べんきょう");
    EXPECT_EQ(record.attributes, (std::vector<EntryAttribute>{{u"意味", u"行為"}, {u"受身", u"可"}}));
    // Each English POS name becomes the attribute 英品詞, placed ahead of the features, and the
    // feature values are copied without change. The comparison covers the order of translations
    // and of attributes.
    const std::vector<TranslationInfo> expected{{u"study", {{u"英品詞", u"noun"}, {u"複数形", u"IES"}}},
                                                {u"learn", {{u"英品詞", u"verb"}, {u"三単現", u"S"}}}};
    EXPECT_EQ(record.translations, expected);
}

TEST_F(ImportMappingTest, AVersionThatIsNotOnePointZeroReadsAsThisEnginesOwn)
{
    // Holds two candidate headwords. Base-Form is the element version "1.1" uses, while
    // Noun-Base-Form belongs to version "1.0", so getting ねこ and not いぬ shows which reading was
    // chosen.
    const std::u16string entry = u"<Entry><Language Name=\"Japanese\"><POS Name=\"Noun\"><Inflections><Base-Form>ねこ"
                                 u"</Base-Form><Noun-Base-Form>いぬ</Noun-Base-Form></Inflections></POS></Language>"
                                 u"</Entry>";
    // The version is compared as text, not as a number: "1.00" does not equal "1.0" and so reads
    // as this engine's own, as do a missing version and the later "2.0".
    for (const std::u16string_view version : {u"", u" version=\"1.1\"", u" version=\"2.0\"", u" version=\"1.00\""}) {
        ASSERT_EQ(Read(Document(version, entry)), S_OK) << text::ToUtf8(version);
        ASSERT_EQ(Records().size(), 1u);
        EXPECT_EQ(EnglishPartsOfSpeech()[0], u"Noun") << text::ToUtf8(version);
        EXPECT_EQ(Records()[0].headword, u"ねこ");
    }
}

TEST_F(ImportMappingTest, ElementsWithoutTheirNamesAndForeignLanguagesAreSkipped)
{
    // Four things are passed over without failing the import: a Language with no Name, a language
    // other than the two known ones, "japanese" in the wrong case, and a POS with no Name. What
    // remains is the POS named Noun, which has no base form.
    const std::u16string entry =
        u"<Entry><Language><POS Name=\"Verb\"/></Language><Language Name=\"French\"><POS Name=\"Verb\"/></Language>"
        u"<Language Name=\"japanese\"><POS Name=\"Verb\"/></Language>"
        u"<Language Name=\"Japanese\"><POS><Inflections><Base-Form>ねこ</Base-Form></Inflections></POS>"
        u"<POS Name=\"Noun\"/></Language><Semantics><Slot><I-0>Tools</I-0></Slot></Semantics></Entry>";
    ASSERT_EQ(Read(Document(u" version=\"1.1\"", entry)), S_OK);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(EnglishPartsOfSpeech()[0], u"Noun");
    EXPECT_EQ(Records()[0].headword, u"") << "the Base-Form of the POS without a name is not read";
    // The Semantics element has no effect under version "1.1"; in a "1.0" text the category Tools
    // would set 意味 to 手段.
    EXPECT_TRUE(Records()[0].attributes.empty());
}

// `given` is written on both sides of the entry. `source` is the part of speech expected on the
// Japanese side, and `english` the value expected in the translation's 英品詞.
struct PartOfSpeechCase {
    std::u16string_view given;
    std::u16string_view source;
    std::u16string_view english;
};

TEST_F(ImportMappingTest, VersionOnePointZeroPartsOfSpeechAreMappedOnEachSide)
{
    // The two sides have separate mappings: "Adjectival Verb" becomes "Nominal Adjective" for the
    // Japanese side and "adjective" for the English one. Pronoun has a mapping on neither side,
    // yet the entry is still made, with both values empty.
    const PartOfSpeechCase cases[] = {
        {u"Noun", u"Noun", u"noun"},
        {u"Verb", u"Verb", u"verb"},
        {u"Adjective", u"Adjective", u"adjective"},
        {u"Adjectival Verb", u"Nominal Adjective", u"adjective"},
        {u"Determiner", u"Determiner", u"adjective"},
        {u"Adverb", u"Adverb", u"adverb"},
        {u"Conjunction", u"Special", u""},
        {u"Prefix", u"Special", u""},
        {u"Suffix", u"Counting Suffix", u"quant"},
        {u"Pronoun", u"", u""},
    };
    for (const PartOfSpeechCase& c : cases) {
        ASSERT_EQ(Read(Document(u" version=\"1.0\"", Version10Entry(c.given, c.given))), S_OK);
        ASSERT_EQ(Records().size(), 1u);
        EXPECT_EQ(EnglishPartsOfSpeech()[0], c.source) << text::ToUtf8(c.given);
        ASSERT_EQ(Records()[0].translations.size(), 1u);
        EXPECT_EQ(Records()[0].translations[0].text, u"quiet");
        EXPECT_EQ(ValueOf(Records()[0].translations[0].attributes, u"英品詞"), c.english) << text::ToUtf8(c.given);
        EXPECT_EQ(Records()[0].headword, u"しずか");
    }
}

// `english` and `japanese` hold the children of each side's Inflections; the other two fields are
// the texts expected from them.
struct BaseFormCase {
    std::u16string_view english;
    std::u16string_view japanese;
    std::u16string_view translation;
    std::u16string_view headword;
};

TEST_F(ImportMappingTest, VersionOnePointZeroBaseFormsAreReadUnderTheOtherEnginesNames)
{
    // The base form is chosen by element name, not by position: Singular is taken although Plural
    // comes first, and Infinitive is found between two past forms. The name must match as a whole,
    // so NotBase-Form gives nothing, and an entry with no known base form is still made with empty
    // texts.
    const BaseFormCase cases[] = {
        {u"<Plural>cats</Plural><Singular>cat</Singular>", u"<Noun-Base-Form>ねこ</Noun-Base-Form>", u"cat", u"ねこ"},
        {u"<Past-Participle>gone</Past-Participle><Infinitive>go</Infinitive><Past>went</Past>",
         u"<Past>いった</Past><Verb-Base-Form>いく</Verb-Base-Form>", u"go", u"いく"},
        {u"<Special-POS>and</Special-POS>", u"<Base-Form>そして</Base-Form>", u"and", u"そして"},
        {u"<NotBase-Form>x</NotBase-Form>", u"<Verb-Present>はしります</Verb-Present>", u"", u""},
    };
    for (const BaseFormCase& c : cases) {
        // Both sides stay Noun in each case, so the verb names Infinitive and Verb-Base-Form are
        // accepted whatever the part of speech.
        const std::u16string entry = u"<Entry><Language Name=\"English\"><POS>Noun</POS><Inflections>" +
                                     std::u16string(c.english) +
                                     u"</Inflections></Language><Language Name=\"Japanese\"><POS>Noun</POS>"
                                     u"<Inflections>" +
                                     std::u16string(c.japanese) + u"</Inflections></Language></Entry>";
        ASSERT_EQ(Read(Document(u" version=\"1.0\"", entry)), S_OK);
        ASSERT_EQ(Records().size(), 1u);
        EXPECT_EQ(Records()[0].headword, c.headword) << text::ToUtf8(c.japanese);
        EXPECT_EQ(Records()[0].translations.at(0).text, c.translation) << text::ToUtf8(c.english);
    }
}

TEST_F(ImportMappingTest, AnEnglishSideWithoutItsOwnMappingTakesTheOneOfTheJapaneseSide)
{
    // Pronoun has no English mapping, so the value comes from the Japanese side, where Suffix maps
    // to "quant". With Pronoun on both sides, as in the table above, there is nothing to fall back
    // on and the value stays empty.
    const std::u16string entry =
        u"<Entry><Language Name=\"Japanese\"><POS>Suffix</POS></Language>"
        u"<Language Name=\"English\"><POS>Pronoun</POS></Language></Entry>";
    ASSERT_EQ(Read(Document(u" version=\"1.0\"", entry)), S_OK);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(ValueOf(Records()[0].translations.at(0).attributes, u"英品詞"), u"quant");
}

struct SemanticsCase {
    std::u16string_view atoms;
    std::u16string_view partOfSpeech;
    std::u16string_view kind;
    std::u16string_view meaning;
};

TEST_F(ImportMappingTest, TheFirstSlotsCategoriesGiveTheMeaningClass)
{
    // Categories are tried in order and the first that has a meaning class decides: Place name
    // wins over the Tools after it, and also turns Noun into ProperNoun with the kind 地名. In the
    // third case "tools" fails on its lower case, I-1 is empty and Food gives no class, so Time
    // supplies 時間. With no known category the entry keeps its part of speech and gets neither
    // attribute.
    const SemanticsCase cases[] = {
        {u"<I-0>Tools</I-0>", u"Noun", u"<none>", u"手段"},
        {u"<I-0>Place name</I-0><I-1>Tools</I-1>", u"ProperNoun", u"地名", u"場所"},
        {u"<I-0>tools</I-0><I-1></I-1><I-2>Food</I-2><I-3>Time</I-3>", u"Noun", u"<none>", u"時間"},
        {u"<I-0>Nothing known</I-0>", u"Noun", u"<none>", u"<none>"},
    };
    for (const SemanticsCase& c : cases) {
        // The slot named "2" is written first on purpose. The slot named "1" must still be the one
        // read, which shows that it is found by its Name and not by its place in the text.
        const std::u16string semantics = u"<Semantics><Slot Name=\"2\"><I-0>Action</I-0></Slot><Slot Name=\"1\">" +
                                         std::u16string(c.atoms) + u"</Slot></Semantics>";
        ASSERT_EQ(Read(Document(u" version=\"1.0\"", Version10Entry(u"Noun", u"Noun", semantics))), S_OK);
        ASSERT_EQ(Records().size(), 1u);
        EXPECT_EQ(EnglishPartsOfSpeech()[0], c.partOfSpeech) << text::ToUtf8(c.atoms);
        EXPECT_EQ(ValueOf(Records()[0].attributes, u"種類"), c.kind) << text::ToUtf8(c.atoms);
        EXPECT_EQ(ValueOf(Records()[0].attributes, u"意味"), c.meaning) << text::ToUtf8(c.atoms);
    }
}

// One row gives one or more features and the single attribute they should lead to. Features that
// work together, such as a past and a past participle, share a row.
struct FeatureCase {
    std::u16string_view features; // the children of WordFeatures
    // True looks for the attribute on the Japanese side of the entry, false on its first
    // translation. In the table the inflection types of Japanese verbs are the rows that use true.
    bool onSource;
    std::u16string_view attribute; // empty for features that change nothing
    std::u16string_view value;     // "<none>" for an attribute not set
};

TEST_F(ImportMappingTest, EveryWordFeatureSetsItsAttribute)
{
    // Where the text is a number, each tag has its own small code table, and a number outside it
    // leaves the attribute unset, as with article 4 or pronunciation 3. Irregular forms are joined
    // with a slash before each: went and gone give "/went/gone", gone alone "/gone".
    // Noun-HeadPosition-Tag uses the low byte of the character's code as a signed number: A is 65,
    // é is 233 and so -23, ĉ is 0x109 and so 9. A Suffix-inflection-Tag of 0 empties a plural set
    // before it.
    const FeatureCase cases[] = {
        {u"<Verb-HeadPosition>2</Verb-HeadPosition>", false, u"活用語", u"2"},
        {u"<Verb-E-adv>up</Verb-E-adv>", false, u"副詞辞", u"up"},
        {u"<Verb-E-adv>aside</Verb-E-adv>", false, u"副詞補", u"aside"},
        {u"<Verb-E-adv></Verb-E-adv>", false, u"副詞補", u"<none>"},
        {u"<Verb-J-inf-type>1</Verb-J-inf-type>", true, u"種類", u"五段"},
        {u"<Verb-J-inf-type>14</Verb-J-inf-type>", true, u"種類", u"五段"},
        {u"<Verb-J-inf-type>10</Verb-J-inf-type>", true, u"種類", u"一段"},
        {u"<Verb-J-inf-type>11</Verb-J-inf-type>", true, u"種類", u""},
        {u"<Verb-J-inf-type>12</Verb-J-inf-type>", true, u"種類", u"カ変"},
        {u"<Verb-J-inf-type>20</Verb-J-inf-type>", true, u"種類", u"サ変"},
        {u"<Verb-J-inf-type>x</Verb-J-inf-type>", true, u"種類", u""},
        {u"<Verb-j-sahen-case>1</Verb-j-sahen-case>", false, u"", u""},
        {u"<Verb-e-form-pat>1</Verb-e-form-pat>", false, u"", u""},
        {u"<Verb-past-pp>1</Verb-past-pp>", false, u"過過分", u"Z"},
        {u"<Verb-past-pp>2</Verb-past-pp>", false, u"過過分", u"<none>"},
        {u"<Verb-ing-form>1</Verb-ing-form>", false, u"現在分", u"Z"},
        {u"<Verb-head-pronunciation>0</Verb-head-pronunciation>", false, u"発音", u"C"},
        {u"<Noun-HeadPronunciation-Tag>1</Noun-HeadPronunciation-Tag>", false, u"発音", u"V"},
        {u"<Adjective-head-pronunciation-Tag>v</Adjective-head-pronunciation-Tag>", false, u"発音", u"C"},
        {u"<Adverb-head-pronunciation-Tag>1</Adverb-head-pronunciation-Tag>", false, u"発音", u"V"},
        {u"<Determiner-head-pronunciation-Tag>3</Determiner-head-pronunciation-Tag>", false, u"発音", u"<none>"},
        {u"<Verb-past>went</Verb-past><Verb-past-participle>gone</Verb-past-participle>", false, u"過過分",
         u"/went/gone"},
        {u"<Verb-past-participle>gone</Verb-past-participle>", false, u"過過分", u"/gone"},
        {u"<Noun-Plural-Tag>mice</Noun-Plural-Tag>", false, u"複数形", u"/mice"},
        {u"<Suffix-plural-Tag>s</Suffix-plural-Tag>", false, u"複数形", u"/s"},
        {u"<Noun-HeadPosition-Tag>A</Noun-HeadPosition-Tag>", false, u"活用語", u"65"},
        {u"<Noun-HeadPosition-Tag>é</Noun-HeadPosition-Tag>", false, u"活用語", u"-23"},
        {u"<Noun-HeadPosition-Tag>ĉ</Noun-HeadPosition-Tag>", false, u"活用語", u"9"},
        {u"<Noun-Article-Tag>1</Noun-Article-Tag>", false, u"冠詞", u"THE"},
        {u"<Noun-Article-Tag>3</Noun-Article-Tag>", false, u"冠詞", u"無"},
        {u"<Noun-Article-Tag>4</Noun-Article-Tag>", false, u"冠詞", u"<none>"},
        {u"<Noun-eNumberType-Tag>2</Noun-eNumberType-Tag>", false, u"複数形", u"P"},
        {u"<Noun-Plural-Tag>mice</Noun-Plural-Tag><Suffix-inflection-Tag>0</Suffix-inflection-Tag>", false,
         u"複数形", u""},
        {u"<Adjective-comparative-Tag>better</Adjective-comparative-Tag>"
         u"<Adjective-superlative-Tag>best</Adjective-superlative-Tag>",
         false, u"比較", u"/better/best"},
        {u"<Adverb-comparative-Tag>more</Adverb-comparative-Tag>", false, u"比較", u"/more"},
        {u"<Determiner-superlative-Tag>most</Determiner-superlative-Tag>", false, u"比較", u"/most"},
        {u"<Determiner-comparative-Tag>more</Determiner-comparative-Tag>"
         u"<Adverb-superlative-Tag>most</Adverb-superlative-Tag>",
         false, u"比較", u"/more/most"},
        {u"<Adjective-inflection-Tag>1</Adjective-inflection-Tag>", false, u"比較", u"F"},
        {u"<Adverb-inflection-Tag>2</Adverb-inflection-Tag>", false, u"比較", u"M"},
        {u"<Determiner-inflection-Tag>4</Determiner-inflection-Tag>", false, u"比較", u"N"},
        {u"<Adjective-inflection-Tag>3</Adjective-inflection-Tag>", false, u"比較", u"<none>"},
        {u"<Adjective-inflection-Tag>-2147483649</Adjective-inflection-Tag>", false, u"比較", u"<none>"},
        {u"<Noun-Subcategory-Tag>1</Noun-Subcategory-Tag>", false, u"", u""},
        {u"<Adjective-adv-comparative-Tag>x</Adjective-adv-comparative-Tag>"
         u"<Adjective-adv-superlative-Tag>x</Adjective-adv-superlative-Tag>"
         u"<Adjective-e-sem-cat-Tag>1</Adjective-e-sem-cat-Tag>",
         false, u"", u""},
        {u"<Adjective-adv-e-deep-case-Tag>1</Adjective-adv-e-deep-case-Tag>"
         u"<Adjective-adv-inflection-Tag>1</Adjective-adv-inflection-Tag>"
         u"<Adjective-adv-head-pronunciation-Tag>1</Adjective-adv-head-pronunciation-Tag>"
         u"<Adverb-e-deep-case-Tag>1</Adverb-e-deep-case-Tag><Determiner-e-sem-cat-Tag>1</Determiner-e-sem-cat-Tag>"
         u"<Conjunction-head-pronunciation-Tag>1</Conjunction-head-pronunciation-Tag>"
         u"<Suffix-e-article-Tag>1</Suffix-e-article-Tag><Suffix-head-pronunciation-Tag>1</Suffix-head-pronunciation-Tag>"
         u"<Unheard-Of>1</Unheard-Of>",
         false, u"", u""},
    };
    // The features' text is added to each message, since all rows share the same expectations and
    // a failure would not otherwise show its row.
    for (const FeatureCase& c : cases) {
        const std::u16string features = u"<WordFeatures>" + std::u16string(c.features) + u"</WordFeatures>";
        // The entry is a noun in each row, even for features named after verbs, adjectives or
        // suffixes, so a feature takes effect whatever the entry's part of speech.
        ASSERT_EQ(Read(Document(u" version=\"1.0\"", Version10Entry(u"Noun", u"Noun", features))), S_OK);
        ASSERT_EQ(Records().size(), 1u);
        const DictionaryLookupResult& record = Records()[0];
        // Both sides carry an attribute named 種類 or the like in some entries, so the row states
        // which side is meant; at(0) throws if the entry has no translation.
        const std::vector<EntryAttribute>& attributes =
            c.onSource ? record.attributes : record.translations.at(0).attributes;
        if (c.attribute.empty()) {
            // A feature that changes nothing must leave both sides as they are without it: no
            // attribute on the Japanese side and just the 英品詞 from the POS on the translation. An
            // unknown element such as Unheard-Of is held to the same.
            EXPECT_TRUE(record.attributes.empty()) << text::ToUtf8(c.features);
            EXPECT_EQ(record.translations.at(0).attributes, (std::vector<EntryAttribute>{{u"英品詞", u"noun"}}))
                << text::ToUtf8(c.features);
        } else {
            // Other attributes of that side are not looked at here, 英品詞 for example.
            EXPECT_EQ(ValueOf(attributes, c.attribute), c.value) << text::ToUtf8(c.features);
        }
        // None of the features in the table may add a translation; the one that does has its own
        // test below.
        EXPECT_EQ(record.translations.size(), 1u) << text::ToUtf8(c.features);
    }
}

TEST_F(ImportMappingTest, AnAdjectivesAdverbBecomesTheSecondTranslation)
{
    // The adverb comes as a feature of an adjective entry, not as an entry of its own.
    const std::u16string features = u"<WordFeatures><Adjective-e-adv-lex-Tag>quietly</Adjective-e-adv-lex-Tag>"
                                    u"</WordFeatures>";
    ASSERT_EQ(Read(Document(u" version=\"1.0\"", Version10Entry(u"Adjective", u"Adjective", features))), S_OK);
    ASSERT_EQ(Records().size(), 1u);
    // The adverb is appended after the adjective and marked "adverb" itself; the first translation
    // keeps its text and its part of speech.
    const std::vector<TranslationInfo> expected{{u"quiet", {{u"英品詞", u"adjective"}}},
                                                {u"quietly", {{u"英品詞", u"adverb"}}}};
    EXPECT_EQ(Records()[0].translations, expected);
}

} // namespace
} // namespace jaen
