/*
 * Drives the engine page of the options sheet through its own widgets and checks what reaches the
 * main window, the stored styles and the captured alerts. RunSheet shows the sheet modally and
 * hands the page to a callback that fires inside the sheet's event loop. A dialog opened from the
 * page blocks in the same way, so WhenShown must queue its callback before the click that opens
 * the dialog. Checks made after RunSheet see what outlives the sheet, which is cancelled unless
 * the callback has already closed it. The tests of template loading and of the template folder
 * call the client functions directly, with no sheet.
 */
#include "quick/test/WindowFixture.h"

#include "client/engine/StyleTemplateFile.h"
#include "client/engine/TechDictInstallFolder.h"
#include "client/engine/test/ServedClass.h"
#include "client/engine/test/TestEngineObjects.h"
#include "common/services/StringConversion.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Bstr.h"
#include "platform/registry/Registry.h"
#include "platform/storage/CompoundFile.h"
#include "platform/ui/FrameWindow.h"
#include "quick/ConfigDialog.h"
#include "quick/ConfigureEnginesPage.h"
#include "quick/OptionStyleDialogs.h"

#include "client/engine/widgets/NewOptionStyleDlg.h"
#include "client/engine/widgets/OptionChooserButton.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>

namespace quick {
namespace {

using client::NewOptionStyleDlg;
using client::testing::TestPreferences;
using testing::WindowFixture;

// Serves both as the page the sheet opens on and as the index given to GetPage, so the unchecked
// cast in RunSheet depends on it.
constexpr int kEnginePage = 3;
// The same path is used under the user's root and the machine's root, so a test can fill either or
// both.
constexpr const char16_t* kEtoJKey = u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\TechDict\\EtoJ";
constexpr const char16_t* kStyleExists = u"This style is already exists.";

// Creates the key if it is absent and overwrites the value if it is there. ASSERT_EQ needs a
// function returning void, and a failure leaves this helper only, not the test that called it.
void SetInstallFolder(HKEY root, const char16_t* key, const std::u16string& folder)
{
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr), ERROR_SUCCESS);
    // The registry wants the size of a string in bytes with its terminator: "/je" has 3
    // characters, so (3 + 1) * 2 = 8 bytes are written.
    RegSetValueExW(opened, u"InstallFolder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>((folder.size() + 1) * 2));
    RegCloseKey(opened);
}

// A compound file whose stream "CONTENTS" holds `contents`, as the engine's preferences keep
// themselves; with `stream` false the file holds no such stream.
void WriteTemplate(const std::filesystem::path& path, std::string_view contents, bool stream = true)
{
    com::ComPtr<IStorage> storage =
        storage::CreateCompoundFile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
    com::ComPtr<IStream> written;
    // Under the other name the result is still a well-formed compound file, which keeps the case
    // of a missing stream apart from that of a damaged file.
    ASSERT_EQ(storage->CreateStream(stream ? u"CONTENTS" : u"OTHER", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                    0, 0, written.ReleaseAndGetAddressOf()),
              S_OK);
    ULONG count = 0;
    ASSERT_EQ(written->Write(contents.data(), static_cast<ULONG>(contents.size()), &count), S_OK);
    // The stream is released before the commit, so that no child is still open on the storage when
    // it is finished.
    written.Reset();
    ASSERT_EQ(storage->Commit(0), S_OK);
}

std::u16string ValueOf(IDispatch* preferences, std::u16string_view name)
{
    return client::ITranslationPreferences2Helper(preferences).GetPreference(name);
}

// Adds a second engine, Japanese to English, beside the one the base fixture provides. The tests
// address the two by position: engines[0] serves English to Japanese and engines[1] is the entry
// added here.
class EnginePage : public WindowFixture {
protected:
    EnginePage()
    {
        // The lambda reads `other` when an engine is asked for, not when the entry is added, and
        // QueryInterface gives the caller a reference of its own. The second field, "1", is the
        // text the page later shows as this engine's description.
        locatorState.engines.push_back({u"Other", u"1", u"Japanese to English", [this](IDispatch** made) {
                                            return other->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(made));
                                        }});
    }

