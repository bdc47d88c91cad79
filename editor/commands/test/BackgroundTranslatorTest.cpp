// The background translator against a scripted engine: what the engine reads of the
// sentence, what the translator makes of what the engine writes, its states on the way, the
// setters and drops while a request runs, and the engines that fail.
#include "editor/commands/BackgroundTranslator.h"
#include "editor/commands/test/WorkerTestFixture.h"
#include "editor/document/ErrorLoggingWindow.h"

#include "common/services/ArrayVariants.h"
#include "common/services/DictSourceArrays.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editor::testing {
namespace {

using State = BackgroundTranslator::State;

// Each call takes what is left to read: the first brings the whole sentence, or its first 32000
// characters when it is longer, and the next an empty string.
std::u16string Read(EngineSide& side)
{
    com::Bstr text;
    side.source->ReadCharacters(text.ReleaseAndGetAddressOf());
    return std::u16string(text.View());
}

// Reads a sentence and notes its text and then its settings as "start length name" each, or
// "empty" for the three arrays left VT_EMPTY.
void ReadSentence(EngineSide& side)
{
    com::Bstr text;
    // Zeroed VARIANTs are VT_EMPTY, so arrays the source leaves alone are told apart from arrays
    // it fills.
    VARIANT starts{};
    VARIANT lengths{};
    VARIANT names{};
    side.sentenceSource->ReadSentence(text.ReleaseAndGetAddressOf(), &starts, &lengths, &names);
    side.seen.push_back(std::u16string(text.View()));
    if (starts.vt == VT_EMPTY && lengths.vt == VT_EMPTY && names.vt == VT_EMPTY) {
        side.seen.push_back(u"empty");
        return;
    }
    std::vector<LONG> startValues;
    std::vector<LONG> lengthValues;
    std::vector<std::u16string> nameValues;
    com::ReadVariantArray(starts, &startValues);
    com::ReadVariantArray(lengths, &lengthValues);
    com::ReadVariantArray(names, &nameValues);
    // Both number arrays have to be VT_UI4. The values are read as LONG, which hides the type, so
    // any other type is noted by adding "(signed)" to each line, and the comparison with the
    // expected lines then fails.
    const bool unsignedNumbers = starts.vt == (VT_ARRAY | VT_UI4) && lengths.vt == (VT_ARRAY | VT_UI4);
    for (std::size_t i = 0; i < startValues.size() && i < lengthValues.size() && i < nameValues.size(); ++i)
        side.seen.push_back(::text::FromUtf8(std::to_string(startValues[i]) + " " + std::to_string(lengthValues[i]) + " ") +
                            nameValues[i] + (unsignedNumbers ? u"" : u" (signed)"));
    for (VARIANT* value : {&starts, &lengths, &names})
        VariantClear(value);
}

void Write(EngineSide& side, const std::u16string& text)
{
    side.sink->WriteCharacters(com::Bstr(text).Get());
}

// One entry per (source start, target start) pair, each one character long, dictionary 5.
std::vector<client::DictSourceEntry> OneCharacterEntries(std::vector<std::pair<std::uint32_t, std::uint32_t>> starts)
{
    std::vector<client::DictSourceEntry> entries;
    for (auto [source, target] : starts)
        entries.emplace_back(client::TextRange{source, 1}, client::TextRange{target, 1}, 5u, 1u, 10u, 20u);
    return entries;
}

// Turns the entries into the ten parallel arrays of the sink's call. They are passed by value and
// stay the caller's, so they are cleared whatever the call returns.
HRESULT WriteSentence(EngineSide& side, const std::vector<client::DictSourceEntry>& entries, const std::u16string& text)
{
    VARIANT arrays[10] = {};
    client::DictSourceEntriesToArrays(entries, {&arrays[0], &arrays[1], &arrays[2], &arrays[3], &arrays[4], &arrays[5],
                                                &arrays[6], &arrays[7], &arrays[8], &arrays[9]});
    const HRESULT hr = side.fancySink->WriteSentence(arrays[0], arrays[1], arrays[2], arrays[3], arrays[4], arrays[5],
                                                     arrays[6], arrays[7], arrays[8], arrays[9], 0,
                                                     com::Bstr(text).Get());
    for (VARIANT& array : arrays)
        VariantClear(&array);
    return hr;
}

void Done(EngineSide& side, bool normally)
{
    side.progress->Done(normally ? 1 : 0);
}

// "s<start>+<length> t<start>+<length> d<dictionary>" for each entry.
std::vector<std::string> Describe(const std::vector<client::DictSourceEntry>& entries)
{
    // An entry without ranges gives only its dictionary, as "d6"; one with a range on each side
    // gives "s2+1 t3+1 d5".
    std::vector<std::string> described;
    for (const client::DictSourceEntry& entry : entries) {
        std::string line;
        for (const client::TextRange& range : entry.SourceRanges())
            line += "s" + std::to_string(range.start) + "+" + std::to_string(range.length) + " ";
        for (const client::TextRange& range : entry.TargetRanges())
            line += "t" + std::to_string(range.start) + "+" + std::to_string(range.length) + " ";
        described.push_back(line + "d" + std::to_string(entry.GetDictID()));
    }
    return described;
}

struct ScriptCase {
    const char* name;
    std::u16string source;
    // Offsets count a line end as one character, as the source does; the engine gets them moved to
    // fit its CR LF text.
    std::vector<POSSettingInfo> settings;
    std::function<void(EngineSide&)> script;
    // What the engine saw after the error interface was put.
    std::vector<std::u16string> seen;
    State state;
    std::u16string translation;
    std::vector<std::string> entries;
    // The lines of the error log once the script paused before Done (or ended).
    std::size_t logLines;
    // Has to agree with the script: the test waits for the pause and resumes the script only when
    // this is true, so a script that pauses without it would stay held.
    bool pausesBeforeDone;
};

// googletest finds this by its argument type and prints the name instead of the bytes of the case.
void PrintTo(const ScriptCase& c, std::ostream* out)
{
    *out << c.name;
}

// Defined before the cases that copy it, because such objects in one source file are initialised
// in the order of their definitions.
const std::u16string kLong(40000, u'a');

const ScriptCase kScriptCases[] = {
    {"ReadCharactersTwice", u"One.", {},
     [](EngineSide& side) {
         side.seen.push_back(Read(side));
         side.seen.push_back(Read(side));
         Write(side, u"<One.>");
         Done(side, true);
     },
     {u"One.", u""}, State::eDone, u"<One.>", {}, 0, false},
    {"ReadSentenceAfterReadCharacters", u"One.", {{0, 3, u"Noun"}},
     [](EngineSide& side) {
         // Once the text has been taken by ReadCharacters, ReadSentence has none left: its text is
         // empty and its arrays are VT_EMPTY although the case has a setting.
         side.seen.push_back(Read(side));
         ReadSentence(side);
         Done(side, true);
     },
     {u"One.", u"", u"empty"}, State::eDone, u"", {}, 0, false},
    {"LongTextCutTo32000", kLong, {},
     [](EngineSide& side) {
         const std::u16string first = Read(side);
         // Compared here and noted in short, so a failure does not print 32000 characters. The
         // 8000 characters past the cut are not offered by the second read, which is empty.
         side.seen.push_back(first == kLong.substr(0, 32000) ? u"first 32000" : u"other");
         side.seen.push_back(Read(side));
         Done(side, true);
     },
     {u"first 32000", u""}, State::eDone, u"", {}, 0, false},
    {"LineEndsAndSettingsFollowTheCRs", u"a\nb", {{2, 1, u"Noun"}},
     [](EngineSide& side) {
         // The engine reads a, CR, LF, b, so the setting on b moves from 2 to 3.
         ReadSentence(side);
         // The way back: offset 3 in the CR LF texts is b and y, and becomes 2 on both sides once
         // the translation is stored with a plain LF.
         WriteSentence(side, OneCharacterEntries({{0, 0}, {3, 3}}), u"x\r\ny");
         Done(side, true);
     },
     {u"a\r\nb", u"3 1 Noun"}, State::eDone, u"x\ny", {"s0+1 t0+1 d5", "s2+1 t2+1 d5"}, 0, false},
    {"WriteCharactersTwiceAppends", u"One.", {},
     [](EngineSide& side) {
         Write(side, u"ab");
         Write(side, u"cd");
         Done(side, true);
     },
     {}, State::eDone, u"abcd", {}, 0, false},
    {"WriteCharactersAfterWriteSentenceDropsTheEntries", u"One.", {},
     [](EngineSide& side) {
         WriteSentence(side, OneCharacterEntries({{0, 0}}), u"A");
         // Plain characters are appended to the sentence, giving AB, but its entries are dropped
         // with this call.
         Write(side, u"B");
         Done(side, true);
     },
     {}, State::eDone, u"AB", {}, 0, false},
    {"TwoSentencesKeepTheFirst", u"One.", {},
     [](EngineSide& side) {
         WriteSentence(side, OneCharacterEntries({{0, 0}}), u"first");
         // The second sentence is refused: text and entry of the first stay, one line is logged,
         // and the state ends as eDoneAbnormally although Done reports a normal end.
         WriteSentence(side, OneCharacterEntries({{1, 1}}), u"second");
         // Held before Done so that the test can see the line already logged while the state is
         // still eRunning.
         side.Pause();
         Done(side, true);
     },
     {}, State::eDoneAbnormally, u"first", {"s0+1 t0+1 d5"}, 1, true},
    {"AnEntryWithoutWordsIsKeptAndReported", u"One.", {},
     [](EngineSide& side) {
         // Two shared entries, the words naming only the first.
         VARIANT arrays[10] = {};
         const std::uint32_t ids[] = {5, 6};
         const std::uint32_t lengths[] = {1, 1};
         const std::uint32_t zero[] = {0};
         const std::uint32_t one[] = {1};
         client::MakeUI4ArrayVariant(ids, &arrays[0]);
         client::MakeUI4ArrayVariant(lengths, &arrays[1]);
         // Arrays 2 to 5 hold the words of one side and 6 to 9 those of the other, one word each.
         // Inside the loop side is the number, not the EngineSide of the script.
         for (int side = 0; side < 2; ++side) {
             client::MakeUI4ArrayVariant(zero, &arrays[2 + 4 * side]);
             client::MakeUI4ArrayVariant(one, &arrays[3 + 4 * side]);
             client::MakeUI4ArrayVariant(one, &arrays[4 + 4 * side]);
             client::MakeUI4ArrayVariant(zero, &arrays[5 + 4 * side]);
         }
         // The words name only the first entry, so the one of dictionary 6 comes back without
         // ranges, as "d6", and costs one log line. The state is still eDone.
         side.fancySink->WriteSentence(arrays[0], arrays[1], arrays[2], arrays[3], arrays[4], arrays[5], arrays[6],
                                       arrays[7], arrays[8], arrays[9], 0, com::Bstr(u"w").Get());
         for (VARIANT& array : arrays)
             VariantClear(&array);
         Done(side, true);
     },
     {}, State::eDone, u"w", {"s0+1 t0+1 d5", "d6"}, 1, false},
    {"MalformedArraysStoreNothing", u"One.", {},
     [](EngineSide& side) {
         VARIANT arrays[10] = {};
         const std::uint32_t two[] = {1, 2};
         client::MakeUI4ArrayVariant(two, &arrays[0]);
         // Two values in the first array and nine arrays left VT_EMPTY do not fit together, so the
         // call returns E_INVALIDARG. Its text is not stored, no line is logged, and the request
         // can still end normally.
         const HRESULT hr = side.fancySink->WriteSentence(arrays[0], arrays[1], arrays[2], arrays[3], arrays[4],
                                                          arrays[5], arrays[6], arrays[7], arrays[8], arrays[9], 0,
                                                          com::Bstr(u"lost").Get());
         side.seen.push_back(hr == E_INVALIDARG ? u"E_INVALIDARG" : u"other");
         VariantClear(&arrays[0]);
         Done(side, true);
     },
     {u"E_INVALIDARG"}, State::eDone, u"", {}, 0, false},
    {"DoneFalseKeepsTheWrittenSentence", u"One.", {},
     [](EngineSide& side) {
         WriteSentence(side, OneCharacterEntries({{2, 3}}), u"written");
         side.Pause();
         // A false Done changes only the final state, to eDoneAbnormally; the text and the entry
         // written before it are kept.
         Done(side, false);
     },
     {}, State::eDoneAbnormally, u"written", {"s2+1 t3+1 d5"}, 0, true},
};

class ScriptedTranslation : public WorkerTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptedTranslation, TheResultAndTheStatesFollowWhatTheEngineDid)
{
    const ScriptCase& c = GetParam();
    engine->script = c.script;
    BackgroundTranslator translator(engineProxy.Get());
    translator.SetSourceAndPOSSettings(c.source, c.settings);
    translator.Start();
    if (c.pausesBeforeDone) {
        ASSERT_TRUE(Eventually([&] { return engine->paused.IsSet(); }));
        EXPECT_EQ(translator.GetState(), State::eRunning);
        EXPECT_EQ(GetErrorLoggingWindow().Lines().size(), c.logLines);
        engine->resume.Set();
    }
    ASSERT_TRUE(Eventually([&] { return translator.GetState() != State::eRunning; }));
    EXPECT_EQ(translator.GetState(), c.state);
    EXPECT_EQ(translator.GetTranslation(), c.translation);
    EXPECT_EQ(Describe(translator.GetDictSources()), c.entries);
    EXPECT_EQ(translator.GetSourceText(), c.source);
    // Done can end the translator's state before the script has returned, so what the engine saw
    // is read only after the script has ended.
    ASSERT_TRUE(Eventually([&] { return engine->scriptsEnded == 1; }));
    // The error interface is put before the request starts, so it is the first entry in each case.
    std::vector<std::u16string> seen{u"error interface"};
    seen.insert(seen.end(), c.seen.begin(), c.seen.end());
    EXPECT_EQ(engine->Seen(), seen);
    EXPECT_EQ(GetErrorLoggingWindow().Lines().size(), c.logLines);
    EXPECT_EQ(engine->starts, 1);
    // The worker kicks the idle processing once, as its thread ends.
    EXPECT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
    EXPECT_EQ(kicks, 1);
}

