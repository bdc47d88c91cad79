// What the alternative-word tests share: a document with the scripted engine of alternative
// words and the test's preferences, shown by a scripted view in the active child frame of a
// main frame.
#pragma once

#include "AltWordEngineFake.h"
#include "WordDocumentFixture.h"

#include "common/prefs/UILanguage.h"

#include <optional>

namespace editor::testing {

// The document in the active child frame. Its preferences list "main.sys" (engine dictionary
// 0), "mine.user" (1), "field.tech" (2) and "other.tma" (3); its own table knows "mine.user"
// as 7 only.
class AltWordTest : public ComTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The sentences as (source, translation, entries); the first fills the document's empty one.
    void Sentences(const std::vector<SentenceRecord>& records);
    void Select(const SentenceSelection& selection) { view->selection = selection; }
    SentenceInfo& Sentence(std::size_t index) { return document->database.GetSentence(index); }

    std::unique_ptr<AltWordDocument> document;
    std::optional<Windows> windows;
    ScriptedView* view = nullptr;
    const int previousLanguage = client::UILanguageIndex;
};

} // namespace editor::testing
