// The window as the owner of its engine: the choices it keeps in its own preferences, the
// styles it stores and applies, the status bar with the two choosers and the pair commands.
#include "quick/test/WindowFixture.h"

#include "common/services/EngineClientErrors.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "client/engine/TranslationStyleStore.h"
#include "client/engine/widgets/EngineChooserStatusBar.h"
#include "client/framework/ExceptionReport.h"
#include "common/prefs/SharedPrefFiles.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/FrameWindow.h"

#include <algorithm>
#include <optional>

namespace quick {
namespace {

using testing::WindowFixture;
using Values = std::map<std::u16string, std::u16string>;

constexpr const char* kFakeEngine = "Fake 1";
constexpr const char* kOtherEngine = "Other 1";
constexpr const char* kEnJa = "English to Japanese";
constexpr const char* kJaEn = "Japanese to English";

// The raw image of a style as the shared translation-engine preferences hold it.
void WriteStyleImage(const std::string& engineName, const std::string& name, const std::string& image)
{
    client::XQPrefsFile_TranslationEnginePrefs prefs;
    HKEY engineKey = nullptr;
    ASSERT_EQ(RegCreateKeyExA(prefs.OpenKey(), engineName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &engineKey,
                              nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(engineKey, name.empty() ? nullptr : name.c_str(), 0, REG_BINARY,
                   reinterpret_cast<const BYTE*>(image.data()), static_cast<DWORD>(image.size()));
    RegCloseKey(engineKey);
}

std::optional<std::string> ReadStyleImage(const std::string& engineName, const std::string& name)
{
    client::XQPrefsFile_TranslationEnginePrefs prefs;
    HKEY engineKey = nullptr;
    if (RegOpenKeyExA(prefs.OpenKey(), engineName.c_str(), 0, KEY_READ, &engineKey) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD size = 0;
    std::optional<std::string> image;
    if (RegQueryValueExA(engineKey, name.empty() ? nullptr : name.c_str(), nullptr, nullptr, nullptr, &size) ==
        ERROR_SUCCESS) {
        image.emplace(size, '\0');
        RegQueryValueExA(engineKey, name.empty() ? nullptr : name.c_str(), nullptr, nullptr,
                         reinterpret_cast<BYTE*>(image->data()), &size);
    }
    RegCloseKey(engineKey);
    return image;
}

std::string ImageOf(const Values& values)
{
    const auto preferences = client::testing::TestPreferences::Create();
    preferences->values = values;
    return preferences->Image();
}

class SuiteOwner : public WindowFixture {
protected:
    static std::string Stored(const char* name)
    {
        std::string value;
        GlancePrefFile().ReadString(name, value);
        return value;
    }
};

TEST_F(SuiteOwner, TheEngineAndTheChoicesAreKeptInTheProgramsOwnPreferences)
{
    WriteStyleImage(kFakeEngine, "Formal", ImageOf({{u"Speed", u"2"}}));
    Window();
    EXPECT_TRUE(window->HasEngine()) << "the engine starts with the window";
    EXPECT_EQ(Stored("CurrentEngineFullName"), kFakeEngine);
    window->SetOptionName("Formal");
    EXPECT_EQ(Stored("CurrentOptionName: English to Japanese"), "Formal");
    EXPECT_EQ(window->GetCurrentOptionName(kEnJa), "Formal");
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(SuiteOwner, AChosenStyleReachesTheEngineAsPlainTextAndTranslatesAgain)
{
    WriteStyleImage(kFakeEngine, "Formal", ImageOf({{u"Speed", u"2"}, {u"HTML", u"1"}, {u"SGML", u"1"}}));
    Window().SetSourceText(u"Red fox.");
    Idle();
    ASSERT_EQ(engine->translations.size(), 1u);
    window->SetOptionName("Formal");
    EXPECT_EQ(engine->preferences->values[u"Speed"], u"2");
    EXPECT_EQ(engine->preferences->values[u"HTML"], u"0");
    EXPECT_EQ(engine->preferences->values[u"SGML"], u"0");
    EXPECT_EQ(ReadStyleImage(kFakeEngine, "Formal"), ImageOf({{u"Dictionary_0", u""}, {u"Speed", u"2"}, {u"HTML", u"0"}, {u"SGML", u"0"}}))
        << "the style is stored back checked and as plain text";
    EXPECT_TRUE(window->TranslationPending());
    now += 1000;
    Idle();
    EXPECT_EQ(engine->translations.size(), 2u);
}

TEST_F(SuiteOwner, ADefaultStyleNeverStoredIsTheEnginesDefaults)
{
    engine->defaults = {{u"Speed", u"1"}};
    ASSERT_FALSE(ReadStyleImage(kFakeEngine, ""));
    Window().SetSourceText(u"Red fox.");
    Idle();
    EXPECT_EQ(engine->translations.size(), 1u);
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_FALSE(window->engineFailureNoted);
    window->SetOptionName("");
    EXPECT_EQ(ReadStyleImage(kFakeEngine, ""), ImageOf({{u"Dictionary_0", u""}, {u"Speed", u"1"}, {u"HTML", u"0"}, {u"SGML", u"0"}}));
}

TEST_F(SuiteOwner, AStyleStoredUnchangedIsNotWrittenAgain)
{
    // What follows the image's last line end is no part of the style, so a write shows.
    const std::string image = ImageOf({{u"Dictionary_0", u""}, {u"Speed", u"2"}, {u"HTML", u"0"}, {u"SGML", u"0"}}) + "kept";
    WriteStyleImage(kFakeEngine, "Formal", image);
    Window().SetOptionName("Formal");
    EXPECT_EQ(engine->preferences->values[u"Speed"], u"2");
    EXPECT_EQ(ReadStyleImage(kFakeEngine, "Formal"), image);
}

TEST_F(SuiteOwner, AStyleChangedOrDeletedByAnotherProgramIsTakenUpAtTheNextIdlePass)
{
    WriteStyleImage(kFakeEngine, "Formal", ImageOf({{u"Speed", u"2"}}));
    Window().SetOptionName("Formal");
    ASSERT_EQ(engine->preferences->values[u"Speed"], u"2");
    // The watch is armed before the window goes on, so one write is seen.
    WriteStyleImage(kFakeEngine, "Formal", ImageOf({{u"Speed", u"3"}, {u"HTML", u"0"}, {u"SGML", u"0"}}));
    ASSERT_TRUE(WaitFor([&] { return window->EngineOptionsWatcher().Changed(); }));
    EXPECT_TRUE(window->DoIdle());
    EXPECT_EQ(engine->preferences->values[u"Speed"], u"3");
    EXPECT_EQ(window->GetCurrentOptionName(kEnJa), "Formal");

    client::DeleteTranslationStyle(kFakeEngine, "Formal");
    ASSERT_TRUE(WaitFor([&] { return window->EngineOptionsWatcher().Changed(); }));
    EXPECT_TRUE(window->DoIdle());
    EXPECT_EQ(window->GetCurrentOptionName(kEnJa), "") << "the default style takes the deleted one's place";
    EXPECT_EQ(Stored("CurrentOptionName: English to Japanese"), "");
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(SuiteOwner, DictionariesTheEngineRefusesAreDroppedAndTheOthersKeepTheirOrder)
{
    const client::ITranslationPreferences2Helper helper(static_cast<ITranslationPreferences2*>(engine->preferences.Get()));
    helper.SetDictionaries({u"a.user", u"gone.user", u"b.user"});
    engine->preferences->refusedDictionaries = {u"gone.user"};
    Window();
    EXPECT_EQ(helper.GetDictionaries(), (std::vector<std::u16string>{u"a.user", u"b.user"}));
    EXPECT_FALSE(window->engineFailureNoted);
}

TEST_F(SuiteOwner, PreferencesTheEngineRejectsStopAutomaticTranslation)
{
    engine->preferences->validateResult = E_FAIL;
    Window().SetSourceText(u"Red fox.");
    Idle();
    EXPECT_TRUE(window->engineFailureNoted);
    EXPECT_TRUE(engine->translations.empty());
}

TEST_F(SuiteOwner, AnEngineChangedElsewhereIsStartedAnewWhenThePreferencesAreApplied)
{
    Window();
    ASSERT_TRUE(window->HasEngine());
    window->LoadPreferences();
    EXPECT_TRUE(window->HasEngine()) << "the same engine is kept";
    GlancePrefFile().WriteString("CurrentEngineFullName", kOtherEngine);
    window->LoadPreferences();
    EXPECT_FALSE(window->HasEngine());
    EXPECT_TRUE(window->TranslationPending());
    window->GetEngineChecked();
    EXPECT_EQ(Stored("CurrentEngineFullName"), kFakeEngine);
}

TEST_F(SuiteOwner, ASourceSetBeforeTheFrameSurvivesAnEngineHandOver)
{
    MainWindow early(true, nullptr);
    early.SetSourceText(u"Red fox.");
    early.UseEngineObjects(static_cast<ITranslationEngine3*>(engine.Get()),
                           static_cast<ITranslationPreferences2*>(engine->preferences.Get()),
                           FakeSpecification().Dispatch());
    EXPECT_EQ(early.GetSourceText(), u"Red fox.");
    early.CreateFrame();
    EXPECT_EQ(early.SourcePane()->GetPaneText(), u"Red fox.");
}

TEST_F(SuiteOwner, TheStatusBarHoldsThePairAndStyleChoosersOfTheWindow)
{
    client::EngineChooserStatusBar* bar = Window().StatusBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->PaneCount(), 4);
    EXPECT_EQ(bar->PaneId(0), ui::ID_SEPARATOR);
    EXPECT_EQ(bar->PaneId(1), ID_STATUS_PANE);
    EXPECT_EQ(bar->PaneId(2), client::kEngineChooserIndicator);
    EXPECT_EQ(bar->PaneId(3), client::kStyleChooserIndicator);
    ASSERT_NE(bar->EngineButton(), nullptr);
    ASSERT_NE(bar->StyleButton(), nullptr);
    EXPECT_EQ(bar->EngineButton()->GetOwner(), window.get());
    EXPECT_EQ(bar->StyleButton()->GetOwner(), window.get());
    EXPECT_EQ(bar->EngineButton()->Current(), kEnJa);
    EXPECT_EQ(bar->EngineButton()->GetPairDisplayText(), "E->J");
}

struct TipCase {
    int language;
    const char16_t* engineTip;
    const char16_t* styleTip;
};

void PrintTo(const TipCase& c, std::ostream* out)
{
    *out << "language " << c.language;
}

class ChooserTips : public WindowFixture, public ::testing::WithParamInterface<TipCase> {};

TEST_P(ChooserTips, ComeFromTheProgramsPromptsInTheInterfaceLanguage)
{
    client::testing::LanguageScope language{GetParam().language};
    client::EngineChooserStatusBar* bar = Window().StatusBar();
    EXPECT_EQ(bar->EngineButton()->toolTip().toStdU16String(), GetParam().engineTip);
    EXPECT_EQ(bar->StyleButton()->toolTip().toStdU16String(), GetParam().styleTip);
}

INSTANTIATE_TEST_SUITE_P(Languages, ChooserTips,
                         ::testing::Values(TipCase{0, u"Choose Translation Engine", u"Choose Translation Option"},
                                           TipCase{1, u"翻訳エンジンの選択", u"翻訳オプションの選択"},
                                           TipCase{2, u"Elegir motor de traducción", u"Elegir opción de traducción"}));

TEST_F(SuiteOwner, APairCommandChoosesThatPairAndItsEngine)
{
    const auto other = testing::FakeEngine::Create();
    locatorState.engines.push_back({u"Other", u"1", u"Japanese to English", [other](IDispatch** made) {
                                        return other->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(made));
                                    }});
    Window().SetSourceText(u"赤い狐。");
    Idle();
    ASSERT_EQ(engine->translations.size(), 1u);
    const auto& pairs = window->StatusBar()->EngineButton()->Pairs();
    const auto found = std::find(pairs.begin(), pairs.end(), kJaEn);
    ASSERT_NE(found, pairs.end());
    const unsigned command = client::kFirstChooserEntry + static_cast<unsigned>(found - pairs.begin());
    EXPECT_TRUE(ui::RunCommand(window->Frame()->Route(), command, ui::CommandSource::Posted));
    EXPECT_EQ(window->GetCurrentLanguagePair(), kJaEn);
    EXPECT_EQ(Stored("CurrentLanguagePair"), kJaEn);
    EXPECT_EQ(window->GetEngineSpecification().GetFullName(client::kNarrow), kOtherEngine);
    EXPECT_EQ(window->StatusBar()->EngineButton()->Current(), kJaEn);
    // Storing the new engine's style is a change under the shared key, which the window
    // takes up too; the source is translated once the changes have stopped.
    EXPECT_TRUE(WaitFor([&] {
        now += 1000;
        Idle();
        return !other->translations.empty() && !window->TranslationPending();
    }));
    EXPECT_EQ(engine->translations.size(), 1u);
    ASSERT_FALSE(other->translations.empty()) << "the source is translated again by the pair's engine";
    EXPECT_EQ(other->translations.back().ReadAll().front(), u"赤い狐。");
}

TEST_F(SuiteOwner, EditingTheCurrentStyleTellsThatNoOptionsEditorIsInstalled)
{
    client::OptionChooserButton_SupportEngineOptions* button = Window().StatusBar()->StyleButton();
    EXPECT_THROW(button->EditCurrentOption(), client::TranslationPreferencesCreationError_NotSupported);
    EXPECT_EQ(Window().EditOptionPreferences("", {}, nullptr, nullptr), false) << "nothing to edit without an engine";
}

} // namespace
} // namespace quick
