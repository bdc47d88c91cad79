// The grammar compiler over data/grammar: the time one compile takes (the compiler run as
// the build runs it, into a scratch folder), and the size in bytes of each table it emits,
// reported as counters of the compiled table set.
#include "engine/enja/tables/GrammarData.h"
#include "engine/enja/tables/GrammarTables.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern holds
// the real folder name afterwards. The caller has to remove the folder.
std::filesystem::path ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "grammar-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder");
    return pattern;
}

// Runs the compiler without a shell; true when it succeeds.
bool CompileGrammar(const std::filesystem::path& out)
{
    // These strings are named variables because the argument array below stores only their
    // pointers, which must stay valid until execv has read them.
    const std::string symbols = (out / "grammar.sym").string();
    const std::string listing = (out / "grammar.lst").string();
    const std::string outDir = out.string();
    // The first element is both the path to run, with no search of PATH, and the program's own
    // first argument. The closing null is how execv finds the end of the list.
    const char* arguments[] = {GRAMMAR_PYTHON, GRAMMAR_COMPILER, "--data", GRAMMAR_DATA, "--out-dir", outDir.c_str(),
                               "--symbols", symbols.c_str(), "--listing", listing.c_str(), nullptr};
    // In the child, execv returns only if it fails. _exit then ends the child without running the
    // exit handlers or flushing the output buffers it copied from the benchmark process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(arguments[0], const_cast<char* const*>(arguments));
        ::_exit(127);
    }
    int status = 0;
    // The order of the tests matters: a failed fork gives -1, which waitpid would take to mean any
    // child, and the exit status has meaning only after a normal exit. Death by a signal and the
    // 127 of a failed execv both count as failure.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_CompileGrammar(benchmark::State& state)
{
    // Made once outside the timing, so each later compile writes over the output of the one
    // before.
    const auto out = ScratchFolder();
    for (auto _ : state) {
        if (!CompileGrammar(out)) {
            state.SkipWithError("the grammar compiler failed");
            // SkipWithError only marks the run as failed; leaving the loop is up to the benchmark.
            break;
        }
    }
    // The size has to be read before the folder is removed on the next line.
    state.counters["GrammarData.cpp bytes"] = static_cast<double>(std::filesystem::file_size(out / "GrammarData.cpp"));
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_CompileGrammar)->Unit(benchmark::kMillisecond)->Iterations(3);

// Counts the elements themselves; for a table of pointers that means the pointers and not the data
// they lead to.
template <typename T>
double Bytes(std::span<T> table)
{
    return static_cast<double>(table.size_bytes());
}

// Reports each emitted table's size; the loop only touches the set so that the counters
// belong to a benchmark run.
void BM_EmittedTableSizes(benchmark::State& state)
{
    // The tables linked into this program, not the files that BM_CompileGrammar writes and
    // deletes.
    const auto& tables = enja::BuiltInGrammarTables();
    for (auto _ : state)
        benchmark::DoNotOptimize(tables.categoryNames.size());
    // The name table holds pointers, so the characters are added separately, with one more for
    // each terminator: a two-letter name adds 3 bytes here besides its pointer.
    double names = 0;
    for (const char* name : tables.categoryNames)
        names += static_cast<double>(std::strlen(name) + 1);
    state.counters["category names"] = names + Bytes(tables.categoryNames);
    state.counters["category name index"] = Bytes(tables.categoryNameIndex);
    state.counters["feature types"] = Bytes(tables.featureTypes);
    state.counters["feature fields"] = Bytes(tables.featureFields);
    state.counters["category slot types"] = Bytes(tables.categorySlotTypes);
    state.counters["feature classes"] = Bytes(tables.featureClasses) + Bytes(tables.featureClassCounts);
    state.counters["gross POS"] = Bytes(tables.grossPOS);
    state.counters["function categories"] = Bytes(tables.functionCategories);
    state.counters["comma-list and break"] = Bytes(tables.commaListPairs) + Bytes(tables.breakCategories);
    state.counters["fragment costs"] = Bytes(tables.fragmentCosts);
    state.counters["conversion codes"] = Bytes(tables.conversionCodes);
    state.counters["mode scores"] = Bytes(tables.modeRuleScores);
    // Related tables are summed under one counter. Nothing checks that the list is complete, so a
    // new table goes unreported until it is added to a sum or given its own counter.
    state.counters["split patterns"] = Bytes(tables.generalSplitPatterns) + Bytes(tables.closeSplitPatterns) +
                                       Bytes(tables.ingSplitPatterns) + Bytes(tables.andSplitPatterns) +
                                       Bytes(tables.toSplitPatterns) + Bytes(tables.toNounSplitPatterns);
    state.counters["semantic records"] = Bytes(tables.semanticRecords);
    state.counters["semantic relations"] = Bytes(tables.semanticRelations);
    state.counters["specificities"] = Bytes(tables.specificities);
    state.counters["atom names"] = Bytes(tables.atomNames);
    state.counters["verb patterns"] = Bytes(tables.verbPatterns);
    state.counters["constraint pool"] = Bytes(tables.constraintPool);
    state.counters["program pool"] = Bytes(tables.programPool);
    state.counters["analysis rules"] = Bytes(tables.analysisRules) + Bytes(tables.commaListRules);
    state.counters["analysis rule index"] = Bytes(tables.analysisRuleIndex) + Bytes(tables.rightKeyLists);
    state.counters["grammar rules"] = Bytes(tables.grammarRules) + Bytes(tables.ruleItems) +
                                      Bytes(tables.templateRecords);
    state.counters["rule actions"] = Bytes(tables.ruleActions);
    state.counters["pattern rules"] = Bytes(tables.patternRules) + Bytes(tables.patternElements) +
                                      Bytes(tables.patternOps);
    state.counters["pattern texts"] = Bytes(tables.patternTexts);
    state.counters["trigger tries"] = Bytes(tables.triggerNodes) + Bytes(tables.triggerTries);
    namespace data = enja::data;
    // These records are not reached through the table set, so their size is worked out from the
    // two row counts and the size of a row.
    state.counters["conjugation records"] =
        static_cast<double>((data::kVerbInflectionRecordsCount + data::kPredicateInflectionRecordsCount) *
                            sizeof(data::InflectionRecordRow));
}
BENCHMARK(BM_EmittedTableSizes)->Iterations(1);

} // namespace
