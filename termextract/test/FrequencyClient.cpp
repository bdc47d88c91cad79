/*
 * Drives the frequency COM object as an outside client would and turns its results into plain C++
 * values. A test registers the library, creates the object by its ProgID, starts a run, polls
 * until it is idle, and then reads terms, sentence starts or settings. Unexpected results are
 * reported as test failures on the way, while most helpers carry on and return what they could
 * read. Arrays and references received from the object are released here once their contents are
 * copied.
 */
#include "termextract/test/FrequencyClient.h"

#include "common/services/SafeArrayLists.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/SafeArray.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <thread>

namespace termextract::test {

namespace {

std::vector<int> IntegerArray(const VARIANT& value)
{
    std::vector<int> numbers;
    EXPECT_EQ(value.vt, VT_ARRAY | VT_I4);
    // The expectation above reports a wrong type but does not stop the function, so this check
    // keeps the array calls away from a value that holds no array.
    if (value.vt != (VT_ARRAY | VT_I4) || value.parray == nullptr)
        return numbers;
    LONG lower = -1, upper = -1;
    EXPECT_EQ(SafeArrayGetDim(value.parray), 1U);
    SafeArrayGetLBound(value.parray, 1, &lower);
    SafeArrayGetUBound(value.parray, 1, &upper);
    EXPECT_EQ(lower, 0);
    // Both bounds are inclusive: an empty array has the bounds 0 and -1, and the loop does not
    // run.
    for (LONG i = lower; i <= upper; ++i) {
        LONG number = 0;
        SafeArrayGetElement(value.parray, &i, &number);
        numbers.push_back(number);
    }
    return numbers;
}

TermView ReadTerm(IFrequencyResult& result)
{
    TermView view;
    com::Bstr word;
    EXPECT_EQ(result.get_FrequencyWord(word.ReleaseAndGetAddressOf()), S_OK);
    view.word = std::u16string(word.View());
    EXPECT_EQ(result.get_FrequencyCount(&view.count), S_OK);
    EXPECT_EQ(result.get_FrequencyKindOf(&view.kind), S_OK);
    VARIANT starts, segments, codes;
    EXPECT_EQ(result.get_FrequencyStartPos(&starts), S_OK);
    EXPECT_EQ(result.get_FrequencyTerms(&segments), S_OK);
    EXPECT_EQ(result.get_FrequencyPOSs(&codes), S_OK);
    view.starts = IntegerArray(starts);
    EXPECT_EQ(segments.vt, VT_ARRAY | VT_VARIANT);
    view.segments = client::SafeArrayToStringVector(segments);
    view.codes = IntegerArray(codes);
    // The variants own their arrays, so they are cleared only after the view holds copies of the
    // contents.
    for (VARIANT* value : {&starts, &segments, &codes})
        VariantClear(value);
    return view;
}

} // namespace

void RegisterLibrary()
{
    // A failed ASSERT returns from this function alone; the calling test goes on unless it checks
    // for the failure.
    ASSERT_EQ(com::RegisterServerLibrary(TERMEXTRACT_LIBRARY, true), S_OK);
}

HRESULT CanUnloadNow()
{
    // RTLD_NOLOAD yields a handle only if the library is already loaded, so asking the question
    // does not load it. The handle adds a reference, which the dlclose below gives back.
    void* library = ::dlopen(TERMEXTRACT_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(library, nullptr);
    if (library == nullptr)
        return E_FAIL;
    const auto canUnload = reinterpret_cast<DllCanUnloadNowFunction>(::dlsym(library, "DllCanUnloadNow"));
    const HRESULT hr = canUnload();
    ::dlclose(library);
    return hr;
}

com::ComPtr<IFrequencyCOM> CreateFrequencyCom()
{
    CLSID clsid{};
    com::ComPtr<IFrequencyCOM> object;
    EXPECT_EQ(CLSIDFromProgID(u"TermExtractor.FrequencyCOM", &clsid), S_OK);
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IFrequencyCOM, object.ReleaseAndGetVoidAddress()),
              S_OK);
    return object;
}

