// The staged RoundTripTranslator as a person sees it, on an X server of the test's own: two
// windows a client opens as the editor does, found, measured and looked at with xdotool and
// ImageMagick's import; and the program started by hand, typed into. The pictures are kept in
// the build folder.
#include "roundtrip/RetraceLib.h"

#include "client/engine/test/StagedSuite.h"

#include "client/engine/EngineConfigList.h"
#include "client/engine/RetraceClient.h"
#include "client/engine/test/XServerSession.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/LineEnds.h"
#include "platform/base/test/ScopedVariable.h"
#include "platform/base/test/TempFolder.h"
#include "platform/base/test/UnderValgrind.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"

#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <map>
#include <ostream>

namespace roundtrip {
namespace {

using client::testing::WaitFor;

constexpr int kPatienceMs = client::testing::XServerSession::kPatienceMs;
constexpr std::u16string_view kSentence = u"The boy reads a book.";

bool IsDark(QColor c)
{
    return qGray(c.rgb()) < 90;
}

int DarkPixels(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += IsDark(picture.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// How many pixels two pictures of one size differ in; all of them when the sizes differ.
int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + b.width() * b.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// The colour most pixels of rows `top` to `bottom` have in the middle half of the picture.
QRgb DominantColour(const QImage& picture, int top, int bottom)
{
    std::map<QRgb, int> counts;
    for (int y = std::max(0, top); y <= std::min(bottom, picture.height() - 1); ++y)
        for (int x = picture.width() / 4; x < picture.width() * 3 / 4; ++x)
            ++counts[picture.pixel(x, y)];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? 0 : most->first;
}

// The panes across the row two thirds down: the runs of one colour longer than a fifth of
// the width, each a pane's background.
int PaneCount(const QImage& picture)
{
    const int y = picture.height() * 2 / 3;
    int panes = 0;
    int run = 0;
    for (int x = 0; x < picture.width(); ++x) {
        run = x > 0 && picture.pixel(x, y) == picture.pixel(x - 1, y) ? run + 1 : 1;
        if (run == picture.width() / 5)
            ++panes;
    }
    return panes;
}

// What the window is made of, read from its picture: the panes, and whether a menu bar above
// and a status bar below have the window's colour where a pane has its own.
struct Layout {
    int panes;
    bool menuBar;
    bool statusBar;
    bool operator==(const Layout&) const = default;
};

Layout LayoutOf(const QImage& picture)
{
    const int h = picture.height();
    const QRgb pane = DominantColour(picture, h * 2 / 3, h * 2 / 3);
    const QRgb bottom = DominantColour(picture, h - 4, h - 2);
    const QRgb top = DominantColour(picture, 2, 16);
    return {PaneCount(picture), top != pane && top == bottom, bottom != pane};
}

void PrintTo(const Layout& layout, std::ostream* out)
{
    *out << layout.panes << " panes" << (layout.menuBar ? ", a menu bar" : "") << (layout.statusBar ? ", a status bar" : "");
}

// The right half of a window with side-by-side panes, below its menu bar and above its
// status bar.
QImage ResultPaneArea(const QImage& picture)
{
    constexpr int kMenuBarHeight = 25;
    constexpr int kStatusBarHeight = 30;
    return picture.copy(picture.width() / 2 + 5, kMenuBarHeight, picture.width() / 2 - 10,
                        picture.height() - kMenuBarHeight - kStatusBarHeight);
}

// The window's place and size as xdotool reports them.
std::optional<QRect> PlaceOf(client::testing::XServerSession& screen, const QString& window)
{
    const std::optional<QString> report = screen.Run("xdotool", {"getwindowgeometry", "--shell", window});
    if (!report)
        return std::nullopt;
    QRect place;
    for (const QString& line : report->split('\n')) {
        if (line.startsWith("X="))
            place.moveLeft(line.mid(2).toInt());
        if (line.startsWith("Y="))
            place.moveTop(line.mid(2).toInt());
        if (line.startsWith("WIDTH="))
            place.setWidth(line.mid(6).toInt());
        if (line.startsWith("HEIGHT="))
            place.setHeight(line.mid(7).toInt());
    }
    return place;
}

class AsAPersonSeesIt : public client::testing::StagedSuite {
protected:
    void SetUp() override
    {
        client::testing::StagedSuite::SetUp();
        com::RegisterInterfaceDescriptions(RetraceLib::Library);
    }
    void TearDown() override
    {
        screen.Stop();
        client::testing::StagedSuite::TearDown();
    }

    static com::ComPtr<ITranslationEngine3> Engine(const char* pair, client::TranslationEngineSpecificationRef& spec)
    {
        spec = client::GetEngineSpecificationForLanguagePair(pair);
        com::ComPtr<ITranslationEngine3> typed;
        if (!spec.IsEmpty())
            if (const com::ComPtr<IDispatch> engine = spec.GetRemoteTranslationEngine())
                engine.As(&typed);
        return typed;
    }

    static std::u16string Translate(ITranslationEngine3& engine, std::u16string_view text)
    {
        com::Bstr translation;
        EXPECT_EQ(engine.Translate(com::Bstr(text).Get(), translation.ReleaseAndGetAddressOf()), S_OK);
        client::TextOffsetAdjuster none;
        return client::ConvertLineEndsToLF(translation.View(), none);
    }

    QImage Grab(const QString& window, const QString& name)
    {
        return screen.Grab(window, QStringLiteral(SCREENSHOT_FOLDER "/") + name);
    }

    // The engines keep their user data under a home of the test's own.
    TempFolder home_;
    ScopedVariable homeVariable_{"HOME", home_.Path().c_str()};
    ScopedVariable configVariable_{"XDG_CONFIG_HOME", (home_.Path() / ".config").c_str()};
    client::testing::XServerSession screen;
};

std::u16string TranslatedText(IUnknown* object)
{
    com::ComPtr<IRetraceApplication> typed;
    com::Bstr text;
    if (SUCCEEDED(object->QueryInterface(IID_IRetraceApplication, typed.ReleaseAndGetVoidAddress())))
        typed->get_TranslatedText(text.ReleaseAndGetAddressOf());
    return text.String();
}

TEST_F(AsAPersonSeesIt, TwoWindowsOpenedAsTheEditorOpensThemStandAtTheirPlacesAndShowTheBackTranslation)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    ASSERT_TRUE(screen.Start({"Xvfb", "xdotool", "import"}));
    client::TranslationEngineSpecificationRef forward, reverse;
    const com::ComPtr<ITranslationEngine3> enja = Engine("English to Japanese", forward);
    const com::ComPtr<ITranslationEngine3> jaen = Engine("Japanese to English", reverse);
    ASSERT_TRUE(enja && jaen) << "the staged engines cannot be had";
    const std::u16string japanese = Translate(*enja, kSentence);
    const std::u16string expected = Translate(*jaen, japanese);
    ASSERT_FALSE(expected.empty());
    // The program the object layer starts shows its windows on the test's server.
    const ScopedVariable display("DISPLAY", screen.Environment().value("DISPLAY").toStdString().c_str());
    const ScopedVariable platform("QT_QPA_PLATFORM", "xcb");
    const QRect places[] = {{10, 20, 360, 200}, {400, 260, 320, 180}};
    std::vector<com::ComPtr<IUnknown>> objects;
    for (int i = 0; i < 2; ++i) {
        objects.push_back(client::CreateRetraceApplication());
        client::RetraceClient retrace(objects.back().Get());
        ASSERT_FALSE(retrace.IsEmpty());
        com::ComPtr<IDispatch> preferences;
        ASSERT_EQ(jaen->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf()), S_OK);
        com::ComPtr<IDispatch> engineDispatch;
        ASSERT_EQ(jaen.As(&engineDispatch), S_OK);
        retrace.put_WindowTitle(u"Back translation " + QString::number(i + 1).toStdU16String());
        retrace.SetWindowRect({places[i].left(), places[i].top(), places[i].left() + places[i].width(),
                               places[i].top() + places[i].height()});
        retrace.SetEngineEtc(engineDispatch.Get(), preferences.Get(), reverse.Dispatch());
        retrace.put_ClipboardObserverMode(false);
        retrace.put_ShowSysMenu(false);
        retrace.put_ParentWindow(0);
        retrace.put_ShowTranslationPaneOnly(true);
        retrace.put_AllowUserSrcInput(false);
        retrace.put_ShowMenuBar(false);
        retrace.put_ShowContextMenu(false);
        retrace.put_StatusBarShown(true);
        retrace.put_SourceText(japanese);
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QString title = QStringLiteral("Back translation %1").arg(i + 1);
        const std::optional<QString> window = screen.FocusWindowNamed(title);
        ASSERT_TRUE(window) << "no window titled " << title.toStdString();
        EXPECT_EQ(PlaceOf(screen, *window), places[i]);
        EXPECT_TRUE(WaitFor([&] { return TranslatedText(objects[i].Get()) == expected; }, kPatienceMs));
        QImage shown;
        EXPECT_TRUE(WaitFor([&] {
            shown = Grab(*window, QStringLiteral("roundtrip-client-%1.png").arg(i + 1));
            return !shown.isNull() && DarkPixels(shown) > 0;
        }, kPatienceMs)) << "no text in the pane";
        EXPECT_EQ(LayoutOf(shown), (Layout{1, false, true}));
        // The context menu is off: a right click in the pane shows nothing.
        ASSERT_TRUE(screen.Run("xdotool", {"mousemove", "--window", *window, QString::number(places[i].width() / 2),
                                           QString::number(places[i].height() / 3), "click", "3"}));
        // A call answered by the program after the click has been taken.
        EXPECT_EQ(TranslatedText(objects[i].Get()), expected);
        const QImage clicked = Grab(*window, QStringLiteral("roundtrip-client-%1-clicked.png").arg(i + 1));
        // A text caret may blink; a menu would cover far more.
        EXPECT_LT(DifferingPixels(shown, clicked), 60) << "the right click changed the picture";
    }
}

LONG ParentOf(IUnknown* object)
{
    com::ComPtr<IRetraceApplication> typed;
    LONG parent = -1;
    if (SUCCEEDED(object->QueryInterface(IID_IRetraceApplication, typed.ReleaseAndGetVoidAddress())))
        typed->get_ParentWindow(&parent);
    return parent;
}

TEST_F(AsAPersonSeesIt, AParentThatNamesNoWindowMakesATopLevelWindowAndARealOneIsKept)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    ASSERT_TRUE(screen.Start({"Xvfb", "xdotool"}));
    const ScopedVariable display("DISPLAY", screen.Environment().value("DISPLAY").toStdString().c_str());
    const ScopedVariable platform("QT_QPA_PLATFORM", "xcb");
    const com::ComPtr<IUnknown> owner = client::CreateRetraceApplication();
    client::RetraceClient first(owner.Get());
    first.put_WindowTitle(u"Owner");
    first.put_ParentWindow(0);
    const std::optional<QString> ownerWindow = screen.FocusWindowNamed("Owner");
    ASSERT_TRUE(ownerWindow);
    const com::ComPtr<IUnknown> orphan = client::CreateRetraceApplication();
    client::RetraceClient second(orphan.Get());
    second.put_WindowTitle(u"Orphan");
    // An id the server gave no window.
    second.put_ParentWindow(0x3FFFFFE);
    EXPECT_TRUE(screen.FocusWindowNamed("Orphan")) << "the window was not made";
    EXPECT_EQ(ParentOf(orphan.Get()), 0);
    second.put_ParentWindow(static_cast<LONG>(ownerWindow->toLong()));
    EXPECT_TRUE(screen.FocusWindowNamed("Orphan")) << "the window was not made again";
    EXPECT_EQ(ParentOf(orphan.Get()), ownerWindow->toLong());
}

TEST_F(AsAPersonSeesIt, TextTypedIntoTheProgramStartedByHandComesBackAsTheEnginesTranslation)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    for (const char* tool : {"Xvfb", "xdotool", "xclip", "import"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " is needed";
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    ASSERT_TRUE(client::testing::HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    ASSERT_TRUE(screen.Start({"Xvfb", "xdotool", "xclip", "import"}));
    ASSERT_TRUE(screen.StartProgram(
        QString::fromStdString((client::testing::StageFolder() / "bin" / "RoundTripTranslator").string())));
    const std::optional<QString> window = screen.FocusWindowNamed("^Quillmark (Retrace|rivo)$");
    ASSERT_TRUE(window) << "the program's window did not appear";
    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", QString::fromStdU16String(std::u16string(kSentence))}));
    const std::optional<QRect> place = PlaceOf(screen, *window);
    ASSERT_TRUE(place);
    // The result pane, on the right, once it holds text, takes the focus; its whole text is
    // copied and read back from the clipboard.
    QImage translated;
    EXPECT_TRUE(WaitFor([&] {
        translated = Grab(*window, QStringLiteral("roundtrip-typed.png"));
        return !translated.isNull() && DarkPixels(ResultPaneArea(translated)) > 0;
    }, kPatienceMs)) << "no text in the result pane";
    EXPECT_EQ(LayoutOf(translated), (Layout{2, true, true}));
    ASSERT_TRUE(screen.Run("xdotool", {"mousemove", "--window", *window, QString::number(place->width() * 3 / 4),
                                       QString::number(place->height() / 3), "click", "1", "key", "ctrl+a",
                                       "ctrl+c"}));
    std::optional<QString> copied;
    EXPECT_TRUE(WaitFor([&] {
        copied = screen.Run("xclip", {"-o", "-selection", "clipboard"});
        return copied && copied->toStdU16String() == expected;
    }, kPatienceMs)) << "the result pane holds " << (copied ? copied->toStdString() : std::string("nothing"));
}

} // namespace
} // namespace roundtrip
