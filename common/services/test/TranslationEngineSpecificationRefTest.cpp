/*
 * Checks the reference class that wraps an engine description and turns its COM properties into
 * strings and its failures into thrown HRESULTs. A sample description answers from maps that a
 * test fills in, and a table of getters lets the same checks run over each listed property. The
 * tests change the sample after the reference is made and read again through the same reference.
 * The remaining tests cover references without a usable object, shared ownership between copies,
 * and the remote engine call.
 */
#include "common/services/TranslationEngineSpecificationRef.h"

#include "platform/com/ComObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

using namespace client;

namespace {

using Property = HRESULT (ITranslationEngineSpecification::*)(BSTR*);

// A description whose properties answer what the test put in: a text, a null string
// (no entry), or a failure.
class SampleSpecification final : public com::ComObject<SampleSpecification, ITranslationEngineSpecification> {
public:
    // Keyed by property name without the "get_". A name that is not held answers a null string
    // with S_OK, which is different from a failure.
    std::map<std::u16string, std::u16string> texts;
    // Takes precedence over `texts` and `engine`, so a test can add a failure without removing the
    // answer.
    std::map<std::u16string, HRESULT> failures;
    com::ComPtr<IDispatch> engine;

    HRESULT get_FullName(BSTR* value) override { return Answer(u"FullName", value); }
    HRESULT get_VersionIndependentFullName(BSTR* value) override
    {
        return Answer(u"VersionIndependentFullName", value);
    }
    HRESULT get_FamilyName(BSTR* value) override { return Answer(u"FamilyName", value); }
    HRESULT get_MajorVersionName(BSTR* value) override { return Answer(u"MajorVersionName", value); }
    HRESULT get_DetailedVersionInfo(BSTR* value) override { return Answer(u"DetailedVersionInfo", value); }
    HRESULT get_LanguagePair(BSTR* value) override { return Answer(u"LanguagePair", value); }
    HRESULT get_SourceLanguage(BSTR* value) override { return Answer(u"SourceLanguage", value); }
    HRESULT get_TargetLanguage(BSTR* value) override { return Answer(u"TargetLanguage", value); }
    HRESULT get_TranslationEngineProgID(BSTR* value) override { return Answer(u"TranslationEngineProgID", value); }
    HRESULT get_PreferencesEditorProgID(BSTR* value) override { return Answer(u"PreferencesEditorProgID", value); }
    HRESULT get_DictionaryBrowserProgID(BSTR* value) override { return Answer(u"DictionaryBrowserProgID", value); }
    HRESULT get_UserDictionaryEditorProgID(BSTR* value) override
    {
        return Answer(u"UserDictionaryEditorProgID", value);
    }
    HRESULT get_TMAEditorProgID(BSTR* value) override { return Answer(u"TMAEditorProgID", value); }
    HRESULT get_FuzzyMatchEditorProgID(BSTR* value) override { return Answer(u"FuzzyMatchEditorProgID", value); }
    HRESULT GetRemoteTranslationEngine(IDispatch** value) override
    {
        if (failures.count(u"GetRemoteTranslationEngine") != 0)
            return failures[u"GetRemoteTranslationEngine"];
        // Hands the caller a reference of its own, while the sample keeps the engine.
        return engine.CopyTo(value);
    }

private:
    HRESULT Answer(const std::u16string& name, BSTR* value)
    {
        // On a failure the out value is left unwritten, so a caller can rely only on the HRESULT.
        if (failures.count(name) != 0)
            return failures[name];
        const auto found = texts.find(name);
        *value = found == texts.end() ? nullptr : SysAllocString(found->second.c_str());
        return S_OK;
    }
};

// A getter of the reference, with the property it reads, as text of either width.
struct Getter {
    // Must match the name that the sample passes to Answer, because the tests use it as the key in
    // both of its maps.
    std::u16string property;
    // Empty when the getter has no form of this width; callers test it before the call, since
    // calling an empty std::function throws.
    std::function<std::u16string(const TranslationEngineSpecificationRef&)> wide;
    std::function<std::string(const TranslationEngineSpecificationRef&)> narrow;
};

std::vector<Getter> Getters()
{
    using Ref = TranslationEngineSpecificationRef;
    // A nullptr entry becomes an empty function and marks a missing form: the version-independent
    // name is listed as wide only, and the ProgIDs as narrow only. A new getter added here is
    // picked up by the tests that loop over the table.
    return {
        {u"FullName", [](const Ref& r) { return r.GetFullName(); },
         [](const Ref& r) { return r.GetFullName(kNarrow); }},
        {u"VersionIndependentFullName", [](const Ref& r) { return r.GetVersionIndependentFullName(); }, nullptr},
        {u"MajorVersionName", [](const Ref& r) { return r.GetMajorVersionName(); },
         [](const Ref& r) { return r.GetMajorVersionName(kNarrow); }},
        {u"LanguagePair", [](const Ref& r) { return r.GetLanguagePair(); },
         [](const Ref& r) { return r.GetLanguagePair(kNarrow); }},
        {u"SourceLanguage", [](const Ref& r) { return r.GetSourceLanguage(); },
         [](const Ref& r) { return r.GetSourceLanguage(kNarrow); }},
        {u"TargetLanguage", [](const Ref& r) { return r.GetTargetLanguage(); },
         [](const Ref& r) { return r.GetTargetLanguage(kNarrow); }},
        {u"PreferencesEditorProgID", nullptr, [](const Ref& r) { return r.GetPreferencesEditorProgID(); }},
        {u"DictionaryBrowserProgID", nullptr, [](const Ref& r) { return r.GetDictionaryBrowserProgID(); }},
        {u"UserDictionaryEditorProgID", nullptr, [](const Ref& r) { return r.GetUserDictionaryEditorProgID(); }},
        {u"TMAEditorProgID", nullptr, [](const Ref& r) { return r.GetTMAEditorProgID(); }},
        {u"FuzzyMatchEditorProgID", nullptr, [](const Ref& r) { return r.GetFuzzyMatchEditorProgID(); }},
    };
}

// What the forms of one getter give: their texts, or the HRESULT they threw (S_OK when
// neither threw). A form the getter lacks gives nothing.
struct Outcome {
    std::u16string wide;
    std::string narrow;
    // Holds one code for both forms, so it cannot tell which of them threw.
    HRESULT thrown = S_OK;
};

Outcome ReadBoth(const Getter& getter, const TranslationEngineSpecificationRef& specification)
{
    Outcome outcome;
    // The wide form runs first, and if it throws, the narrow one is not called. Only an HRESULT is
    // caught; an exception of another type leaves this function and fails the test.
    try {
        if (getter.wide)
            outcome.wide = getter.wide(specification);
        if (getter.narrow)
            outcome.narrow = getter.narrow(specification);
    } catch (HRESULT hr) {
        outcome.thrown = hr;
    }
    return outcome;
}

TEST(TranslationEngineSpecificationRef, EachGetterReadsItsPropertyInBothWidths)
{
    auto sample = SampleSpecification::Create();
    // One reference serves all passes while the sample's answers change underneath, so the getters
    // have to ask the object each time and not keep an earlier text.
    const TranslationEngineSpecificationRef specification(sample.Get());
    // "エンジン" in the ANSI code page (Shift-JIS) is 83 47 83 93 83 57 83 93.
    const std::u16string text = u"エンジン 7.0";
    // The space after the last byte also ends its hex escape; a hex digit directly after it would
    // be read as part of the same escape.
    const std::string narrow = "\x83\x47\x83\x93\x83\x57\x83\x93 7.0";
    for (const Getter& getter : Getters()) {
        // Copying UTF-16 units into chars loses nothing here, as the property names are plain
        // ASCII.
        SCOPED_TRACE(std::string(getter.property.begin(), getter.property.end()));
        // Only the property under test has a text. A getter that read a different one would get a
        // null string and fail the comparison below.
        sample->texts = {{getter.property, text}};
        Outcome outcome = ReadBoth(getter, specification);
        EXPECT_EQ(outcome.thrown, S_OK);
        EXPECT_EQ(outcome.wide, getter.wide ? text : u"");
        EXPECT_EQ(outcome.narrow, getter.narrow ? narrow : "");

        sample->texts.clear();
        outcome = ReadBoth(getter, specification);
        EXPECT_EQ(outcome.thrown, S_OK);
        EXPECT_EQ(outcome.wide, u"") << "a null string reads as empty";
        EXPECT_EQ(outcome.narrow, "");

        // The getter has to throw the property's own code, not a general failure.
        sample->failures = {{getter.property, E_ACCESSDENIED}};
        EXPECT_EQ(ReadBoth(getter, specification).thrown, E_ACCESSDENIED);
        sample->failures.clear();
    }
}

TEST(TranslationEngineSpecificationRef, AnEmptyReferenceOrAnotherObjectThrowsNoInterface)
{
    // Derives from IDispatch alone, so asking it for the specification interface fails.
    class NotASpecification final : public com::ComObject<NotASpecification, IDispatch> {};
    const TranslationEngineSpecificationRef empty;
    // The object's only other owner is a temporary that ends with this statement, so the reference
    // must hold a count of its own. Construction accepts the wrong kind of object; the mismatch
    // shows only when something is read.
    const TranslationEngineSpecificationRef other(NotASpecification::Create().Get());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(other.IsEmpty());
    for (const TranslationEngineSpecificationRef* specification : {&empty, &other}) {
        for (const Getter& getter : Getters())
            EXPECT_EQ(ReadBoth(getter, *specification).thrown, E_NOINTERFACE);
        // The engine call is not in the getter table, so it is checked separately.
        EXPECT_THROW(specification->GetRemoteTranslationEngine(), HRESULT);
    }
}

TEST(TranslationEngineSpecificationRef, CopiesShareTheObjectAndKeepItAlive)
{
    auto sample = SampleSpecification::Create();
    sample->texts = {{u"FullName", u"Engine 1.0"}};
    // Held in an optional so that it can be destroyed before the copies are used.
    std::optional<TranslationEngineSpecificationRef> original(std::in_place, sample.Get());
    // From here on only the references keep the sample alive. Once the original is gone too, the
    // reads below depend on the counts taken by the copy and by the assignment.
    sample.Reset();
    TranslationEngineSpecificationRef copy = *original;
    TranslationEngineSpecificationRef assigned;
    assigned = copy;
    original.reset();
    EXPECT_EQ(copy.Dispatch(), assigned.Dispatch());
    EXPECT_EQ(copy.GetFullName(), u"Engine 1.0");
    EXPECT_EQ(assigned.GetFullName(kNarrow), "Engine 1.0");
}

TEST(TranslationEngineSpecificationRef, GetRemoteTranslationEngineHandsOutTheEngineOrThrowsItsFailure)
{
    auto sample = SampleSpecification::Create();
    // A second sample plays the engine, since only its identity as an IDispatch is compared.
    auto engine = SampleSpecification::Create();
    sample->engine = engine.Get();
    const TranslationEngineSpecificationRef specification(sample.Get());
    EXPECT_EQ(specification.GetRemoteTranslationEngine().Get(), static_cast<IDispatch*>(engine.Get()));
    // The engine is still set, but the failure is looked at first, so the call throws.
    sample->failures = {{u"GetRemoteTranslationEngine", CO_E_SERVER_START_TIMEOUT}};
    // Written out instead of using EXPECT_THROW because the thrown value matters, not just its
    // type. ADD_FAILURE covers the case where nothing is thrown.
    try {
        specification.GetRemoteTranslationEngine();
        ADD_FAILURE() << "no exception";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, CO_E_SERVER_START_TIMEOUT);
    }
}

} // namespace
