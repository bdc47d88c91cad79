#include "termextract/test/FrequencyComFixture.h"

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassStore.h"
#include "platform/com/ErrorInterfaces.h"
#include "platform/com/SafeArray.h"
#include "platform/com/TypeLibrary.h"

#include <gtest/gtest.h>

namespace termextract::test {
namespace {

class FrequencyComTest : public FrequencyComFixture {};

TEST_F(FrequencyComTest, ANewObjectHasTheDefaultSettings)
{
    ASSERT_TRUE(object_);
    // The word count, the least number of occurrences, then the six switches, in the order
    // SetProperty takes them.
    EXPECT_EQ(Settings(*object_), (std::vector<LONG>{4, 2, 1, 0, 0, 1, 1, 1}));
    com::ComPtr<ISupportErrorInfo> errors;
    ASSERT_EQ(object_->QueryInterface(IID_ISupportErrorInfo, errors.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IFrequencyCOM), S_OK);
    // Rich error information is offered for the main interface only, not for the results.
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IFrequencyResult), S_FALSE);
}

TEST_F(FrequencyComTest, SetPropertyStoresSwitchesAsOneOrZeroAndCountsAsGiven)
{
    LONG status = 0;
    // Any nonzero switch, here 5 and -1, is stored as 1, while the counts 0 and -3 are kept
    // without a range check.
    ASSERT_EQ(object_->SetProperty(0, -3, 5, 5, -1, 0, 0, 0, &status), S_OK);
    EXPECT_EQ(status, 1);
    const std::vector<LONG> settings = Settings(*object_);
    EXPECT_EQ(settings, (std::vector<LONG>{0, -3, 1, 1, 1, 0, 0, 0}));
}

TEST_F(FrequencyComTest, SettingsTravelThroughTheProfile)
{
    LONG status = 0;
    // InitFrequency loads the settings from the profile and TermFrequency saves them. Nothing has
    // been saved yet, so this load must leave the defaults standing.
    ASSERT_EQ(object_->InitFrequency(&status), S_OK);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Settings(*object_), (std::vector<LONG>{4, 2, 1, 0, 0, 1, 1, 1})) << "no values, no change";
    ASSERT_EQ(object_->SetProperty(7, 3, 0, 1, 1, 0, 0, 0, &status), S_OK);
    ASSERT_EQ(object_->TermFrequency(&status), S_OK);
    EXPECT_EQ(status, 1);
    // A second object can know the new values only from the profile, not from the first object's
    // memory.
    const com::ComPtr<IFrequencyCOM> other = CreateFrequencyCom();
    ASSERT_EQ(other->InitFrequency(&status), S_OK);
    EXPECT_EQ(Settings(*other), (std::vector<LONG>{7, 3, 0, 1, 1, 0, 0, 0}));
}

TEST_F(FrequencyComTest, ACompletedRunHandsBackItsTermsAndSentences)
{
    // Terms of up to three words that occur at least twice.
    SetCounts(3, 2);
    ASSERT_EQ(StartPair(u"The point of view. A point of view. "), 1);
    ASSERT_TRUE(WaitUntilIdle(*object_));
    INT phase = -1, step = -1, total = -1;
    LONG status = 0;
    ASSERT_EQ(object_->GetProgress(&phase, &step, &total, &status), S_OK);
    // After a run, progress is back to zeros, the same answer as before any run.
    EXPECT_EQ(std::make_tuple(phase, step, total, status), std::make_tuple(0, 0, 0, 1));
    // The second sentence starts at its "A", offset 19, past the full stop at 17 and the blank at
    // 18; the blank at the end of the text starts no third one.
    EXPECT_EQ(SentenceStarts(*object_), (std::vector<int>{0, 19}));
    // The term's kind is its segments' codes joined by OR. Its offsets are those of "point", 4 in
    // the first sentence and 21 in the second.
    EXPECT_EQ(Terms(*object_, 3), (std::vector<TermView>{{u"point of view",
                                                                2,
                                                                kNounSingular | eTermPreposition,
                                                                {4, 21},
                                                                {u"point", u"of", u"view"},
                                                                {kNounSingular, eTermPreposition, kNounSingular}}}));
    const std::vector<TermView> single = Terms(*object_, 1);
    // "of" also occurs twice but is not reported as a term by itself; "The" and "A" occur once
    // each and miss the count of 2.
    ASSERT_EQ(single.size(), 2U);
    EXPECT_EQ(single[0].word, u"point");
    EXPECT_EQ(single[1].word, u"view");
    EXPECT_EQ(single[1].starts, (std::vector<int>{13, 30}));
    // Lengths outside 1 to 8 are refused. The VARIANT is given a type beforehand to show that a
    // refused call does not write to it.
    for (INT words : {0, 9, -1}) {
        VARIANT untouched;
        untouched.vt = VT_I2;
        untouched.iVal = 77;
        ASSERT_EQ(object_->GetFrequency(words, &untouched, &status), S_OK);
        EXPECT_EQ(status, 0) << words;
        EXPECT_EQ(untouched.vt, VT_I2);
    }
}

