// The staged StyleProfileManager as a person uses it, on an X server of the test's own, over
// the staged engine and a registry of the test's own holding two English-to-Japanese styles:
// a style made with Insert, renamed with F2 and deleted with Delete, each seen by an engine
// client's suite owner in the test's process and in the tree's rows on the window's pictures; a style exported with its user
// dictionary from the File menu into a folder typed in the chooser, and imported again with
// the clashing dictionary given a new name. The pictures are kept in the build folder.
#include "client/engine/EngineConfigList.h"
#include "client/engine/TranslationStyleStore.h"
#include "client/engine/XQDictionaryInformationHelper.h"
#include "client/engine/framework/TranslationEngineSuiteOwner.h"
#include "client/engine/test/XServerSession.h"
#include "common/interfaces/TranslationEngineLocatorLib.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "common/prefs/SharedPrefFiles.h"
#include "common/prefs/UILanguage.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/base/test/ScopedVariable.h"
#include "platform/base/test/TempFolder.h"
#include "platform/base/test/UnderValgrind.h"
#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace styles {
namespace {

constexpr int kPatienceMs = client::testing::XServerSession::kPatienceMs;
constexpr const char* kPair = "English to Japanese";
constexpr const char* kTitle = "Quillmark K MAX 2005 Translation Style Manager";
constexpr std::u16string_view kMarkName = u"HTMLBaseURL";
constexpr std::u16string_view kContractsMark = u"http://contracts.example/";

// Runs the event loop until the condition holds, at most the patience; whether it holds.
bool WaitFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(kPatienceMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

bool IsWhite(QRgb pixel)
{
    return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255;
}

bool IsInk(QRgb pixel)
{
    return qGray(pixel) < 160;
}

// The tree's rows in a picture of the window: the tree is the white area along the column
// just inside the window's right edge (where no text reaches); each band of lines holding
// ink there is one row (a selected row's highlight among them).
int TreeRows(const QImage& picture)
{
    if (picture.isNull())
        return -1;
    const int edge = picture.width() - 8;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        if (IsWhite(picture.pixel(edge, y))) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    int rows = 0;
    bool inRow = false;
    for (int y = top; top >= 0 && y <= bottom; ++y) {
        bool ink = false;
        for (int x = 2; x < edge && !ink; ++x)
            ink = IsInk(picture.pixel(x, y));
        rows += ink && !inRow ? 1 : 0;
        inRow = ink;
    }
    return rows;
}


// An engine client's suite owner without a preference file of its own, as another program
// of the suite holds one.
class SuiteObserver : public client::TranslationEngineSuiteOwner {
public:
    std::unique_ptr<client::PrefFile> CreatePrefFile() override { return nullptr; }
    void ValidatePreferences(IDispatch*) override {}
    bool EditOptionPreferences(const std::string&, const client::TranslationEngineSpecificationRef&, IDispatch*,
                               QWidget*) override
    {
        return false;
    }
};

class AsAPersonUsesIt : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (RunningUnderValgrind())
            GTEST_SKIP() << kQtProcessStartUnderValgrind;
        ASSERT_TRUE(std::filesystem::exists(stage_ / "bin" / "StyleProfileManager") &&
                    std::filesystem::exists(stage_ / "bin" / "EngineEnJa") &&
                    std::filesystem::is_directory(stage_ / "registry"))
            << "the suite is not staged in " << stage_ << ": run ./x stage";
        std::filesystem::copy(stage_ / "registry", registryFolder_.Path(), std::filesystem::copy_options::recursive);
        registry_.emplace("SUITE_REGISTRY_DIR", registryFolder_.Path().c_str());
        // The program speaks English, whatever a first start would choose.
        client::XQCommonPrefsFile prefs;
        prefs.WriteInt(client::kUseOSUserDefaultUILanguageValue, 0);
        prefs.WriteString(client::kCurrentUILanguageValue,
                          std::string_view(client::GetUILanguageName(client::eUILanguageEnglish)));
        com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
        com::RegisterInterfaceDescriptions(com::declared::TranslationInterfaces);
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        initialized_ = true;
        const client::TranslationEngineSpecificationRef spec = client::GetEngineSpecificationForLanguagePair(kPair);
        ASSERT_FALSE(spec.IsEmpty()) << "the staged locator offers no English-to-Japanese engine";
        engineName_ = spec.GetFullName(client::kNarrow);
        com::ComPtr<ITranslationEngine3> engine;
        ASSERT_EQ(spec.GetRemoteTranslationEngine().As(&engine), S_OK);
        for (const char* name : {"Contracts", "Manuals"}) {
            com::ComPtr<IDispatch> preferences;
            ASSERT_EQ(engine->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf()), S_OK);
            if (std::string_view(name) == "Contracts")
                client::ITranslationPreferences2Helper(preferences.Get()).SetPreference(kMarkName, kContractsMark);
            client::WriteTranslationStyle(engineName_, name, preferences.Get());
        }
    }
    void TearDown() override
    {
        screen.Stop();
        if (initialized_)
            CoUninitialize();
    }

    // Whether the engine client's suite owner of this process sees the style the program in
    // its own process stored, letter case counting.
    bool HasStyle(const std::string& name)
    {
        const client::TranslationEngineSpecificationRef spec = client::GetEngineSpecificationForLanguagePair(kPair);
        const std::vector<std::string> names = client::TranslationStyleNames(engineName_);
        const bool listed = std::find(names.begin(), names.end(), name) != names.end();
        return observer_.OptionExists(spec, name) && listed;
    }

    // The value that tells Contracts from the engine's defaults, as the suite owner loads the
    // stored style.
    std::u16string MarkOf(const std::string& name)
    {
        const client::TranslationEngineSpecificationRef spec = client::GetEngineSpecificationForLanguagePair(kPair);
        const com::ComPtr<IDispatch> preferences = observer_.GetOptionPreferences(name, spec);
        return preferences ? client::ITranslationPreferences2Helper(preferences.Get()).GetPreference(kMarkName)
                           : std::u16string();
    }

    bool Keys(const QStringList& keys)
    {
        QStringList arguments{"key", "--delay", "50"};
        return screen.Run("xdotool", arguments + keys).has_value();
    }

    // The tree's rows once they are `expected`, or the last count seen.
    int RowsOnceThey(int expected, const QString& window, const QString& name)
    {
        int rows = -1;
        WaitFor([&] {
            rows = TreeRows(screen.Grab(window, QStringLiteral(SCREENSHOT_FOLDER "/") + name));
            return rows == expected;
        });
        return rows;
    }

    // Focuses the dialog titled so and types the text over its field's selection, then Return.
    bool AnswerDialog(const QString& title, const QString& text)
    {
        return screen.FocusWindowNamed(title) && screen.Run("xdotool", {"type", "--delay", "50", text}) &&
               Keys({"Return"});
    }

    SuiteObserver observer_;
    std::filesystem::path stage_ = STAGE_FOLDER;
    TempFolder registryFolder_;
    TempFolder home_;
    std::optional<ScopedVariable> registry_;
    ScopedVariable homeVariable_{"HOME", home_.Path().c_str()};
    ScopedVariable configVariable_{"XDG_CONFIG_HOME", (home_.Path() / ".config").c_str()};
    bool initialized_ = false;
    std::string engineName_;
    client::testing::XServerSession screen;
};