    // Runs the options sheet on the engine page; `work` runs once it shows, and ends it.
    void RunSheet(const std::function<void(ConfigDialog&, ConfigureEnginesPage&)>& work)
    {
        ConfigDialog sheet(OptionsSheetCaption(), Window().Frame(), &Window(), kEnginePage);
        bool ranToItsEnd = false;
        // A zero timer set before DoModal fires once the modal loop runs, when the sheet is
        // already up. With the sheet as its context the callback is dropped if the sheet is
        // destroyed first.
        QTimer::singleShot(0, &sheet, [&] {
            work(sheet, *static_cast<ConfigureEnginesPage*>(sheet.GetPage(kEnginePage)));
            ranToItsEnd = true;
            // Work that pressed OK has already hidden the sheet. Otherwise Cancel is what lets
            // DoModal return, and a failed ASSERT inside `work` still gets here because it leaves
            // that callback alone.
            if (sheet.isVisible())
                Press(sheet, QDialogButtonBox::Cancel);
        });
        sheet.DoModal();
        EXPECT_TRUE(ranToItsEnd) << "nothing the test did while the sheet showed failed";
    }
    // Clicks the real button, so the dialog reacts through its usual signals. The dialog must own
    // a button box with that button, as neither lookup is checked.
    static void Press(QDialog& dialog, QDialogButtonBox::StandardButton which)
    {
        dialog.findChild<QDialogButtonBox*>()->button(which)->click();
    }
    // Runs `work` once the dialog of type T opens over the page.
    template <typename T>
    static void WhenShown(ConfigureEnginesPage& page, std::function<void(T&)> work)
    {
        // Call this before the click that opens the dialog: the click does not return until the
        // dialog closes, and the timer fires in between. `work` is captured by value because this
        // function has returned by then. The dialog is looked up among the page's children, so it
        // must have the page as an ancestor.
        QTimer::singleShot(0, &page, [&page, work] {
            T* dialog = page.findChild<T*>();
            ASSERT_NE(dialog, nullptr);
            work(*dialog);
        });
    }
    // Replaces the whole text instead of adding to it. QLineEdit::setText emits textChanged but
    // not textEdited, and it cuts the text to the edit's maximum length.
    static void Type(ui::Dialog& dialog, int edit, const QString& text)
    {
        qobject_cast<QLineEdit*>(dialog.GetDlgItem(edit))->setText(text);
    }
    static bool Enabled(const ui::Dialog& dialog, int id) { return dialog.GetDlgItem(id)->isEnabled(); }

    void StoreStyle(const std::string& name, const client::TranslationEngineSpecificationRef& spec)
    {
        // The empty name stands for the default style, so a stored style starts with the engine's
        // default preferences. Engine settings that shape those defaults must therefore be made
        // before this call.
        const com::ComPtr<IDispatch> preferences = Window().GetOptionPreferences("", spec);
        window->WriteOptionPreferences(name, spec, preferences.Get());
    }
    // The specification is built anew from the list entry on every call, and index 1 is right only
    // while the base fixture puts exactly one engine before ours.
    client::TranslationEngineSpecificationRef OtherSpecification() const
    {
        return client::TranslationEngineSpecificationRef(
            client::testing::MakeTestSpecification(locatorState.engines[1]).Get());
    }

    com::ComPtr<testing::FakeEngine> other = testing::FakeEngine::Create();
};

