// Opening TMX files as new documents: the file's structure checked, the languages settled
// through the three dialogs (answered as they come up), the texts and state flags of each
// unit, the encodings, the round trip through the export, and the background sentence-end
// scan the opened file starts.
#include "DocumentFileTestSupport.h"

#include "editor/commands/BackgroundWorker.h"
#include "editor/commands/LastKeystrokeTime.h"
#include "editor/document/TmxLanguageDialogs.h"
#include "editor/document/WorkspaceXMLImporter.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/text/Conversion.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/TickClock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

namespace editor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The names follow the file's props. The import clears the first flag and sets the second whatever
// the props say, so both appear in the expected values below.
constexpr std::uint8_t kNeedsScanning = SentenceInfo::kEndsUnchecked;
constexpr std::uint8_t kNeedsTranslation = SentenceInfo::kNeedsTranslation;

// What a TMX dialog showed when it came up.
struct ShownDialog {
    // The template number stands for the kind of dialog, so tests can compare it without knowing
    // the classes.
    unsigned id = 0;
    // The target stays empty unless the dialog is the extra-languages notice; the other two come
    // up before a target is settled.
    std::u16string file, source, target;
    std::vector<std::u16string> entries;
    // As in QListWidget, -1 means that no row is current.
    int selected = -1;
    bool listEnabled = true;
};

// How a dialog is to be answered: the row to select first (-1 leaves the selection) and the
// button to press.
struct Answer {
    int row = -1;
    // The number of the button in the dialog: the tests use 1 for OK and 2 for Cancel.
    int button = 1;
};

// Tells the dialogs apart by their dynamic type. Whatever is neither of the first two counts as
// the extra-languages notice, so a further dialog class would need its own branch here.
unsigned TemplateOf(const TmxLanguageDialogBase& dialog)
{
    if (dynamic_cast<const WorkspaceXMLImporter::CTMXLanguageDialog*>(&dialog))
        return kTmxLanguageTemplate;
    if (dynamic_cast<const WorkspaceXMLImporter::CTMXNoTargetLanguageDialog*>(&dialog))
        return kTmxNoTargetLanguageTemplate;
    return kTmxExtraLanguagesTemplate;
}

// Answers every TMX dialog as it is shown, in turn from the script (OK when the script has
// run out), and records what each showed.
class DialogAnswerer : public QObject {
public:
    // A filter on the application object sees the events of its widgets, which is how a dialog
    // created deep inside an open is caught without a pointer to it. The application must exist
    // before this object does.
    DialogAnswerer() { qApp->installEventFilter(this); }
    ~DialogAnswerer() override { qApp->removeEventFilter(this); }

    // Answers are taken from the front, and unused ones stay for the next dialog. A test that
    // opens several files therefore has to set the script anew for each.
    std::deque<Answer> script;
    // Grows until a test clears it, so counts in a loop are right only after a clear.
    std::vector<ShownDialog> shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter is called for all sorts of objects and events; the cast and the check for
        // Show let just a TMX dialog coming up through.
        auto* dialog = dynamic_cast<TmxLanguageDialogBase*>(watched);
        if (dialog == nullptr || event->type() != QEvent::Show)
            return false;
        // Recorded before the answer is given, so the selected row is the one the dialog chose
        // itself.
        shown.push_back(Record(*dialog));
        const Answer answer = script.empty() ? Answer{} : script.front();
        if (!script.empty())
            script.pop_front();
        // The click is queued because the dialog is still in the middle of its Show event; it runs
        // once the event loop takes the next events. The lambda copies the answer, since the local
        // is gone by then, and the dialog as context drops the call if the dialog is destroyed
        // first.
        QMetaObject::invokeMethod(
            dialog,
            [dialog, answer] {
                // With row -1 the dialog keeps its own selection, which is how a test accepts the
                // preselected entry.
                if (answer.row >= 0)
                    dialog->List()->setCurrentRow(answer.row);
                qobject_cast<QAbstractButton*>(dialog->GetDlgItem(answer.button))->click();
            },
            Qt::QueuedConnection);
        // False passes the event on, so the dialog still shows itself as usual.
        return false;
    }

private:
    static ShownDialog Record(const TmxLanguageDialogBase& dialog)
    {
        ShownDialog record;
        record.id = TemplateOf(dialog);
        record.file = dialog.GetDlgItemText(kTmxFileText).toStdU16String();
        record.source = dialog.GetDlgItemText(kTmxSourceText).toStdU16String();
        // The target text is read from the notice alone, as the two choosing dialogs are there to
        // find the target.
        if (record.id == kTmxExtraLanguagesTemplate)
            record.target = dialog.GetDlgItemText(kTmxTargetText).toStdU16String();
        const QListWidget* list = dialog.List();
        for (int i = 0; i < list->count(); ++i)
            record.entries.push_back(list->item(i)->text().toStdU16String());
        record.selected = list->currentRow();
        record.listEnabled = list->isEnabled();
        return record;
    }
};

