// Random edits of both texts (typed, deleted, replaced, undone and redone through the undo
// histories), lock and post-edit flags, splits, joins, removals, sentence ends, repairs,
// annotations and stored translations played on a sentence database whose engine answers
// sentence-end questions from the input and whose alerts are answered from the input. After
// each step, repaired as the views repair after an edit, the sentences must tile both texts,
// every sentence but the last must be terminated once and every annotation must lie inside
// its sentence.
#include "editor/document/test/DatabaseInvariants.h"
#include "editor/document/fuzz/FuzzRun.h"

#include "editor/document/DocumentExceptions.h"
#include "editor/document/SentenceDatabase.h"

#include "client/framework/Alerts.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>
#include <string>
using namespace editor;

namespace {

void Check(bool holds)
{
    if (!holds) {
        __builtin_trap();
    }
}

FuzzedDataProvider* input = nullptr;

// Answers every sentence-end question with an end taken from the input (in range or not)
// or a failure.
class ScriptedFinder final : public com::ComObject<ScriptedFinder, ISentenceEndFinder3> {
public:
    HRESULT FindNextEnd(IDispatch*, unsigned int, IDispatch*, unsigned int* end) override
    {
        if (input == nullptr || input->ConsumeBool())
            return E_FAIL;
        *end = input->ConsumeIntegralInRange<unsigned>(0, 40);
        return S_OK;
    }
    HRESULT FindNextEndsTimed(IDispatch*, unsigned int, IDispatch*, unsigned int, VARIANT*) override
    {
        return E_NOTIMPL;
    }
};

// Answers every alert with OK or Cancel and leaves its check box ticked.
class ScriptedAnswers : public client::AlertPresenter {
public:
    int Present(const client::AlertContent&, QWidget*) override
    {
        return input != nullptr && input->ConsumeBool() ? 1 : 2;
    }
};

std::u16string SomeText(FuzzedDataProvider& data)
{
    static const char16_t kAlphabet[] = {u'a', u'b', u'.', u' ', u'\n', u'\0', u'x', u'?'};
    std::u16string text(data.ConsumeIntegralInRange<std::size_t>(0, 4), u'a');
    for (char16_t& c : text)
        c = kAlphabet[data.ConsumeIntegralInRange<std::size_t>(0, sizeof kAlphabet / sizeof kAlphabet[0] - 1)];
    return text;
}

std::size_t SomeSentence(FuzzedDataProvider& data, const SentenceDatabase& database)
{
    return data.ConsumeIntegralInRange<std::size_t>(0, database.GetSentenceCount() - 1);
}

void Edit(FuzzedDataProvider& data, SentenceDatabase& database, bool source)
{
    textkit::MultiLevelUndoCommandHandler& undo = source ? database.GetSrcUndoHandler() : database.GetTrgUndoHandler();
    const std::size_t length = undo.GetTextStore().GetLength();
    std::size_t from = data.ConsumeIntegralInRange<std::size_t>(0, length);
    std::size_t to = data.ConsumeIntegralInRange<std::size_t>(0, length);
    if (from > to)
        std::swap(from, to);
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0: undo.DoTyping(from, from, SomeText(data)); break;
    case 1: undo.DoTyping(from, to, u""); break;
    case 2: undo.DoReplace(from, to, SomeText(data), u"Replace"); break;
    default:
        if (data.ConsumeBool())
            undo.DoUndo();
        else
            undo.DoRedo();
    }
}

std::vector<client::DictSourceEntry> SomeDictSources(FuzzedDataProvider& data)
{
    std::vector<client::DictSourceEntry> entries;
    for (int k = data.ConsumeIntegralInRange(0, 2); k > 0; --k)
        entries.emplace_back(client::TextRange{data.ConsumeIntegralInRange<std::uint32_t>(0, 8),
                                               data.ConsumeIntegralInRange<std::uint32_t>(0, 4)},
                             client::TextRange{data.ConsumeIntegralInRange<std::uint32_t>(0, 8),
                                               data.ConsumeIntegralInRange<std::uint32_t>(0, 4)},
                             1, 0, 0, 0);
    return entries;
}

void Annotate(FuzzedDataProvider& data, SentenceInfo& sentence)
{
    const std::uint32_t start = data.ConsumeIntegralInRange<std::uint32_t>(0, 8);
    const std::uint32_t length = data.ConsumeIntegralInRange<std::uint32_t>(0, 4);
    switch (data.ConsumeIntegralInRange(0, 2)) {
    case 0: sentence.SetPOSSettings({{start, length, u"Noun"}}); break;
    case 1: sentence.SetUndefWordInfo({{start, length}}); break;
    default: sentence.SetDictSourceInfo(SomeDictSources(data));
    }
}

void Step(FuzzedDataProvider& data, SentenceDatabase& database)
{
    const std::size_t count = database.GetSentenceCount();
    switch (data.ConsumeIntegralInRange(0, 11)) {
    case 0: Edit(data, database, true); break;
    case 1: Edit(data, database, false); break;
    case 2: {
        SentenceInfo& s = database.GetSentence(SomeSentence(data, database));
        s.SetLocked(!(s.flags & SentenceInfo::kLocked));
        break;
    }
    case 3: {
        SentenceInfo& s = database.GetSentence(SomeSentence(data, database));
        s.SetPostEdited(!(s.flags & SentenceInfo::kPostEdited));
        s.SetSourceChangedAfterTranslation(false);
        break;
    }
    case 4: {
        const SentenceInfo& s = database.GetSentence(SomeSentence(data, database));
        database.SplitSentenceAtSrcPos(data.ConsumeIntegralInRange(s.GetSrcStart(), s.GetSrcEnd()));
        break;
    }
    case 5:
        if (count > 1)
            database.JoinWithNextSentence(data.ConsumeIntegralInRange<std::size_t>(0, count - 2));
        break;
    case 6:
        if (count > 1)
            database.RemoveSentence(SomeSentence(data, database));
        break;
    case 7:
        database.ApplySentenceEnd(SomeSentence(data, database), data.ConsumeIntegralInRange<std::size_t>(0, 30));
        break;
    case 8: database.RepairSentence(SomeSentence(data, database)); break;
    case 9: Annotate(data, database.GetSentence(SomeSentence(data, database))); break;
    case 10: database.SetTranslation(SomeSentence(data, database), SomeText(data), SomeDictSources(data)); break;
    default: database.InsertEmptySentenceBefore(SomeSentence(data, database));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Answers to the alerts' check boxes go to a registry of the run's own, removed at exit.
    fuzzing::UseRegistryFolder(fuzzing::MakeRunFolder("database-fuzz"));
    static ScriptedAnswers answers;
    client::SetAlertPresenter(&answers);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    input = &data;
    {
        SentenceDatabase database;
        com::ComPtr<ScriptedFinder> finder = ScriptedFinder::Create();
        database.SetEngine(static_cast<ISentenceEndFinder3*>(finder.Get()));
        for (int steps = 0; steps < 64 && data.remaining_bytes() > 0; ++steps) {
            try {
                Step(data, database);
            } catch (const SentencesChangedException&) {
            } catch (const InsertAtEndMovedToStartException&) {
            } catch (const SilentErrorException&) {
            }
            database.RepairTouchedSentences();
            Check(testing::InvariantFaults(database).empty());
        }
    }
    input = nullptr;
    return 0;
}