// The page is used without a sheet, since only its name check is called. Formal is stored first so
// that both "Formal" and "fORMAL" collide with it.
TEST_F(EnginePage, ReservedAndStoredNamesAreRefusedInAnyLetterCase)
{
    StoreStyle("Formal", FakeSpecification());
    ConfigureEnginesPage page(&Window());
    struct Case {
        const char* name;
        bool refused;
    };
    // "Default2" shows that whole names are compared, not beginnings. The last name has 32
    // characters, the most the name edit accepts, and must still pass.
    const Case cases[] = {
        {"", true},          {"Default", true},      {"DEFAULT", true},    {"in document", true},
        {"IN DOCUMENT", true}, {"標準設定", true},    {"文書固有", true},     {"________", true},
        {"!!!!!!!!", true},  {"Formal", true},       {"fORMAL", true},     {"Casual", false},
        {"A&B", false},      {"Default2", false},    {"12345678901234567890123456789012", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The literals are read as UTF-8 and go through UTF-16 to the client's narrow form, so the
        // Japanese names reach the check in the encoding it works with.
        const std::string name = client::WideToNarrow(QString::fromUtf8(c.name).toStdU16String());
        const std::optional<std::u16string> refusal = page.ValidateNewStyleName(name);
        EXPECT_EQ(refusal.has_value(), c.refused);
        if (refusal) {
            EXPECT_EQ(*refusal, kStyleExists);
        }
    }
}

// Whatever goes wrong, in the file or in the preferences to be cloned, the loader must give a null
// pointer and not half-filled preferences.
TEST_F(EnginePage, TemplatesAreReadFromCompoundFilesAndAnUnreadableOneGivesNothing)
{
    TempFolder folder;
    // Of the four dictionaries, number 1 is refused by the preferences and number 3 has no name,
    // so a.user and b.user remain. The refusal in the middle must not stop the reading before
    // number 2.
    WriteTemplate(folder / "good.wqpej", "Register=polite\nDictionary_0=a.user\nDictionary_1=refused.user\n"
                                         "Dictionary_2=b.user\nDictionary_3=\n");
    WriteTemplate(folder / "bad-contents.wqpej", "no equals sign\n");
    WriteTemplate(folder / "no-contents.wqpej", "Register=polite\n", false);
    // The text would be valid as stream contents, but the file itself is no compound file.
    WriteWholeFile(folder / "text.wqpej", "Register=polite\n");
    WriteTemplate(folder / "damaged.wqpej", "Register=polite\n");
    // A compound file starts with a header of 512 bytes, so a cut at 700 keeps the header and
    // loses nearly everything behind it. The file can be recognised but not read.
    std::filesystem::resize_file(folder / "damaged.wqpej", 700);
    // A directory with the template extension: the path exists, yet there is no file to open.
    std::filesystem::create_directory(folder / "folder.wqpej");

    struct Case {
        const char* file;
        bool storage;
        HRESULT cloneResult;
        bool loads;
    };
    // good.wqpej appears three times. It loads once; in the other two rows the file is fine and
    // the preferences fail, first by offering no storage and then by refusing to be cloned.
    const Case cases[] = {
        {"good.wqpej", true, S_OK, true},          {"good.wqpej", false, S_OK, false},
        {"good.wqpej", true, E_OUTOFMEMORY, false}, {"bad-contents.wqpej", true, S_OK, false},
        {"no-contents.wqpej", true, S_OK, false},  {"text.wqpej", true, S_OK, false},
        {"damaged.wqpej", true, S_OK, false},      {"folder.wqpej", true, S_OK, false},
        {"missing.wqpej", true, S_OK, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.storage ? "" : ", no storage") + (FAILED(c.cloneResult) ? ", no clone" : ""));
        const com::ComPtr<TestPreferences> original = TestPreferences::Create();
        // kept.user must not turn up in the loaded preferences: the dictionaries of the file
        // replace those of the original and are not added to them.
        original->values = {{u"Register", u"plain"}, {u"Dictionary_0", u"kept.user"}, {u"Dictionary_1", u""}};
        original->offersStorage = c.storage;
        original->cloneResult = c.cloneResult;
        original->refusedDictionaries = {u"refused.user"};
        const com::ComPtr<IDispatch> loaded =
            client::LoadStylePreferencesFromFile(folder / c.file, client::testing::AsDispatch(original).Get(), true);
        ASSERT_EQ(static_cast<bool>(loaded), c.loads);
        EXPECT_EQ(original->values[u"Register"], u"plain") << "the original is left as it was";
        if (loaded) {
            EXPECT_EQ(ValueOf(loaded.Get(), u"Register"), u"polite");
            EXPECT_EQ(client::ITranslationPreferences2Helper(loaded.Get()).GetDictionaries(),
                      (std::vector<std::u16string>{u"a.user", u"b.user"}));
        }
    }
}