// The names become part of the test names, where googletest wants letters and digits and each name
// only once.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptedTranslation, ::testing::ValuesIn(kScriptCases),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

using BackgroundTranslatorTest = WorkerTest;

TEST_F(BackgroundTranslatorTest, ASkippedSentenceIsItsOwnTranslationAtOnceWithoutAThread)
{
    BackgroundTranslator translator(engineProxy.Get());
    translator.SetSourceAndPOSSettings(u"Keep\nthis", {{0, 4, u"Noun"}});
    translator.SetSkip(true);
    translator.Start();
    // Checked without polling, since Start does the whole job before it returns: the source as
    // translation, no entries, one kick and no request.
    EXPECT_EQ(translator.GetState(), State::eDone);
    EXPECT_EQ(translator.GetTranslation(), u"Keep\nthis");
    EXPECT_TRUE(translator.GetDictSources().empty());
    EXPECT_EQ(kicks, 1);
    EXPECT_EQ(engine->starts, 0);
    EXPECT_EQ(BackgroundWorker::RunningThreads(), 0);
}

TEST_F(BackgroundTranslatorTest, AnObjectWithoutTheEngineInterfaceFailsTheWorkerAndStartReturns)
{
    // A COM object that serves a context and no engine, so the translator gets a valid pointer and
    // the worker finds out only when it asks for the engine interface.
    const com::ComPtr<ScriptedContext> notAnEngine = ScriptedContext::Create(u"");
    BackgroundTranslator translator(static_cast<ITranslationContext*>(notAnEngine.Get()));
    translator.SetSourceAndPOSSettings(u"One.", {});
    translator.Start();
    ASSERT_TRUE(Eventually([&] { return translator.GetState() == State::eFailed; }));
    // The kick comes as the thread ends and can be later than the change of state, so it is
    // polled.
    EXPECT_TRUE(Eventually([&] { return kicks == 1; }));
}