TEST_F(AsAPersonUsesIt, AStyleIsMadeRenamedAndDeletedWithTheKeys)
{
    ASSERT_TRUE(screen.Start({"Xvfb", "xdotool", "import"}));
    ASSERT_TRUE(screen.StartProgram(QString::fromStdString((stage_ / "bin" / "StyleProfileManager").string())));
    const std::optional<QString> window = screen.FocusWindowNamed(kTitle);
    ASSERT_TRUE(window) << "no window titled " << kTitle;
    // The root, the default style, Contracts and Manuals.
    const int firstRows = RowsOnceThey(4, *window, "styles-first.png");
    ASSERT_EQ(firstRows, 4);

    // Home is the root; Contracts is two rows below it.
    ASSERT_TRUE(Keys({"Home", "Down", "Down", "Insert"}));
    ASSERT_TRUE(AnswerDialog("E to J New Style", "Legal"));
    ASSERT_TRUE(WaitFor([&] { return HasStyle("Legal"); })) << "New stored nothing";
    EXPECT_EQ(MarkOf("Legal"), kContractsMark) << "the new style is a copy of the selected one";
    EXPECT_EQ(RowsOnceThey(firstRows + 1, *window, "styles-new.png"), firstRows + 1);

    // Default, Contracts, Legal: Legal is three rows below the root.
    ASSERT_TRUE(screen.FocusWindowNamed(kTitle));
    ASSERT_TRUE(Keys({"Home", "Down", "Down", "Down", "F2"}));
    ASSERT_TRUE(AnswerDialog("Rename Translation Style", "Legal2"));
    ASSERT_TRUE(WaitFor([&] { return HasStyle("Legal2") && !HasStyle("Legal"); })) << "Rename did not move the style";
    EXPECT_EQ(MarkOf("Legal2"), kContractsMark);
    EXPECT_EQ(RowsOnceThey(firstRows + 1, *window, "styles-renamed.png"), firstRows + 1);

    ASSERT_TRUE(screen.FocusWindowNamed(kTitle));
    ASSERT_TRUE(Keys({"Home", "Down", "Down", "Down", "Delete"}));
    // The question is the other window under the program's title; its first button, No, has
    // the focus and it has no default button: Tab and the space bar answer Yes.
    std::optional<QString> question;
    ASSERT_TRUE(WaitFor([&] {
        const std::optional<QString> shown = screen.Run("xdotool", {"search", "--onlyvisible", "--name", kTitle});
        for (const QString& id : shown.value_or(QString()).split('\n', Qt::SkipEmptyParts))
            question = id != *window ? std::optional<QString>(id) : question;
        return question.has_value();
    })) << "no question was asked";
    ASSERT_TRUE(screen.Run("xdotool", {"windowfocus", "--sync", *question}));
    ASSERT_TRUE(Keys({"Tab", "space"}));
    ASSERT_TRUE(WaitFor([&] { return !HasStyle("Legal2"); })) << "Delete kept the style";
    EXPECT_TRUE(HasStyle("Contracts") && HasStyle("Manuals"));
    EXPECT_EQ(RowsOnceThey(firstRows, *window, "styles-last.png"), firstRows);
}

