// The look-up entry a client hands to the dictionary browser: every getter answers its own
// field, the inflections and slots come as arrays of texts, the learning counts keep to
// their range, and the same answers come by name through each face's IDispatch.
#include "client/engine/SingleDictionaryBrowsingLookupResultEntry.h"

#include "platform/com/Bstr.h"
#include "platform/com/VariantArray.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace client {
namespace {

class LookupEntry final : public SingleDictionaryBrowsingLookupResultEntry<LookupEntry> {
public:
    explicit LookupEntry(bool* gone = nullptr) : gone_(gone) {}
    ~LookupEntry() override
    {
        if (gone_ != nullptr)
            *gone_ = true;
    }

private:
    bool* gone_;
};

IDictionaryLookupResultEntry* Face(LookupEntry& entry) { return &entry; }
IDictionaryLookupResultEntry_LearningData* LearningFace(LookupEntry& entry) { return &entry; }

// The texts of an array answer, which must be a one-dimensional array of BSTR.
std::vector<std::u16string> ArrayTexts(const VARIANT& value)
{
    EXPECT_EQ(value.vt, VT_ARRAY | VT_BSTR);
    std::vector<std::u16string> texts{u"unread"};
    EXPECT_EQ(com::ReadVariantArray(value, &texts), S_OK);
    return texts;
}

using TextGetter = HRESULT (IDictionaryLookupResultEntry::*)(BSTR*);
struct TextField {
    const char* name;
    TextGetter getter;
    std::u16string LookupResultEntryFields::*field;
};
const TextField kTextFields[] = {
    {"dictionaryName", &IDictionaryLookupResultEntry::get_dictionaryName, &LookupResultEntryFields::dictionaryName},
    {"SourcePartOfSpeech", &IDictionaryLookupResultEntry::get_SourcePartOfSpeech, &LookupResultEntryFields::sourcePOS},
    {"SourceSubPartOfSpeech", &IDictionaryLookupResultEntry::get_SourceSubPartOfSpeech,
     &LookupResultEntryFields::sourceSubPOS},
    {"SourceInflectionPattern", &IDictionaryLookupResultEntry::get_SourceInflectionPattern,
     &LookupResultEntryFields::sourceInflectionPattern},
    {"SourceGender", &IDictionaryLookupResultEntry::get_SourceGender, &LookupResultEntryFields::sourceGender},
    {"SourceDialect", &IDictionaryLookupResultEntry::get_SourceDialect, &LookupResultEntryFields::sourceDialect},
    {"TranslationPartOfSpeech", &IDictionaryLookupResultEntry::get_TranslationPartOfSpeech,
     &LookupResultEntryFields::translationPOS},
    {"TranslationSubPartOfSpeech", &IDictionaryLookupResultEntry::get_TranslationSubPartOfSpeech,
     &LookupResultEntryFields::translationSubPOS},
    {"TranslationInflectionPattern", &IDictionaryLookupResultEntry::get_TranslationInflectionPattern,
     &LookupResultEntryFields::translationInflectionPattern},
    {"TranslationGender", &IDictionaryLookupResultEntry::get_TranslationGender,
     &LookupResultEntryFields::translationGender},
    {"TranslationDialect", &IDictionaryLookupResultEntry::get_TranslationDialect,
     &LookupResultEntryFields::translationDialect},
};

TEST(LookupResultEntryTest, EachTextGetterAnswersItsOwnFieldEmptyAtFirst)
{
    auto entry = LookupEntry::Create();
    for (const TextField& f : kTextFields) {
        com::Bstr text;
        ASSERT_EQ((Face(*entry)->*f.getter)(text.ReleaseAndGetAddressOf()), S_OK) << f.name;
        EXPECT_NE(text.Get(), nullptr) << f.name << ": an empty text, not none";
        EXPECT_EQ(text.View(), u"") << f.name;
    }
    for (const TextField& f : kTextFields)
        (*entry).*f.field = u"\u8a9e " + text::ToUtf16(f.name);
    for (const TextField& f : kTextFields) {
        com::Bstr text;
        ASSERT_EQ((Face(*entry)->*f.getter)(text.ReleaseAndGetAddressOf()), S_OK) << f.name;
        EXPECT_EQ(text.View(), u"\u8a9e " + text::ToUtf16(f.name));
        EXPECT_EQ((Face(*entry)->*f.getter)(nullptr), E_POINTER) << f.name;
    }
}

TEST(LookupResultEntryTest, AnInflectionIsAnArrayOfItsTextOrOfNone)
{
    auto entry = LookupEntry::Create();
    entry->sourceInflections = {{kMatchAllInflectionNames, u"read"}, {u"Past", u"read "}};
    entry->translationInflections = {{kMatchAllInflectionNames, u"\u8aad\u3080"}};
    struct Case {
        bool source;
        const char16_t* name;
        std::vector<std::u16string> texts;
    };
    const Case cases[] = {
        {true, kMatchAllInflectionNames, {u"read"}},
        {true, u"Past", {u"read "}},
        {true, u"past", {}},
        {true, u"", {}},
        {true, nullptr, {}},
        {false, kMatchAllInflectionNames, {u"\u8aad\u3080"}},
        {false, u"Past", {}},
    };
    for (const Case& c : cases) {
        const com::Bstr name(c.name);
        VARIANT value{};
        const HRESULT hr = c.source ? entry->get_SourceInflection(name.Get(), &value)
                                    : entry->get_TranslationInflection(name.Get(), &value);
        ASSERT_EQ(hr, S_OK);
        EXPECT_EQ(ArrayTexts(value), c.texts) << c.source << " " << (c.name == nullptr ? "null" : text::ToUtf8(c.name));
        VariantClear(&value);
    }
    EXPECT_EQ(entry->get_SourceInflection(com::Bstr(u"Past").Get(), nullptr), E_POINTER);
}

TEST(LookupResultEntryTest, ASemanticSlotIsAnArrayOfItsTextsInOrder)
{
    auto entry = LookupEntry::Create();
    entry->semanticSlots = {{u"Subject", {u"Human", u"Animal", u"Human"}}, {u"Object", {}}};
    const std::pair<const char16_t*, std::vector<std::u16string>> cases[] = {
        {u"Subject", {u"Human", u"Animal", u"Human"}}, {u"Object", {}}, {u"subject", {}}, {nullptr, {}}};
    for (const auto& [slot, texts] : cases) {
        VARIANT value{};
        ASSERT_EQ(entry->get_SemanticSlot(com::Bstr(slot).Get(), &value), S_OK);
        EXPECT_EQ(ArrayTexts(value), texts) << (slot == nullptr ? "null" : text::ToUtf8(slot));
        VariantClear(&value);
    }
    com::Bstr attribute;
    EXPECT_EQ(entry->get_MiscelaneousAttribute(com::Bstr(u"Subject").Get(), attribute.ReleaseAndGetAddressOf()),
              E_INVALIDARG);
}

TEST(LookupResultEntryTest, LearningCountsOutsideMinusOneToOneAreRefused)
{
    auto entry = LookupEntry::Create();
    IDictionaryLookupResultEntry_LearningData* learning = LearningFace(*entry);
    const com::Bstr name(kMatchAllInflectionNames);
    struct Step {
        float put;
        HRESULT result;
        float count; // read back afterwards
        LONG recorded;
    };
    const Step steps[] = {
        {1.5f, E_INVALIDARG, 0.0f, 0},
        {-1.01f, E_INVALIDARG, 0.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), E_INVALIDARG, 0.0f, 0},
        {std::numeric_limits<float>::infinity(), E_INVALIDARG, 0.0f, 0},
        {-1.0f, S_OK, -1.0f, 1},
        {1.0f, S_OK, 1.0f, 1},
        {0.0f, S_OK, 0.0f, 1}, // recorded, though equal to the default
        {1.5f, E_INVALIDARG, 0.0f, 1},
        {0.25f, S_OK, 0.25f, 1},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(learning->put_LearningCount(name.Get(), s.put), s.result) << s.put;
        float count = -9.0f;
        float defaultCount = -9.0f;
        LONG recorded = -1;
        ASSERT_EQ(learning->get_LearningCount(name.Get(), &count), S_OK);
        ASSERT_EQ(learning->get_DefaultLearningCount(name.Get(), &defaultCount), S_OK);
        ASSERT_EQ(learning->IsRecorded(name.Get(), &recorded), S_OK);
        EXPECT_EQ(count, s.count) << s.put;
        EXPECT_EQ(defaultCount, 0.0f);
        EXPECT_EQ(recorded, s.recorded) << s.put;
    }
    EXPECT_EQ(entry->learningCounts, (std::map<std::u16string, float>{{kMatchAllInflectionNames, 0.25f}}));

