// A scripted stand-in for the translation library, for the engine's own tests: it fills
// the table of entry points with functions that answer from a script (a queue of replies
// per entry point) and records every call with its arguments, so that a test can hand the
// engine exact records and error codes without the real library.
#pragma once

#include "engine/jaen/RerurivEntryPoints.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace jaen {

// Texts below are the library's bytes (code page 932), handed to the engine as they stand.
struct ScriptedSourceWord {
    std::int32_t id = 0;
    std::string text;
    std::string partOfSpeech;
    std::int32_t learnKey = 0;
};

struct ScriptedTargetWord {
    std::int32_t sourceId = 0;
    std::string text;
    std::optional<std::string> tag;
    std::int32_t learnA = 0, learnB = 0;
};

// One sentence record. The word lists reach the engine ended as the library ends them
// (id -81, a null text); the tag table ends with an empty key.
struct ScriptedSentence {
    std::optional<std::string> source; // none: a null pointer (the text is used up)
    std::string translation;
    std::vector<ScriptedSourceWord> sourceWords;
    std::vector<ScriptedTargetWord> targetWords;
    std::vector<std::pair<std::string, std::string>> tags;
    std::int32_t foundInMemory = 0;
    std::int32_t fuzzyScore = 0;
    std::optional<std::string> similarSource, similarTarget;
};

// A sentence of one word: `source`, a noun, translated as `translation` (both stored in code
// page 932).
ScriptedSentence OneWordSentence(std::u16string_view source, std::u16string_view translation);

struct ScriptedCandidate {
    std::string text;
    std::int32_t learnA = 0, learnB = 0;
    std::optional<std::string> tag;
};

struct ScriptedDicRecord {
    std::string headword, partOfSpeech;
    std::vector<std::pair<std::string, std::string>> translations; // text, dictionary code
};

struct ScriptedHit {
    std::string memoryName;
    std::int32_t similarity = 0;
    std::string source, target;
};

// What one call answers. Each entry point reads the fields that its outputs need:
// sentence results from `sentences` (the first, or up to the maximum asked for); text
// outputs from `text`; lists from `texts`, `candidates` or `records`; counts, statuses and
// done flags from `number`; a memory hit from `hit`. A dump writes `text` into its output
// file when it is set, and so does a batch's start into its log file; the batch's start
// records the lines of its work file as a last argument.
struct ScriptedReply {
    int result = 0;
    std::optional<int> lastError; // what mt_get_last_error gives afterwards; `result` when unset
    std::vector<ScriptedSentence> sentences;
    std::optional<std::string> text;
    std::optional<std::vector<std::string>> texts; // none: a null array
    std::vector<ScriptedCandidate> candidates;
    std::vector<ScriptedDicRecord> records;        // none: a null array
    std::optional<ScriptedHit> hit;
    int number = 0;

    static ScriptedReply Failing(int result, std::optional<int> lastError = std::nullopt);
    static ScriptedReply Sentences(std::vector<ScriptedSentence> sentences);
    static ScriptedReply Text(std::optional<std::string> text);
    static ScriptedReply Texts(std::optional<std::vector<std::string>> texts);
    static ScriptedReply Candidates(std::vector<ScriptedCandidate> candidates);
    static ScriptedReply Records(std::vector<ScriptedDicRecord> records);
    static ScriptedReply Hit(ScriptedHit hit);
    static ScriptedReply Number(int number, std::optional<std::string> text = std::nullopt);
};

class ScriptedLibrary {
public:
    struct Call {
        std::string entryPoint;
        // Integers in decimal, texts as passed, a null text as "<null>".
        std::vector<std::string> arguments;
    };

    // The table's functions answer from the newest ScriptedLibrary; one lives at a time.
    ScriptedLibrary();
    ~ScriptedLibrary();
    ScriptedLibrary(const ScriptedLibrary&) = delete;
    ScriptedLibrary& operator=(const ScriptedLibrary&) = delete;

    const RerurivEntryPoints& EntryPoints() const { return entryPoints_; }

    // Queues the reply to the next call of an entry point that has none queued; throws
    // std::invalid_argument for a name that is no entry point.
    ScriptedLibrary& Reply(std::string_view entryPoint, ScriptedReply reply);
    // The reply to calls beyond the queue; at first a success with nothing in it.
    void SetStandingReply(std::string_view entryPoint, ScriptedReply reply);

    // The options set with mt_set_new_env, which mt_get_env_value answers unless its reply
    // carries a text.
    std::map<std::string, std::string, std::less<>>& Environment() { return environment_; }

    const std::vector<Call>& Calls() const { return calls_; }
    std::vector<Call> CallsTo(std::string_view entryPoint) const;
    // Replies queued and not yet used, over all entry points.
    std::size_t UnusedReplies() const;

    // Used by the table's functions.
    struct Held;
    static ScriptedLibrary& Current();
    ScriptedReply Answer(const char* entryPoint, std::vector<std::string> arguments);
    Held& Hold(const char* entryPoint);
    int LastError() const { return lastError_; }

private:
    static void CheckName(std::string_view entryPoint);

    RerurivEntryPoints entryPoints_;
    std::map<std::string, std::deque<ScriptedReply>, std::less<>> queued_;
    std::map<std::string, ScriptedReply, std::less<>> standing_;
    std::map<std::string, std::unique_ptr<Held>> held_;
    std::vector<Call> calls_;
    std::map<std::string, std::string, std::less<>> environment_;
    int lastError_ = 0;
};

} // namespace jaen