// The user's folder goes before the machine's, and the machine's serves when the user has none. A
// pair without a key of its own finds nothing, even while another pair's folders are set.
TEST_F(EnginePage, TheTemplateFolderOfAPair)
{
    struct Case {
        const char* what;
        std::u16string user;
        std::u16string machine;
        std::string pair;
        std::optional<std::string> folder;
        std::string pattern;
    };
    const Case cases[] = {
        {"the user's value", u"/user/templates", u"/machine/templates", "English to Japanese", "/user/templates", "*.wqpej"},
        {"the machine's value", u"", u"/machine/templates", "English to Japanese", "/machine/templates", "*.wqpej"},
        {"no value", u"", u"", "English to Japanese", std::nullopt, ""},
        {"another pair", u"/user/templates", u"/machine/templates", "English to Korean", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both roots are emptied first, or a folder from the row before would answer for this one.
        // The results are ignored because the key may not exist yet.
        RegDeleteTreeW(HKEY_CURRENT_USER, kEtoJKey);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, kEtoJKey);
        // A row without a folder leaves the key out altogether instead of writing a blank value.
        if (!c.user.empty())
            SetInstallFolder(HKEY_CURRENT_USER, kEtoJKey, c.user);
        if (!c.machine.empty())
            SetInstallFolder(HKEY_LOCAL_MACHINE, kEtoJKey, c.machine);
        const std::optional<client::StyleTemplateFolder> found = client::FindStyleTemplateFolder(c.pair);
        ASSERT_EQ(found.has_value(), c.folder.has_value());
        if (found) {
            EXPECT_EQ(found->folder, std::filesystem::path(*c.folder));
            EXPECT_EQ(found->pattern, c.pattern);
        }
    }
    // The opposite direction has its own key and its own extension, wqpje in place of wqpej.
    SetInstallFolder(HKEY_CURRENT_USER, u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\TechDict\\JtoE", u"/je");
    ASSERT_TRUE(client::FindStyleTemplateFolder("Japanese to English"));
    EXPECT_EQ(client::FindStyleTemplateFolder("Japanese to English")->pattern, "*.wqpje");
}

// Follows the buttons as the current style changes from the default to Formal and, after the
// deletion, back to the default. The sheet ends with Cancel, which must not bring the style back.
TEST_F(EnginePage, RenameAndDeleteFollowTheStyleAndDeletingMakesTheDefaultCurrent)
{
    StoreStyle("Formal", FakeSpecification());
    // Answer 1 confirms the question; the next test gives 2, which keeps the style.
    alerts.answer = [](const client::AlertContent&) { return 1; };
    RunSheet([&](ConfigDialog&, ConfigureEnginesPage& page) {
        EXPECT_EQ(page.WorkingPair(), "English to Japanese");
        EXPECT_EQ(page.GetCurrentOptionName(page.WorkingPair()), "");
        // 1108 is the rename button and 1109 the delete button. Both are disabled while the
        // default style, whose name is empty, is current, as it can be neither renamed nor
        // deleted.
        EXPECT_FALSE(page.GetDlgItem(1108)->isEnabled());
        EXPECT_FALSE(page.GetDlgItem(1109)->isEnabled());
        // Position 0 is the default style, so the one stored style is at 1.
        page.StyleChooser()->ChooseOption(1);
        EXPECT_EQ(page.GetCurrentOptionName(page.WorkingPair()), "Formal");
        EXPECT_TRUE(page.GetDlgItem(1108)->isEnabled());
        EXPECT_TRUE(page.GetDlgItem(1109)->isEnabled());
        qobject_cast<QPushButton*>(page.GetDlgItem(1109))->click();
        EXPECT_EQ(page.GetCurrentOptionName(page.WorkingPair()), "");
        // The page and the chooser are asked separately, since both must have gone back to the
        // default.
        EXPECT_EQ(page.StyleChooser()->GetCurrentOption(), "");
        EXPECT_FALSE(page.GetDlgItem(1109)->isEnabled());
    });
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 310);
    EXPECT_EQ(alerts.shown[0].text, u"Delete option [ Formal ] style?");
    EXPECT_FALSE(Window().OptionExists(FakeSpecification(), "Formal")) << "deleting takes effect at once";
}

