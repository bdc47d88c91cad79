// Part-of-speech settings of the selection with a fake engine service in this process: the
// array reader, setting and toggling off a part of speech, a second setting for a longer
// range, "Automatic" over a caret and over several sentences (locked ones keep theirs), the
// translation side, the engine's malformed answers, and the part-of-speech popup.
#include "editor/commands/POSSettingRegistryRef.h"
#include "editor/commands/SafeArrayAccessor.h"
#include "editor/document/CategoryDisplayNames.h"
#include "editor/document/DocumentExceptions.h"
#include "editor/document/ErrorLoggingWindow.h"

#include "DocumentWithEngine.h"
#include "WordDocumentFixture.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"
#include "platform/ui/CommandActions.h"

#include <QMenu>

#include <functional>
#include <optional>

namespace editor {
namespace {

using Settings = std::vector<POSSettingInfo>;
using Texts = std::vector<std::u16string>;

// The settable names take the ids after Automatic in the order the engine lists them. With the
// default list "Noun" is 30102, "Verb" 30103 and the third name 30104, so reordering that list
// changes what these constants mean.
constexpr unsigned kAutomatic = 30101;
constexpr unsigned kNoun = 30102;
constexpr unsigned kVerb = 30103;

// The HRESULT is passed through so that a fake method or a scripted answer can return this call
// directly.
HRESULT TextArray(const Texts& texts, VARIANT* value)
{
    return com::MakeVariantArray(texts, VT_BSTR, value);
}

// A 2 x 1 array of texts.
HRESULT TwoDimensionalTexts(VARIANT* value)
{
    // Each bound is an element count and a lower bound, so the dimensions hold one and two
    // elements, both counted from zero.
    SAFEARRAYBOUND bounds[2] = {{1, 0}, {2, 0}};
    SAFEARRAY* array = SafeArrayCreate(VT_BSTR, 2, bounds);
    value->vt = VT_ARRAY | VT_BSTR;
    // From here the variant owns the array: clearing the variant destroys it, so there is no
    // separate release.
    value->parray = array;
    return array != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The engine's part-of-speech service: the settable names it answers (or a scripted answer),
// and AdjustPOSes answering what it was given or the scripted settings, each call recorded.
class FakePOSRegistry final : public com::ComObject<FakePOSRegistry, IPOSSettingRegistry> {
public:
    IPOSSettingRegistry_METHODS

    Texts settable = {u"Noun", u"Verb", u"Adjective"};
    // When set, it replaces the list above and its HRESULT reaches the caller unchanged. An empty
    // function falls back to the list.
    std::function<HRESULT(VARIANT*)> namesAnswer;
    // Counted for scripted and failing answers too. The popup test sets it back to zero to prove
    // that one opening asks once.
    int nameQuestions = 0;

    // Copies taken out of the BSTR and the arrays, so a recorded call stays valid after the
    // variants are cleared.
    struct Call {
        std::u16string text;
        Settings settings;
    };
    // Holds the calls whose three arrays could be read and agreed in size. A call is recorded
    // before its answer is spoiled, so a malformed answer still leaves a record.
    std::vector<Call> adjustCalls;
    // The settings to answer; unset, the settings given.
    std::optional<Settings> adjusted;
    // Replaces the three arrays after they were read, for malformed answers.
    std::function<HRESULT(VARIANT* starts, VARIANT* lengths, VARIANT* names)> spoil;
};

HRESULT FakePOSRegistry::GetSettablePOSNames(VARIANT* posNames)
{
    ++nameQuestions;
    return namesAnswer ? namesAnswer(posNames) : TextArray(settable, posNames);
}

// The three variants carry data both ways. They arrive as parallel arrays in which entry i of each
// describes one setting, are read into vectors, cleared, and filled again with the answer.
HRESULT FakePOSRegistry::AdjustPOSes(BSTR sentenceText, VARIANT* starts, VARIANT* lengths, VARIANT* names)
{
    std::vector<LONG> s;
    std::vector<LONG> l;
    Texts n;
    // The sizes must agree before the loop below, which is bounded by the starts alone but indexes
    // the lengths and names with the same counter.
    if (FAILED(com::ReadVariantArray(*starts, &s)) || FAILED(com::ReadVariantArray(*lengths, &l)) ||
        FAILED(com::ReadVariantArray(*names, &n)) || s.size() != l.size() || s.size() != n.size())
        return E_INVALIDARG;
    // The length comes from the BSTR itself and not from a terminator, so a text with an embedded
    // null would be recorded whole.
    Call call{std::u16string(sentenceText, SysStringLen(sentenceText)), {}};
    // Starts {4}, lengths {3} and names {"Noun"} become the single setting {4, 3, "Noun"}.
    for (std::size_t i = 0; i < s.size(); ++i)
        call.settings.push_back({static_cast<std::uint32_t>(s[i]), static_cast<std::uint32_t>(l[i]), n[i]});
    adjustCalls.push_back(call);
    // The arrays given are freed first, so the script starts from empty variants. It may fill
    // them, set a plain type, or leave them empty and return a failure.
    if (spoil) {
        VariantClear(starts);
        VariantClear(lengths);
        VariantClear(names);
        return spoil(starts, lengths, names);
    }
    // An empty list that was set counts as an answer of no settings. Only an unset value echoes
    // the settings given.
    const Settings answer = adjusted.value_or(call.settings);
    std::vector<LONG> newStarts;
    std::vector<LONG> newLengths;
    Texts newNames;
    for (const POSSettingInfo& setting : answer) {
        newStarts.push_back(static_cast<LONG>(setting.Start));
        newLengths.push_back(static_cast<LONG>(setting.Length));
        newNames.push_back(setting.POS);
    }
    // The old arrays are released before the variants are overwritten, since nothing else would
    // free them. Their contents are already in the vectors, so the answer does not depend on them.
    VariantClear(starts);
    VariantClear(lengths);
    VariantClear(names);
    com::MakeVariantArray(newStarts, starts);
    com::MakeVariantArray(newLengths, lengths);
    return TextArray(newNames, names);
}

// An engine that serves translation but no part-of-speech settings.
class PlainEngine final : public com::ComObject<PlainEngine, IFinePOSInfo> {
public:
    IFinePOSInfo_METHODS
};

// The tests use this object for the interface it does not offer, so refusing here is enough.
HRESULT PlainEngine::GetHighLevelPOSName(UINT, BSTR*)
{
    return E_NOTIMPL;
}

TEST(SafeArrayAccessor, ReadsOneDimensionalArraysAndRefusesOthers)
{
    com::Variant texts;
    ASSERT_EQ(TextArray({u"a", u"bc"}, texts.Get()), S_OK);
    {
        const SafeArrayAccessor<BSTR> reader(*texts.Get());
        // The accessor reports the type of the elements alone, without the array flag that the
        // variant's own type carries.
        EXPECT_EQ(reader.ElementType(), VT_BSTR);
        EXPECT_EQ(reader.ElementSize(), sizeof(BSTR));
        // What is counted is the array's own data, two pointers, and not the characters they point
        // to.
        EXPECT_EQ(reader.ByteCount(), 2 * sizeof(BSTR));
        ASSERT_EQ(reader.Elements().size(), 2u);
        EXPECT_EQ(std::u16string(reader.Elements()[1]), u"bc");
    }
    com::Variant numbers;
    ASSERT_EQ(com::MakeVariantArray(std::vector<LONG>{7, -3, 9}, numbers.Get()), S_OK);
    const SafeArrayAccessor<LONG> reader(*numbers.Get());
    // Three LONGs of four bytes each.
    EXPECT_EQ(reader.ByteCount(), 12u);
    EXPECT_EQ(std::vector<LONG>(reader.Elements().begin(), reader.Elements().end()), (std::vector<LONG>{7, -3, 9}));

    com::Variant scalar(LONG{5});
    com::Variant twoDimensions;
    ASSERT_EQ(TwoDimensionalTexts(twoDimensions.Get()), S_OK);
    com::Variant nullArray;
    // The right type alone is not enough: this value claims to be an array of texts but holds
    // none.
    nullArray->vt = VT_ARRAY | VT_BSTR;
    for (const VARIANT* value : {scalar.Get(), twoDimensions.Get(), nullArray.Get()}) {
        // The constructor refuses by throwing an HRESULT, so reaching the statement after it is
        // the failure.
        try {
            const SafeArrayAccessor<BSTR> refused(*value);
            ADD_FAILURE() << "accepted type " << value->vt;
        } catch (HRESULT error) {
            EXPECT_EQ(error, E_INVALIDARG);
        }
    }
    try {
        // The elements are string pointers. Where a pointer has eight bytes, reading them as
        // four-byte LONGs would yield halves of addresses, so the differing element size must be
        // refused although the value is a proper array.
        const SafeArrayAccessor<LONG> wrongSize(*texts.Get());
        ADD_FAILURE() << "pointers read as 32-bit numbers";
    } catch (HRESULT error) {
        EXPECT_EQ(error, E_INVALIDARG);
    }
}

TEST(POSSettingRegistryRef, AnEngineWithoutTheServiceAnswersNoInterface)
{
    const com::ComPtr<PlainEngine> engine = PlainEngine::Create();
    // An engine that lacks the interface and no engine at all must behave alike. The casts give
    // both candidates one pointer type for the list.
    for (IUnknown* candidate : {static_cast<IUnknown*>(static_cast<IFinePOSInfo*>(engine.Get())),
                                static_cast<IUnknown*>(nullptr)}) {
        // Construction succeeds without the service. Only asking for something throws, so a caller
        // can test IsServed first and avoid the exception.
        const POSSettingRegistryRef registry(candidate);
        EXPECT_FALSE(registry.IsServed());
        try {
            registry.GetSettablePOSNames();
            ADD_FAILURE() << "names without a service";
        } catch (HRESULT error) {
            EXPECT_EQ(error, E_NOINTERFACE);
        }
    }
}

// A document of three sentences on the fake service, shown in a view whose selection the tests
// write directly. In the first sentence "cat" is start 4, length 3 and "runs" is start 8, length
// 4, and most settings below refer to these two words.
class POSSettingsTest : public testing::ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        document.emplace(static_cast<IPOSSettingRegistry*>(registry.Get()));
        shown.emplace(*document);
        document->AddSentences({u"The cat runs fast. ", u"Dogs bark. ", u"Birds sing."});
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the shown document was built on the document, so
        // it goes first, and the base class closes last.
        shown.reset();
        document.reset();
        ComTest::TearDown();
    }
    void Select(const SentenceSelection& selection) { shown->view().selection = selection; }
    // The end is exclusive: 4 and 7 select the three characters of "cat". The last value is the
    // number of sentences, and offsets of -1 stand for whole sentences.
    void SelectInFirst(std::int32_t start, std::int32_t end) { Select({eSelectionSource, 0, start, end, 1}); }
    Settings SettingsOf(std::size_t index) { return document->Sentence(index).GetPOSSettings(); }
    void Give(std::size_t index, const Settings& settings) { document->Sentence(index).SetPOSSettings(settings); }
    // The command's HRESULT failure, or S_OK.
    HRESULT Run(unsigned id)
    {
        // Only an HRESULT is turned into a result. Other exceptions pass through, which is why the
        // test of the locked sentence calls the command itself and expects the throw.
        try {
            document->OnSetPOS(id);
        } catch (HRESULT error) {
            return error;
        }
        return S_OK;
    }
    std::vector<std::u16string> LogLines() const { return GetErrorLoggingWindow().Lines(); }

