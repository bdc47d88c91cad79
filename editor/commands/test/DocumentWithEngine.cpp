/*
 * Fills a test document with sentences and drives it by hand through idle passes. AddSentences
 * loads the database, and IdleUntil then calls OnIdle before each look at a condition, such as
 * EndsSettled, so background work advances inside the wait. ShownDocument links a document to a
 * view within a frame and undoes those links in its destructor, so the document must outlive it.
 */
#include "editor/commands/test/DocumentWithEngine.h"

#include "client/engine/test/StagedSuite.h"

namespace editor::testing {

DocumentWithEngine::DocumentWithEngine(IDispatch* engine) : engine_(engine)
{
    engineInErrorState = false;
}

void DocumentWithEngine::AddSentences(const std::vector<std::u16string>& sources,
                                      const std::vector<std::u16string>& translations)
{
    // Sources beyond the end of the translations get an empty one: two sources with one
    // translation leave the second blank. The flags are then overwritten across the whole
    // database, so sentences from earlier calls are marked again too.
    for (std::size_t i = 0; i < sources.size(); ++i) {
        database.AppendSentence({sources[i], i < translations.size() ? translations[i] : u"", {}, {}});
    }
    // Appending lets the database take the new texts for edits of the sentences before.
    for (std::size_t i = 0; i < database.GetSentenceCount(); ++i)
        database.GetSentence(i).flags = SentenceInfo::kNeedsTranslation;
}

std::vector<std::u16string> DocumentWithEngine::Translations() const
{
    std::vector<std::u16string> translations;
    for (std::size_t i = 0; i < database.GetSentenceCount(); ++i)
        translations.push_back(database.GetSentence(i).GetTrgText());
    return translations;
}

std::vector<std::u16string> DocumentWithEngine::Sources() const
{
    std::vector<std::u16string> sources;
    for (std::size_t i = 0; i < database.GetSentenceCount(); ++i)
        sources.push_back(database.GetSentence(i).GetSrcText());
    return sources;
}

void DocumentWithEngine::MarkAllEndsUnchecked()
{
    for (std::size_t i = 0; i < database.GetSentenceCount(); ++i)
        database.GetSentence(i).SetEndsUnchecked(true);
}

bool DocumentWithEngine::EndsSettled() const
{
    // The search yields the sentence count when no sentence needs a check.
    return !sentenceEndScanner && database.FindFirstSentenceNeedingEndCheck() == database.GetSentenceCount();
}

bool DocumentWithEngine::IdleUntil(const std::function<bool()>& condition)
{
    return client::testing::WaitFor(
        [&] {
            OnIdle();
            return condition();
        },
        60000);
}

ShownDocument::ShownDocument(TranslatorAssistantDoc& document) : document_(document)
{
    app_.SetMainWindow(&main_);
    auto* child = new ui::MdiChildFrame();
    main_.AddChild(*child);
    view_ = new ScriptedView(child);
    document_.AddView(*view_);
    child->SetActiveView(view_, false);
    main_.MDIActivate(*child);
}

ShownDocument::~ShownDocument()
{
    document_.RemoveView(*view_);
    // Members are destroyed in reverse order, main_ before app_, so the application has to let go
    // of the frame first.
    app_.SetMainWindow(nullptr);
}

} // namespace editor::testing
