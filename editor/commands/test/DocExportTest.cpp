// The text export and the look-up dictionary choice: line ends made LF or CR LF, texts
// flattened for the two-column layouts, the four layouts and the view's own text written
// through the save dialog in the chosen code page with CR LF line ends, a real licence text
// imported and exported back, the failures told with the earlier file kept, and the chosen
// look-up component stored, checked and looked up with.
#include "editor/commands/DocExportCommands.h"
#include "editor/commands/FileDialog_SetCodePage.h"
#include "editor/commands/FlattenForExport.h"
#include "editor/commands/NormalizeLineEnds.h"
#include "editor/document/MainFrameBase.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "DocumentWithEngine.h"
#include "WordDocumentFixture.h"

#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "client/framework/controls/ComboBox_Led.h"
#include "client/framework/test/AlertCapture.h"
#include "common/prefs/CodePages.h"
#include "common/prefs/DisplayNames.h"
#include "platform/base/test/FileSizeLimit.h"
#include "platform/base/test/TempFolder.h"

#include <QCoreApplication>

#include <algorithm>
#include <filesystem>

namespace editor {
namespace {

TEST(NormalizeLineEnds, EachKindOfLineEndBecomesOneLineEnd)
{
    // CR LF counts as one end, but LF CR as two. In "\r\r\n\n" the first CR stands alone, the next
    // pairs with its LF and the last LF stands alone, which makes three.
    const struct {
        std::u16string text, lf, crlf;
    } cases[] = {
        {u"a\rb", u"a\nb", u"a\r\nb"},
        {u"a\nb", u"a\nb", u"a\r\nb"},
        {u"a\r\nb", u"a\nb", u"a\r\nb"},
        {u"\r\r\n\n", u"\n\n\n", u"\r\n\r\n\r\n"},
        {u"\n\r", u"\n\n", u"\r\n\r\n"},
        {u"end\r", u"end\n", u"end\r\n"},
        {u"no ends", u"no ends", u"no ends"},
        {u"", u"", u""},
    };
    for (const auto& c : cases) {
        // Prints the line ends as escapes, so a failing case can be told from the others.
        SCOPED_TRACE(::testing::PrintToString(c.text));
        EXPECT_EQ(NormalizeLineEndsToLF(c.text), c.lf);
        EXPECT_EQ(NormalizeLineEndsToCRLF(c.text), c.crlf);
    }
}

TEST(FlattenForExport, TrailingLineFeedsGoAndInnerOnesAndTabsBecomeBlanks)
{
    // The trailing line feeds are taken off first. "\n\t\n" therefore loses its last character and
    // the remaining line feed and TAB become two blanks. A CR is neither removed nor replaced, so
    // "a\r\n" keeps it.
    const struct {
        std::u16string text, flat;
    } cases[] = {
        {u"Two ends.\n\n", u"Two ends."},
        {u"a\tb\nc\n", u"a b c"},
        {u"\n\t\n", u"  "},
        {u"\n\n\n", u""},
        {u"a\r\n", u"a\r"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlattenForExport(c.text), c.flat) << ::testing::PrintToString(c.text);
}

// Answers the save dialogs in place of the user: the path and the code-page entry to choose,
// or a cancel; keeps what each dialog showed.
class ExportDialogAnswer {
public:
    // A copy of what the dialog showed, so the tests can look at it after the dialog has closed.
    // The code pages stay empty for a dialog without that list.
    struct Shown {
        QString title;
        QStringList filters;
        unsigned flags;
        std::filesystem::path proposed;
        std::vector<std::u16string> codePages;
    };

    ExportDialogAnswer()
        : previous_(ui::FileDialog::SetHook([this](ui::FileDialog& dialog) { return Answer(dialog); }))
    {
    }
    // Puts back the hook found at construction. If two of these are alive at once, the later one
    // has to go first.
    ~ExportDialogAnswer() { ui::FileDialog::SetHook(previous_); }
    // The hook holds a pointer to this object, so a copy would restore the hook a second time
    // while the dialogs still went to the first object.
    ExportDialogAnswer(const ExportDialogAnswer&) = delete;
    ExportDialogAnswer& operator=(const ExportDialogAnswer&) = delete;

    // Read when a dialog opens, so a test may change the path and the fields below between two
    // exports.
    std::filesystem::path path;
    int codePageEntry = 0;
    bool cancel = false;
    std::vector<Shown> shown;

private:
    bool Answer(ui::FileDialog& dialog)
    {
        // Taken before Choose() puts the answer's path into the dialog.
        Shown seen{dialog.Title(), dialog.NameFilters(), dialog.Flags(), dialog.GetPathName(), {}};
        // The hook receives the base class. For other file dialogs the cast gives null and the
        // code-page step is skipped.
        auto* exportDialog = dynamic_cast<FileDialog_SetCodePage*>(&dialog);
        client::ComboBox_Led* combo = exportDialog != nullptr ? exportDialog->CodePageComboBox() : nullptr;
        if (combo != nullptr) {
            for (int i = 0; i < combo->GetCount(); ++i)
                seen.codePages.push_back(combo->GetItemText(i));
            combo->SelectItem(codePageEntry);
        }
        shown.push_back(std::move(seen));
        // The dialog is recorded before this point, so a cancelled one also appears in the list.
        if (cancel)
            return false;
        dialog.Choose(path, 1);
        return true;
    }

    ui::FileDialog::Hook previous_;
};

// The entry of the code page in the dialog's list, counting "** AUTOMATIC **" as 0.
int EntryOf(const std::string& codePage)
{
    // Held in a variable because both iterators must come from the same vector, and the function
    // may return a new one on each call.
    const std::vector<std::string> sorted = FileDialog_SetCodePage::SortedInstalledCodePages();
    const auto at = std::find(sorted.begin(), sorted.end(), codePage);
    // The automatic entry comes first in the dialog, so the first code page in the list is entry
    // 1. -1 means it is not installed.
    return at == sorted.end() ? -1 : static_cast<int>(at - sorted.begin()) + 1;
}

class DocExportTest : public testing::WordDocumentTest {
protected:
    void SetUp() override
    {
        WordDocumentTest::SetUp();
        // The folder is made anew for each test, so the path can be set only now.
        answer.path = folder.Path() / "out.txt";
    }
    void Add(std::u16string source, std::u16string translation)
    {
        document->database.AppendSentence({std::move(source), std::move(translation), {}, {}});
    }
    // Runs the export command and answers the file's bytes ("<none>" when there is no file).
    std::string Export(unsigned id)
    {
        // An EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns
        // a value. The command counts as run even when the dialog is cancelled or the writing
        // fails.
        EXPECT_TRUE(ui::RunCommand(*document, id, ui::CommandSource::Menu)) << id;
        return std::filesystem::exists(answer.path) ? ReadWholeFile(answer.path) : "<none>";
    }
    // Counts all entries of the folder, so a temporary file left behind shows up.
    std::size_t FilesInFolder() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder.Path()),
                                                      std::filesystem::directory_iterator()));
    }

    TempFolder folder;
    ExportDialogAnswer answer;
    client::testing::AlertCapture alerts;
};