// The question follows the interface language, and the Japanese wording also names the direction
// of the pair, which is why that language is tried with both pairs.
TEST_F(EnginePage, DeletingAsksInTheInterfaceLanguageAndNoKeepsTheStyle)
{
    struct Case {
        int language;
        std::string pair;
        std::u16string question;
    };
    const Case cases[] = {
        {0, "English to Japanese", u"Delete option [ Formal ] style?"},
        {1, "English to Japanese", u"E to J 翻訳スタイル [ Formal ] を削除します。\nよろしいですか？"},
        {1, "Japanese to English", u"J to E 翻訳スタイル [ Formal ] を削除します。\nよろしいですか？"},
    };
    // Both pairs get a style of the same name, so that option 1 is Formal whichever pair is
    // chosen.
    StoreStyle("Formal", FakeSpecification());
    StoreStyle("Formal", OtherSpecification());
    alerts.answer = [](const client::AlertContent&) { return 2; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair + " in language " + std::to_string(c.language));
        // The scope is opened before the sheet is built and lasts for the whole round, so page and
        // question are made in the same language.
        client::testing::LanguageScope language(c.language);
        alerts.shown.clear();
        RunSheet([&](ConfigDialog&, ConfigureEnginesPage& page) {
            // The pair comes first, because the option chosen next is a position in the list of
            // that pair.
            page.SetCurrentLanguagePair(c.pair);
            page.StyleChooser()->ChooseOption(1);
            qobject_cast<QPushButton*>(page.GetDlgItem(1109))->click();
            EXPECT_EQ(page.GetCurrentOptionName(c.pair), "Formal");
        });
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].text, c.question);
    }
    EXPECT_TRUE(Window().OptionExists(FakeSpecification(), "Formal"));
    EXPECT_TRUE(Window().OptionExists(OtherSpecification(), "Formal"));
}

// Two kinds of state part ways here: a new style is stored as soon as its dialog is confirmed,
// while the choice of the current style waits for OK on the sheet.
TEST_F(EnginePage, ANewStyleIsNamedCheckedAndStoredAtOnce)
{
    StoreStyle("Formal", FakeSpecification());
    RunSheet([&](ConfigDialog&, ConfigureEnginesPage& page) {
        // Both flags start with the value the test does not expect, so a callback that never ran
        // would fail the checks below.
        bool okWhileEmpty = true;
        bool openAfterRefusal = false;
        WhenShown<NewOptionStyleDlg>(page, [&](NewOptionStyleDlg& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("E to J New Style"));
            okWhileEmpty = Enabled(dialog, 1);
            // 40 characters go in and 32 must remain.
            Type(dialog, 1110, QString(40, u'x'));
            EXPECT_EQ(dialog.GetDlgItemText(1110).size(), 32) << "a name takes at most 32 characters";
            // Differs from the stored Formal only in case, so OK raises the alert and the dialog
            // stays open for another try.
            Type(dialog, 1110, QStringLiteral("formal"));
            // The buttons carry their control id as object name; "1" is OK.
            dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
            openAfterRefusal = dialog.isVisible();
            // Qt reads an ampersand in button and menu texts as a shortcut mark, so this name
            // shows that the style keeps it unchanged.
            Type(dialog, 1110, QStringLiteral("A&B"));
            dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
        });
        qobject_cast<QPushButton*>(page.GetDlgItem(1107))->click();
        EXPECT_FALSE(okWhileEmpty);
        EXPECT_TRUE(openAfterRefusal);
        EXPECT_EQ(page.GetCurrentOptionName(page.WorkingPair()), "A&B");
    });
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, kStyleExists);
    EXPECT_TRUE(Window().OptionExists(FakeSpecification(), "A&B")) << "kept though the sheet was cancelled";
    EXPECT_EQ(Window().GetCurrentOptionName("English to Japanese"), "") << "the choice reaches the program on OK";
}