// A unit's variant: language attribute (name="value") and the seg's markup.
struct Variant {
    // The whole attribute rather than its value, so that a test can write lang or xml:lang.
    std::string lang;
    // Goes into the file as it stands: a test must escape what is meant as text, and can pass
    // references, CDATA or elements on purpose.
    std::string seg;
};

// The props are raw markup placed before the variants. The variants keep their order, which
// matters because a choosing dialog lists the languages in that order.
std::string Unit(const std::vector<Variant>& variants, const std::string& props = "")
{
    std::string unit = "<tu>" + props;
    for (const Variant& variant : variants)
        unit += "<tuv " + variant.lang + "><seg>" + variant.seg + "</seg></tuv>";
    return unit + "</tu>";
}

// Two tests cut off the XML declaration by its length, 21 characters or 22 with the line feed. A
// change to that first line has to be carried over to them.
std::string Tmx(const std::vector<std::string>& units, const std::string& srclang = "en")
{
    std::string text = "<?xml version=\"1.0\"?>\n<tmx version=\"1.4\"><header srclang=\"" + srclang +
                       "\" datatype=\"plaintext\"/><body>";
    for (const std::string& unit : units)
        text += unit;
    return text + "</body></tmx>";
}

// Low byte first: U+65E5 becomes E5 65. The mark can be left out to test a file whose byte order
// has to be found from its content.
std::string Utf16LE(std::u16string_view text, bool mark)
{
    std::string bytes = mark ? "\xFF\xFE" : "";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// High byte first, so U+65E5 becomes 65 E5, and the mark FE FF is always written.
std::string Utf16BE(std::u16string_view text)
{
    std::string bytes = "\xFE\xFF";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit >> 8);
        bytes += static_cast<char>(unit & 0xFF);
    }
    return bytes;
}

class TmxImportTest : public DocumentFileTest {
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        // Adds two engines to those of the base fixture. With them the targets from English are
        // French, German and Japanese, which the dialog tests list by name.
        for (const char16_t* pair : {u"English to French", u"English to German"}) {
            auto engine = client::testing::TestTranslationEngine::Create();
            state.engines.push_back({std::u16string(u"Quillmark ") + pair, u"1", pair, client::testing::Starts(engine)});
            // Made from the entry just pushed, so the push has to come first.
            engine->specification = client::testing::MakeTestSpecification(state.engines.back());
            // Keeps a reference to each engine for the length of the test; TearDown gives them up
            // after the document.
            others.push_back(engine);
        }
        document.emplace();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the document goes first, then the engines it may have used, then
        // the base.
        document.reset();
        others.clear();
        DocumentFileTest::TearDown();
    }

    std::filesystem::path Write(std::string_view bytes, const std::string& name = "memory.tmx")
    {
        WriteWholeFile(folder / name, bytes);
        return folder / name;
    }
    // The file is always memory.tmx, overwritten by each call. The expected title and messages
    // rely on that name.
    bool Open(std::string_view bytes) { return document->OnOpenDocument(Write(bytes)); }
    std::vector<std::pair<std::u16string, std::u16string>> Texts() const
    {
        std::vector<std::pair<std::u16string, std::u16string>> texts;
        for (const SentenceContent& content : ContentOf(*document))
            texts.emplace_back(content.source, content.translation);
        return texts;
    }
    std::u16string NotProperlyFormatted() const
    {
        return u"The TMX file '" + (folder / "memory.tmx").u16string() +
               u"' cannot be opened because it is not properly formatted.";
    }

    std::vector<com::ComPtr<client::testing::TestTranslationEngine>> others;
    // Built with the fixture and so before SetUp runs; its filter is already in place when a test
    // opens its first file.
    DialogAnswerer dialogs;
    std::optional<TranslatorAssistantDoc> document;
};