TEST_F(DocExportTest, EachLayoutWritesTheWholeDocumentWithCrLfLineEnds)
{
    // The three sentences cover leading blanks with inner and trailing ends, a missing
    // translation, and texts that are nothing but a line end.
    Add(u"  First\tpart\nsecond line.\n\n", u" 一\tつ\n目。\n\n");
    Add(u"Second.", u"");
    Add(u"\n", u"\n");
    // The plain layouts join the texts with nothing between them: "Second." is followed directly
    // by the line end that is the third text. The two-sided layouts flatten each text and also
    // drop its leading blanks. Interlinear writes source, translation and an empty line, so the
    // third sentence, empty on both sides, still gives three line ends.
    const struct {
        unsigned id;
        std::string bytes;
    } cases[] = {
        {ID_EXPORT_SOURCE, "  First\tpart\r\nsecond line.\r\n\r\nSecond.\r\n"},
        {ID_EXPORT_TRANSLATION, " \x88\xea\t\x82\xc2\r\n\x96\xda\x81\x42\r\n\r\n\r\n"},
        {ID_EXPORT_SIDE_BY_SIDE, "First part second line.\t\x88\xea \x82\xc2 \x96\xda\x81\x42\r\n"
                                 "Second.\t\r\n"
                                 "\t\r\n"},
        {ID_EXPORT_INTERLINEAR, "First part second line.\r\n\x88\xea \x82\xc2 \x96\xda\x81\x42\r\n\r\n"
                                "Second.\r\n\r\n\r\n"
                                "\r\n\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Export(c.id), c.bytes);
    }
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(DocExportTest, TheDialogOffersAutomaticThenTheInstalledCodePagesByNumber)
{
    // Only the last extension is dropped, so the inner dot survives in the proposed name.
    document->SetTitle(QStringLiteral("report.final.tad"));
    Export(ID_EXPORT_SOURCE);
    ASSERT_EQ(answer.shown.size(), 1u);
    const ExportDialogAnswer::Shown& shown = answer.shown[0];
    EXPECT_EQ(shown.title, QStringLiteral("Export to file"));
    EXPECT_EQ(shown.filters, QStringList{QStringLiteral("Text File (*.txt) (*.txt)")});
    EXPECT_EQ(shown.flags, ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT);
    EXPECT_EQ(shown.proposed, std::filesystem::path("report.final"));
    const std::vector<std::string> installed = client::GetInstalledCodePages();
    ASSERT_EQ(shown.codePages.size(), installed.size() + 1);
    EXPECT_EQ(shown.codePages[0], u"** AUTOMATIC **");
    // Lower than the number of a code page, so the first comparison passes. The strict comparison
    // also rules out duplicates.
    int previous = -1;
    for (std::size_t i = 1; i < shown.codePages.size(); ++i) {
        // Entry 0 is the automatic one, so entry i shows the code page at i - 1.
        const std::string number = FileDialog_SetCodePage::SortedInstalledCodePages()[i - 1];
        // Compared as numbers, since as text "1252" would come before "932".
        EXPECT_GT(client::StringToInt(number), previous);
        previous = client::StringToInt(number);
        EXPECT_EQ(shown.codePages[i], client::CodePageDisplayName(number)) << number;
    }
}

TEST_F(DocExportTest, TheJapaneseDialogNamesItsOwnTitleAndFilters)
{
    const client::testing::LanguageScope japanese(1);
    Export(ID_EXPORT_TRANSLATION);
    Export(ID_EXPORT_INTERLINEAR);
    ASSERT_EQ(answer.shown.size(), 2u);
    EXPECT_EQ(answer.shown[0].title, QStringLiteral("ファイルに書き出し"));
    // The translation export offers HTML as a second type here, while the interlinear export
    // offers text alone.
    EXPECT_EQ(answer.shown[0].filters,
              (QStringList{QStringLiteral("テキストファイル (*.txt) (*.txt)"), QStringLiteral("HTML ファイル (*.htm) (*.htm)")}));
    EXPECT_EQ(answer.shown[1].filters, QStringList{QStringLiteral("テキストファイル (*.txt) (*.txt)")});
    ASSERT_FALSE(answer.shown[0].codePages.empty());
    EXPECT_EQ(answer.shown[0].codePages[0], u"<自動変換>");
}

TEST_F(DocExportTest, TheChosenCodePageConvertsTheTextAndAutomaticIsShiftJis)
{
    Add(u"Café", u"日本語");
    // A character the code page lacks becomes one question mark: 932 has no "é", and 1252 has none
    // of the three Japanese characters. The automatic choice gives the same bytes as 932.
    const struct {
        std::string codePage;
        std::string source, translation;
    } cases[] = {
        {"", "Caf?", "\x93\xfa\x96\x7b\x8c\xea"},
        {"932", "Caf?", "\x93\xfa\x96\x7b\x8c\xea"},
        {"65001", "Caf\xc3\xa9", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"},
        {"1252", "Caf\xe9", "???"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        answer.codePageEntry = c.codePage.empty() ? 0 : EntryOf(c.codePage);
        // Stops before a code page that is not installed would be chosen as entry -1.
        ASSERT_GE(answer.codePageEntry, 0) << "not installed";
        EXPECT_EQ(Export(ID_EXPORT_SOURCE), c.source);
        EXPECT_EQ(Export(ID_EXPORT_TRANSLATION), c.translation);
    }
}

TEST_F(DocExportTest, ACodePageThatIsNotConvertedWritesNothing)
{
    Add(u"Text.\n", u"訳。\n");
    // Relies on the four layout commands having consecutive identifiers from source to
    // interlinear.
    for (unsigned id = ID_EXPORT_SOURCE; id <= ID_EXPORT_INTERLINEAR; ++id) {
        std::ostringstream out;
        // Called directly, because the dialog lists just the installed code pages. Not even line
        // ends may be written for the number 12345.
        document->WriteLayout(id, out, 12345);
        EXPECT_EQ(out.str(), "") << id;
        std::ostringstream known;
        // The same layout in UTF-8 gives text, so the empty result above comes from the code page
        // and not from the document.
        document->WriteLayout(id, known, 65001);
        EXPECT_FALSE(known.str().empty()) << id;
    }
}

TEST_F(DocExportTest, TextsEndAtTheirFirstZeroAndKeepLoneCarriageReturns)
{
    // The length is given because a string built from the bare literal would stop at the zero: 4
    // characters, the zero and 6 more make 11.
    Add(std::u16string(u"Ends\0hidden", 11), u"a\rb\n");
    EXPECT_EQ(Export(ID_EXPORT_SOURCE), "Ends");
    // The trailing line feed goes in flattening, but the CR inside the text is written as it is,
    // not made into CR LF.
    EXPECT_EQ(Export(ID_EXPORT_SIDE_BY_SIDE), "Ends\ta\rb\r\n");
}

TEST_F(DocExportTest, TheViewExportWritesTheActiveViewsTextOrNothingWithoutAView)
{
    view->shownText = u"Shown\ttext\nover two lines\n";
    answer.codePageEntry = EntryOf("65001");
    EXPECT_EQ(Export(ID_EXPORT_VIEW), "Shown\ttext\r\nover two lines\r\n");
    // The view is handed the chosen code page, not the automatic one.
    EXPECT_EQ(view->requests.back(), "ExportText 65001");
    // Takes the windows away, so the document has no active view from here on and the view pointer
    // must not be used again.
    windows.reset();
    // Without this the earlier export would be read back, and a command that wrote nothing would
    // go unnoticed.
    std::filesystem::remove(answer.path);
    EXPECT_EQ(Export(ID_EXPORT_VIEW), "") << "an empty file";
}

TEST_F(DocExportTest, ACancelledDialogWritesNoFile)
{
    Add(u"Text.", u"");
    answer.cancel = true;
    EXPECT_EQ(Export(ID_EXPORT_SOURCE), "<none>");
    EXPECT_EQ(answer.shown.size(), 1u);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(DocExportTest, AFileThatCannotBeMadeIsToldWithTheFileErrorAlert)
{
    // A plain file where the path needs a folder gives a second kind of failure beside the missing
    // folder.
    WriteWholeFile(folder.Path() / "plain", "a file, not a folder");
    for (const std::filesystem::path& path : {folder.Path() / "missing" / "out.txt", folder.Path() / "plain" / "out.txt"}) {
        SCOPED_TRACE(path.string());
        // The capture collects alerts over the whole test, so it is emptied for each path.
        alerts.shown.clear();
        answer.path = path;
        Export(ID_EXPORT_SOURCE);
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].templateId, 304);
        EXPECT_EQ(alerts.shown[0].text, u"Miscellaneous file exception.");
        // Also false for the path below a plain file, since a path through something that is no
        // folder counts as not found.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(DocExportTest, AWriteFailingHalfWayKeepsTheEarlierFileAndLeavesNothingElse)
{
    // 200 sentences of 42 characters make 8400 bytes, well past the limit of 1000, so the writing
    // fails after it has begun.
    for (int i = 0; i < 200; ++i)
        Add(u"A sentence long enough to pass the limit. ", u"");
    const std::string earlier = "the earlier export";
    WriteWholeFile(answer.path, earlier);
    {
        // Lives in its own block, so the limit is gone before the files are read and counted.
        const FileSizeLimit limit(1000);
        Export(ID_EXPORT_SOURCE);
    }
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 304);
    EXPECT_EQ(ReadWholeFile(answer.path), earlier);
    // The one file is the earlier export itself.
    EXPECT_EQ(FilesInFolder(), 1u) << "nothing half-written is left";
}

// A test engine whose sentence-end finder ends a sentence after every full stop.
com::ComPtr<client::testing::TestTranslationEngine> FullStopEngine()
{
    auto engine = client::testing::TestTranslationEngine::Create();
    engine->sentenceEndFinder = client::testing::TestSentenceEndFinder::Create();
    // An end is the position behind the full stop, so "A. B" gives 2, and the blank belongs to the
    // next sentence.
    engine->sentenceEndFinder->findNextEndsTimed = [](const std::u16string& text, unsigned,
                                                       std::vector<std::uint32_t>& ends) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == u'.')
                ends.push_back(static_cast<std::uint32_t>(i + 1));
        }
        // The rest behind the last full stop becomes a sentence too: "A. B" also gets 4. A text
        // that ends with a full stop gets no second end there, and an empty text gets none.
        if (!text.empty() && (ends.empty() || ends.back() != text.size()))
            ends.push_back(static_cast<std::uint32_t>(text.size()));
        return S_OK;
    };
    return engine;
}

TEST_F(DocExportTest, AnImportedLicenceExportsBackAsItsTextWithCrLf)
{
    const std::filesystem::path licence = "/usr/share/common-licenses/Apache-2.0";
    // The test needs this licence file on the machine and says so if it is missing.
    ASSERT_TRUE(std::filesystem::exists(licence)) << licence << " is missing";
    // Declared before the locator and the document, so it is destroyed after both.
    const com::ComPtr<client::testing::TestTranslationEngine> engine = FullStopEngine();
    client::testing::TestLocatorState state;
    state.engines = {{u"Alpha", u"1", u"English to Japanese", client::testing::Starts(engine)}};
    const client::testing::TestLocatorServer server(state);
    testing::DocumentWithEngine imported(static_cast<ITranslationEngine3*>(engine.Get()));
    imported.SetLanguagePair("English to Japanese");
    ASSERT_TRUE(imported.ImportTextFile(licence, 0));
    EXPECT_GT(imported.database.GetSentenceCount(), 50u) << "cut into many sentences";
    std::string expected;
    // Builds the text the export should give by putting a CR before each LF. The import has cut
    // the text into sentences, so a match shows that nothing was lost or added between them.
    for (const char c : ReadWholeFile(licence)) {
        if (c == '\n')
            expected += '\r';
        expected += c;
    }
    // The fixture's Export() works on its own document, so the command is run on the imported one
    // here. The dialog hook answers for both, with the same path.
    ASSERT_TRUE(ui::RunCommand(imported, ID_EXPORT_SOURCE, ui::CommandSource::Menu));
    EXPECT_EQ(ReadWholeFile(answer.path), expected);
    ASSERT_TRUE(ui::RunCommand(imported, ID_EXPORT_SIDE_BY_SIDE, ui::CommandSource::Menu));
    const std::string sideBySide = ReadWholeFile(answer.path);
    // Line feeds inside a sentence become blanks in this layout, so those left are the ones that
    // end a line. The same holds for the TABs counted below.
    EXPECT_EQ(static_cast<std::size_t>(std::count(sideBySide.begin(), sideBySide.end(), '\n')),
              imported.database.GetSentenceCount())
        << "one line a sentence";
    EXPECT_EQ(static_cast<std::size_t>(std::count(sideBySide.begin(), sideBySide.end(), '\t')),
              imported.database.GetSentenceCount())
        << "one TAB a line between the sides";
}

class LookupChoiceTest : public testing::WordDocumentTest {
protected:
    void SetUp() override
    {
        WordDocumentTest::SetUp();
        // Counts the look-ups that reach the main window in place of running one.
        windows->Main().OnCommand(ID_LOOKUP, [this] { ++lookups; });
    }
    static std::int32_t StoredChoice()
    {
        // A value no choice has, so a test cannot take it for a stored one.
        std::int32_t value = -1;
        // Read through an object of its own, so the value comes from the preferences and not from
        // the document's field.
        TranslatorAssistantPrefFile().ReadInt("LookupDictionaryCommand", value);
        return value;
    }
    ui::CmdUI Update(unsigned id)
    {
        ui::CmdUI item(id);
        item.DoUpdate(*document, true);
        return item;
    }
    // The posted commands run.
    static void RunPosted() { QCoreApplication::processEvents(); }

    int lookups = 0;
};

TEST_F(LookupChoiceTest, ChoosingTheThirdComponentStoresItChecksItAndLooksUp)
{
    // The choice is the distance from the first identifier, so the third component is 2.
    ASSERT_TRUE(ui::RunCommand(*document, ID_CHOOSE_LOOKUP_DICTIONARY_FIRST + 2, ui::CommandSource::Menu));
    EXPECT_EQ(document->lookupDictionaryCommand, 2);
    EXPECT_EQ(StoredChoice(), 2);
    EXPECT_EQ(lookups, 0) << "the look-up is posted, not run";
    RunPosted();
    EXPECT_EQ(lookups, 1);
    // Goes through the whole range to make sure that the other items are unchecked.
    for (unsigned id = ID_CHOOSE_LOOKUP_DICTIONARY_FIRST; id <= ID_CHOOSE_LOOKUP_DICTIONARY_LAST; ++id) {
        const ui::CmdUI item = Update(id);
        EXPECT_TRUE(item.Enabled()) << id;
        EXPECT_EQ(item.CheckState(), id == ID_CHOOSE_LOOKUP_DICTIONARY_FIRST + 2 ? ui::CmdUI::Checked : ui::CmdUI::Unchecked)
            << id;
    }
}

TEST_F(LookupChoiceTest, TheDictionaryCommandsChooseTheFirstAndSecondComponents)
{
    // The last identifier gives 28, so the range holds 29 components, from 0 to 28. Choosing 1
    // before 0 makes the second case a real change.
    const struct {
        unsigned id;
        std::int32_t chosen;
    } cases[] = {{ID_LOOKUP_ELECTRONIC_DICTIONARY, 1}, {ID_LOOKUP_DICTIONARY, 0}, {ID_CHOOSE_LOOKUP_DICTIONARY_LAST, 28}};
    int expectedLookups = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(Update(c.id).Enabled());
        ASSERT_TRUE(ui::RunCommand(*document, c.id, ui::CommandSource::Menu));
        EXPECT_EQ(document->lookupDictionaryCommand, c.chosen);
        EXPECT_EQ(StoredChoice(), c.chosen);
        // The look-up is posted, so the count rises only after the event loop has run.
        RunPosted();
        EXPECT_EQ(lookups, ++expectedLookups);
    }
}

