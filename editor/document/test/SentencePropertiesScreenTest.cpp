// The sentence properties window as a person uses it, on an X server of the test's own: the
// staged editor in the Japanese interface opens a document of five sentences of which two are
// locked; every sentence is selected, the window opened from the View menu, its lock box
// pressed once by its mnemonic (Apply then enabled) and applied by Apply's (Apply then greyed);
// the document saved with Ctrl+S is read back by the document's own reader with every
// sentence locked and nothing else changed. The document is written by the document's own
// writer, its sentence ends confirmed.
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/test/ScriptedView.h"
#include "platform/base/test/UnderValgrind.h"

#include "client/engine/test/StagedSuite.h"
#include "client/engine/test/XServerSession.h"
#include "platform/base/test/TempFolder.h"

#include <QImage>
#include <QSize>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

using client::testing::WaitFor;
using client::testing::XServerSession;

const QString kJapaneseTitle = QStringLiteral("Quillmark K MAX 2005 対訳翻訳");
const QString kPropertiesTitle = QStringLiteral("文設定");

// One sentence as the document file keeps it.
struct StoredSentence {
    std::u16string source;
    std::u16string translation;
    std::uint8_t flags = 0;
    std::uint8_t flags2 = 0;
    bool operator==(const StoredSentence&) const = default;
};

void PrintTo(const StoredSentence& sentence, std::ostream* out)
{
    *out << std::string(sentence.source.begin(), sentence.source.end()) << " flags " << int(sentence.flags) << "/"
         << int(sentence.flags2);
}

// The sentences of the file as the document's reader gives them.
std::optional<std::vector<StoredSentence>> ReadBack(const std::filesystem::path& path)
{
    TranslatorAssistantDoc document;
    ScriptedView view;
    document.AddView(view);
    if (!document.OnOpenDocument(path))
        return std::nullopt;
    std::vector<StoredSentence> sentences;
    for (std::size_t i = 0; i < document.database.GetSentenceCount(); ++i) {
        const SentenceInfo& sentence = document.database.GetSentence(i);
        sentences.push_back({sentence.GetSrcText(), sentence.GetTrgText(), sentence.flags, sentence.flags2});
    }
    document.RemoveView(view);
    return sentences;
}

// The file's identity: the editor saves into a new file that it renames into place.
std::optional<ino_t> FileIdentity(const std::filesystem::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return status.st_ino;
}

// Whether the Apply button (at 120, 154, 50 by 14 of the template's 236 by 176 units) shows
// its text in the enabled colour rather than greyed.
bool ApplyLooksEnabled(const QImage& window)
{
    const int left = window.width() * 122 / 236;
    const int top = window.height() * 156 / 176;
    const int right = window.width() * 168 / 236;
    const int bottom = window.height() * 166 / 176;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const QRgb pixel = window.pixel(x, y);
            if (qRed(pixel) < 90 && qGreen(pixel) < 90 && qBlue(pixel) < 90)
                return true;
        }
    }
    return false;
}

class SentencePropertiesOnItsOwnDisplay : public client::testing::StagedSuite {
protected:
    void SetUp() override
    {
        StagedSuite::SetUp();
        if (RunningUnderValgrind())
            GTEST_SKIP() << kQtProcessStartUnderValgrind;
    }
    void TearDown() override
    {
        screen.Stop();
        StagedSuite::TearDown();
    }

    // Five translated sentences, the second and fourth locked and the last bookmarked,
    // written by the document's own writer.
    void WriteFixture()
    {
        const std::u16string sources[] = {u"Alpha one. ", u"Beta two. ", u"Gamma three. ", u"Delta four. ",
                                          u"Echo five."};
        const std::u16string translations[] = {u"一。", u"二。", u"三。", u"四。", u"五。"};
        TranslatorAssistantDoc document;
        ScriptedView view;
        document.AddView(view);
        document.ClearSentences();
        document.database.GetSentence(0).SetSrcText(sources[0]);
        document.database.GetSentence(0).SetTrgText(translations[0], {});
        for (std::size_t i = 1; i < 5; ++i)
            document.database.AppendSentence({sources[i], translations[i], {}, {}});
        // Their ends confirmed, so that the editor finds no sentence ends to check again.
        for (std::size_t i = 0; i < 5; ++i)
            document.database.GetSentence(i).SetEndsUnchecked(false);
        document.database.GetSentence(1).SetLocked(true);
        document.database.GetSentence(3).SetLocked(true);
        document.database.GetSentence(4).SetBookMarked(true);
        ASSERT_TRUE(document.OnSaveDocument(fixture));
        document.RemoveView(view);
    }

