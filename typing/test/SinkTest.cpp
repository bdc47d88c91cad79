/*
 * Plays the engine's part against the object that hands out the source text, takes in the
 * translation and reports progress, with a recording receiver on its other side. Sentences go in
 * as ten parallel word arrays and arrive as word entries with a consumed count and output text.
 * Exceptions from the receiver come back as result codes. Detaching the object cuts it off from
 * the receiver, and the progress call then tells the engine to stop.
 */
#include "typing/MyComboSourceSinkProgressGuy.h"

#include "common/services/DictSourceArrays.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include <array>

namespace typing {
namespace {

struct Written {
    std::vector<client::DictSourceEntry> words;
    int consumed;
    std::u16string output;
};

// Keeps what the sink passes on, in order of arrival. A `failWith` other than S_OK is thrown
// before anything is stored, so a failed call leaves `written` as it was.
class RecordingReceiver : public TranslationReceiver {
public:
    void AppendTranslatedSentence(std::vector<client::DictSourceEntry> words, int consumed,
                                  std::u16string_view output) override
    {
        if (failWith != S_OK)
            throw failWith;
        // The output is copied into a string of its own, because the view need not outlive the
        // call.
        written.push_back({std::move(words), consumed, std::u16string(output)});
    }
    void ShowProgressInTitle(int percent) override { progress.push_back(percent); }
    void NoteTranslationDone() override { ++done; }

    HRESULT failWith = S_OK;
    std::vector<Written> written;
    std::vector<int> progress;
    int done = 0;
};

// The ten word arrays of a sentence, as an engine hands them over.
struct SentenceArrays {
    explicit SentenceArrays(const std::vector<client::DictSourceEntry>& entries)
    {
        // The order of `values` is the order in which WriteSentence passes the arrays, so the two
        // must change together.
        client::DictSourceEntriesToArrays(entries, {values[0].Get(), values[1].Get(), values[2].Get(),
                                                    values[3].Get(), values[4].Get(), values[5].Get(),
                                                    values[6].Get(), values[7].Get(), values[8].Get(),
                                                    values[9].Get()});
    }
    // Copies the VARIANT structure only, not the array behind it. `values` stays the owner, so the
    // copy must not be cleared and this object must outlive the call that uses it.
    VARIANT At(std::size_t i) const { return *values[i].Get(); }

