// A document through the real staged suite (the staged locator and English-to-Japanese
// engine of a copy of the staged registry): real English text no one in the project wrote
// (the development set's English sentences when they are there, else the GPL-3 text Debian
// installs) imported as a text file, its sentence ends found again by the background
// scanner, then Translate All Remaining: every sentence gets the engine's own translation
// of its source with dictionary sources, and the status text ends "Idle".
#include "editor/commands/BackgroundWorker.h"
#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "client/engine/test/StagedSuite.h"
#include "platform/base/test/TempFolder.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

using client::testing::WaitFor;

// At most this many lines of the text go into the document.
constexpr std::size_t kLines = 24;

// Real English that no one here wrote: the GNU General Public License that Debian installs.
std::filesystem::path SourceText()
{
    return "/usr/share/common-licenses/GPL-3";
}

// The first lines of the text that hold a full stop, with LF line ends.
std::string Excerpt(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream excerpt;
    std::string line;
    std::size_t taken = 0;
    while (taken < kLines && std::getline(in, line)) {
        if (line.find('.') == std::string::npos)
            continue;
        excerpt << line << '\n';
        ++taken;
    }
    return excerpt.str();
}

class ScanAndTranslateEndToEnd : public client::testing::StagedSuite {};

TEST_F(ScanAndTranslateEndToEnd, ScannedSentencesGetTheEnginesOwnTranslations)
{
    const std::string excerpt = Excerpt(SourceText());
    ASSERT_FALSE(excerpt.empty()) << SourceText();
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "excerpt.txt";
    std::ofstream(file, std::ios::binary) << excerpt;

    TranslatorAssistantDoc document;
    ASSERT_TRUE(document.ImportTextFile(file, 65001));
    ASSERT_TRUE(document.GetEngine()) << "the staged engine did not start";
    const std::size_t imported = document.database.GetSentenceCount();
    ASSERT_GT(imported, 1u);
    // The ends are found again in the background, as after a change of language pair.
    for (std::size_t i = 0; i < imported; ++i)
        document.database.GetSentence(i).SetEndsUnchecked(true);
    ASSERT_TRUE(WaitFor([&] {
        document.OnIdle();
        return !document.sentenceEndScanner &&
               document.database.FindFirstSentenceNeedingEndCheck() == document.database.GetSentenceCount();
    })) << "the scan did not end";
    ASSERT_FALSE(document.engineInErrorState) << ::testing::PrintToString(GetErrorLoggingWindow().Lines());
    std::u16string whole;
    for (std::size_t i = 0; i < document.database.GetSentenceCount(); ++i)
        whole += document.database.GetSentence(i).GetSrcText();
    EXPECT_EQ(whole, text::FromUtf8(excerpt)) << "the sentences tile the text";

    document.OnTranslateAllRemaining();
    ASSERT_TRUE(WaitFor(
        [&] {
            document.OnIdle();
            return !document.translationRunActive && !document.backgroundTranslator;
        },
        600000))
        << "the run did not end";
    ASSERT_FALSE(document.engineInErrorState) << ::testing::PrintToString(GetErrorLoggingWindow().Lines());
    std::size_t translated = 0;
    for (std::size_t i = 0; i < document.database.GetSentenceCount(); ++i) {
        const SentenceInfo& sentence = document.database.GetSentence(i);
        const std::u16string source = sentence.GetSrcText();
        if (sentence.IsBlank())
            continue;
        ++translated;
        EXPECT_EQ(sentence.GetTrgText(), EnginesOwnTranslation(source)) << i;
        EXPECT_TRUE(client::testing::HoldsJapanese(sentence.GetTrgText())) << i;
        EXPECT_FALSE(sentence.GetDictSourceInfo().empty()) << i;
    }
    // Every line holds at least one full stop, so at least one sentence.
    EXPECT_GE(translated, kLines);
    EXPECT_TRUE(WaitFor([] { return BackgroundWorker::RunningThreads() == 0; }));
    document.OnIdle();
    EXPECT_EQ(document.GetBackgroundStatusText(), "Idle");
}

} // namespace
} // namespace editor::testing
