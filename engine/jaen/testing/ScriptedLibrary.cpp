/*
 * Stands in for the translation library: a table of entry points that log their arguments and
 * answer from replies set by the test. A call goes through Serve, which has Answer log it and
 * choose the reply, then copies the outputs into a Held that keeps the pointers handed out alive.
 * The entry points are plain functions and reach their ScriptedLibrary through the global current,
 * so one has to be alive during each call. Setting a new source frees the sentence records given
 * out before.
 */
#include "engine/jaen/testing/ScriptedLibrary.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace jaen {
namespace {

// Id of the row that ends a source-word list. The other lists end in their own ways: target words
// with a zeroed row, tags with an empty key and a null value.
constexpr std::int32_t kEndOfWords = -81;

// The names a test may script; CheckName refuses others. An entry point added to the table needs
// its name here and the array size raised, or Reply will throw for it.
const std::array<std::string_view, 37> kEntryPointNames = {
    "mtdll_initialize", "mtdll_terminate", "mt_initialize", "mt_terminate", "mt_get_last_error", "mt_get_err_msg",
    "mt_set_src", "mt_exc_trans", "mt_exc_trans_mx", "mt_get_twcand_mx", "mt_memorize_tw_preference",
    "mt_dic_show_ex", "mt_dic_get_sw_pos_cand", "mt_dic_create_new_transdic", "mt_dump_transdic_ex",
    "mt_udic_batch_file_init", "mt_udic_batch_file_close", "mt_udic_batch_file_process_data", "mt_dic2_show",
    "mt_dic2_add", "mt_dic2_del", "mt_tm_make_tgt", "mt_exc_trans_and_chktm", "mt_set_new_env", "mt_get_env_value",
    "mt_get_possible_env_value", "mt_create_new_custom", "mt_get_src_sent", "mt_tm_create_new_dic", "mt_tm_add",
    "mt_tm_del", "mt_tm_search_ex", "mt_tm_file_init", "mt_tm_file_close", "mt_tm_file_process_data", "mt_tm_dump",
    "mt_tm_find_str_ex"};

// Sentence records stay valid until the next mt_set_src, as the library's do.
constexpr const char* kSentenceGroup = "sentence";
// These share one Held, so records from several calls stay valid side by side while a text is
// translated.
const std::array<std::string_view, 4> kSentenceEntryPoints = {"mt_exc_trans", "mt_exc_trans_mx",
                                                              "mt_exc_trans_and_chktm", "mt_get_src_sent"};

// The library that the entry points answer for. They are function pointers made from lambdas
// without captures and so can't carry the object themselves.
ScriptedLibrary* current = nullptr;

// A null pointer is logged as "<null>", which keeps it apart from an empty text.
std::string T(const char* text) { return text ? text : "<null>"; }
std::string N(long long number) { return std::to_string(number); }

// Without a scripted text no file is touched, while an empty text creates an empty file or
// truncates an existing one.
void WriteFile(const char* path, const std::optional<std::string>& contents)
{
    if (path && contents)
        std::ofstream(path, std::ios::binary | std::ios::trunc) << *contents;
}

} // namespace

// What the library has handed out and keeps alive for the engine.
struct ScriptedLibrary::Held {
    // Deques, because adding at the end doesn't move the elements already there. In a growing
    // vector the strings would move, and c_str() pointers handed out earlier could dangle.
    std::deque<std::string> strings;
    std::deque<std::vector<MtSourceWord>> sourceWords;
    std::deque<std::vector<MtTargetWord>> targetWords;
    std::deque<std::vector<MtTag>> tags;
    std::deque<std::vector<MtDicTranslation>> translations;
    // These three are single lists that grow in place, so their data() holds only until the next
    // push. That works because Hold gives each call outside the sentence group a new Held.
    std::vector<MtDicRecord> records;
    std::vector<MtWordCandidate> candidates;
    std::vector<const char*> texts;