TEST_F(LookupChoiceTest, IdentifiersOutsideTheRangeChangeNothing)
{
    // Starts from a valid choice of 1 that is not the first component. Its posted look-up is run
    // and the counter set back, so a later count could come only from the identifiers below.
    document->OnChooseLookupDictionary(ID_CHOOSE_LOOKUP_DICTIONARY_FIRST + 1);
    RunPosted();
    lookups = 0;
    // The neighbours on both sides of the range, and 0.
    for (const unsigned id : {ID_CHOOSE_LOOKUP_DICTIONARY_FIRST - 1, ID_CHOOSE_LOOKUP_DICTIONARY_LAST + 1, 0u}) {
        // The handlers are called directly, so the range check inside them is what is tested.
        document->OnChooseLookupDictionary(id);
        ui::CmdUI item(id);
        document->OnUpdateChooseLookupDictionary(item);
        // The handler must leave such an item alone, not disable it.
        EXPECT_FALSE(item.EnableChanged()) << id;
        EXPECT_EQ(item.CheckState(), ui::CmdUI::Unchecked) << id;
    }
    RunPosted();
    EXPECT_EQ(document->lookupDictionaryCommand, 1);
    EXPECT_EQ(StoredChoice(), 1);
    EXPECT_EQ(lookups, 0);
}