TEST_F(TmxImportTest, AFileOfTwoLanguagesOpensAsTheirPairWithOneSentencePerUnit)
{
    // A pair other than the expected one, so that the check below shows the pair came from the
    // file.
    document->SetCurrentLanguagePair("Japanese to English");
    // In the second unit the variant with the exact code en supplies the source, though EN stands
    // before it. Its leading space must survive, and its missing Japanese gives an empty
    // translation.
    ASSERT_TRUE(Open(Tmx({Unit({{"lang=\"en\"", "One."}, {"lang=\"ja\"", "一。"}}),
                          Unit({{"lang=\"EN\"", "skipped"}, {"lang=\"en\"", " Two."}})})));
    EXPECT_EQ(document->GetCurrentLanguagePair(), kEnJa);
    EXPECT_THAT(Texts(), ElementsAre(std::pair<std::u16string, std::u16string>{u"One.", u"一。"},
                                     std::pair<std::u16string, std::u16string>{u" Two.", u""}))
        << "EN is not en; it is ignored";
    ASSERT_EQ(dialogs.shown.size(), 1u) << "only the unknown variant is told";
    EXPECT_EQ(dialogs.shown[0].id, kTmxExtraLanguagesTemplate);
    EXPECT_EQ(document->GetTitle().toStdString(), "memory");
    EXPECT_FALSE(document->IsModified());
    EXPECT_THAT(alerts.shown, IsEmpty());
}

// Without a unit no target language is ever settled: the file opens as an empty document,
// which keeps its pair rather than taking one without a target.
TEST_F(TmxImportTest, AFileWithoutUnitsOpensEmptyAndKeepsThePair)
{
    document->SetCurrentLanguagePair("Japanese to English");
    ASSERT_TRUE(Open(Tmx({})));
    EXPECT_EQ(document->GetCurrentLanguagePair(), "Japanese to English");
    // An empty document still holds one sentence with empty texts.
    EXPECT_THAT(Texts(), ElementsAre(std::pair<std::u16string, std::u16string>{u"", u""}));
    EXPECT_EQ(document->GetTitle().toStdString(), "memory");
    EXPECT_THAT(dialogs.shown, IsEmpty());
    EXPECT_THAT(alerts.shown, IsEmpty());
}

TEST_F(TmxImportTest, MalformedFilesAreNotProperlyFormattedAndOpenNothing)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A sound unit used in the rows below, so that each of those files fails for the reason it
    // names and not for its content.
    const std::string unit = Unit({{"lang=\"en\"", "a"}, {"lang=\"ja\"", "b"}});
    // The Russian row is well-formed XML with header and body; it is refused because no engine
    // translates from its source language, and it gets the same message as the broken files.
    const Case cases[] = {
        {"not well formed", "<tmx><header srclang=\"en\"/><body>"},
        {"empty", ""},
        {"no tmx root", "<tm><header srclang=\"en\"/><body>" + unit + "</body></tm>"},
        {"two headers", "<tmx><header srclang=\"en\"/><header srclang=\"en\"/><body>" + unit + "</body></tmx>"},
        {"no header", "<tmx><body>" + unit + "</body></tmx>"},
        {"two bodies", "<tmx><header srclang=\"en\"/><body>" + unit + "</body><body/></tmx>"},
        {"no body", "<tmx><header srclang=\"en\"/></tmx>"},
        {"no srclang", "<tmx><header adminlang=\"en\"/><body>" + unit + "</body></tmx>"},
        {"no engine from the source", Tmx({Unit({{"lang=\"ru\"", "a"}, {"lang=\"ja\"", "b"}})}, "ru")},
        {"UTF-16 big-endian cut short", Utf16BE(u"<tmx><header srclang=\"en\"/><bo")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.shown.clear();
        // A new document per row, so that nothing from one failed open can hide or cause the next
        // result.
        document.emplace();
        EXPECT_FALSE(Open(c.bytes));
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].templateId, 304);
        EXPECT_EQ(alerts.shown[0].text, NotProperlyFormatted());
        EXPECT_THAT(dialogs.shown, IsEmpty());
        // One empty sentence is the state of a document without content: nothing of the file was
        // taken over.
        EXPECT_EQ(document->database.GetSentenceCount(), 1u);
        EXPECT_EQ(document->database.GetSentence(0).GetSrcText(), u"");
    }
}

TEST_F(TmxImportTest, TheMessageIsInTheInterfaceLanguage)
{
    const client::testing::LanguageScope japanese(client::eUILanguageJapanese);
    // A bare root without header and body is enough to bring up the message.
    EXPECT_FALSE(Open("<tmx/>"));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text,
              u"TMX ファイル '" + (folder / "memory.tmx").u16string() + u"' は、フォーマットが不正なため開くことができません。");
}