    const char* Text(const std::string& text) { return strings.emplace_back(text).c_str(); }
    // No text becomes a null pointer, not an empty string.
    const char* Text(const std::optional<std::string>& text) { return text ? Text(*text) : nullptr; }

    void Fill(const ScriptedSentence& s, MtSentenceResult& r)
    {
        // Clears what an earlier call left in the caller's struct, so that fields the script
        // doesn't set are zero.
        r = MtSentenceResult{};
        r.source = Text(s.source);
        r.translation = Text(s.translation);
        auto& words = sourceWords.emplace_back();
        for (const ScriptedSourceWord& w : s.sourceWords)
            words.push_back({w.id, Text(w.text), w.learnKey, Text(w.partOfSpeech), 0});
        words.push_back({kEndOfWords, nullptr, 0, nullptr, 0});
        // Taken after the end row is added, since a push may move the rows. The target words and
        // tags below keep the same order.
        r.sourceWords = words.data();
        auto& targets = targetWords.emplace_back();
        for (const ScriptedTargetWord& w : s.targetWords)
            targets.push_back({w.sourceId, Text(w.text), 0, 0, Text(w.tag), w.learnA, w.learnB, 0, 0});
        // A target word may itself have source id 0, as one without a source word does, so it is
        // the null text that sets this end row apart.
        targets.push_back({});
        r.targetWords = targets.data();
        auto& table = tags.emplace_back();
        for (const auto& [key, value] : s.tags)
            table.push_back({Text(key), Text(value)});
        // The explicit std::string is needed: a bare literal would convert equally well to either
        // overload of Text and not compile.
        table.push_back({Text(std::string()), nullptr});
        r.tags = table.data();
        r.foundInMemory = s.foundInMemory;
        r.fuzzyScore = s.fuzzyScore;
        r.similarSource = Text(s.similarSource);
        r.similarTarget = Text(s.similarTarget);
    }

    const char* const* TextList(const std::optional<std::vector<std::string>>& list)
    {
        // No list gives a null pointer, whereas an empty list gives a pointer to a lone null.
        if (!list)
            return nullptr;
        for (const std::string& text : *list)
            texts.push_back(Text(text));
        texts.push_back(nullptr);
        return texts.data();
    }

    const MtDicRecord* Records(const std::vector<ScriptedDicRecord>& scripted)
    {
        // No records give a null pointer, unlike Candidates, which returns a list holding just its
        // end row.
        if (scripted.empty())
            return nullptr;
        for (const ScriptedDicRecord& record : scripted) {
            auto& pairs = translations.emplace_back();
            for (const auto& [text, code] : record.translations)
                pairs.push_back({Text(text), Text(code)});
            // Each record has its own list of pairs, ended by a null pair that must be in place
            // before data() is taken.
            pairs.push_back({nullptr, nullptr});
            records.push_back({Text(record.headword), Text(record.partOfSpeech), {}, pairs.data(), 0});
        }
        records.push_back({});
        return records.data();
    }

    const MtWordCandidate* Candidates(const std::vector<ScriptedCandidate>& scripted)
    {
        for (const ScriptedCandidate& c : scripted)
            candidates.push_back({Text(c.text), c.learnA, c.learnB, Text(c.tag)});
        candidates.push_back({});
        return candidates.data();
    }

    void Hit(const std::optional<ScriptedHit>& scripted, MtTmHit* hit)
    {
        if (!hit)
            return;
        *hit = MtTmHit{};
        // The struct has been zeroed by now, so a call without a scripted hit reports null texts
        // and a similarity of zero.
        if (!scripted)
            return;
        hit->memoryName = Text(scripted->memoryName);
        hit->similarity = scripted->similarity;
        hit->source = Text(scripted->source);
        hit->target = Text(scripted->target);
    }
};