TEST_F(FrequencyComTest, NothingIsReportedBeforeARunOrWhileItGoesOn)
{
    LONG status = -1;
    Terms(*object_, 1, &status);
    EXPECT_EQ(status, 0);
    SentenceStarts(*object_, &status);
    EXPECT_EQ(status, 0);
    INT phase = -1, step = -1, total = -1;
    object_->GetProgress(&phase, &step, &total, &status);
    EXPECT_EQ(std::make_tuple(phase, step, total, status), std::make_tuple(0, 0, 0, 1));

    // The lookup gets no answer, so the run stays unfinished until it is cancelled.
    engine_->browsing->callsBack = false;
    SignalLookups();
    ASSERT_EQ(StartPair(u"point. point."), 1);
    // Waiting for the signal makes sure the run has got as far as its lookups; otherwise the phase
    // read below would depend on timing.
    ASSERT_TRUE(lookingUp_.Wait(kBoundMs));
    EXPECT_EQ(Running(), 1);
    object_->GetProgress(&phase, &step, &total, &status);
    EXPECT_EQ(phase, 2);
    Terms(*object_, 1, &status);
    EXPECT_EQ(status, 0) << "while running";
    ASSERT_EQ(object_->CancelFrequency(&status), S_OK);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Running(), 0) << "at once";
    // A cancelled run leaves no partial results behind.
    Terms(*object_, 1, &status);
    EXPECT_EQ(status, 0) << "after a cancelled run";
    SentenceStarts(*object_, &status);
    EXPECT_EQ(status, 0);
    // Cancelling is allowed at any time and answers 1 even when no run is going on.
    ASSERT_EQ(object_->CancelFrequency(&status), S_OK);
    EXPECT_EQ(status, 1) << "with nothing to cancel";
}

TEST_F(FrequencyComTest, ASecondStartStopsTheFirstAndReportsOnlyItsOwn)
{
    SetCounts(2, 2);
    HoldFirstLookup();
    ASSERT_EQ(StartPair(u"point of view. point of view."), 1);
    // The first run is now held inside its lookup, so the second start meets a run that is
    // certainly still going.
    ASSERT_TRUE(gate_.Reached());
    ASSERT_EQ(StartPair(u"view point. view point."), 1);
    // The object becomes idle while the first run's lookup is still held, so a new run does not
    // wait for the old one.
    ASSERT_TRUE(WaitUntilIdle(*object_));
    const std::vector<TermView> terms = Terms(*object_, 2);
    ASSERT_EQ(terms.size(), 1U);
    EXPECT_EQ(terms[0].word, u"view point");
    // "view point." takes 11 characters and a blank follows, so the second occurrence starts at
    // 12, as does the second sentence.
    EXPECT_EQ(terms[0].starts, (std::vector<int>{0, 12}));
    EXPECT_EQ(SentenceStarts(*object_), (std::vector<int>{0, 12}));
    // Opened before the wait below, since the held thread keeps the library loaded; the object is
    // released too, as it holds the library as well.
    gate_.Open();
    object_.Reset();
    EXPECT_TRUE(WaitUntilUnloadable()) << "the first run ends once let through";
}