TEST_F(TmxImportTest, TheLanguagesAreSettledByTheFirstUnitAndTheDialogs)
{
    struct Case {
        const char* what;
        std::vector<std::string> units;
        // Taken in the order in which the dialogs come up; an empty list answers each with OK.
        std::vector<Answer> answers;
        std::string pair;
        std::vector<unsigned> dialogs;
        // Goes with the dialogs by index: entries[i] is the list that dialogs[i] showed.
        std::vector<std::vector<std::u16string>> entries;
        std::vector<std::u16string> translations;
    };
    // In the second row the answer {1, 1} selects row 1 of Japanese, French and presses OK. French
    // becomes the target, and the second unit's French is used without another question. In the
    // fourth, Russian is told at the first unit and passed over in silence at the second; Arabic
    // in the third brings up a notice again, now with both names. The third row shows that fr-FR
    // is served by the French engine.
    const Case cases[] = {
        {"a source only: the engines' targets from English",
         {Unit({{"lang=\"en\"", "a"}}), Unit({{"lang=\"en\"", "b"}})},
         {{1, 1}},
         "English to German",
         {kTmxNoTargetLanguageTemplate},
         {{u"French", u"German", u"Japanese"}},
         {u"", u""}},
        {"two served targets: the second chosen, the first ignored silently later",
         {Unit({{"lang=\"en\"", "a"}, {"lang=\"ja\"", "あ"}, {"lang=\"fr\"", "à"}}),
          Unit({{"lang=\"en\"", "b"}, {"lang=\"ja\"", "い"}, {"lang=\"fr\"", "bé"}})},
         {{1, 1}},
         "English to French",
         {kTmxLanguageTemplate},
         {{u"Japanese", u"French"}},
         {u"à", u"bé"}},
        {"OK on the entry selected at the start takes the first",
         {Unit({{"lang=\"en\"", "a"}, {"lang=\"fr-FR\"", "à"}, {"lang=\"ja\"", "あ"}})},
         {{-1, 1}},
         "English to French",
         {kTmxLanguageTemplate},
         {{u"French", u"Japanese"}},
         {u"à"}},
        {"an unserved language told once after the choice, and again with a new one",
         {Unit({{"lang=\"ru\"", "р"}, {"lang=\"en\"", "a"}, {"lang=\"ja\"", "あ"}}),
          Unit({{"lang=\"en\"", "b"}, {"lang=\"ru\"", "р"}, {"lang=\"ja\"", "い"}}),
          Unit({{"lang=\"ar\"", "ع"}, {"lang=\"en\"", "c"}, {"lang=\"ja\"", "う"}})},
         {},
         kEnJa,
         {kTmxExtraLanguagesTemplate, kTmxExtraLanguagesTemplate},
         {{u"Russian"}, {u"Arabic", u"Russian"}},
         {u"あ", u"い", u"う"}},
        {"the variants' xml:lang of newer files",
         {Unit({{"xml:lang=\"en\"", "a"}, {"xml:lang=\"ja\"", "あ"}})},
         {},
         kEnJa,
         {},
         {},
         {u"あ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document.emplace();
        dialogs.shown.clear();
        // Replaces the whole script, so an answer left over from the row before cannot reach this
        // one.
        dialogs.script.assign(c.answers.begin(), c.answers.end());
        ASSERT_TRUE(Open(Tmx(c.units)));
        EXPECT_EQ(document->GetCurrentLanguagePair(), c.pair);
        // Fatal on a difference, because the loop below reads both lists by the same index.
        ASSERT_EQ(dialogs.shown.size(), c.dialogs.size());
        for (std::size_t i = 0; i < c.dialogs.size(); ++i) {
            EXPECT_EQ(dialogs.shown[i].id, c.dialogs[i]);
            EXPECT_EQ(dialogs.shown[i].entries, c.entries[i]);
            // The sentence about the file depends on the kind of dialog: too many languages, no
            // target, or extra ones.
            EXPECT_EQ(dialogs.shown[i].file, u"The TMX document '" + (folder / "memory.tmx").u16string() +
                                                 (c.dialogs[i] == kTmxLanguageTemplate
                                                      ? u"' contains more than two languages."
                                                  : c.dialogs[i] == kTmxNoTargetLanguageTemplate
                                                      ? u"' contains only one language."
                                                      : u"' contains extra languages that will not be loaded."));
            EXPECT_EQ(dialogs.shown[i].source, u"The source language is English.");
            EXPECT_EQ(dialogs.shown[i].listEnabled, c.dialogs[i] != kTmxExtraLanguagesTemplate);
            // The choosing dialogs come up with row 0 selected, which is why OK without a
            // selection takes the first entry. The notice has nothing to choose: its list is
            // disabled and no row is current.
            EXPECT_EQ(dialogs.shown[i].selected, c.dialogs[i] != kTmxExtraLanguagesTemplate ? 0 : -1);
        }
        std::vector<std::u16string> translations;
        for (const auto& [source, translation] : Texts())
            translations.push_back(translation);
        EXPECT_EQ(translations, c.translations);
        EXPECT_THAT(alerts.shown, IsEmpty());
    }
}

TEST_F(TmxImportTest, TheNoticeNamesTheTargetLanguage)
{
    // Chinese has no engine from English here, so Japanese is the one possible target and is
    // settled without a question.
    ASSERT_TRUE(Open(Tmx({Unit({{"lang=\"en\"", "a"}, {"lang=\"ja\"", "あ"}, {"lang=\"zh\"", "字"}})})));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].target, u"The target language is Japanese.");
    EXPECT_EQ(dialogs.shown[0].entries, std::vector<std::u16string>{u"Chinese"});
}