// The plain text file is listed as a template like the good one, and it fails only when the style
// is to be made from it.
TEST_F(EnginePage, ATemplateThatCannotBeReadIsReportedAndMakesNoStyle)
{
    TempFolder folder;
    WriteTemplate(folder / "good.wqpej", "Register=polite\n");
    WriteWholeFile(folder / "plain.wqpej", "Register=polite\n");
    // The new style dialog finds the templates through this key, so it must be set before the
    // sheet opens.
    SetInstallFolder(HKEY_CURRENT_USER, kEtoJKey, folder.Path().u16string());
    // Template loading needs preferences that offer storage; without this the good file would fail
    // as well.
    engine->defaultsOfferStorage = true;
    struct Case {
        const char* file;
        const char* name;
        bool made;
    };
    const Case cases[] = {{"plain.wqpej", "FromPlain", false}, {"good.wqpej", "FromGood", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        alerts.shown.clear();
        RunSheet([&](ConfigDialog&, ConfigureEnginesPage& page) {
            WhenShown<NewOptionStyleDlg>(page, [&](NewOptionStyleDlg& dialog) {
                ASSERT_NE(dialog.Chooser(), nullptr);
                const std::vector<std::string>& files = dialog.Chooser()->TemplateFiles();
                // The file is searched by the end of its path, so the test depends neither on the
                // order of the list nor on the temporary folder's name.
                const auto found = std::find_if(files.begin(), files.end(),
                                                [&](const std::string& file) { return file.ends_with(c.file); });
                ASSERT_NE(found, files.end());
                dialog.Chooser()->ChooseTemplate(static_cast<int>(found - files.begin()));
                // A chosen template is kept as a file URL, which tells it from the plain name of
                // an existing style.
                EXPECT_TRUE(dialog.OriginalStyle().starts_with("file:///"));
                Type(dialog, 1110, QString::fromLatin1(c.name));
                dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
            });
            qobject_cast<QPushButton*>(page.GetDlgItem(1107))->click();
        });
        EXPECT_EQ(Window().OptionExists(FakeSpecification(), c.name), c.made);
        EXPECT_EQ(alerts.shown.size(), c.made ? 0u : 1u);
        if (!c.made) {
            EXPECT_EQ(alerts.shown[0].templateId, 304);
            // The alert must give the full path, so that the user can tell which file is at fault.
            EXPECT_NE(alerts.shown[0].text.find(client::NarrowToWideString((folder / c.file).string())), std::u16string::npos);
        }
    }
    // Reads the style back from the window to show that the template's value was stored, not just
    // the name.
    const com::ComPtr<IDispatch> made = Window().GetOptionPreferences("FromGood", FakeSpecification());
    EXPECT_EQ(ValueOf(made.Get(), u"Register"), u"polite");
}

// A name that equals the old one apart from case counts as no change, and an empty name is no
// name, so neither may be confirmed.
TEST_F(EnginePage, RenamingToTheSameNameInOtherCaseKeepsOKDisabled)
{
    StoreStyle("Formal", FakeSpecification());
    RunSheet([&](ConfigDialog&, ConfigureEnginesPage& page) {
        page.StyleChooser()->ChooseOption(1);
        std::vector<bool> okStates;
        WhenShown<RenOptionStyleDlg>(page, [&](RenOptionStyleDlg& dialog) {
            EXPECT_EQ(dialog.GetDlgItemText(1120), QStringLiteral("Formal"));
            // "Polite" must stay last, because the click after the loop confirms whatever the edit
            // then holds.
            for (const char* typed : {"Formal", "FORMAL", "", "Polite"}) {
                Type(dialog, 1121, QString::fromLatin1(typed));
                okStates.push_back(Enabled(dialog, 1));
            }
            dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
        });
        qobject_cast<QPushButton*>(page.GetDlgItem(1108))->click();
        // Compared after the dialog has closed; had it never opened, the list would be empty and
        // the check would fail.
        EXPECT_EQ(okStates, (std::vector<bool>{false, false, false, true}));
        EXPECT_EQ(page.GetCurrentOptionName(page.WorkingPair()), "Polite");
    });
    EXPECT_TRUE(Window().OptionExists(FakeSpecification(), "Polite"));
    EXPECT_FALSE(Window().OptionExists(FakeSpecification(), "Formal"));
}

TEST_F(EnginePage, AnotherPairChosenAndCancelledLeavesTheProgramsPairAndOKTakesIt)
{
    // Cancel must come first: it expects the program still on English to Japanese, and the OK
    // round moves it to the other pair for good.
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "OK" : "Cancel");
        // The style made in the cancelled round stays stored, so the second round needs a
        // different name to avoid being refused.
        const std::string style = confirm ? "Confirmed" : "Cancelled";
        RunSheet([&](ConfigDialog& sheet, ConfigureEnginesPage& page) {
            page.SetCurrentLanguagePair("Japanese to English");
            EXPECT_EQ(page.Description(), u"1") << "the pair's engine describes itself";
            WhenShown<NewOptionStyleDlg>(page, [&](NewOptionStyleDlg& dialog) {
                EXPECT_EQ(dialog.windowTitle(), QStringLiteral("J to E New Style"));
                Type(dialog, 1110, QString::fromStdString(style));
                dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
            });
            qobject_cast<QPushButton*>(page.GetDlgItem(1107))->click();
            // OK closes the sheet here, and RunSheet then finds it hidden and does not press
            // Cancel.
            if (confirm)
                Press(sheet, QDialogButtonBox::Ok);
        });
        EXPECT_EQ(Window().GetCurrentLanguagePair(), confirm ? "Japanese to English" : "English to Japanese");
        EXPECT_TRUE(Window().OptionExists(OtherSpecification(), style)) << "a style made meanwhile stays";
        EXPECT_EQ(Window().GetCurrentOptionName("Japanese to English"), confirm ? style : "");
    }
}