    const com::Bstr other(u"Past");
    EXPECT_EQ(learning->ResetLearningCount(other.Get()), S_OK) << "nothing recorded under that name";
    EXPECT_EQ(entry->learningCounts.size(), 1u);
    EXPECT_EQ(learning->ResetLearningCount(name.Get()), S_OK);
    float count = -9.0f;
    LONG recorded = -1;
    EXPECT_EQ(learning->get_LearningCount(name.Get(), &count), S_OK);
    EXPECT_EQ(learning->IsRecorded(name.Get(), &recorded), S_OK);
    EXPECT_EQ(count, 0.0f);
    EXPECT_EQ(recorded, 0);
    EXPECT_EQ(learning->get_LearningCount(name.Get(), nullptr), E_POINTER);
    EXPECT_EQ(learning->IsRecorded(name.Get(), nullptr), E_POINTER);
}

class LookupResultEntryDispatchTest : public ComTest {};

// As a browser in another program reads it: by name through IDispatch, each face answering
// for its own interface; the entry goes with its last reference.
TEST_F(LookupResultEntryDispatchTest, TheFieldsAnswerByNameThroughEachFace)
{
    bool gone = false;
    auto entry = LookupEntry::Create(&gone);
    entry->dictionaryName = u"user.dic";
    entry->sourceInflections = {{kMatchAllInflectionNames, u"read"}};
    entry->semanticSlots = {{u"Subject", {u"Human"}}};
    ASSERT_EQ(LearningFace(*entry)->put_LearningCount(com::Bstr(u"Past").Get(), 0.5f), S_OK);

    com::ComPtr<IDispatch> dispatch;
    ASSERT_EQ(entry->QueryInterface(IID_IDispatch, dispatch.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(IdOf(dispatch.Get(), u"dictionaryName"), 101);
    EXPECT_EQ(IdOf(dispatch.Get(), u"SourceInflection"), 113);
    EXPECT_EQ(IdOf(dispatch.Get(), u"SemanticSlot"), 131);
    EXPECT_EQ(IdOf(dispatch.Get(), u"MiscelaneousAttribute"), 141);
    CallResult name;
    CallByName(dispatch.Get(), u"dictionaryName", DISPATCH_PROPERTYGET, {}, name);
    EXPECT_EQ(name.hr, S_OK);
    EXPECT_EQ(TextOf(name.value), u"user.dic");
    com::Bstr all(kMatchAllInflectionNames);
    CallResult inflection;
    CallByName(dispatch.Get(), u"SourceInflection", DISPATCH_PROPERTYGET, {Text(all)}, inflection);
    EXPECT_EQ(inflection.hr, S_OK);
    EXPECT_EQ(ArrayTexts(inflection.value), std::vector<std::u16string>{u"read"});

    com::ComPtr<IDictionaryLookupResultEntry_LearningData> learning;
    ASSERT_EQ(dispatch.As(&learning), S_OK);
    com::ComPtr<IDispatch> learningDispatch(static_cast<IDispatch*>(learning.Get()));
    EXPECT_EQ(IdOf(learningDispatch.Get(), u"LearningCount"), 12);
    EXPECT_EQ(IdOf(learningDispatch.Get(), u"IsRecorded"), 14);
    com::Bstr past(u"Past");
    CallResult count;
    CallByName(learningDispatch.Get(), u"LearningCount", DISPATCH_PROPERTYGET, {Text(past)}, count);
    EXPECT_EQ(count.hr, S_OK);
    EXPECT_EQ(count.value.vt, VT_R4);
    EXPECT_EQ(count.value.fltVal, 0.5f);

    entry.Reset();
    dispatch.Reset();
    learning.Reset();
    EXPECT_FALSE(gone) << "a reference is still held";
    learningDispatch.Reset();
    EXPECT_TRUE(gone);
}

} // namespace
} // namespace client