TEST_F(TmxImportTest, TheDialogsSpeakJapaneseInTheJapaneseInterface)
{
    const client::testing::LanguageScope japanese(client::eUILanguageJapanese);
    // Selects row 0, Japanese, and presses OK; the French variant is then dropped without a
    // notice.
    dialogs.script = {{0, 1}};
    ASSERT_TRUE(Open(Tmx({Unit({{"lang=\"en\"", "a"}, {"lang=\"ja\"", "あ"}, {"lang=\"fr\"", "à"}})})));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].file,
              u"TMX 文書 '" + (folder / "memory.tmx").u16string() + u"' は、２言語より多くの言語を含んでいます。");
    EXPECT_EQ(dialogs.shown[0].source, u"ソース言語は 英語 です。");
    EXPECT_EQ(dialogs.shown[0].entries, (std::vector<std::u16string>{u"日本語", u"フランス語"}));
    EXPECT_EQ(document->GetCurrentLanguagePair(), kEnJa);
}

TEST_F(TmxImportTest, CancelInAnyDialogEndsTheOpenWithoutAWord)
{
    // The first three files bring up one kind of dialog each: no target, several targets, extra
    // languages. The fourth brings up the notice at its second unit, when the first has already
    // been read, so a cancel there must not leave that unit in the document.
    const std::vector<std::string> files = {
        Tmx({Unit({{"lang=\"en\"", "a"}})}),
        Tmx({Unit({{"lang=\"en\"", "a"}, {"lang=\"ja\"", "あ"}, {"lang=\"fr\"", "à"}})}),
        Tmx({Unit({{"lang=\"en\"", "a"}, {"lang=\"ja\"", "あ"}, {"lang=\"ru\"", "р"}})}),
        Tmx({Unit({{"lang=\"en\"", "a"}, {"lang=\"ja\"", "あ"}}), Unit({{"lang=\"en\"", "b"}, {"lang=\"ru\"", "р"}})}),
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        document.emplace();
        dialogs.shown.clear();
        // A single answer, Cancel. A second dialog would be answered with OK, and the count below
        // would show it.
        dialogs.script = {{-1, 2}};
        EXPECT_FALSE(Open(file));
        EXPECT_EQ(dialogs.shown.size(), 1u);
        EXPECT_THAT(alerts.shown, IsEmpty());
        EXPECT_EQ(document->database.GetSentenceCount(), 1u);
        EXPECT_EQ(document->database.GetSentence(0).GetSrcText(), u"");
    }
}