TEST_F(FrequencyComTest, StartFrequencyDictsTakesOnlyAOneDimensionalListOfNames)
{
    SetCounts(2, 2);
    // Builds a list of names either as strings or as VARIANTs holding strings. SafeArrayPutElement
    // stores a copy, so the temporary string or VARIANT is freed here each time.
    auto names = [](VARTYPE type, std::vector<const char16_t*> items) {
        VARIANT list;
        VariantInit(&list);
        list.vt = static_cast<VARTYPE>(VT_ARRAY | type);
        list.parray = SafeArrayCreateVector(type, 0, static_cast<ULONG>(items.size()));
        for (LONG i = 0; i < static_cast<LONG>(items.size()); ++i) {
            if (type == VT_BSTR) {
                SafeArrayPutElement(list.parray, &i, com::Bstr(items[i]).Get());
            } else {
                VARIANT item;
                item.vt = VT_BSTR;
                item.bstrVal = SysAllocString(items[i]);
                SafeArrayPutElement(list.parray, &i, &item);
                VariantClear(&item);
            }
        }
        return list;
    };
    VARIANT scalar;
    VariantInit(&scalar);
    scalar.vt = VT_I4;
    scalar.lVal = 3;
    // Right element type but two dimensions, so only the shape can be the reason for refusing it.
    VARIANT square;
    VariantInit(&square);
    const SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
    square.vt = VT_ARRAY | VT_BSTR;
    square.parray = SafeArrayCreate(VT_BSTR, 2, bounds);
    VARIANT numbers;
    VariantInit(&numbers);
    numbers.vt = VT_ARRAY | VT_I4;
    numbers.parray = SafeArrayCreateVector(VT_I4, 0, 2);
    // The type says array, but there is no array behind it; it has to be refused without being
    // followed.
    VARIANT nullArray;
    VariantInit(&nullArray);
    nullArray.vt = VT_ARRAY | VT_BSTR;
    nullArray.parray = nullptr;
    struct Case {
        const char* name;
        VARIANT list;
        LONG status;
    } cases[] = {
        {"no array", scalar, 0},
        {"two dimensions", square, 0},
        {"numbers", numbers, 0},
        {"no array behind it", nullArray, 0},
        {"empty", names(VT_BSTR, {}), 1},
        {"names", names(VT_BSTR, {u"first.dic", u"second.dic"}), 1},
        {"names in variants", names(VT_VARIANT, {u"first.dic"}), 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at a value that is neither answer, so a status left unwritten is noticed.
        LONG status = -1;
        ASSERT_EQ(object_->StartFrequencyDicts(com::Bstr(u"English to Japanese").Get(), c.list,
                                               com::Bstr(u"point view. point view.").Get(), &status),
                  S_OK);
        EXPECT_EQ(status, c.status);
        if (status == 1) {
            ASSERT_TRUE(WaitUntilIdle(*object_));
            ASSERT_EQ(Terms(*object_, 2).size(), 1U) << "the run completed";
        }
        // The array stays the caller's and is freed here, after the run has ended.
        VariantClear(&c.list);
    }
}

TEST_F(FrequencyComTest, AWordCountAboveEightCountsEightWords)
{
    // A least count of 1 lets terms that occur once through.
    SetCounts(12, 1);
    ASSERT_EQ(StartPair(u"a1 a2 a3 a4 a5 a6 a7 a8 a9"), 1);
    ASSERT_TRUE(WaitUntilIdle(*object_));
    std::vector<std::u16string> words;
    for (const TermView& term : Terms(*object_, 8))
        words.push_back(term.word);
    // Nine words hold two runs of eight, starting at a1 and at a2. The limit of eight is applied
    // when counting and not when the setting is stored.
    EXPECT_EQ(words, (std::vector<std::u16string>{u"a1 a2 a3 a4 a5 a6 a7 a8", u"a2 a3 a4 a5 a6 a7 a8 a9"}));
    EXPECT_EQ(Settings(*object_)[0], 12) << "the setting keeps what was set";
}

TEST_F(FrequencyComTest, RunsThatFailInTheWorkerReportNothing)
{
    // A real COM object, but one that offers lookups and is no translation engine.
    const com::ComPtr<FakeBrowsing> notAnEngine = FakeBrowsing::Create();
    const struct {
        const char* name;
        IDispatch* engine;
    } cases[] = {
        {"no engine interface", static_cast<IDictionaryBrowsing_Lookup*>(notAnEngine.Get())},
        {"no engine", nullptr},
        {"an engine without a description", static_cast<ITranslationEngine3*>(engine_.Get())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LONG status = -1;
        // The start answers 1 in each case because the engine is examined only once the run is
        // under way; the failure then shows as a status of 0 when terms are asked for.
        ASSERT_EQ(object_->StartFrequencyPtr(c.engine, com::Bstr(u"point view. point view.").Get(), &status), S_OK);
        EXPECT_EQ(status, 1) << "the run starts";
        ASSERT_TRUE(WaitUntilIdle(*object_));
        Terms(*object_, 2, &status);
        EXPECT_EQ(status, 0);
    }
    LONG status = -1;
    // Null stands for the user dictionaries here, and the language pair is one that no engine
    // serves, so the failure comes from the search for an engine.
    ASSERT_EQ(object_->StartFrequencyPair(com::Bstr(u"Klingon to Japanese").Get(), nullptr,
                                          com::Bstr(u"point view. point view.").Get(), &status),
              S_OK);
    ASSERT_TRUE(WaitUntilIdle(*object_));
    Terms(*object_, 2, &status);
    EXPECT_EQ(status, 0) << "a pair no engine serves";
}

TEST_F(FrequencyComTest, ReleasingTheObjectMidRunEndsItsThreadsFirst)
{
    engine_->browsing->callsBack = false;
    SignalLookups();
    ASSERT_EQ(StartPair(u"point. point."), 1);
    ASSERT_TRUE(lookingUp_.Wait(kBoundMs));
    // The live object and the running thread both hold the library at this point.
    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    object_.Reset();
    // Checked at once, without waiting: the release returns only when the thread has ended and
    // given up its hold.
    EXPECT_EQ(CanUnloadNow(), S_OK) << "the job's thread ended before the release returned";
}

TEST_F(FrequencyComTest, ARunningThreadHoldsTheLibrary)
{
    // Unlike the run in the test above, this one is stuck in its lookup at the gate and cannot end
    // when it is told to.
    HoldFirstLookup();
    ASSERT_EQ(StartPair(u"point. point."), 1);
    ASSERT_TRUE(gate_.Reached());
    LONG status = 0;
    ASSERT_EQ(object_->CancelFrequency(&status), S_OK);
    // The release does not wait for a job already cancelled, so the held thread outlives the
    // object and must keep the library loaded by itself.
    object_.Reset();
    EXPECT_EQ(CanUnloadNow(), S_FALSE) << "the cancelled job's thread still runs";
    gate_.Open();
    // Waits, since the thread needs some time to finish after the gate opens.
    EXPECT_TRUE(WaitUntilUnloadable());
}

TEST_F(FrequencyComTest, CallsByNameReachTheObject)
{
    com::ComPtr<IDispatch> dispatch;
    ASSERT_EQ(object_->QueryInterface(IID_IDispatch, dispatch.ReleaseAndGetVoidAddress()), S_OK);
    const char16_t* names[] = {u"SetProperty", u"GetPropertyFreqCount"};
    DISPID ids[2] = {};
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, const_cast<LPOLESTR*>(&names[i]), 1, 0, &ids[i]), S_OK);
    // Clients may store these numbers instead of looking the names up, so changing them would
    // break such clients.
    EXPECT_EQ(ids[0], 13);
    EXPECT_EQ(ids[1], 6);
    // Arguments go in reverse order; the last is the out-parameter.
    LONG status = 0;
    // Eight settings and the status: element 8 is the first parameter, the word count of 3,
    // element 7 the occurrence count of 9, and element 0 the status.
    VARIANT arguments[9];
    arguments[0].vt = VT_BYREF | VT_I4;
    arguments[0].plVal = &status;
    for (int i = 1; i <= 6; ++i) {
        arguments[i].vt = VT_I4;
        arguments[i].lVal = 1;
    }
    arguments[7].vt = VT_I4;
    arguments[7].lVal = 9;
    arguments[8].vt = VT_I4;
    arguments[8].lVal = 3;
    DISPPARAMS params{arguments, nullptr, 9, 0};
    ASSERT_EQ(dispatch->Invoke(ids[0], IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(status, 1);
    UINT freqCount = 0;
    VARIANT out;
    // An out-parameter travels as a pointer, and its type has to match the parameter's, here UINT.
    out.vt = VT_BYREF | VT_UINT;
    out.puintVal = &freqCount;
    DISPPARAMS one{&out, nullptr, 1, 0};
    ASSERT_EQ(dispatch->Invoke(ids[1], IID_NULL, 0, DISPATCH_METHOD, &one, nullptr, nullptr, nullptr), S_OK);
    // Reading back 9 shows that the reversed arguments reached the right parameters; the
    // neighbouring values are 3 and 1.
    EXPECT_EQ(freqCount, 9U);
    // Two arguments where nine are expected; the call must be refused and not filled up with
    // defaults.
    DISPPARAMS tooFew{arguments, nullptr, 2, 0};
    EXPECT_EQ(dispatch->Invoke(ids[0], IID_NULL, 0, DISPATCH_METHOD, &tooFew, nullptr, nullptr, nullptr),
              DISP_E_BADPARAMCOUNT);
    VARIANT text;
    // A string where a pointer to a UINT is expected.
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(u"many");
    DISPPARAMS wrongType{&text, nullptr, 1, 0};
    EXPECT_EQ(dispatch->Invoke(ids[1], IID_NULL, 0, DISPATCH_METHOD, &wrongType, nullptr, nullptr, nullptr),
              DISP_E_TYPEMISMATCH);
    // Invoke does not take ownership of its arguments, so the string is freed here.
    VariantClear(&text);
}

TEST_F(FrequencyComTest, RegistrationWritesTheClassAndItsTypeLibraryAndRemovesThem)
{
    const std::u16string classKey = u"CLSID\\{BD5459DC-2807-48E4-A8C0-74076B7E7BEA}";
    com::ClassStore& store = com::CurrentClassStore();
    // Resolved to its canonical form, which is the path expected in the registry.
    const std::filesystem::path library = std::filesystem::canonical(TERMEXTRACT_LIBRARY);
    EXPECT_EQ(store.ReadValue(classKey + u"\\InprocServer32", u""), library.u16string());
    EXPECT_EQ(store.ReadValue(classKey + u"\\InprocServer32", u"ThreadingModel"), u"Apartment");
    EXPECT_EQ(store.ReadValue(classKey + u"\\ProgID", u""), u"TermExtractor.FrequencyCOM.1");
    EXPECT_EQ(store.ReadValue(classKey + u"\\TypeLib", u""), u"{E2E8D890-968C-4B72-9670-9E32A5F18C45}");
    EXPECT_TRUE(store.KeyExists(classKey + u"\\Programmable"));
    EXPECT_EQ(store.ReadValue(u"TermExtractor.FrequencyCOM\\CurVer", u""), u"TermExtractor.FrequencyCOM.1");
    com::ComPtr<ITypeLib> typeLibrary;
    // Version 1.0, neutral language; it loads only if the type library was registered along with
    // the class keys.
    ASSERT_EQ(LoadRegTypeLib(LIBID_TermExtractorLib, 1, 0, 0, typeLibrary.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ITypeInfo> resultInfo;
    EXPECT_EQ(typeLibrary->GetTypeInfoOfGuid(IID_IFrequencyResult, resultInfo.ReleaseAndGetAddressOf()), S_OK);

    // The false asks for removal, so from here on every lookup that worked above has to fail.
    ASSERT_EQ(com::RegisterServerLibrary(TERMEXTRACT_LIBRARY, false), S_OK);
    CLSID clsid{};
    // The ProgID has its own key outside the CLSID branch, so its removal is checked separately.
    EXPECT_EQ(CLSIDFromProgID(u"TermExtractor.FrequencyCOM", &clsid), CO_E_CLASSSTRING);
    EXPECT_FALSE(store.KeyExists(classKey));
    EXPECT_EQ(LoadRegTypeLib(LIBID_TermExtractorLib, 1, 0, 0, typeLibrary.ReleaseAndGetAddressOf()),
              TYPE_E_LIBNOTREGISTERED);
}

} // namespace
} // namespace termextract::test
