// What the raw layout tests share: a controller of their own over a translation document
// (its sentence database, stores and undo histories), a shown host window, highlight ranges
// and languages of the test's choosing, and a registry for the editor's preferences.
#pragma once

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/views/TADocViewController.h"

#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace editor::testing {

// Answers a layout's questions from the public fields below, so a test changes what the layout
// sees by assigning to them. Both sides share one font.
class FakeController : public TADocViewController {
public:
    FakeController();

    SentenceDatabase& GetSentenceDatabase() override { return document.database; }
    TranslatorAssistantDoc& GetDocument() override { return document; }
    ui::View& GetHostView() override { return host; }
    textkit::MultiLevelUndoCommandHandler& GetSourceCommandHandler() override;
    textkit::MultiLevelUndoCommandHandler& GetTranslationCommandHandler() override;
    textkit::TextStore& GetSourceTextStore() override;
    textkit::TextStore& GetTranslationTextStore() override;
    // Selections are collected in order and have no other effect; GetCurrentSelection() keeps
    // answering with an empty one.
    void NoteSelectionChanged(const SentenceSelection& selection) override { noted.push_back(selection); }
    SentenceSelection GetCurrentSelection() override { return {}; }
    textkit::LogFont GetSourceFont() override { return font; }
    textkit::LogFont GetTranslationFont() override { return font; }
    std::u16string GetSourceLanguage() override { return u"English"; }
    std::u16string GetTargetLanguage() override { return u"Japanese"; }
    bool IsPOSSettingMode() override { return false; }
    // Null pointers here and below: the layouts run without a translation engine, its preferences
    // or a user dictionary.
    com::ComPtr<IDispatch> GetEngine() override { return {}; }
    com::ComPtr<IDispatch> GetEngineSuitePreferences() override { return {}; }
    com::ComPtr<IUnknown> GetUserDictionaryEditor(const std::u16string&) override { return {}; }
    void SendFindUndefinedWordCommand() override {}
    std::pair<std::int32_t, std::int32_t> GetCorrespondingWordRange(bool sourceSide) override
    {
        return sourceSide ? sourceWord : translationWord;
    }
    std::pair<std::int32_t, std::int32_t> GetSelectedSentencesRange(bool sourceSide) override
    {
        return sourceSide ? sourceSentences : translationSentences;
    }

    // Declared before the host and therefore destroyed after it.
    TranslatorAssistantDoc document;
    ui::View host;
    textkit::LogFont font;
    std::vector<SentenceSelection> noted;
    // The pair -1, -1 stands for no range. A test that assigns {0, 5} to sourceSentences gets a
    // sentence highlight that starts at 0 and ends at 5.
    std::pair<std::int32_t, std::int32_t> sourceWord{-1, -1};
    std::pair<std::int32_t, std::int32_t> translationWord{-1, -1};
    std::pair<std::int32_t, std::int32_t> sourceSentences{-1, -1};
    std::pair<std::int32_t, std::int32_t> translationSentences{-1, -1};
};

class RawLayoutFixture : public ::testing::Test {
protected:
    // Appends the sentences (source, translation) through the document model.
    void Fill(const std::vector<std::pair<std::u16string, std::u16string>>& sentences);
    // Stores the value as the integer 1 or 0.
    static void WritePreference(const char* name, bool value);

    // Declared before the controller, so it is there when the controller and its document are
    // built and is removed after them.
    TestRegistry registry;
    // Layouts keep a pointer to it; those opened in a test's body are gone before the fixture is
    // destroyed.
    FakeController controller;
};

} // namespace editor::testing
