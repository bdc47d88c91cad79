// A translation document for the queue's tests: its engine is the one the test hands it (a
// scripted engine in this process or a test engine program), its sentences are the texts
// the test gives with their ends confirmed, and it may be shown by a scripted view in the
// active child frame of a main frame, whose selection the commands then take.
#pragma once

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/test/ScriptedView.h"

#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"

#include <memory>
#include <string>
#include <vector>

namespace editor::testing {

class DocumentWithEngine : public TranslatorAssistantDoc {
public:
    // The engine state starts clear: the test registry names no engine for the document's
    // own choice.
    explicit DocumentWithEngine(IDispatch* engine);
    com::ComPtr<IDispatch> GetEngine() override { return engine_; }
    bool EngineStarted() const override { return static_cast<bool>(engine_); }

    // Appends the sentences (with the translations given, else none), each with its end
    // confirmed and marked as needing translation.
    void AddSentences(const std::vector<std::u16string>& sources, const std::vector<std::u16string>& translations = {});
    SentenceInfo& Sentence(std::size_t index) { return database.GetSentence(index); }
    std::vector<std::u16string> Sources() const;
    // Gives every sentence the end-to-be-checked flag.
    void MarkAllEndsUnchecked();
    // No sentence's end is left to check and no scan runs.
    bool EndsSettled() const;
    std::vector<std::u16string> Translations() const;

    // Runs idle passes, serving the apartment's calls between them, until the condition
    // holds (at most a generous bound); whether it holds.
    bool IdleUntil(const std::function<bool()>& condition);

private:
    com::ComPtr<IDispatch> engine_;
};

// A main frame whose one child frame shows the document in a scripted view, made active:
// commands posted to the main frame reach the document.
class ShownDocument {
public:
    explicit ShownDocument(TranslatorAssistantDoc& document);
    ~ShownDocument();
    ShownDocument(const ShownDocument&) = delete;
    ShownDocument& operator=(const ShownDocument&) = delete;

    ScriptedView& view() { return *view_; }

private:
    TranslatorAssistantDoc& document_;
    ui::Application app_;
    ui::MdiFrame main_;
    ScriptedView* view_ = nullptr;
};

} // namespace editor::testing