TEST_F(BackgroundTranslatorTest, AFailingErrorInterfaceFailsTheWorkerBeforeAnyRequest)
{
    engine->errorInterfaceResult = E_ACCESSDENIED;
    BackgroundTranslator translator(engineProxy.Get());
    translator.SetSourceAndPOSSettings(u"One.", {});
    translator.Start();
    ASSERT_TRUE(Eventually([&] { return translator.GetState() == State::eFailed; }));
    EXPECT_EQ(engine->starts, 0);
}

TEST_F(BackgroundTranslatorTest, AnEngineThatGoesMidRequestFailsTheWorkerInsteadOfLeavingItWaiting)
{
    engine->script = [](EngineSide& side) { side.Pause(); };
    // The script stays paused and Done does not come, so the failing answer of Running is the only
    // sign the worker gets.
    engine->runningResult = RPC_E_DISCONNECTED;
    BackgroundTranslator translator(engineProxy.Get());
    translator.SetSourceAndPOSSettings(u"One.", {});
    translator.Start();
    ASSERT_TRUE(Eventually([&] { return translator.GetState() == State::eFailed; }));
    EXPECT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
}

// The engine is alive but its request ended without Done: the worker learns it from Running
// and fails instead of waiting for ever.
TEST_F(BackgroundTranslatorTest, ARequestThatEndsWithoutDoneFailsTheWorkerInsteadOfLeavingItWaiting)
{
    engine->script = [](EngineSide& side) {
        side.seen.push_back(Read(side));
        Write(side, u"<One.>");
    };
    BackgroundTranslator translator(engineProxy.Get());
    translator.SetSourceAndPOSSettings(u"One.", {});
    translator.Start();
    ASSERT_TRUE(Eventually([&] { return translator.GetState() != State::eRunning; }));
    EXPECT_EQ(translator.GetState(), State::eFailed);
    EXPECT_EQ(engine->Seen(), (std::vector<std::u16string>{u"error interface", u"One."}));
    EXPECT_EQ(engine->terminations, 0);
    EXPECT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
    EXPECT_EQ(kicks, 1);
}