namespace {

using Held = ScriptedLibrary::Held;

// Records the call, takes its reply and hands the entry point's outputs to `fill`.
template <typename Fill>
int Serve(const char* entryPoint, std::vector<std::string> arguments, Fill fill)
{
    ScriptedLibrary& library = ScriptedLibrary::Current();
    ScriptedReply reply = library.Answer(entryPoint, std::move(arguments));
    // Runs whatever the result is, so a failing reply still writes its outputs. The reply dies
    // when Serve returns, which is why texts for the caller are copied into the Held.
    fill(reply, library.Hold(entryPoint));
    return reply.result;
}

int Plain(const char* entryPoint, std::vector<std::string> arguments)
{
    return Serve(entryPoint, std::move(arguments), [](const ScriptedReply&, Held&) {});
}

// Hands over the first scripted sentence; others in the same reply are reached only through
// mt_exc_trans_mx. A reply without sentences gives a zeroed record, whose null source tells the
// engine that nothing is left to translate.
void FillSentence(const ScriptedReply& reply, Held& held, MtSentenceResult* result)
{
    if (!result)
        return;
    if (reply.sentences.empty())
        *result = MtSentenceResult{};
    else
        held.Fill(reply.sentences.front(), *result);
}

void FillNumber(const ScriptedReply& reply, int* out)
{
    if (out)
        *out = reply.number;
}

// The outer lambdas may not capture anything, as they have to convert to function pointers. The
// inner ones can capture by reference because Serve calls them before it returns.
void BindSession(RerurivEntryPoints& e)
{
    e.mtdll_initialize = [](const MtInitBlock* b) {
        if (!b)
            return Plain("mtdll_initialize", {T(nullptr)});
        return Plain("mtdll_initialize", {T(b->registryPath), T(b->controlName), N(b->version), N(b->reserved1),
                                          N(b->reserved2), T(b->sysFolder), T(b->ctlFolder), T(b->userFolder),
                                          T(b->tempFolder), T(b->techFolder)});
    };
    e.mtdll_terminate = [] { return Plain("mtdll_terminate", {}); };
    e.mt_initialize = [](int ctx, const char* control) { return Plain("mt_initialize", {N(ctx), T(control)}); };
    e.mt_terminate = [](int ctx) { return Plain("mt_terminate", {N(ctx)}); };
    e.mt_create_new_custom = [](int ctx, const char* control) {
        return Plain("mt_create_new_custom", {N(ctx), T(control)});
    };
    e.mt_get_last_error = [](int ctx) {
        ScriptedLibrary& library = ScriptedLibrary::Current();
        // The code comes from the last other call, not from the reply. Answer leaves it alone for
        // this entry point, so asking twice gives the same code.
        int error = library.LastError();
        library.Answer("mt_get_last_error", {N(ctx)});
        return error;
    };
    e.mt_get_err_msg = [](int code, const char** message) {
        return Serve("mt_get_err_msg", {N(code)}, [&](const ScriptedReply& r, Held& h) {
            if (message)
                *message = h.Text(r.text);
        });
    };
}

void BindTranslation(RerurivEntryPoints& e)
{
    e.mt_set_src = [](int ctx, const char* text) { return Plain("mt_set_src", {N(ctx), T(text)}); };
    e.mt_exc_trans = [](int ctx, int reserved, MtSentenceResult* result) {
        return Serve("mt_exc_trans", {N(ctx), N(reserved)},
                     [&](const ScriptedReply& r, Held& h) { FillSentence(r, h, result); });
    };
    e.mt_exc_trans_and_chktm = [](int ctx, int reserved, const int* strength, MtSentenceResult* result) {
        // The strength comes by pointer and is logged by value, so a test can compare it with the
        // preference.
        return Serve("mt_exc_trans_and_chktm", {N(ctx), N(reserved), strength ? N(*strength) : T(nullptr)},
                     [&](const ScriptedReply& r, Held& h) { FillSentence(r, h, result); });
    };
    e.mt_get_src_sent = [](int ctx, MtSentenceResult* result) {
        return Serve("mt_get_src_sent", {N(ctx)}, [&](const ScriptedReply& r, Held& h) { FillSentence(r, h, result); });
    };
    e.mt_exc_trans_mx = [](int ctx, int reserved, MtSentenceResult* results, int maximum, int* count) {
        return Serve("mt_exc_trans_mx", {N(ctx), N(reserved), N(maximum)}, [&](const ScriptedReply& r, Held& h) {
            // At most maximum sentences are given: three scripted with a maximum of 2 give 2, and
            // a negative maximum gives none. The count is reported even when there is no array to
            // fill.
            int n = std::min(static_cast<int>(r.sentences.size()), std::max(maximum, 0));
            for (int i = 0; results && i < n; ++i)
                h.Fill(r.sentences[static_cast<std::size_t>(i)], results[i]);
            if (count)
                *count = n;
        });
    };
    e.mt_get_twcand_mx = [](int ctx, int index, int wordId, const MtWordCandidate** candidates) {
        return Serve("mt_get_twcand_mx", {N(ctx), N(index), N(wordId)}, [&](const ScriptedReply& r, Held& h) {
            if (candidates)
                *candidates = h.Candidates(r.candidates);
        });
    };
    e.mt_memorize_tw_preference = [](int ctx, int reserved, std::int32_t sourceKey, const char* pos, std::int32_t a,
                                     std::int32_t b, std::int32_t ca, std::int32_t cb, int reserved2) {
        return Plain("mt_memorize_tw_preference",
                     {N(ctx), N(reserved), N(sourceKey), T(pos), N(a), N(b), N(ca), N(cb), N(reserved2)});
    };
}

void BindOptions(RerurivEntryPoints& e)
{
    e.mt_set_new_env = [](int ctx, const MtEnvOption* option) {
        const int result =
            Plain("mt_set_new_env", {N(ctx), T(option ? option->name : nullptr), T(option ? option->value : nullptr)});
        // The option is stored only if the scripted result is 0, so a refused option keeps its old
        // value. A null value is stored as an empty text, though the log shows it as "<null>".
        if (result == 0 && option && option->name)
            ScriptedLibrary::Current().Environment()[option->name] = option->value ? option->value : "";
        return result;
    };
    e.mt_get_env_value = [](int ctx, const char* name, MtEnvValue* value) {
        return Serve("mt_get_env_value", {N(ctx), T(name)}, [&](const ScriptedReply& r, Held& h) {
            const auto& environment = ScriptedLibrary::Current().Environment();
            const auto set = name ? environment.find(name) : environment.end();
            // A scripted text goes before the value set through mt_set_new_env; with neither, the
            // caller gets null. The copy made by h.Text doesn't change when the option is set
            // again.
            const std::optional<std::string> current =
                r.text ? r.text : set != environment.end() ? std::optional(set->second) : std::nullopt;
            if (value)
                *value = MtEnvValue{h.Text(current), nullptr, {}};
        });
    };
    e.mt_get_possible_env_value = [](int ctx, const char* name, MtEnvValue* value) {
        return Serve("mt_get_possible_env_value", {N(ctx), T(name)}, [&](const ScriptedReply& r, Held& h) {
            if (value)
                *value = MtEnvValue{nullptr, h.TextList(r.texts), {}};
        });
    };
}

void BindDictionaries(RerurivEntryPoints& e)
{
    e.mt_dic_show_ex = [](int ctx, const char* word, const MtDicRecord** records) {
        return Serve("mt_dic_show_ex", {N(ctx), T(word)}, [&](const ScriptedReply& r, Held& h) {
            if (records)
                *records = h.Records(r.records);
        });
    };
    e.mt_dic_get_sw_pos_cand = [](int ctx, const char* headword, const char* const** candidates) {
        return Serve("mt_dic_get_sw_pos_cand", {N(ctx), T(headword)}, [&](const ScriptedReply& r, Held& h) {
            if (candidates)
                *candidates = h.TextList(r.texts);
        });
    };
    e.mt_dic_create_new_transdic = [](int ctx, const char* base) {
        return Plain("mt_dic_create_new_transdic", {N(ctx), T(base)});
    };
    e.mt_dump_transdic_ex = [](int ctx, const char* base, const char* pattern, const char* path, int* count) {
        return Serve("mt_dump_transdic_ex", {N(ctx), T(base), T(pattern), T(path)}, [&](const ScriptedReply& r, Held&) {
            // The dump is written during the call, so the engine can read it as soon as the call
            // returns. Number(count, text) scripts the file and the count together.
            WriteFile(path, r.text);
            FillNumber(r, count);
        });
    };
    e.mt_dic2_show = [](int ctx, const char* headword, const char** listing) {
        return Serve("mt_dic2_show", {N(ctx), T(headword)}, [&](const ScriptedReply& r, Held& h) {
            if (listing)
                *listing = h.Text(r.text);
        });
    };
    e.mt_dic2_add = [](int ctx, const char* entry) { return Plain("mt_dic2_add", {N(ctx), T(entry)}); };
    e.mt_dic2_del = [](int ctx, const char* entry) { return Plain("mt_dic2_del", {N(ctx), T(entry)}); };
    e.mt_udic_batch_file_init = [](int ctx, int reserved, const char* work, const char* base, const char* log,
                                   int reserved2) {
        std::string lines;
        // The work file is read now and logged as a seventh argument, so its lines can be checked
        // even if the file is gone later. One that can't be opened is logged as empty.
        if (work)
            lines.assign(std::istreambuf_iterator<char>(std::ifstream(work, std::ios::binary).rdbuf()), {});
        return Serve("mt_udic_batch_file_init", {N(ctx), N(reserved), T(work), T(base), T(log), N(reserved2), lines},
                     [&](const ScriptedReply& r, Held&) { WriteFile(log, r.text); });
    };
    e.mt_udic_batch_file_close = [](int ctx) { return Plain("mt_udic_batch_file_close", {N(ctx)}); };
    e.mt_udic_batch_file_process_data = [](int ctx, int lines, int* status) {
        // The status is the reply's number, so a test of several steps queues one reply for each.
        return Serve("mt_udic_batch_file_process_data", {N(ctx), N(lines)},
                     [&](const ScriptedReply& r, Held&) { FillNumber(r, status); });
    };
}

void BindMemories(RerurivEntryPoints& e)
{
    e.mt_tm_make_tgt = [](int ctx, const char* source, const char** target, const char* similarSource,
                          const char* similarTarget) {
        // The output pointer isn't logged, so the similar source and target are arguments 2 and 3,
        // not 3 and 4.
        return Serve("mt_tm_make_tgt", {N(ctx), T(source), T(similarSource), T(similarTarget)},
                     [&](const ScriptedReply& r, Held& h) {
                         if (target)
                             *target = h.Text(r.text);
                     });
    };
    e.mt_tm_create_new_dic = [](int ctx, const char* base) { return Plain("mt_tm_create_new_dic", {N(ctx), T(base)}); };
    e.mt_tm_add = [](int ctx, const char* source, const char* target) {
        return Plain("mt_tm_add", {N(ctx), T(source), T(target)});
    };
    e.mt_tm_del = [](int ctx, const char* source, const char* target) {
        return Plain("mt_tm_del", {N(ctx), T(source), T(target)});
    };
    e.mt_tm_search_ex = [](int ctx, int more, int minimum, const char* source, MtTmHit* hit) {
        return Serve("mt_tm_search_ex", {N(ctx), N(more), N(minimum), T(source)},
                     [&](const ScriptedReply& r, Held& h) { h.Hit(r.hit, hit); });
    };
    e.mt_tm_find_str_ex = [](int ctx, int more, int minimum, const char* source, MtTmHit* hit) {
        // The minimum is only logged; the scripted hit is handed over even if its similarity is
        // lower.
        return Serve("mt_tm_find_str_ex", {N(ctx), N(more), N(minimum), T(source)},
                     [&](const ScriptedReply& r, Held& h) { h.Hit(r.hit, hit); });
    };
    e.mt_tm_file_init = [](int ctx, int reserved, const char* file, const char* base, const char* log) {
        return Plain("mt_tm_file_init", {N(ctx), N(reserved), T(file), T(base), T(log)});
    };
    e.mt_tm_file_close = [](int ctx) { return Plain("mt_tm_file_close", {N(ctx)}); };
    e.mt_tm_file_process_data = [](int ctx, int steps, int* done) {
        return Serve("mt_tm_file_process_data", {N(ctx), N(steps)},
                     [&](const ScriptedReply& r, Held&) { FillNumber(r, done); });
    };
    e.mt_tm_dump = [](int ctx, const char* base, const char* file, int format, int* count) {
        return Serve("mt_tm_dump", {N(ctx), T(base), T(file), N(format)}, [&](const ScriptedReply& r, Held&) {
            // As with the dictionary dump, the text and the count come from one reply.
            WriteFile(file, r.text);
            FillNumber(r, count);
        });
    };
}

} // namespace

