// The exported C entry points: each checks the context number, runs the library under
// its lock, and turns every failure into a nonzero result and the context's last error.
#include "platform/jaen-lib/Library.h"
#include "platform/jaen-lib/RerurivApi.h"

#include <mutex>
#include <new>

using jaenlib::ErrorCode;
using jaenlib::Library;
using jaenlib::LibraryError;

namespace {

// One lock for the whole library, created on the first call; C++ makes that creation thread-safe.
// Being recursive, it lets a thread that already holds it come in through another entry point,
// where a plain std::mutex would be locked twice by its owner.
std::recursive_mutex& LibraryLock()
{
    static std::recursive_mutex lock;
    return lock;
}

// Runs `body` on the one Library: a body reports failure by throwing and success by returning. If
// it throws LibraryError(kNoBatch), 115 is both handed to SetLastError and returned. The body has
// finished by the time Run returns, which is why the entry points' lambdas may capture their
// parameters by reference.
template <typename Body>
int Run(int ctx, Body body)
{
    // Held until the return, so the body and the SetLastError after it are one step to other
    // threads. Once it is released another thread may record its own code, so a caller with
    // several threads should go by the result of its call, not by mt_get_last_error.
    std::lock_guard guard(LibraryLock());
    Library& library = Library::Instance();
    int code = jaenlib::kOk;
    // With ctx 2 the body is skipped, yet 102 is still recorded below as the last error.
    if (ctx != 1) {
        code = jaenlib::kBadContext;
    } else {
        // LibraryError does not derive from std::exception and needs a handler of its own.
        // std::bad_alloc does, so its handler must stay ahead of the general one, or running out
        // of memory would give 112 instead of 117.
        try {
            body(library);
        } catch (const LibraryError& error) {
            code = error.Code();
        } catch (const std::bad_alloc&) {
            code = jaenlib::kInternalError;
        } catch (const std::exception&) {
            code = jaenlib::kFileError;
        }
    }
    // Reached on success too: kOk takes the place of an earlier failure's code.
    library.SetLastError(code);
    return code;
}

} // namespace

