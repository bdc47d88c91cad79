/*
 * Chooses between English and Japanese literals for the frame's texts. The language index is read
 * at each call and nothing is cached, so a changed language shows the next time a text is asked
 * for, while a text already handed out stays as it was.
 */
#include "editor/frame/FrameTexts.h"

#include "editor/document/SentenceSelection.h"

#include "common/prefs/UILanguage.h"

namespace editor {

bool FrameInEnglish()
{
    return client::UILanguageIndex == client::eUILanguageEnglish;
}

QString MainFrameTitle()
{
    return FrameInEnglish() ? QStringLiteral("Quillmark K MAX 2005 Deroveravoz Ezuzezeve")
                            : QStringLiteral("Quillmark K MAX 2005 対訳翻訳");
}

QString SelectionSideText(std::int32_t side)
{
    const bool english = FrameInEnglish();
    switch (side) {
    case eSelectionSource:
        return english ? QStringLiteral("Source") : QStringLiteral("原文");
    case eSelectionTranslation:
        return english ? QStringLiteral("Translation") : QStringLiteral("訳文");
    case 2:
        return english ? QStringLiteral("Both") : QStringLiteral("原文／訳文");
    // Any value other than the three above, negative ones included, reads as no document.
    default:
        return english ? QStringLiteral("None") : QStringLiteral("文書なし");
    }
}

QString SelectionLineText(std::uint64_t lastSelected, std::size_t sentenceCount)
{
    // Each arg call fills the lowest marker left, so the selected line must come before the count.
    // The numbers are not checked against each other.
    return (FrameInEnglish() ? QStringLiteral(" %1 / %2 lines") : QStringLiteral(" %1 / %2 文"))
        .arg(lastSelected)
        .arg(sentenceCount);
}

QString ShutdownRefusalText()
{
    return FrameInEnglish() ? QStringLiteral("Cannot shut down with documents that have not been closed.  Please close "
                                             "the open documents and then shut down again.")
                            : QStringLiteral("文書を開いたままシャットダウンすることはできません。"
                                             "開いている文書を閉じてからシャットダウンしてください。");
}

} // namespace editor
