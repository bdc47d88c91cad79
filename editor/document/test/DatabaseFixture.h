// What the document core's tests share: a database in a registry of the test's own with
// its alerts answered by an alert capture, a watcher that records every notice, a test
// engine with a scripted sentence-end finder served from an apartment of its own to the
// test thread's apartment under the user interface's wait hook, as the editor reaches an
// engine, and the state of every sentence as one value.
#pragma once

#include "DatabaseInvariants.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceDatabaseWatcher.h"

#include "client/engine/test/ServingApartment.h"
#include "client/engine/test/TestEngineObjects.h"
#include "client/framework/test/AlertCapture.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/GuiApartment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace editor::testing {

struct Notice {
    enum Kind { AboutToRemove, DidRemove, AboutToInsert, DidInsert, AboutToChange, DidChange };
    Kind kind;
    std::size_t index;
    bool operator==(const Notice&) const = default;
};
void PrintTo(const Notice& notice, std::ostream* out);

class NoticeRecorder : public SentenceDatabaseWatcher {
public:
    void AboutToRemoveSentence(std::size_t i) override { notices.push_back({Notice::AboutToRemove, i}); }
    void DidRemoveSentence(std::size_t i) override { notices.push_back({Notice::DidRemove, i}); }
    void AboutToInsertSentence(std::size_t i) override { notices.push_back({Notice::AboutToInsert, i}); }
    void DidInsertSentence(std::size_t i) override { notices.push_back({Notice::DidInsert, i}); }
    void AboutToChangeSentence(std::size_t i) override { notices.push_back({Notice::AboutToChange, i}); }
    void DidChangeSentence(std::size_t i) override { notices.push_back({Notice::DidChange, i}); }

    std::vector<Notice> notices;
};

// A sentence as the tests compare it: both ranges, both texts (as the getters give them)
// and both flag bytes.
struct SentenceState {
    std::size_t srcStart, srcEnd, trgStart, trgEnd;
    std::u16string source, translation;
    std::uint8_t flags, flags2;
    bool operator==(const SentenceState&) const = default;
};
void PrintTo(const SentenceState& state, std::ostream* out);

std::vector<SentenceState> States(const SentenceDatabase& database);

// The test thread as the editor's user-interface thread for its span: in a single-threaded
// apartment with the UI layer's wait hook, the translation interfaces known for marshalling.
class GuiThreadScope {
public:
    GuiThreadScope();
    ~GuiThreadScope();
    GuiThreadScope(const GuiThreadScope&) = delete;
    GuiThreadScope& operator=(const GuiThreadScope&) = delete;

private:
    std::unique_ptr<ui::GuiApartment> apartment_;
};

class DatabaseTest : public ::testing::Test {
protected:
    DatabaseTest();
    ~DatabaseTest() override;

    // Appends the sentences (source, translation) and sets every flag byte to `flags`.
    void Fill(const std::vector<std::pair<std::u16string, std::u16string>>& sentences, std::uint8_t flags = 0);
    // Typing through the undo history, as a view does.
    void TypeSrc(std::size_t position, std::u16string_view text);
    void TypeTrg(std::size_t position, std::u16string_view text);
    void DeleteSrc(std::size_t from, std::size_t to);
    // The template ids of the alerts shown so far.
    std::vector<int> AlertIds() const;
    // A finder that says the first sentence of every text ends after `complete` characters
    // or, when the text is longer than that, does not end there.
    void FinderEndsAt(std::u16string completeText);

    GuiThreadScope guiThread;
    TestRegistry registry;
    client::testing::AlertCapture alerts;
    // The engine objects themselves, for the tests' scripts; the database holds a proxy.
    com::ComPtr<client::testing::TestTranslationEngine> engine;
    com::ComPtr<client::testing::TestSentenceEndFinder> finder;
    client::testing::ServingApartment engineApartment;
    SentenceDatabase database;
    NoticeRecorder recorder;
};

} // namespace editor::testing