    std::array<com::Variant, 10> values;
};

// Can swap one of the ten arrays for the one at the same place in `other`, to build a sentence
// whose arrays do not match. The default 99 lies outside 0 to 9, so nothing is swapped.
HRESULT WriteSentence(IFancyTranslationSink& sink, const SentenceArrays& a, int consumed, std::u16string_view output,
                      std::size_t replaced = 99, const SentenceArrays* other = nullptr)
{
    std::array<VARIANT, 10> v{};
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = i == replaced && other != nullptr ? other->At(i) : a.At(i);
    com::Bstr text(output);
    return sink.WriteSentence(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], consumed, text.Get());
}

// Each word covers 3 source characters and 2 target characters, whatever their positions; 11 is
// the dictionary ID that the first test looks for.
client::DictSourceEntry Word(std::uint32_t source, std::uint32_t target)
{
    return client::DictSourceEntry({source, 3}, {target, 2}, 11, 3, 4, 5);
}

TEST(Sink, SentencesAndTextReachTheReceiverWithTheirWords)
{
    // Declared before the sink, which is given a plain pointer to it, so that it is destroyed
    // after the sink's reference is released.
    RecordingReceiver receiver;
    auto sink = MyComboSourceSinkProgressGuy::Create(&receiver, u"The cat. A dog.");
    // The words are out of source order on purpose of the check below: "cat" at 4 comes before
    // "The" at 0, and the receiver must get them in the order given.
    const SentenceArrays arrays({Word(4, 0), Word(0, 3)});
    // The 9 counts "The cat. " with its trailing space.
    EXPECT_EQ(WriteSentence(*sink, arrays, 9, u"ネコだ。"), S_OK);
    com::Bstr plain(u"犬。");
    EXPECT_EQ(sink->WriteCharacters(plain.Get()), S_OK);
    ASSERT_EQ(receiver.written.size(), 2u);
    EXPECT_EQ(receiver.written[0].consumed, 9);
    EXPECT_EQ(receiver.written[0].output, u"ネコだ。");
    ASSERT_EQ(receiver.written[0].words.size(), 2u);
    EXPECT_EQ(receiver.written[0].words[0].SourceRanges().front(), (client::TextRange{4, 3}));
    EXPECT_EQ(receiver.written[0].words[1].TargetRanges().front(), (client::TextRange{3, 2}));
    EXPECT_EQ(receiver.written[0].words[1].GetDictID(), 11u);
    EXPECT_TRUE(receiver.written[1].words.empty());
    // Plain text carries no word arrays and no count of consumed source, which the receiver sees
    // as an empty list and -1.
    EXPECT_EQ(receiver.written[1].consumed, -1);
    EXPECT_EQ(receiver.written[1].output, u"犬。");
}

TEST(Sink, TheSourceIsHandedOutOnceAndThenEmpty)
{
    RecordingReceiver receiver;
    auto sink = MyComboSourceSinkProgressGuy::Create(&receiver, u"Typed text.");
    BSTR first = nullptr;
    ASSERT_EQ(sink->ReadCharacters(&first), S_OK);
    EXPECT_EQ(std::u16string_view(first, SysStringLen(first)), u"Typed text.");
    // The caller owns each string it is handed and frees it.
    SysFreeString(first);
    BSTR second = nullptr;
    ASSERT_EQ(sink->ReadCharacters(&second), S_OK);
    // The end of the source is a successful read of length 0. SysStringLen gives 0 for a null
    // string too, so either form passes.
    EXPECT_EQ(SysStringLen(second), 0u);
    SysFreeString(second);
}

TEST(Sink, ArraysOfUnequalLengthsAreRefusedWithoutReachingTheReceiver)
{
    RecordingReceiver receiver;
    auto sink = MyComboSourceSinkProgressGuy::Create(&receiver, u"a b c");
    const SentenceArrays two({Word(0, 0), Word(2, 2)});
    const SentenceArrays three({Word(0, 0), Word(2, 2), Word(4, 4)});
    // Takes each position in turn: nine arrays of two entries and one of three. A length check
    // that left out one array would fail at that index.
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(WriteSentence(*sink, two, 5, u"x", i, &three), E_INVALIDARG) << i;
    EXPECT_TRUE(receiver.written.empty());
}

TEST(Sink, AReceiverFailureIsAnsweredAsItsResult)
{
    RecordingReceiver receiver;
    auto sink = MyComboSourceSinkProgressGuy::Create(&receiver, u"text");
    com::Bstr text(u"t");
    receiver.failWith = E_OUTOFMEMORY;
    EXPECT_EQ(sink->WriteCharacters(text.Get()), E_OUTOFMEMORY);
    // Ten empty arrays agree in length, so the call gets past the length check and the result is
    // the receiver's own failure.
    EXPECT_EQ(WriteSentence(*sink, SentenceArrays({}), 4, u"t"), E_OUTOFMEMORY);
}

TEST(Sink, ProgressIsAPercentageOfTheSourceAndDoneEndsIt)
{
    RecordingReceiver receiver;
    auto sink = MyComboSourceSinkProgressGuy::Create(&receiver, std::u16string(300, u'a'));
    FLOAT frequency = 0;
    ASSERT_EQ(sink->get_NotificationFrequency(&frequency), S_OK);
    EXPECT_FLOAT_EQ(frequency, 0.1F);
    for (int n : {0, 1, 2, 3, 150, 299, 300})
        EXPECT_EQ(sink->NoteBytesProcessed(n), S_OK);
    // The share is cut down, not rounded: 2 of 300 is 0.67 and gives 0, 299 of 300 is 99.67 and
    // gives 99. The total is the 300 characters, not their size in bytes, and repeated values are
    // still passed on.
    EXPECT_EQ(receiver.progress, (std::vector<int>{0, 0, 0, 1, 50, 99, 100}));
    EXPECT_EQ(sink->Done(1), S_OK);
    EXPECT_EQ(receiver.done, 1);
    // Done also sends -1 through the progress call, a value outside 0 to 100 that marks the end.
    EXPECT_EQ(receiver.progress.back(), -1);
}

TEST(Sink, ADetachedSinkChangesNothingAndStopsTheEngine)
{
    RecordingReceiver receiver;
    auto sink = MyComboSourceSinkProgressGuy::Create(&receiver, u"Late.");
    sink->Detach();
    com::Bstr text(u"遅い。");
    EXPECT_EQ(sink->WriteCharacters(text.Get()), S_OK);
    EXPECT_EQ(WriteSentence(*sink, SentenceArrays({Word(0, 0)}), 5, u"遅い。"), S_OK);
    // Writes and Done still answer S_OK after Detach; this call is the one that carries the stop
    // signal.
    EXPECT_EQ(sink->NoteBytesProcessed(3), E_ABORT);
    EXPECT_EQ(sink->Done(1), S_OK);
    EXPECT_TRUE(receiver.written.empty());
    EXPECT_TRUE(receiver.progress.empty());
    EXPECT_EQ(receiver.done, 0);
}

} // namespace
} // namespace typing