// Without a last error, the result itself is what mt_get_last_error gives. Failing(1, 42) makes
// the call return 1 and the error code 42.
ScriptedReply ScriptedReply::Failing(int result, std::optional<int> lastError)
{
    ScriptedReply reply;
    reply.result = result;
    reply.lastError = lastError;
    return reply;
}

ScriptedReply ScriptedReply::Sentences(std::vector<ScriptedSentence> sentences)
{
    ScriptedReply reply;
    reply.sentences = std::move(sentences);
    return reply;
}

// std::nullopt makes the entry point hand out a null pointer, which differs from scripting an
// empty text.
ScriptedReply ScriptedReply::Text(std::optional<std::string> text)
{
    ScriptedReply reply;
    reply.text = std::move(text);
    return reply;
}

ScriptedReply ScriptedReply::Texts(std::optional<std::vector<std::string>> texts)
{
    ScriptedReply reply;
    reply.texts = std::move(texts);
    return reply;
}

ScriptedReply ScriptedReply::Candidates(std::vector<ScriptedCandidate> candidates)
{
    ScriptedReply reply;
    reply.candidates = std::move(candidates);
    return reply;
}

ScriptedReply ScriptedReply::Records(std::vector<ScriptedDicRecord> records)
{
    ScriptedReply reply;
    reply.records = std::move(records);
    return reply;
}