// A main frame that tells whether it found the dictionary browser.
class LookupFrame : public ui::MdiFrame, public MainFrameBase {
public:
    const std::vector<client::CModuleInfo>& LookupDictionaryModules() const override { return modules; }
    bool HasDictionaryBrowser() const override { return browser; }
    bool HasElectronicDictionaryViewer() const override { return false; }
    bool HasTradosToolbar() const override { return false; }
    void RepaintOptionChooser() override {}
    void AttachStatusBarToActiveDocument() override {}
    void DetachStatusBarFromDocument() override {}
    void BringToForeground() override {}

    // Has to be a member, because the function above returns a reference to it.
    std::vector<client::CModuleInfo> modules;
    bool browser = false;
};

TEST_F(LookupChoiceTest, TheLookUpIsEnabledWhenTheMainFrameFoundTheDictionaryBrowser)
{
    // The fixture's main window does not offer the interface that tells about the browser, so the
    // command stays disabled.
    EXPECT_FALSE(Update(ID_LOOKUP).Enabled()) << "the main window is no editor frame";
    ui::Application* app = ui::Application::Instance();
    ui::FrameWindow* previous = app->MainWindow();
    LookupFrame frame;
    // The application keeps only a pointer to the frame, which lives in this test.
    app->SetMainWindow(&frame);
    for (const bool browser : {false, true}) {
        // Changed between two updates of the same frame, so the answer has to be asked for each
        // time and not remembered.
        frame.browser = browser;
        EXPECT_EQ(Update(ID_LOOKUP).Enabled(), browser);
    }
    // Must happen before the frame is destroyed, or the application would keep a pointer to a dead
    // window. The checks above are EXPECTs, so a failing one does not skip this.
    app->SetMainWindow(previous);
}

} // namespace
} // namespace editor