TEST_F(AsAPersonUsesIt, AStyleIsExportedWithItsDictionaryAndImportedUnderNewNames)
{
    const client::TranslationEngineSpecificationRef spec = client::GetEngineSpecificationForLanguagePair(kPair);
    const com::ComPtr<IDispatch> engine = spec.GetRemoteTranslationEngine();
    const client::XQDictionaryInformationHelper information(engine.Get());
    ASSERT_EQ(information.CreateDictionary(2, u"Legal"), 0);
    const std::u16string legal = information.GetDictionaryMangledName(2, u"Legal");
    const std::filesystem::path dictionary = information.GetDictionaryFilePath(2, legal);
    ASSERT_TRUE(std::filesystem::is_regular_file(dictionary)) << "the engine made no dictionary file";
    com::ComPtr<ITranslationEngine3> engine3;
    com::ComPtr<IDispatch> contracts;
    ASSERT_EQ(engine.As(&engine3), S_OK);
    ASSERT_EQ(engine3->GetDefaultPreferences(contracts.ReleaseAndGetAddressOf()), S_OK);
    client::ReadTranslationStyle(engineName_, "Contracts", contracts.Get());
    client::ITranslationPreferences2Helper(contracts.Get()).SetDictionaries({legal});
    client::WriteTranslationStyle(engineName_, "Contracts", contracts.Get());
    TempFolder exported;

    ASSERT_TRUE(screen.Start({"Xvfb", "xdotool", "import"}));
    ASSERT_TRUE(screen.StartProgram(QString::fromStdString((stage_ / "bin" / "StyleProfileManager").string())));
    const std::optional<QString> window = screen.FocusWindowNamed(kTitle);
    ASSERT_TRUE(window) << "no window titled " << kTitle;
    ASSERT_EQ(RowsOnceThey(4, *window, "styles-transfer-first.png"), 4);

    // Contracts is two rows below the root; the File menu's Export.
    ASSERT_TRUE(Keys({"Home", "Down", "Down", "alt+f", "e"}));
    const QString folder = QString::fromStdU16String(exported.Path().u16string());
    ASSERT_TRUE(AnswerDialog("Select Folder", folder));
    const std::filesystem::path styleFile = exported.Path() / "Quillmark K MAX Translation Style.WQPEJ";
    ASSERT_TRUE(WaitFor([&] {
        return std::filesystem::exists(styleFile) && std::filesystem::exists(exported.Path() / dictionary.filename());
    })) << "the folder holds no export";
    // The export's progress dialog closes after the last copy; until then it holds the input.
    ASSERT_TRUE(WaitFor([&] { return !screen.Run("xdotool", {"search", "--onlyvisible", "--name", "^Export$"}); }))
        << "the export's progress dialog stays open";

    ASSERT_TRUE(screen.FocusWindowNamed(kTitle));
    ASSERT_TRUE(Keys({"alt+f", "i"}));
    ASSERT_TRUE(AnswerDialog("Select Folder", folder));
    const std::optional<QString> rename = screen.FocusWindowNamed("Rename Translation Style");
    ASSERT_TRUE(rename);
    EXPECT_GT(client::testing::ColourCount(screen.GrabOnceDrawn(*rename, SCREENSHOT_FOLDER "/styles-import-rename.png")), 1);
    ASSERT_TRUE(AnswerDialog("Rename Translation Style", "Imported"));
    const std::optional<QString> question = screen.FocusWindowNamed("翻訳スタイルのインポート");
    ASSERT_TRUE(question);
    EXPECT_GT(client::testing::ColourCount(screen.GrabOnceDrawn(*question, SCREENSHOT_FOLDER "/styles-import-question.png")), 1);
    // The first choice has the focus: Down chooses the new name, Tab goes to its field.
    ASSERT_TRUE(Keys({"Down", "Tab"}));
    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "50", "Legal2"}) && Keys({"Return"}));
    ASSERT_TRUE(WaitFor([&] { return HasStyle("Imported"); })) << "the import stored no style";
    com::ComPtr<IDispatch> imported;
    ASSERT_EQ(engine3->GetDefaultPreferences(imported.ReleaseAndGetAddressOf()), S_OK);
    client::ReadTranslationStyle(engineName_, "Imported", imported.Get());
    const std::u16string renamed = information.GetDictionaryMangledName(2, u"Legal2");
    EXPECT_EQ(client::ITranslationPreferences2Helper(imported.Get()).GetDictionaries(), std::vector<std::u16string>{renamed});
    EXPECT_EQ(ReadWholeFile(information.GetDictionaryFilePath(2, renamed)), ReadWholeFile(dictionary));
}

} // namespace
} // namespace styles
