// Cutting a freshly imported text into sentences with the engine's sentence-end finder, in
// rounds of at most a second each so that the progress dialog repaints and its Cancel works.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/document/AnyProgressDialog.h"
#include "editor/document/BusyMainWindow.h"
#include "editor/document/ErrorLoggingAlerter.h"
#include "editor/document/MyMemoryTranslationSource.h"

#include "client/engine/SentenceEndFinderHelper.h"
#include "common/prefs/UILanguage.h"
#include "common/services/LineEnds.h"
#include "common/services/TextOffsetAdjuster.h"

#include <QApplication>

#include <algorithm>

namespace editor {

namespace {

// Longer texts are cut under the progress dialog.
constexpr std::size_t kLongestTextWithoutDialog = 16000;
constexpr unsigned kRoundMillisec = 1000;

bool Japanese()
{
    return client::UILanguageIndex == client::eUILanguageJapanese;
}

// One round of the finder over the source from its position on. The ends must rise and lie
// within the text the round could read: an answer that does not would cut outside the text
// or never advance, so it fails the scan as the engine's failure.
std::vector<std::size_t> FindRoundEnds(const client::ISentenceEndFinder3Helper& finder,
                                       MyMemoryTranslationSource& source, ErrorLoggingAlerter& alerter)
{
    const std::size_t left = source.text.size() - std::min<std::size_t>(source.position, source.text.size());
    const std::size_t readable = std::min(MyMemoryTranslationSource::kBlockLength, left);
    source.armed = true;
    const std::vector<std::uint32_t> found =
        finder.FindNextEndsTimed(static_cast<IDispatch*>(static_cast<ITranslationSource*>(&source)), 0,
                                 static_cast<IDispatch*>(static_cast<ITranslationError*>(&alerter)), kRoundMillisec);
    std::vector<std::size_t> ends;
    std::size_t previous = 0;
    for (std::uint32_t end : found) {
        if (end <= previous || end > readable)
            throw E_UNEXPECTED;
        ends.push_back(end);
        previous = end;
    }
    return ends;
}

} // namespace

bool TranslatorAssistantDoc::SetTextAndScanSentenceEnds(const std::u16string& text)
{
    BusyMainWindow busy;
    AnyProgressDialog dialog(Japanese() ? "文末判定" : "Sentence End Finder", Japanese() ? "文末判定中．．．" : "Scan...",
                             Japanese() ? "%ld / %ld 文字" : "%ld / %ld characters");
    const bool dialogMade = dialog.CreateDialogWindow();
    client::TextOffsetAdjuster noRanges;
    const std::u16string crlf = client::ConvertLineEndsToCRLF(text, noRanges);
    const std::size_t total = crlf.size();
    dialog.SetRange(static_cast<std::uint32_t>(std::min<std::size_t>(total, UINT32_MAX)));
    if (dialogMade && total > kLongestTextWithoutDialog)
        dialog.show();
    bool cancelled = false;
    try {
        com::ComPtr<MyMemoryTranslationSource> source = MyMemoryTranslationSource::Create();
        source->text = crlf;
        com::ComPtr<ErrorLoggingAlerter> alerter = ErrorLoggingAlerter::Create();
        const client::ISentenceEndFinder3Helper finder(GetEngine().Get());
        std::size_t pos = 0;
        for (std::vector<std::size_t> ends = FindRoundEnds(finder, *source, *alerter); !ends.empty();
             ends = FindRoundEnds(finder, *source, *alerter)) {
            QApplication::processEvents();
            dialog.ShowProgress(static_cast<long>(pos), static_cast<long>(total));
            if (dialog.IsCancelled()) {
                cancelled = true;
                break;
            }
            // The last end of a round of several is found again from its sentence's start,
            // when the finder sees what follows it.
            const std::size_t used = ends.size() == 1 ? 1 : ends.size() - 1;
            std::size_t prev = 0;
            for (std::size_t i = 0; i < used; ++i) {
                const std::u16string piece = crlf.substr(pos, ends[i] - prev);
                pos += ends[i] - prev;
                prev = ends[i];
                SentenceRecord record;
                record.source = client::ConvertLineEndsToLF(piece, noRanges);
                SentenceInfo& sentence = database.AppendSentence(record);
                sentence.SetEndsUnchecked(false);
                sentence.SetNeedsTranslation(true);
            }
            source->position = static_cast<std::uint32_t>(pos);
        }
    } catch (...) {
        cancelled = true;
    }
    if (dialogMade)
        dialog.DestroyDialogWindow();
    return !cancelled;
}

} // namespace editor