TEST_F(TmxImportTest, PropsSetTheFlagsButTheImportChecksEndsAndAsksForTranslation)
{
    struct Case {
        std::string props;
        std::uint8_t flags;
        std::uint8_t flags2;
    };
    // The rows fix how a prop is read. The value true counts in any case, as TRUE and True show,
    // but yes does not. The type is matched exactly, so locked sets nothing, and a prop without a
    // type is ignored. A later false does not take back an earlier true. NeedsScanning is dropped
    // even when true, and translation is asked for even when the file says false.
    const Case cases[] = {
        {"", kNeedsTranslation, 0},
        {"<prop type=\"Locked\">TRUE</prop><prop type=\"BookMarked\">true</prop>",
         kNeedsTranslation | SentenceInfo::kLocked | SentenceInfo::kBookMarked, 0},
        {"<prop type=\"Locked\">yes</prop><prop type=\"locked\">true</prop><prop>true</prop>", kNeedsTranslation, 0},
        {"<prop type=\"PostEdited\">true</prop><prop type=\"PostEdited\">false</prop>",
         kNeedsTranslation | SentenceInfo::kPostEdited, 0},
        {"<prop type=\"NeedsScanning\">true</prop><prop type=\"NeedsMachineTranslation\">false</prop>"
         "<prop type=\"ManualEndOfSentence\">True</prop><prop type=\"SrcChangedSinceTrg\">true</prop>",
         kNeedsTranslation | SentenceInfo::kSourceChangedAfterTranslation, SentenceInfo::kUserSentenceEnd},
    };
    std::vector<std::string> units;
    // The source is numbered by the units already in the list, s0, s1 and so on, which ties each
    // sentence to its row.
    for (const Case& c : cases)
        units.push_back(Unit({{"lang=\"en\"", "s" + std::to_string(units.size())}, {"lang=\"ja\"", "t"}}, c.props));
    ASSERT_TRUE(Open(Tmx(units)));
    const std::vector<SentenceContent> contents = ContentOf(*document);
    ASSERT_EQ(contents.size(), std::size(cases));
    for (std::size_t i = 0; i < contents.size(); ++i) {
        SCOPED_TRACE(cases[i].props);
        // Builds the number from one digit, so this holds for up to ten rows.
        EXPECT_EQ(contents[i].source, u"s" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
        EXPECT_EQ(contents[i].flags, cases[i].flags);
        EXPECT_EQ(contents[i].flags2, cases[i].flags2);
    }
}

// The opened file hands its sentences to the background sentence-end scan at once. The
// import leaves no end to check, so what the scan shows of it is its pause after a
// keystroke: typed less than half a second before, the scan asks for a later idle pass.
TEST_F(TmxImportTest, TheOpenedFileStartsTheBackgroundSentenceEndScan)
{
    std::uint64_t now = 100000;
    // The clock stands still at 100000, so the distance to the keystroke is exact and does not
    // depend on the speed of the machine.
    ui::SetTickSource([&now] { return now; });
    int kicks = 0;
    SetBackgroundIdleKick([&kicks] { ++kicks; });
    // Both sides of the limit: with the keystroke at 99501 the scan puts itself off and kicks
    // once, with 99500 the half second is over and no kick comes.
    for (const std::uint64_t sinceKeystroke : {std::uint64_t{499}, std::uint64_t{500}}) {
        SCOPED_TRACE(sinceKeystroke);
        document.emplace();
        // Reset after the new document is built, so that just the open is counted.
        kicks = 0;
        SetLastKeystrokeTime(now - sinceKeystroke);
        ASSERT_TRUE(Open(Tmx({Unit({{"lang=\"en\"", "One. Two."}, {"lang=\"ja\"", "一。"}})})));
        EXPECT_EQ(kicks, sinceKeystroke < 500 ? 1 : 0);
        EXPECT_FALSE(document->sentenceEndScanner);
        // The search returns the sentence count when it finds no sentence to check.
        EXPECT_EQ(document->database.FindFirstSentenceNeedingEndCheck(), document->database.GetSentenceCount());
    }
    // The hooks are global and their lambdas refer to locals of this test, so they have to be
    // taken out before it returns.
    SetBackgroundIdleKick(nullptr);
    SetLastKeystrokeTime(0);
    ui::SetTickSource(nullptr);
}

// An empty unit leaves the document's last sentence empty, so the next unit's texts go into
// it: its lock from the empty unit must not refuse them.
TEST_F(TmxImportTest, AnEmptyLockedUnitTakesTheNextUnitsTexts)
{
    ASSERT_TRUE(Open(Tmx({Unit({{"lang=\"en\"", ""}, {"lang=\"ja\"", ""}}, "<prop type=\"Locked\">true</prop>"),
                          Unit({{"lang=\"en\"", "Next."}, {"lang=\"ja\"", "次。"}}, ""),
                          Unit({{"lang=\"en\"", "Last."}, {"lang=\"ja\"", "最後。"}}, "")})));
    const std::vector<SentenceContent> contents = ContentOf(*document);
    // Three units give two sentences, as the second unit fills the sentence the empty one left.
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_EQ(contents[0].source, u"Next.");
    EXPECT_EQ(contents[0].translation, u"次。");
    // The flags are the second unit's own; the lock went with the empty unit.
    EXPECT_EQ(contents[0].flags, kNeedsTranslation);
    EXPECT_EQ(contents[1].source, u"Last.");
    EXPECT_EQ(contents[1].translation, u"最後。");
    EXPECT_EQ(contents[1].flags, kNeedsTranslation);
}

TEST_F(TmxImportTest, SegTextsResolveReferencesAndKeepLineBreaksTabsAndInlineMarkup)
{
    struct Case {
        std::string seg;
        std::u16string text;
    };
    // References in plain text are resolved, but an inline element is kept as it was written, with
    // the references inside it unresolved. A carriage return and line feed given as references
    // become one line feed, while a lone carriage return stays. CDATA gives its content, a comment
    // gives nothing, and a seg of one space is not taken for empty.
    const Case cases[] = {
        {"a &amp; b &lt;c&gt; &quot;d&apos; &#x65E5;&#26412;", u"a & b <c> \"d' 日本"},
        {"line\none\n\tindented", u"line\none\n\tindented"},
        {"crlf&#13;&#10;end&#13;", u"crlf\nend\r"},
        {"bold <bpt i=\"1\">&lt;b&gt;</bpt>x<ept i=\"1\">&lt;/b&gt;</ept>", u"bold <bpt i=\"1\">&lt;b&gt;</bpt>x<ept i=\"1\">&lt;/b&gt;</ept>"},
        {"<![CDATA[<raw> & ]]>kept<!-- dropped -->", u"<raw> & kept"},
        {" ", u" "},
    };
    std::vector<std::string> units;
    // The case is the translation; the plain source s keeps the unit from being empty, even for
    // the seg of one space.
    for (const Case& c : cases)
        units.push_back(Unit({{"lang=\"en\"", "s"}, {"lang=\"ja\"", c.seg}}));
    ASSERT_TRUE(Open(Tmx(units)));
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), std::size(cases));
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].second, cases[i].text) << cases[i].seg;
}

