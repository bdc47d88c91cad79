// The quick translator with the staged locator and English-to-Japanese engine: in this
// process, and as the staged program driven from this one through its automation object.
#include "quick/GlanceLib.h"
#include "quick/MainWindow.h"
#include "quick/test/StagedSuite.h"

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Marshal.h"

namespace quick {
namespace {

using testing::HoldsJapanese;
using testing::WaitFor;

constexpr std::u16string_view kSentence = u"The boy reads a book.";

class EndToEnd : public testing::StagedSuite {};

TEST_F(EndToEnd, TheWindowShowsTheEnginesTranslationAndUnderlinesAWordAndItsTranslation)
{
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    ASSERT_TRUE(HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    MainWindow window(true, nullptr);
    window.CreateFrame();
    window.SetSourceText(kSentence);
    ASSERT_TRUE(WaitFor([&] {
        window.DoIdle();
        return !window.TranslationPending() && !window.IsTranslating();
    })) << "the translation did not end";
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(window.GetTranslatedText(), expected);
    ASSERT_EQ(window.Correspondences().Sentences().size(), 1u);
    EXPECT_FALSE(window.Correspondences().Sentences()[0].entries.empty()) << "no word correspondences";

    window.SourcePane()->SetSelection(5, 5); // in "boy"
    const textkit::Marker& word = window.SourcePane()->WordMarker();
    EXPECT_EQ(window.SourcePane()->GetPaneText(word.GetStart(), static_cast<std::int64_t>(word.GetLength())), u"boy");
    const textkit::Marker& translated = window.ResultPane()->WordMarker();
    EXPECT_GT(translated.GetLength(), 0u);
    EXPECT_TRUE(HoldsJapanese(window.ResultPane()->GetPaneText(translated.GetStart(),
                                                               static_cast<std::int64_t>(translated.GetLength()))));
    EXPECT_EQ(window.ResultPane()->SentenceMarker().GetLength(), expected.size());
}

TEST_F(EndToEnd, AnotherProgramGetsTheSameTranslationThroughCommandEx)
{
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    ASSERT_TRUE(HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    com::RegisterInterfaceDescriptions(GlanceLib::Library);
    com::ComPtr<INemboAppletInterface2> applet;
    ASSERT_EQ(CoCreateInstance(GlanceLib::CLSID_GlanceApplication, nullptr, CLSCTX_LOCAL_SERVER,
                               IID_INemboAppletInterface2, applet.ReleaseAndGetVoidAddress()),
              S_OK);
    ASSERT_EQ(applet->CommandEx(0, com::Bstr(kSentence).Get(), nullptr, nullptr), S_OK);
    com::ComPtr<IGlanceApplication2> glance;
    ASSERT_EQ(applet.As(&glance), S_OK);
    std::u16string translated;
    EXPECT_TRUE(WaitFor([&] {
        com::Bstr text;
        glance->get_TranslatedText(text.ReleaseAndGetAddressOf());
        translated = text.String();
        return translated == expected;
    })) << QString::fromStdU16String(translated).toStdString();
    LONG visible = 0;
    EXPECT_EQ(glance->get_WindowVisible(&visible), S_OK);
    EXPECT_EQ(visible, 1);
    com::ComPtr<INemboAppletInterface> quitting;
    ASSERT_EQ(applet.As(&quitting), S_OK);
    LONG ignored = 0;
    EXPECT_EQ(quitting->Quit(&ignored), S_OK);
}

} // namespace
} // namespace quick