TEST_F(EnginePage, TheSpanishPageHasOnlyTheChoosersAndEdit)
{
    // Must be in place before the sheet is built, as the language decides which controls the page
    // has.
    client::testing::LanguageScope spanish(2);
    RunSheet([&](ConfigDialog&, ConfigureEnginesPage& page) {
        EXPECT_EQ(page.windowTitle(), QStringLiteral("Motor de traducción"));
        // GetDlgItem gives null for a control the page does not have. 1107 to 1109 are the buttons
        // for a new style, renaming and deleting.
        for (int missing : {1103, 1107, 1108, 1109})
            EXPECT_EQ(page.GetDlgItem(missing), nullptr) << missing;
        ASSERT_NE(page.PairChooser(), nullptr);
        ASSERT_NE(page.StyleChooser(), nullptr);
        qobject_cast<QPushButton*>(page.GetDlgItem(1106))->click();
    });
    ASSERT_EQ(alerts.shown.size(), 1u) << "Edit works: no editor is installed, and the page says so";
    EXPECT_EQ(alerts.shown[0].text, u"Esta máquina de traducción no acepta opciones de traducción.");
}

// The editor is shown modeless, so the sheet has to be disabled while it is up and enabled again
// once it reports that it has finished.
TEST_F(EnginePage, EditOpensTheEnginesEditorOverTheSheetAndStoresTheEditedStyle)
{
    const CLSID editorClass = {0x2D7F3C90, 0x61A4, 0x4B2E, {0x8C, 0x05, 0x7E, 0x19, 0x44, 0xA0, 0x3B, 0x6D}};
    const com::ComPtr<client::testing::TestOptionsEditor> editor = client::testing::TestOptionsEditor::Create();
    // Must stay alive while the sheet runs, because the page gets the editor by the ProgID this
    // object serves. The lambda refers to `editor`, which is declared earlier and so outlives it.
    const client::testing::ServedClass served(u"Test.PageOptionsEditor", editorClass, [&] {
        // Going through one named interface makes the conversion to IUnknown definite, and the
        // returned pointer holds its own reference.
        return com::ComPtr<IUnknown>(static_cast<IPreferencesEditing*>(editor.Get()));
    });
    locatorState.engines[0].preferencesEditorProgID = u"Test.PageOptionsEditor";
    // Set before StoreStyle, since the stored style is made from the engine's defaults.
    engine->defaultsCountChanges = true;
    StoreStyle("Formal", FakeSpecification());
    bool sheetDisabledWhileShown = false;
    RunSheet([&](ConfigDialog& sheet, ConfigureEnginesPage& page) {
        page.StyleChooser()->ChooseOption(1);
        // Plays the user's part while the editor is up: it changes a preference and then reports
        // the end through the notifier, after which the page can store the style and enable the
        // sheet.
        editor->whenShown = [&](const client::testing::TestOptionsEditor::Showing& showing) {
            sheetDisabledWhileShown = !sheet.isEnabled();
            client::ITranslationPreferences2Helper(editor->editing.Get()).SetPreference(u"Register", u"polite");
            com::ComPtr<IPreferencesEditorNotifier> notifier;
            ASSERT_EQ(showing.notifier->QueryInterface(IID_IPreferencesEditorNotifier, notifier.ReleaseAndGetVoidAddress()),
                      S_OK);
            notifier->NoteShowPreferencesDialogFinished(nullptr);
        };
        qobject_cast<QPushButton*>(page.GetDlgItem(1106))->click();
        EXPECT_TRUE(sheet.isEnabled());
    });
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_TRUE(sheetDisabledWhileShown);
    ASSERT_EQ(editor->shownModeless.size(), 1u);
    EXPECT_EQ(editor->shownModeless[0].styleName, u"Formal");
    const com::ComPtr<IDispatch> stored = Window().GetOptionPreferences("Formal", FakeSpecification());
    EXPECT_EQ(ValueOf(stored.Get(), u"Register"), u"polite");
}

TEST_F(EnginePage, NoMoreThanTwentyStylesForAPair)
{
    // The default style takes a place too, so 19 stored styles fill the limit of 20.
    for (int style = 1; style < 20; ++style)
        StoreStyle("Style" + std::to_string(style), FakeSpecification());
    RunSheet([&](ConfigDialog&, ConfigureEnginesPage& page) {
        ASSERT_EQ(page.StyleChooser()->Names().size(), 20u);
        // No callback is queued to close a dialog, so the click must come back on its own after
        // the alert.
        qobject_cast<QPushButton*>(page.GetDlgItem(1107))->click();
        EXPECT_EQ(page.findChild<NewOptionStyleDlg*>(), nullptr);
    });
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, u"Max Over");
}

} // namespace
} // namespace quick