struct SetterCase {
    const char* name;
    std::function<void(BackgroundTranslator&)> set;
    // State expected right after the call, and still the same after the worker has ended.
    State state;
    std::u16string translation;
};

void PrintTo(const SetterCase& c, std::ostream* out)
{
    *out << c.name;
}

class SetterWhileRunning : public WorkerTest, public ::testing::WithParamInterface<SetterCase> {};

// The dropped request is terminated by the worker thread, and what the engine reports after
// that never reaches the error log.
TEST_P(SetterWhileRunning, DropsTheWorkerTerminatesTheRequestAndMutesItsReports)
{
    const SetterCase& c = GetParam();
    engine->script = [](EngineSide& side) {
        WriteSentence(side, OneCharacterEntries({{0, 0}}), u"late");
        // Nothing in this test sets resume: the script goes on only once the request is
        // terminated.
        side.Pause();
        com::ComPtr<ITranslationError> errors;
        if (side.errors && SUCCEEDED(side.errors->QueryInterface(IID_ITranslationError, errors.ReleaseAndGetVoidAddress()))) {
            VARIANT empty{};
            errors->LogError(2, 7, empty, empty, empty, empty, com::Bstr(u"cancelled").Get());
        }
        Done(side, false);
    };
    BackgroundTranslator translator(engineProxy.Get());
    translator.SetSourceAndPOSSettings(u"Typed.", {});
    translator.Start();
    ASSERT_TRUE(Eventually([&] { return engine->paused.IsSet(); }));
    c.set(translator);
    // Not polled: the setter has to drop the worker at once, without waiting for the engine.
    EXPECT_EQ(translator.GetState(), c.state);
    EXPECT_EQ(translator.GetTranslation(), c.translation);
    ASSERT_TRUE(Eventually([&] { return engine->terminations == 1 && engine->scriptsEnded == 1; }));
    ASSERT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
    EXPECT_TRUE(GetErrorLoggingWindow().Lines().empty());
    EXPECT_EQ(translator.GetState(), c.state);
}