extern "C" {

// Has no context number to check, so it passes 1 and always gets to the body. The visibility
// attribute exports the function even where the build hides symbols by default.
__attribute__((visibility("default"))) int mtdll_initialize(const MtInitBlock* block)
{
    return Run(1, [&](Library& l) { l.DllInitialize(block); });
}

__attribute__((visibility("default"))) int mtdll_terminate(void)
{
    return Run(1, [&](Library& l) { l.DllTerminate(); });
}

__attribute__((visibility("default"))) int mt_initialize(int ctx, const char*)
{
    return Run(ctx, [&](Library& l) { l.Initialize(); });
}

__attribute__((visibility("default"))) int mt_terminate(int ctx)
{
    return Run(ctx, [&](Library& l) { l.Terminate(); });
}

// Does not go through Run, which would record kOk over the very code being asked for. A wrong ctx
// returns 102 without recording it.
__attribute__((visibility("default"))) int mt_get_last_error(int ctx)
{
    std::lock_guard guard(LibraryLock());
    return ctx == 1 ? Library::Instance().LastError() : jaenlib::kBadContext;
}

// Needs neither context nor lock, since the messages are constants, and leaves the last error
// alone even when it returns 103. The caller must not free the text. An unlisted code such as 5
// still returns 0, with "Unknown error." as its message.
__attribute__((visibility("default"))) int mt_get_err_msg(int code, const char** message)
{
    if (!message)
        return jaenlib::kBadArgument;
    *message = jaenlib::ErrorMessage(code);
    return 0;
}

__attribute__((visibility("default"))) int mt_set_src(int ctx, const char* text)
{
    return Run(ctx, [&](Library& l) { l.SetSource(text); });
}

// The null strength sets this call apart from mt_exc_trans_and_chktm, which always passes
// Translate a pointer to a number.
__attribute__((visibility("default"))) int mt_exc_trans(int ctx, int, MtSentenceResult* result)
{
    return Run(ctx, [&](Library& l) { l.Translate(result, nullptr); });
}

__attribute__((visibility("default"))) int mt_exc_trans_mx(int ctx, int, MtSentenceResult* results, int maxResults,
                                                           int* count)
{
    return Run(ctx, [&](Library& l) { l.TranslateAlternatives(results, maxResults, count); });
}

__attribute__((visibility("default"))) int mt_get_twcand_mx(int ctx, int resultIndex, int wordId,
                                                            const MtWordCandidate** candidates)
{
    return Run(ctx, [&](Library& l) { l.WordCandidates(resultIndex, wordId, candidates); });
}

// Uses four of its nine arguments: ctx, sourceKey and the two candidates. The unnamed ones keep
// the places that callers of the C interface fill, so removing one would shift those after it.
__attribute__((visibility("default"))) int mt_memorize_tw_preference(int ctx, int, std::int32_t sourceKey, const char*,
                                                                     std::int32_t, std::int32_t,
                                                                     std::int32_t candidateA, std::int32_t candidateB, int)
{
    return Run(ctx, [&](Library& l) { l.Memorize(sourceKey, candidateA, candidateB); });
}

__attribute__((visibility("default"))) int mt_dic_show_ex(int ctx, const char* word, const MtDicRecord** records)
{
    return Run(ctx, [&](Library& l) { l.ShowEntries(word, records); });
}

__attribute__((visibility("default"))) int mt_dic_get_sw_pos_cand(int ctx, const char* headword,
                                                                  const char* const** candidates)
{
    return Run(ctx, [&](Library& l) { l.PartOfSpeechCandidates(headword, candidates); });
}

__attribute__((visibility("default"))) int mt_dic_create_new_transdic(int ctx, const char* baseName)
{
    return Run(ctx, [&](Library& l) { l.CreateDictionary(baseName); });
}

__attribute__((visibility("default"))) int mt_dump_transdic_ex(int ctx, const char* baseName, const char*,
                                                               const char* outputPath, int* count)
{
    return Run(ctx, [&](Library& l) { l.DumpDictionary(baseName, outputPath, count); });
}

// The lock is let go between opening, processing and closing, so other entry points can run while
// a batch is open. This layer keeps nothing from one of these calls to the next.
__attribute__((visibility("default"))) int mt_udic_batch_file_init(int ctx, int, const char* workFile,
                                                                   const char* baseName, const char* logFile, int)
{
    return Run(ctx, [&](Library& l) { l.BeginBatch(workFile, baseName, logFile); });
}

__attribute__((visibility("default"))) int mt_udic_batch_file_close(int ctx)
{
    return Run(ctx, [&](Library& l) { l.EndBatch(); });
}

__attribute__((visibility("default"))) int mt_udic_batch_file_process_data(int ctx, int, int* status)
{
    return Run(ctx, [&](Library& l) { l.ProcessBatch(status); });
}

__attribute__((visibility("default"))) int mt_dic2_show(int ctx, const char* headword, const char** listing)
{
    return Run(ctx, [&](Library& l) { l.ShowFullEntries(headword, listing); });
}

__attribute__((visibility("default"))) int mt_dic2_add(int ctx, const char* entry)
{
    return Run(ctx, [&](Library& l) { l.AddEntry(entry); });
}

__attribute__((visibility("default"))) int mt_dic2_del(int ctx, const char* entry)
{
    return Run(ctx, [&](Library& l) { l.DeleteEntry(entry); });
}

__attribute__((visibility("default"))) int mt_tm_make_tgt(int ctx, const char* source, const char** target,
                                                          const char* similarSource, const char* similarTarget)
{
    return Run(ctx, [&](Library& l) { l.MakeTarget(source, target, similarSource, similarTarget); });
}

__attribute__((visibility("default"))) int mt_exc_trans_and_chktm(int ctx, int, const int* strength,
                                                                  MtSentenceResult* result)
{
    return Run(ctx, [&](Library& l) {
        // Static, so the pointer stays valid after the lambda returns. A null strength becomes
        // 100; a pointer to 70 passes on 70.
        static const int exact = 100;
        l.Translate(result, strength ? strength : &exact);
    });
}

__attribute__((visibility("default"))) int mt_set_new_env(int ctx, const MtEnvOption* option)
{
    return Run(ctx, [&](Library& l) { l.SetOption(option); });
}

__attribute__((visibility("default"))) int mt_get_env_value(int ctx, const char* name, MtEnvValue* value)
{
    return Run(ctx, [&](Library& l) { l.GetOption(name, value); });
}

__attribute__((visibility("default"))) int mt_get_possible_env_value(int ctx, const char* name, MtEnvValue* value)
{
    return Run(ctx, [&](Library& l) { l.PossibleValues(name, value); });
}

// Ignores its second argument and runs CheckDllReady alone, so the result tells only whether that
// check threw.
__attribute__((visibility("default"))) int mt_create_new_custom(int ctx, const char*)
{
    return Run(ctx, [&](Library& l) { l.CheckDllReady(); });
}

__attribute__((visibility("default"))) int mt_get_src_sent(int ctx, MtSentenceResult* result)
{
    return Run(ctx, [&](Library& l) { l.FirstSentence(result); });
}

__attribute__((visibility("default"))) int mt_tm_create_new_dic(int ctx, const char* baseName)
{
    return Run(ctx, [&](Library& l) { l.CreateMemory(baseName); });
}

__attribute__((visibility("default"))) int mt_tm_add(int ctx, const char* source, const char* target)
{
    return Run(ctx, [&](Library& l) { l.AddMemoryPair(source, target, true); });
}

// Shares AddMemoryPair with mt_tm_add; the last argument alone tells deleting (false) from adding
// (true), so a change to that method affects both.
__attribute__((visibility("default"))) int mt_tm_del(int ctx, const char* source, const char* target)
{
    return Run(ctx, [&](Library& l) { l.AddMemoryPair(source, target, false); });
}

__attribute__((visibility("default"))) int mt_tm_search_ex(int ctx, int continueSearch, int minimumSimilarity,
                                                           const char* source, MtTmHit* hit)
{
    return Run(ctx, [&](Library& l) { l.FindInMemories(continueSearch, minimumSimilarity, source, hit); });
}

__attribute__((visibility("default"))) int mt_tm_file_init(int ctx, int, const char* importFile, const char* baseName,
                                                           const char* logFile)
{
    return Run(ctx, [&](Library& l) { l.BeginMemoryImport(importFile, baseName, logFile); });
}

__attribute__((visibility("default"))) int mt_tm_file_close(int ctx)
{
    return Run(ctx, [&](Library& l) { l.EndMemoryImport(); });
}

__attribute__((visibility("default"))) int mt_tm_file_process_data(int ctx, int, int* done)
{
    return Run(ctx, [&](Library& l) { l.ProcessMemoryImport(done); });
}

__attribute__((visibility("default"))) int mt_tm_dump(int ctx, const char* baseName, const char* exportFile, int,
                                                      int* count)
{
    return Run(ctx, [&](Library& l) { l.DumpMemory(baseName, exportFile, count); });
}

// Makes the same Library call as mt_tm_search_ex with the same arguments, so the two are
// interchangeable.
__attribute__((visibility("default"))) int mt_tm_find_str_ex(int ctx, int continueSearch, int minimumSimilarity,
                                                             const char* source, MtTmHit* hit)
{
    return Run(ctx, [&](Library& l) { l.FindInMemories(continueSearch, minimumSimilarity, source, hit); });
}

} // extern "C"