    bool Keys(const QStringList& keys) { return screen.Run("xdotool", QStringList{"key"} + keys).has_value(); }
    int VisibleWindowsOfTheEditor()
    {
        const std::optional<QString> found = screen.Run(
            "xdotool", {"search", "--onlyvisible", "--pid", QString::number(screen.Program().processId())});
        return found ? static_cast<int>(found->split('\n', Qt::SkipEmptyParts).size()) : 0;
    }
    QSize SizeOf(const QString& window)
    {
        const std::optional<QString> geometry = screen.Run("xdotool", {"getwindowgeometry", window});
        return geometry ? client::testing::GeometryOf(*geometry) : QSize();
    }

    XServerSession screen;
    TempFolder files;
    std::filesystem::path fixture = files / "five.tad";
};

TEST_F(SentencePropertiesOnItsOwnDisplay, LockingAllSelectedSentencesFromTheWindowIsSavedWithTheDocument)
{
    ASSERT_NO_FATAL_FAILURE(WriteFixture());
    const std::optional<std::vector<StoredSentence>> before = ReadBack(fixture);
    ASSERT_TRUE(before);
    ASSERT_EQ(before->size(), 5u);
    int lockedBefore = 0;
    for (const StoredSentence& sentence : *before)
        lockedBefore += (sentence.flags & SentenceInfo::kLocked) != 0 ? 1 : 0;
    ASSERT_EQ(lockedBefore, 2);
    const std::optional<ino_t> written = FileIdentity(fixture);
    ASSERT_TRUE(written);

    ASSERT_TRUE(screen.Start({"Xvfb", "xdotool", "import"}));
    ASSERT_TRUE(screen.StartProgram(
        QString::fromStdString((client::testing::StageFolder() / "bin" / "BilingualEditor").string()),
        {QString::fromStdString(fixture.string())}));
    const std::optional<QString> frame = screen.FocusWindowNamed(kJapaneseTitle);
    ASSERT_TRUE(frame) << "no editor window";

    // Every sentence selected, then View (表示(&V)) and its Sentence Properties item (文設定(&P)),
    // once the menu shows.
    ASSERT_TRUE(Keys({"ctrl+a"}));
    const int windowsWithoutMenu = VisibleWindowsOfTheEditor();
    ASSERT_TRUE(Keys({"alt+v"}));
    ASSERT_TRUE(WaitFor([&] { return VisibleWindowsOfTheEditor() > windowsWithoutMenu; },
                        XServerSession::kPatienceMs))
        << "the View menu never opened";
    ASSERT_TRUE(Keys({"p"}));
    const std::optional<QString> window = screen.FocusWindowNamed(kPropertiesTitle);
    ASSERT_TRUE(window) << "no sentence properties window";

    const QString picturePath = QStringLiteral(SCREENSHOT_FOLDER "/sentence-properties-ja.png");
    const QImage shown = screen.GrabOnceDrawn(*window, picturePath, 2);
    ASSERT_FALSE(shown.isNull());
    EXPECT_FALSE(ApplyLooksEnabled(shown)) << "Apply before anything was changed";
    // The lock box (ロックする(&L)), mixed for two of five, becomes checked: Apply is enabled.
    ASSERT_TRUE(Keys({"alt+l"}));
    QImage changed;
    EXPECT_TRUE(WaitFor(
        [&] {
            changed = screen.Grab(*window, picturePath);
            return !changed.isNull() && ApplyLooksEnabled(changed);
        },
        XServerSession::kPatienceMs))
        << "Apply was not enabled when the lock box was pressed";
    const QSize size = SizeOf(*window);
    EXPECT_FALSE(size.isEmpty());
    EXPECT_EQ(changed.size(), size) << "the screenshot is not the window's size";
    EXPECT_GT(client::testing::ColourCount(changed), 2) << "the window's picture is blank";
    // Applied, the window's boxes are the sentences' state again: Apply is disabled.
    ASSERT_TRUE(Keys({"alt+a"}));
    EXPECT_TRUE(WaitFor(
        [&] {
            const QImage applied =
                screen.Grab(*window, QStringLiteral(SCREENSHOT_FOLDER "/sentence-properties-applied.png"));
            return !applied.isNull() && !ApplyLooksEnabled(applied);
        },
        XServerSession::kPatienceMs))
        << "Apply stayed enabled";

    // Saved from the frame with Ctrl+S under the file's own name.
    ASSERT_TRUE(screen.FocusWindowNamed(kJapaneseTitle));
    ASSERT_TRUE(Keys({"ctrl+s"}));
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::optional<ino_t> now = FileIdentity(fixture);
            return now && *now != *written;
        },
        XServerSession::kPatienceMs))
        << "the document was never saved";
    // The editor keeps the file open while the document is, so it is read once the editor ends.
    screen.Stop();
    const std::optional<std::vector<StoredSentence>> after = ReadBack(fixture);
    ASSERT_TRUE(after);
    std::vector<StoredSentence> expected = *before;
    for (StoredSentence& sentence : expected)
        sentence.flags |= SentenceInfo::kLocked;
    EXPECT_EQ(*after, expected) << "every sentence locked, nothing else changed";
}

} // namespace
} // namespace editor::testing