// Setting a value drops the request even when it changes nothing, as SetSkip(false) does on a
// translator that was not skipped. SetSkip(true) finishes at once with the source as translation,
// without a new Start.
const SetterCase kSetterCases[] = {
    {"SkipOff", [](BackgroundTranslator& t) { t.SetSkip(false); }, State::eNotStarted, u""},
    {"Context", [](BackgroundTranslator& t) { t.SetContext(nullptr); }, State::eNotStarted, u""},
    {"Source", [](BackgroundTranslator& t) { t.SetSourceAndPOSSettings(u"New.", {}); }, State::eNotStarted, u""},
    {"SkipOn", [](BackgroundTranslator& t) { t.SetSkip(true); }, State::eDone, u"Typed."},
};

INSTANTIATE_TEST_SUITE_P(Setters, SetterWhileRunning, ::testing::ValuesIn(kSetterCases),
                         [](const ::testing::TestParamInfo<SetterCase>& info) { return info.param.name; });

TEST_F(BackgroundTranslatorTest, ADeletedTranslatorTerminatesItsRequest)
{
    engine->script = [](EngineSide& side) { side.Pause(); };
    {
        // The inner block destroys the translator while the request is paused. The termination is
        // polled for, as the worker may carry it out after the destructor has returned.
        BackgroundTranslator translator(engineProxy.Get());
        translator.SetSourceAndPOSSettings(u"One.", {});
        translator.Start();
        ASSERT_TRUE(Eventually([&] { return engine->paused.IsSet(); }));
    }
    EXPECT_TRUE(Eventually([&] { return engine->terminations == 1; }));
    EXPECT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
}

} // namespace
} // namespace editor::testing