ScriptedReply ScriptedReply::Hit(ScriptedHit hit)
{
    ScriptedReply reply;
    reply.hit = std::move(hit);
    return reply;
}

// For entry points that report a count or status; the text is what the two dump calls write to
// their file.
ScriptedReply ScriptedReply::Number(int number, std::optional<std::string> text)
{
    ScriptedReply reply;
    reply.number = number;
    reply.text = std::move(text);
    return reply;
}

ScriptedLibrary::ScriptedLibrary()
{
    BindSession(entryPoints_);
    BindTranslation(entryPoints_);
    BindOptions(entryPoints_);
    BindDictionaries(entryPoints_);
    BindMemories(entryPoints_);
    // The library constructed last is the one that answers.
    current = this;
}

ScriptedLibrary::~ScriptedLibrary()
{
    // An older library that is destroyed after a newer one was made must not detach the newer one.
    if (current == this)
        current = nullptr;
}

ScriptedLibrary& ScriptedLibrary::Current()
{
    // Reached when an entry point is called after the library's end, for instance by an engine
    // that wasn't shut down first.
    if (!current)
        throw std::logic_error("the translation library was called with no ScriptedLibrary alive");
    return *current;
}

// Makes a misspelt name fail where the reply is scripted; otherwise the reply would sit in a queue
// that no call reads.
void ScriptedLibrary::CheckName(std::string_view entryPoint)
{
    if (std::find(kEntryPointNames.begin(), kEntryPointNames.end(), entryPoint) == kEntryPointNames.end())
        throw std::invalid_argument("no entry point " + std::string(entryPoint));
}

