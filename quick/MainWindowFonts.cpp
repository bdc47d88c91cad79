// The fonts of the main window's panes: each pane shows the font that the shared font
// preferences hold for its language, the source pane the engine's source language and the
// result panes its target language.
#include "quick/MainWindow.h"

#include "client/framework/FontPreferences.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace quick {

void MainWindow::ApplyPaneFonts(bool force)
{
    if (sourcePane_ == nullptr)
        return;
    // The languages come from the engine's description, which outlives the engine: no
    // engine is started for the fonts, and one let go leaves them as they are.
    client::TranslationEngineSpecificationRef spec;
    try {
        spec = GetEngineSpecification();
    } catch (...) {
        // Without a description the panes keep their fonts.
        return;
    }
    if (spec.IsEmpty())
        return;
    std::string source = spec.GetSourceLanguage(client::kNarrow);
    std::string target = spec.GetTargetLanguage(client::kNarrow);
    if (!force && source == sourceLanguage_ && target == targetLanguage_)
        return;
    sourceLanguage_ = std::move(source);
    targetLanguage_ = std::move(target);
    SetPaneFont(*sourcePane_, sourceLanguage_);
    if (resultPane_ != nullptr)
        SetPaneFont(*resultPane_, targetLanguage_);
    if (singleResult_ != nullptr)
        SetPaneFont(*singleResult_, targetLanguage_);
}

void MainWindow::SetPaneFont(MainWindowEditView& pane, const std::string& languageName)
{
    pane.SetFontPreferenceName(languageName);
    textkit::FontSpecification font = pane.GetDefaultFont();
    font.logFont = client::GetLogFontPreference(languageName);
    // The input method can only be hinted at: Latin letters preferred in a pane of any
    // language but Japanese, where the input method is left free to compose.
    if (pane.hasFocus()) {
        pane.setInputMethodHints(languageName == "Japanese" ? Qt::ImhNone : Qt::ImhPreferLatin);
        QGuiApplication::inputMethod()->update(Qt::ImHints);
    }
    pane.SetDefaultFont(font);
}

} // namespace quick