TEST_F(TmxImportTest, VariantsWithoutLanguageOrSegAndRepeatedLanguages)
{
    // Four oddities in one unit: loose text, a variant without a language, an English one without
    // a seg, and Japanese twice.
    const std::string file = Tmx({"<tu>text<tuv><seg>no language</seg></tuv>"
                                  "<tuv lang=\"en\">first</tuv><tuv lang=\"ja\"><seg>一</seg></tuv>"
                                  "<tuv lang=\"ja\"><note>n</note><seg>二</seg><seg>三</seg></tuv></tu>"});
    ASSERT_TRUE(Open(file));
    // The English variant without a seg gives an empty source. The second Japanese variant
    // replaces the first, and within it the first seg counts, so 二 wins over both 一 and 三.
    EXPECT_THAT(Texts(), ElementsAre(std::pair<std::u16string, std::u16string>{u"", u"二"}));
    EXPECT_THAT(dialogs.shown, IsEmpty());
}

TEST_F(TmxImportTest, AUnitOfHundredsOfLanguagesIsToldInOneNotice)
{
    std::vector<Variant> variants = {{"lang=\"en\"", "Tea."}, {"lang=\"ja\"", "お茶。"}};
    for (int i = 0; i < 300; ++i)
        variants.push_back({"lang=\"x-" + std::to_string(i) + "\"", "?"});
    // The same 300 codes come in both units, yet the second unit brings up no further notice
    // because they have all been told.
    ASSERT_TRUE(Open(Tmx({Unit(variants), Unit(variants)})));
    EXPECT_EQ(document->GetCurrentLanguagePair(), kEnJa);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].id, kTmxExtraLanguagesTemplate);
    EXPECT_EQ(dialogs.shown[0].entries.size(), 300u);
    EXPECT_THAT(Texts(), ElementsAre(std::pair<std::u16string, std::u16string>{u"Tea.", u"お茶。"},
                                     std::pair<std::u16string, std::u16string>{u"Tea.", u"お茶。"}));
}

TEST_F(TmxImportTest, MarkupNested100000DeepIsReadAsText)
{
    // Deep enough that a reader which called itself once per level would risk running out of
    // stack.
    constexpr std::size_t kDepth = 100000;
    std::string nested;
    for (std::size_t i = 0; i < kDepth; ++i)
        nested += "<g>";
    nested += "x";
    for (std::size_t i = 0; i < kDepth; ++i)
        nested += "</g>";
    // The nesting is tried in two places: in a seg, where it has to be kept, and in a note beside
    // the units, which has to be skipped without becoming a sentence.
    ASSERT_TRUE(Open(Tmx({Unit({{"lang=\"en\"", "s"}, {"lang=\"ja\"", nested}}), "<note>" + nested + "</note>"})));
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].second, QString::fromStdString(nested).toStdU16String());
}

TEST_F(TmxImportTest, ADoctypeIsNeverLoadedAndItsEntitiesStayAsWritten)
{
    // A real file for the external entity to name, so that its text would turn up in the source if
    // the entity were loaded.
    const std::filesystem::path secret = Write("secret text", "secret.txt");
    // The cut at 22 drops the declaration and line feed that Tmx writes, since this file has its
    // own and a second one further down would not be well-formed.
    const std::string file = "<?xml version=\"1.0\"?>\n<!DOCTYPE tmx SYSTEM \"http://127.0.0.1:9/tmx11.dtd\" [\n"
                             "<!ENTITY secret SYSTEM \"file://" + secret.string() + "\">\n<!ENTITY word \"expanded\">\n]>\n" +
                             Tmx({Unit({{"lang=\"en\"", "&secret; &word;"}, {"lang=\"ja\"", "訳"}})}).substr(22);
    ASSERT_TRUE(Open(file));
    // Neither the external nor the internal entity is expanded; both references remain as plain
    // text.
    EXPECT_THAT(Texts(), ElementsAre(std::pair<std::u16string, std::u16string>{u"&secret; &word;", u"訳"}));
    EXPECT_FALSE(std::filesystem::exists("tmx11.dtd")) << "no DTD is placed in the working folder";
}