// Replies to one entry point are used in the order they were queued, apart from those to others.
// Returning the library lets calls be chained.
ScriptedLibrary& ScriptedLibrary::Reply(std::string_view entryPoint, ScriptedReply reply)
{
    CheckName(entryPoint);
    queued_[std::string(entryPoint)].push_back(std::move(reply));
    return *this;
}

void ScriptedLibrary::SetStandingReply(std::string_view entryPoint, ScriptedReply reply)
{
    CheckName(entryPoint);
    // A later standing reply replaces the earlier one. It is used when the queue for the entry
    // point is empty.
    standing_.insert_or_assign(std::string(entryPoint), std::move(reply));
}

std::vector<ScriptedLibrary::Call> ScriptedLibrary::CallsTo(std::string_view entryPoint) const
{
    std::vector<Call> calls;
    // Copies in call order. The name isn't checked here, so a misspelt one gives an empty list.
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(calls),
                 [&](const Call& call) { return call.entryPoint == entryPoint; });
    return calls;
}

// Lets a test see whether the engine made fewer calls than were scripted. Standing replies have no
// count and are left out.
std::size_t ScriptedLibrary::UnusedReplies() const
{
    std::size_t unused = 0;
    for (const auto& [name, queue] : queued_)
        unused += queue.size();
    return unused;
}

