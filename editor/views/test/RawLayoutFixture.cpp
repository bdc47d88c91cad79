/*
 * Gives the fake controller a font and a shown host window, and answers its requests for stores
 * and undo handlers from the sentence database of its own document. The fixture's helpers fill
 * that same database and write preferences.
 */
#include "editor/views/test/RawLayoutFixture.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

namespace editor::testing {

FakeController::FakeController()
{
    font.faceName = u"DejaVu Sans";
    // As in a Windows LOGFONT, a negative height gives the character size, here 16, and not the
    // height of the cell.
    font.height = -16;
    host.resize(400, 200);
    host.show();
}

textkit::MultiLevelUndoCommandHandler& FakeController::GetSourceCommandHandler()
{
    return document.database.GetSrcUndoHandler();
}

textkit::MultiLevelUndoCommandHandler& FakeController::GetTranslationCommandHandler()
{
    return document.database.GetTrgUndoHandler();
}

textkit::TextStore& FakeController::GetSourceTextStore()
{
    return document.database.GetSrcTextStore();
}

textkit::TextStore& FakeController::GetTranslationTextStore()
{
    return document.database.GetTrgTextStore();
}

void RawLayoutFixture::Fill(const std::vector<std::pair<std::u16string, std::u16string>>& sentences)
{
    for (const auto& [source, translation] : sentences)
        controller.document.database.AppendSentence({source, translation, {}, {}});
    // Filling is preparation, so a test starts with nothing to undo.
    controller.document.database.ClearUndoHistory();
}

void RawLayoutFixture::WritePreference(const char* name, bool value)
{
    TranslatorAssistantPrefFile().WriteInt(name, value ? 1 : 0);
}

} // namespace editor::testing