TEST_F(TmxImportTest, EveryEncodingOfTheSameFileGivesTheSameDocument)
{
    // Contains characters outside ASCII in both languages, so that a wrong decoding would change
    // the texts.
    const std::string utf8 = Tmx({Unit({{"lang=\"en\"", "Tea &amp; 茶."}, {"lang=\"ja\"", "お茶。"}})});
    const std::u16string text = text::FromUtf8(utf8);
    std::u16string declaredUtf16 = text;
    // Replaces the 21 characters of the declaration with one that names UTF-16, as befits the
    // files encoded that way.
    declaredUtf16.replace(0, 21, u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>");
    // The last row declares UTF-16 but consists of UTF-8 bytes: what the bytes are has to win over
    // what the declaration says.
    const std::vector<std::pair<const char*, std::string>> encodings = {
        {"UTF-8", utf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8},
        {"UTF-16LE with its mark", Utf16LE(declaredUtf16, true)},
        {"UTF-16LE without a mark", Utf16LE(declaredUtf16, false)},
        {"UTF-16BE with its mark", Utf16BE(declaredUtf16)},
        {"UTF-8 declared as UTF-16", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + utf8.substr(21)},
    };
    for (const auto& [what, bytes] : encodings) {
        SCOPED_TRACE(what);
        document.emplace();
        ASSERT_TRUE(Open(bytes));
        EXPECT_THAT(Texts(), ElementsAre(std::pair<std::u16string, std::u16string>{u"Tea & 茶.", u"お茶。"}));
        EXPECT_EQ(document->GetCurrentLanguagePair(), kEnJa);
    }
}

TEST_F(TmxImportTest, AnExportedDocumentReopensWithItsTextsAndFlags)
{
    TranslatorAssistantDoc original;
    ASSERT_TRUE(original.OnNewDocument());
    // The texts are chosen to break a careless export: markup characters, line breaks and tabs at
    // both ends, the end mark of CDATA, and text that merely looks like a reference. The last must
    // come back as the characters &#13; and not as a carriage return.
    original.database.AppendSentence({u"If a < b && c > \"d\" 'e',", u"a が <b> & 'c' より", {}, {}});
    original.database.AppendSentence({u"\n\tthen 日本。\n", u"\tそれから\n", {}, {}});
    original.database.AppendSentence({u" x&amp;y ]]> &#13;", u"", {}, {}});
    // Includes the flag for unchecked ends, which the import is expected to drop.
    original.database.GetSentence(0).flags = SentenceInfo::kLocked | SentenceInfo::kMachineTranslated |
                                             SentenceInfo::kEndsUnchecked;
    original.database.GetSentence(1).flags = SentenceInfo::kPostEdited | SentenceInfo::kBookMarked |
                                             SentenceInfo::kUseSourceAsTranslation;
    original.database.GetSentence(1).flags2 = SentenceInfo::kUserSentenceEnd;
    original.database.GetSentence(2).flags = SentenceInfo::kSourceChangedAfterTranslation | kNeedsTranslation;
    const std::filesystem::path path = folder / "round.tmx";
    ASSERT_TRUE(original.ExportTMX(path));

    ASSERT_TRUE(document->OnOpenDocument(path));
    const std::vector<SentenceContent> before = ContentOf(original);
    const std::vector<SentenceContent> after = ContentOf(*document);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].source, before[i].source);
        EXPECT_EQ(after[i].translation, before[i].translation);
        // Sentence 0 goes out locked, machine translated and with its ends unchecked; it comes
        // back locked, machine translated and in need of translation. The other flags have to
        // survive unchanged.
        EXPECT_EQ(after[i].flags, (before[i].flags & ~kNeedsScanning) | kNeedsTranslation);
        EXPECT_EQ(after[i].flags2, before[i].flags2);
    }
    EXPECT_EQ(document->GetCurrentLanguagePair(), kEnJa);
    EXPECT_THAT(dialogs.shown, IsEmpty());
    EXPECT_THAT(alerts.shown, IsEmpty());
}

TEST_F(TmxImportTest, AFileThatCannotBeReadIsThrownAsItsFileException)
{
    try {
        // Calls the import directly rather than through the open, to see the exception itself.
        document->ImportTMXFile(folder / "missing.tmx");
        // Reached only if the import returns normally, which would otherwise let the test pass
        // without checking anything.
        ADD_FAILURE() << "no exception";
    } catch (const ui::FileException& error) {
        EXPECT_EQ(error.cause, ui::FileException::fileNotFound);
    }
    // The import leaves telling the user to its caller.
    EXPECT_THAT(alerts.shown, IsEmpty());
}

} // namespace
} // namespace editor::testing