// Logs the call and picks its reply: the first queued one, else the standing one, else a default
// ScriptedReply. With two queued replies and a standing one, the third call and those after it get
// the standing one.
ScriptedReply ScriptedLibrary::Answer(const char* entryPoint, std::vector<std::string> arguments)
{
    calls_.push_back({entryPoint, std::move(arguments)});
    ScriptedReply reply;
    auto queue = queued_.find(entryPoint);
    auto standing = standing_.find(entryPoint);
    if (queue != queued_.end() && !queue->second.empty()) {
        // A queued reply is moved out and removed, while the standing one below is copied so that
        // it can serve again.
        reply = std::move(queue->second.front());
        queue->second.pop_front();
    } else if (standing != standing_.end()) {
        reply = standing->second;
    }
    // Set on success too, so an old error doesn't outlive the next call. mt_get_last_error is left
    // out, or reading the error would overwrite it.
    if (std::string_view(entryPoint) != "mt_get_last_error")
        lastError_ = reply.lastError.value_or(reply.result);
    // From here the pointers in earlier sentence records are dead, so a test catches an engine
    // that still reads them only by chance; records have to be read before the next source is set.
    if (std::string_view(entryPoint) == "mt_set_src")
        held_.erase(kSentenceGroup);
    return reply;
}

// Gives the storage for a call's outputs. Sentence calls add to one shared Held until mt_set_src
// drops it, so a first record outlives a second mt_exc_trans. Elsewhere a new Held replaces the
// old, so a second mt_dic2_show ends the life of the first listing.
ScriptedLibrary::Held& ScriptedLibrary::Hold(const char* entryPoint)
{
    bool sentence = std::find(kSentenceEntryPoints.begin(), kSentenceEntryPoints.end(), std::string_view(entryPoint)) !=
                    kSentenceEntryPoints.end();
    auto& slot = held_[sentence ? kSentenceGroup : entryPoint];
    if (!slot || !sentence)
        slot = std::make_unique<Held>();
    return *slot;
}

ScriptedSentence OneWordSentence(std::u16string_view source, std::u16string_view translation)
{
    ScriptedSentence sentence;
    sentence.source = text::FromUtf16(source, 932);
    sentence.translation = text::FromUtf16(translation, 932);
    // The whole source is a single noun with id 1, and the target word carries the same id, so the
    // two are aligned. It has no tag and so names no dictionary.
    sentence.sourceWords.push_back({1, *sentence.source, text::FromUtf16(u"名", 932), 0});
    sentence.targetWords.push_back({1, sentence.translation, std::nullopt, 0, 0});
    return sentence;
}

} // namespace jaen
