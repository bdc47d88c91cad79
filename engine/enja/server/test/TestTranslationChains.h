// The chains that engine tests install in place of the translation core's: the source is
// read whole and cut into sentences at each period, and each sentence is written to the sink
// as "<sentence>". A run whose text begins with the name of a hold stops before its first
// sentence until the test lets it go (or the run is cancelled); a text beginning with "fail"
// fails with E_ACCESSDENIED; a sentence beginning with "Long" counts as one passed through
// for being too long, and one "Entry N M." goes to a sink that answers IFancyTranslationSink
// with one entry from its word "Entry" to the translation's, of source part of speech N and
// target part of speech M. The preference "TestArchive" = "1" makes the run use two
// unopened archives (ids 1000 and 1001); every run uses the dictionaries the test sets. The
// chains record the markup flag, the context strings, the ids of the matcher's archives
// when the chain is built, the order of starts and ends, and for each archive whether a run
// still held the gate alone when it was destroyed. With a context log each run also appends
// its context strings to that file, for tests in another process: one line per run, each
// string in UTF-8 followed by a tab.
// The alternatives chain writes the text three times as "<N: text>", N from 1, with the
// alignment of no words when the sink answers IFancyTranslationSink; a text beginning with
// "throw NAME" throws the failure NAME (TestAlternatesChain.cpp), one beginning with
// "report " reports code 27 to the request's error object first, and one beginning with a
// hold's name waits holding the translation lock. One beginning with "await" holds the
// translation lock until another request waits for it, and tells the client in another
// process by reading its source once more when it holds the lock and once more as it lets
// go. It records "alternates NAME START END" with the selection's bounds as it got them,
// and the markup flag and context strings.
// The preference "TestCoreChains" = "1" makes a request plan, translate and write its
// alternatives with the translation core's chains instead (for measurements).
#pragma once

#include "engine/enja/server/TranslationChains.h"
#include "platform/base/Event.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace enja::testing {

class TestTranslationChains final : public TranslationChains {
public:
    struct Hold {
        base::Event entered{base::Event::ResetMode::Manual};
        base::Event release{base::Event::ResetMode::Manual};
    };

    RunPlan Plan(const ChainRequest& request) const override;
    std::unique_ptr<RunningChain> Build(const RunPlan& plan, const ChainRequest& request) const override;
    // The test alternatives chain (TestAlternatesChain.cpp).
    std::unique_ptr<RunningChain> BuildAlternates(const RunPlan& plan, const ChainRequest& request,
                                                  AlternatesSelection selection) const override;

    // A hold for runs whose text begins with `name`.
    Hold& AddHold(const std::u16string& name);

    // Appends the context strings of every run built from now on to `file`.
    void LogContextsTo(std::filesystem::path file);

    // The dictionaries of every run planned from now on.
    void SetRunDictionaries(std::vector<Dictionary_EX> dictionaries);

    // What the chains saw, in order: "start NAME" and "end NAME" (NAME the text's first word).
    std::vector<std::string> Events() const;
    std::vector<std::vector<std::u16string>> ContextStrings() const;
    std::vector<bool> MarkupRuns() const;
    std::vector<std::vector<int>> MatcherArchives() const;
    std::vector<bool> ArchivesGoneWhileHeldAlone() const;

private:
    friend class TestChain;
    friend class TestAlternatesChain;
    friend class TestArchive;
    void Record(const std::string& event) const;
    void NoteArchiveGone(bool heldAlone) const;
    void LogContext(const std::vector<std::u16string>& strings) const;
    Hold* FindHold(std::u16string_view text) const;

    mutable std::mutex lock_;
    std::map<std::u16string, std::unique_ptr<Hold>> holds_;
    mutable std::vector<std::string> events_;
    mutable std::vector<std::vector<std::u16string>> contexts_;
    mutable std::vector<bool> markup_;
    mutable std::vector<std::vector<int>> matcherArchives_;
    mutable std::vector<bool> archivesGoneAlone_;
    std::vector<Dictionary_EX> dictionaries_;
    std::filesystem::path contextLog_;
};

} // namespace enja::testing