    com::ComPtr<FakePOSRegistry> registry = FakePOSRegistry::Create();
    std::optional<testing::DocumentWithEngine> document;
    std::optional<testing::ShownDocument> shown;
    client::testing::AlertCapture alerts;
};

TEST_F(POSSettingsTest, SettingAPartOfSpeechHandsTheSentenceToTheEngineAndStoresItsAnswer)
{
    SelectInFirst(4, 7);
    // The answer holds a setting for "runs" that was not asked for, so the check of the stored
    // settings can tell the engine's answer from the request.
    registry->adjusted = Settings{{4, 3, u"Noun"}, {8, 4, u"Verb"}};
    ASSERT_EQ(Run(kNoun), S_OK);
    ASSERT_EQ(registry->adjustCalls.size(), 1u);
    EXPECT_EQ(registry->adjustCalls[0].text, u"The cat runs fast. ");
    // The selection 4 to 7 reaches the engine as start 4 and length 3.
    EXPECT_EQ(registry->adjustCalls[0].settings, (Settings{{4, 3, u"Noun"}}));
    EXPECT_EQ(SettingsOf(0), (Settings{{4, 3, u"Noun"}, {8, 4, u"Verb"}}));
    // Setting a part of speech also turns the display of the settings on.
    EXPECT_TRUE(document->GetShowPOSSettings());
    EXPECT_TRUE(document->contentChanged);
    EXPECT_NE(document->Sentence(0).flags & SentenceInfo::kNeedsTranslation, 0) << "the source's change marks it";
}

TEST_F(POSSettingsTest, TheSamePartOfSpeechOnTheSameRangeTogglesItOffWithoutTheEngine)
{
    // The second setting proves that toggling removes just the one whose range and name both
    // match. The remaining list is stored as it is, without asking the engine to adjust it.
    Give(0, {{4, 3, u"Verb"}, {8, 4, u"Noun"}});
    SelectInFirst(4, 7);
    ASSERT_EQ(Run(kVerb), S_OK);
    EXPECT_EQ(SettingsOf(0), (Settings{{8, 4, u"Noun"}}));
    EXPECT_TRUE(registry->adjustCalls.empty());
}

TEST_F(POSSettingsTest, ARangeOneCharacterLongerAddsASecondSettingForTheEngineToAdjust)
{
    Give(0, {{4, 3, u"Verb"}});
    // The range 4 to 8 has length 4 while the stored setting has 3, so this is no toggle. The new
    // setting is appended, both overlapping ones go to the engine, and its answer replaces them
    // together.
    SelectInFirst(4, 8);
    registry->adjusted = Settings{{4, 4, u"Verb"}};
    ASSERT_EQ(Run(kVerb), S_OK);
    ASSERT_EQ(registry->adjustCalls.size(), 1u);
    EXPECT_EQ(registry->adjustCalls[0].settings, (Settings{{4, 3, u"Verb"}, {4, 4, u"Verb"}}));
    EXPECT_EQ(SettingsOf(0), (Settings{{4, 4, u"Verb"}}));
}

TEST_F(POSSettingsTest, AutomaticRemovesTheSettingsTheSelectionTouches)
{
    // A caret touches a setting from its start up to and including its end. The first setting ends
    // at 4 + 3 = 7, so a caret at 7 removes it, and 8 removes only the second. That one ends at
    // 12, so 13 touches nothing, and neither does the range 0 to 3, which stops before 4.
    const struct {
        std::int32_t start, end;
        Settings kept;
    } cases[] = {
        {7, 7, {{8, 4, u"Verb"}}},            // a caret at the end of the first
        {5, 5, {{8, 4, u"Verb"}}},            // inside the first
        {8, 8, {{4, 3, u"Noun"}}},            // at the start of the second
        {0, 3, {{4, 3, u"Noun"}, {8, 4, u"Verb"}}},
        {3, 12, {}},
        {13, 13, {{4, 3, u"Noun"}, {8, 4, u"Verb"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << ".." << c.end);
        // Given afresh for each case, because the case before may have removed one or both.
        Give(0, {{4, 3, u"Noun"}, {8, 4, u"Verb"}});
        SelectInFirst(c.start, c.end);
        ASSERT_EQ(Run(kAutomatic), S_OK);
        EXPECT_EQ(SettingsOf(0), c.kept);
    }
    EXPECT_TRUE(registry->adjustCalls.empty());
}

TEST_F(POSSettingsTest, AutomaticOverSeveralSentencesClearsThemButALockedSentenceKeepsItsSettings)
{
    for (std::size_t i = 0; i < 3; ++i) {
        Give(i, {{0, 3, u"Noun"}});
        // The mark is cleared after the settings are given, so finding it set later can only come
        // from the command.
        document->Sentence(i).flags &= ~SentenceInfo::kNeedsTranslation;
    }
    document->Sentence(1).SetLocked(true);
    // The first selection covers all three sentences. The second takes sentence 0 alone as a
    // whole, when its settings are already gone, and must still succeed.
    for (const SentenceSelection& selection :
         {SentenceSelection{eSelectionSource, 0, -1, -1, 3}, SentenceSelection{eSelectionSource, 0, -1, -1, 1}}) {
        Select(selection);
        // Success is expected although sentence 1 is locked: over whole sentences a locked one is
        // passed over, while a range inside it makes the command throw.
        ASSERT_EQ(Run(kAutomatic), S_OK);
    }
    EXPECT_EQ(SettingsOf(0), Settings{});
    EXPECT_EQ(SettingsOf(1), (Settings{{0, 3, u"Noun"}})) << "locked";
    EXPECT_EQ(SettingsOf(2), Settings{});
    EXPECT_NE(document->Sentence(0).flags & SentenceInfo::kNeedsTranslation, 0);
    EXPECT_EQ(document->Sentence(1).flags & SentenceInfo::kNeedsTranslation, 0);
    EXPECT_NE(document->Sentence(2).flags & SentenceInfo::kNeedsTranslation, 0);
    EXPECT_TRUE(document->contentChanged);
}

TEST_F(POSSettingsTest, ALockedSentenceRefusesAChangeInsideIt)
{
    Give(0, {{4, 3, u"Noun"}});
    document->Sentence(0).SetLocked(true);
    // Both removing and setting are refused. For the verb the lock must win before anything is
    // stored.
    for (const unsigned id : {kAutomatic, kVerb}) {
        SelectInFirst(4, 7);
        EXPECT_THROW(document->OnSetPOS(id), CannotChangeCuzSentenceLocked) << id;
        EXPECT_EQ(SettingsOf(0), (Settings{{4, 3, u"Noun"}}));
    }
}

TEST_F(POSSettingsTest, TheTranslationSideNoSelectionAndUnknownCommandsChangeNothing)
{
    Give(0, {{4, 3, u"Noun"}});
    // With three names the valid ids end at 30104, so kNoun + 3 = 30105 is the first one without a
    // name.
    const struct {
        SentenceSelection selection;
        unsigned id;
    } cases[] = {
        {{eSelectionTranslation, 0, 4, 7, 1}, kAutomatic},
        {{eSelectionTranslation, 0, 4, 7, 1}, kVerb},
        {{eSelectionNone, 0, -1, -1, 1}, kAutomatic},
        {{eSelectionSource, 0, 4, 7, 1}, kNoun + 3},   // past the three names
        {{eSelectionSource, 0, -1, -1, 2}, kVerb},     // a name needs a range in one sentence
        {{eSelectionSource, 0, 4, 7, 1}, 30200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Select(c.selection);
        document->contentChanged = false;
        // A command that does not apply is ignored and reports success, not an error.
        ASSERT_EQ(Run(c.id), S_OK);
        EXPECT_EQ(SettingsOf(0), (Settings{{4, 3, u"Noun"}}));
        EXPECT_FALSE(document->contentChanged);
    }
    EXPECT_TRUE(registry->adjustCalls.empty());
}

TEST_F(POSSettingsTest, EmptySettingsFromTheEngineAreLoggedOnceEachAndThoseBeyondTheSentenceDropped)
{
    SelectInFirst(4, 7);
    // Two of the four settings have length 0 and give one log line each. {8, 100} would end at 108
    // in a sentence of 19 characters and is dropped too, which leaves only {4, 3, "Noun"}.
    registry->adjusted = Settings{{4, 0, u"Verb"}, {4, 3, u"Noun"}, {0, 0, u"Noun"}, {8, 100, u"Verb"}};
    ASSERT_EQ(Run(kNoun), S_OK);
    EXPECT_EQ(SettingsOf(0), (Settings{{4, 3, u"Noun"}}));
    const std::u16string message = u"Invalid empty POS specification returned from the engine. It will be ignored.";
    const std::vector<std::u16string> lines = LogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::u16string& line) { return line.find(message) != std::u16string::npos; }),
              2);
}

TEST_F(POSSettingsTest, MalformedAnswersOfTheEngineFailTheCommandAndKeepTheSettings)
{
    // Fills starts and lengths properly with one element each, so that in the case using it only
    // the names are wrong.
    const std::function<HRESULT(VARIANT*, VARIANT*, VARIANT*)> numbers = [](VARIANT* s, VARIANT* l, VARIANT*) {
        com::MakeVariantArray(std::vector<LONG>{1}, s);
        return com::MakeVariantArray(std::vector<LONG>{1}, l);
    };
    // Each case scripts one of the two engine calls and leaves the other function null, so the
    // fake answers that one normally. Malformed data is reported as E_INVALIDARG, while a failure
    // of the engine's own passes through with its code.
    const struct {
        const char* name;
        std::function<HRESULT(VARIANT*)> names;
        std::function<HRESULT(VARIANT*, VARIANT*, VARIANT*)> spoil;
        HRESULT expected;
    } cases[] = {
        {"names without an array", [](VARIANT*) { return S_OK; }, nullptr, E_INVALIDARG},
        {"names in two dimensions", TwoDimensionalTexts, nullptr, E_INVALIDARG},
        {"names as numbers",
         [](VARIANT* value) { return com::MakeVariantArray(std::vector<LONG>{1, 2}, value); }, nullptr, E_INVALIDARG},
        {"names failing", [](VARIANT*) { return E_FAIL; }, nullptr, E_FAIL},
        {"arrays of unequal lengths", nullptr,
         [](VARIANT* s, VARIANT* l, VARIANT* n) {
             // Two starts and two names against one length.
             com::MakeVariantArray(std::vector<LONG>{4, 8}, s);
             com::MakeVariantArray(std::vector<LONG>{3}, l);
             return TextArray({u"Noun", u"Verb"}, n);
         },
         E_INVALIDARG},
        {"starts that are no array", nullptr,
         [](VARIANT* s, VARIANT* l, VARIANT* n) {
             // The variant is already cleared at this point, so its type and value can be written
             // directly without losing an array.
             s->vt = VT_I4;
             s->lVal = 4;
             com::MakeVariantArray(std::vector<LONG>{3}, l);
             return TextArray({u"Noun"}, n);
         },
         E_INVALIDARG},
        {"names that are numbers", nullptr,
         [numbers](VARIANT* s, VARIANT* l, VARIANT* n) {
             numbers(s, l, n);
             return com::MakeVariantArray(std::vector<LONG>{1}, n);
         },
         E_INVALIDARG},
        {"lengths that are texts", nullptr,
         [](VARIANT* s, VARIANT* l, VARIANT* n) {
             com::MakeVariantArray(std::vector<LONG>{4}, s);
             TextArray({u"3"}, l);
             return TextArray({u"Noun"}, n);
         },
         E_INVALIDARG},
        {"the adjustment failing", nullptr, [](VARIANT*, VARIANT*, VARIANT*) { return E_FAIL; }, E_FAIL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored setting lies away from the selection, so the command cannot be a toggle and
        // has to go through the engine. It must also survive each failure untouched.
        Give(0, {{8, 4, u"Verb"}});
        registry->namesAnswer = c.names;
        registry->spoil = c.spoil;
        SelectInFirst(4, 7);
        EXPECT_EQ(Run(kNoun), c.expected);
        EXPECT_EQ(SettingsOf(0), (Settings{{8, 4, u"Verb"}}));
    }
}

TEST_F(POSSettingsTest, TheCommandsAreEnabledForASourceSelectionWhenTheEngineServesSettings)
{
    const struct {
        SentenceSelection selection;
        bool enabled;
    } cases[] = {
        {{eSelectionSource, 0, 4, 7, 1}, true},
        {{eSelectionSource, 0, -1, -1, 3}, true},
        {{eSelectionTranslation, 0, 4, 7, 1}, false},
        {{eSelectionNone, 0, -1, -1, 1}, false},
    };
    for (const auto& c : cases) {
        Select(c.selection);
        // Enabling depends on the side of the selection and on the engine, not on whether an id
        // has a name: 30199 is enabled although only three names exist.
        for (const unsigned id : {30100u, kAutomatic, kVerb, 30199u}) {
            ui::CmdUI item(id);
            item.DoUpdate(*document, true);
            EXPECT_EQ(item.Enabled(), c.enabled) << id << " side " << c.selection.side;
        }
    }
}

// A comparable copy of what a menu action shows, so a whole popup can be checked against a literal
// list.
struct MenuItem {
    std::optional<unsigned> id; // none for a separator
    QString text;
    bool enabled;
    bool checked;
    // Needed to compare whole vectors of items with EXPECT_EQ.
    bool operator==(const MenuItem&) const = default;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside MenuItem. Without it a
// failed comparison would print the items as raw bytes.
void PrintTo(const MenuItem& item, std::ostream* out)
{
    *out << (item.id ? std::to_string(*item.id) : "separator") << " \"" << item.text.toStdString() << "\""
         << (item.enabled ? "" : " grayed") << (item.checked ? " checked" : "");
}

std::vector<MenuItem> ItemsOf(const QMenu& menu)
{
    std::vector<MenuItem> items;
    for (const QAction* action : menu.actions()) {
        // A separator gets fixed values, so the comparison does not depend on what Qt reports as
        // its text or state.
        if (action->isSeparator())
            items.push_back({std::nullopt, QString(), true, false});
        else
            items.push_back({ui::CommandOf(*action), action->text(), action->isEnabled(), action->isChecked()});
    }
    return items;
}

TEST_F(POSSettingsTest, ThePopupOffersAutomaticAndTheSettableNamesForTheSelection)
{
    Give(0, {{4, 3, u"Verb"}});
    // Qt takes a single ampersand in an action's text as the mark of a shortcut key, so this name
    // has to appear in the menu as "R&&B".
    registry->settable = {u"Noun", u"Verb", u"R&B"};
    // A name is checked when the selection is exactly its range, and Automatic when the selection
    // touches no setting: the caret at 9 lies behind the verb's end at 7. Names need a range or
    // caret in one sentence, so over several only Automatic stays enabled.
    const struct {
        const char* name;
        SentenceSelection selection;
        std::vector<MenuItem> items;
    } cases[] = {
        {"exactly the verb",
         {eSelectionSource, 0, 4, 7, 1},
         {{kAutomatic, "Automatic", true, false},
          {std::nullopt, "", true, false},
          {kNoun, "Noun", true, false},
          {kVerb, "Verb", true, true},
          {30104, "R&&B", true, false}}},
        {"a caret away from it",
         {eSelectionSource, 0, 9, 9, 1},
         {{kAutomatic, "Automatic", true, true},
          {std::nullopt, "", true, false},
          {kNoun, "Noun", true, false},
          {kVerb, "Verb", true, false},
          {30104, "R&&B", true, false}}},
        {"several sentences",
         {eSelectionSource, 1, -1, -1, 2},
         {{kAutomatic, "Automatic", true, true},
          {std::nullopt, "", true, false},
          {kNoun, "Noun", false, false},
          {kVerb, "Verb", false, false},
          {30104, "R&&B", false, false}}},
        {"the translation side",
         {eSelectionTranslation, 0, 4, 7, 1},
         {{kAutomatic, "Automatic", false, false},
          {std::nullopt, "", true, false},
          {kNoun, "Noun", false, false},
          {kVerb, "Verb", false, false},
          {30104, "R&&B", false, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMenu menu;
        // An entry left from an earlier opening must be gone after filling.
        menu.addAction(QStringLiteral("stale"));
        Select(c.selection);
        registry->nameQuestions = 0;
        document->FillPOSMenu(menu);
        EXPECT_EQ(ItemsOf(menu), c.items);
        EXPECT_EQ(registry->nameQuestions, 1) << "asked once per opening";
    }
}

TEST_F(POSSettingsTest, ThePopupShowsTheDisplayNamesOfTheInterfaceLanguage)
{
    const client::testing::LanguageScope japanese(1);
    SelectInFirst(4, 7);
    QMenu menu;
    document->FillPOSMenu(menu);
    const std::vector<MenuItem> items = ItemsOf(menu);
    // Automatic, the separator and the three default names, so the names begin at index 2.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].text, QStringLiteral("自動/解除"));
    EXPECT_EQ(items[2].text, QString::fromStdU16String(PhraseCategoryDisplayName(u"Noun")));
    // Guards the line above, which would also hold if the lookup gave the name back untranslated.
    EXPECT_NE(items[2].text, QStringLiteral("Noun"));
}

TEST_F(POSSettingsTest, TheDocumentsPopupWhoseFirstItemIsAutomaticIsFilledWithTheSettings)
{
    SelectInFirst(4, 7);
    QMenu direct;
    document->FillPOSMenu(direct);
    QMenu popup;
    // The command id of the first item marks this popup as the one to fill. The placeholder's text
    // plays no part and must be replaced.
    popup.addAction(ui::MakeCommandAction(kAutomatic, QStringLiteral("placeholder"), &popup));
    document->FillDocumentMenu(popup);
    EXPECT_EQ(ItemsOf(popup), ItemsOf(direct));
    // Without this, two popups that both stayed at a single item would pass as equal.
    EXPECT_GT(ItemsOf(popup).size(), 1u);
}

TEST_F(POSSettingsTest, WithoutNamesThePopupSaysSoGrayedWhenTheEngineServesNone)
{
    SelectInFirst(4, 7);
    // The service is still there and merely lists nothing, so the item keeps its place and stays
    // enabled. With an engine that lacks the service, below, the same text is grayed.
    registry->settable.clear();
    QMenu menu;
    document->FillPOSMenu(menu);
    EXPECT_EQ(ItemsOf(menu), (std::vector<MenuItem>{{kAutomatic, "No POS settings available", true, false}}));

    const com::ComPtr<PlainEngine> plain = PlainEngine::Create();
    testing::DocumentWithEngine withoutSettings(static_cast<IFinePOSInfo*>(plain.Get()));
    withoutSettings.AddSentences({u"One."});
    QMenu grayed;
    withoutSettings.FillPOSMenu(grayed);
    EXPECT_EQ(ItemsOf(grayed), (std::vector<MenuItem>{{kAutomatic, "No POS settings available", false, false}}));
    EXPECT_FALSE(withoutSettings.EngineServesPOSSettings());
    // The document answers an empty list where the registry reference itself would throw
    // E_NOINTERFACE.
    EXPECT_TRUE(withoutSettings.GetSettablePOSNames().empty());
}

} // namespace
} // namespace editor