// Returns true once the object reports no run, and false when the bound has passed. Idleness is
// checked before the deadline, so even a bound of 0 seconds gets one poll.
bool WaitUntilIdle(IFrequencyCOM& object, int boundSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(boundSeconds);
    for (;;) {
        // Starts as running, so a call that writes nothing is not taken for idle.
        LONG running = 1;
        object.IsFrequency(&running);
        if (running == 0)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Handles the Qt events queued for this thread, which would otherwise lie waiting for as
        // long as the loop runs.
        QCoreApplication::processEvents();
        // Giving up the processor between polls lets the run's threads go on where threads take
        // turns (under valgrind a loop that never yields keeps them waiting until the bound).
        std::this_thread::yield();
    }
}

std::vector<TermView> Terms(IFrequencyCOM& object, int words, LONG* status)
{
    VARIANT array;
    VariantInit(&array);
    LONG reported = -1;
    EXPECT_EQ(object.GetFrequency(words, &array, &reported), S_OK);
    if (status != nullptr)
        *status = reported;
    std::vector<TermView> views;
    // The array is read for status 1 alone; any other status gives an empty list, and the caller
    // can tell the cases apart through `status`.
    if (reported != 1)
        return views;
    EXPECT_EQ(array.vt, VT_ARRAY | VT_DISPATCH);
    LONG lower = -1, upper = -1;
    SafeArrayGetLBound(array.parray, 1, &lower);
    SafeArrayGetUBound(array.parray, 1, &upper);
    EXPECT_EQ(lower, 0);
    for (LONG i = lower; i <= upper; ++i) {
        IDispatch* element = nullptr;
        // For an array of interface pointers this adds a reference to the element, which the
        // Release below gives back; `result` holds one of its own meanwhile.
        SafeArrayGetElement(array.parray, &i, &element);
        com::ComPtr<IFrequencyResult> result;
        if (element != nullptr)
            element->QueryInterface(IID_IFrequencyResult, result.ReleaseAndGetVoidAddress());
        EXPECT_TRUE(result);
        if (result)
            views.push_back(ReadTerm(*result));
        if (element != nullptr)
            element->Release();
    }
    // Destroys the array and releases the references it holds; the views are copies and stay
    // valid.
    VariantClear(&array);
    return views;
}

std::vector<int> SentenceStarts(IFrequencyCOM& object, LONG* status)
{
    VARIANT array;
    VariantInit(&array);
    LONG reported = -1;
    EXPECT_EQ(object.GetSentenceStart(&array, &reported), S_OK);
    if (status != nullptr)
        *status = reported;
    std::vector<int> starts;
    // With any other status the list stays empty, so a caller has to look at `status` to tell that
    // from a text without sentences.
    if (reported == 1)
        starts = IntegerArray(array);
    VariantClear(&array);
    return starts;
}

std::vector<LONG> Settings(IFrequencyCOM& object)
{
    UINT wordCount = 0, freqCount = 0;
    // The flags start at -1, so one that its getter did not write stands out from a real 0.
    LONG adj = -1, ing = -1, pp = -1, learning = -1, unknown = -1, preposition = -1;
    object.GetPropertyWordCount(&wordCount);
    object.GetPropertyFreqCount(&freqCount);
    object.GetPropertyAdj(&adj);
    object.GetPropertyIng(&ing);
    object.GetPropertyPP(&pp);
    object.GetPropertyLearning(&learning);
    object.GetPropertyUnknown(&unknown);
    object.GetPropertyPreposition(&preposition);
    // Callers compare by position, so this order is fixed: word count, frequency count, adj, ing,
    // pp, learning, unknown, preposition.
    return {static_cast<LONG>(wordCount), static_cast<LONG>(freqCount), adj, ing, pp, learning, unknown, preposition};
}

} // namespace termextract::test
