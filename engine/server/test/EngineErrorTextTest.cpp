/*
 * Checks the text made from an engine error code and its four variant arguments. The helpers build
 * an argument of each kind: an error value, an unsigned count, or an object with a refused entry's
 * details. Text passes them on, and the tables compare the result byte for byte, including
 * trailing spaces. Codes without a sentence of their own, and a details object that fails, have
 * separate tests.
 */
#include "engine/server/EngineErrorText.h"

#include "common/interfaces/DictionaryInterfaces.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace server {
namespace {

// A refused user-dictionary entry's details; a failing field read when asked.
class TestDetails final : public com::ComObject<TestDetails, IUDValidationErrorDetails2> {
public:
    TestDetails(LONG field, std::u16string inflection, std::u16string misc)
        : field_(field), inflection_(std::move(inflection)), misc_(std::move(misc))
    {
    }
    // The value is written even when fieldResult is a failure, so a caller has to go by the result
    // and not by the value.
    HRESULT get_FieldCode(LONG* value) override
    {
        *value = field_;
        return fieldResult;
    }
    HRESULT put_FieldCode(LONG) override { return E_NOTIMPL; }
    HRESULT get_WhichInflection(BSTR* value) override { return com::Bstr(inflection_).CopyTo(value); }
    HRESULT put_WhichInflection(BSTR) override { return E_NOTIMPL; }
    HRESULT get_MiscData(BSTR* value) override { return com::Bstr(misc_).CopyTo(value); }
    HRESULT put_MiscData(BSTR) override { return E_NOTIMPL; }
    HRESULT get_WhichEntry(IDispatch** value) override
    {
        *value = nullptr;
        return S_OK;
    }
    HRESULT put_WhichEntry(IDispatch*) override { return E_NOTIMPL; }
    HRESULT get_UILanguageMessage(BSTR language, BSTR* message) override
    {
        // Echoes the language asked for, so the expected text for code 199 also proves that
        // Japanese was requested.
        return com::Bstr(u"own message in " + std::u16string(language)).CopyTo(message);
    }

    // Public so that a test can make the object fail after creating it.
    HRESULT fieldResult = S_OK;

private:
    LONG field_;
    std::u16string inflection_;
    std::u16string misc_;
};

com::Variant Error(HRESULT hr)
{
    com::Variant value;
    value->vt = VT_ERROR;
    value->scode = hr;
    return value;
}

// The local pointer lets go on return, so the variant has to keep the object alive by its own
// reference.
com::Variant Details(LONG field, std::u16string inflection, std::u16string misc)
{
    com::ComPtr<TestDetails> details = TestDetails::Create(field, std::move(inflection), std::move(misc));
    return com::Variant(static_cast<IDispatch*>(details.Get()));
}

com::Variant Count(ULONG count)
{
    com::Variant value;
    value->vt = VT_UI4;
    value->ulVal = count;
    return value;
}

// The array holds plain bitwise copies of the variants. Their strings and objects still belong to
// the arguments, which live until the call returns, so the copies must not be cleared.
std::string Text(LONG code, std::array<com::Variant, 4> arguments)
{
    std::array<VARIANT, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = *arguments[i].Get();
    return EngineErrorText(code, values);
}

TEST(EngineErrorText, SummariesOfCodesAndArguments)
{
    struct Case {
        LONG code;
        com::Variant first;
        std::string summary;
    };
    // Given with code 112, whose sentence is expected to show neither the inflection nor a name
    // for field 99.
    const std::u16string longName(256, u'x');
    // For the refused-entry codes the parts run together without a separator: code 105 with field
    // 13 gives the sentence, the field's name, the inflection in quotes, then the further data.
    // With an empty inflection that part is left out, as for code 110. Code 128 gets a string in
    // place of a details object and keeps just its sentence. In the row for code 2, two Japanese
    // characters become four Shift JIS bytes.
    const std::vector<Case> cases{
        {1, com::Variant(u"Medical.WQUEJ"), "Cannot find the dictionary 'Medical.WQUEJ'"},
        {2, com::Variant(u"辞書.TD"), "Cannot open the dictionary '\x8e\xab\x8f\x91.TD'"},
        {7, com::Variant(u"ignored"), "Translation canceled (by user)."},
        {13, Error(E_OUTOFMEMORY), "Unknown error message (HRESULT = E_OUTOFMEMORY)."},
        {13, Error(static_cast<HRESULT>(0x80040265)), "Unknown error message (HRESULT = 0x80040265)."},
        {35, {}, "Initialization of internal translation engine is failed. Try re-installing it."},
        {22, {}, "Cannot find a required DLL."},
        {26, com::Variant(u"relative"), "The Learning Directory 'relative' must be a full path name."},
        {9999, {}, "Unknown translation engine error."},
        {105, Details(13, u"past", u"x"), "Invalid characters in field. Source" "Inflection = 'past'. x"},
        {110, Details(1, u"", u"too long"), "String too long. Gross POS. too long"},
        {112, Details(99, longName, u""), "Value for field out of range. "},
        {128, com::Variant(u"not an object"), "Missing required field. "},
        {129, Details(10, u"past", u"ru"), "The end of Translation must be 'ru'"},
        {162, Details(21, u"", u""), "The entry cannot be saved when the Japanese is empty."},
        {199, Details(1, u"", u""), "own message in Japanese"},
        {152, {}, "Entry already exists within the dictionary."},
        {37, Count(2), "Sentences too long to translate, passed through untranslated: 2"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Names the failing row by its index, as all rows share one expectation.
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(cases[i].code, {cases[i].first, {}, {}, {}}), cases[i].summary);
    }
}

TEST(EngineErrorText, CodesOutsideTheTableListTheirArguments)
{
    com::Variant number;
    number->vt = VT_I4;
    number->lVal = 5;
    // The integer 5 is written as 0x5 and an empty argument as nothing between its commas, which
    // gives #8,a,0x5,,d.
    EXPECT_EQ(Text(8, {com::Variant(u"a"), number, {}, com::Variant(u"d")}), "Unknown error message (#8,a,0x5,,d)- []");
    EXPECT_EQ(Text(-3, {}), "Unknown error message (#-3,,,,)- []");
    // Code 199 has a message only through a details object; with a string it is listed like an
    // unknown code.
    EXPECT_EQ(Text(199, {com::Variant(u"text"), {}, {}, {}}), "Unknown error message (#199,text,,,)- []");
}

TEST(EngineErrorText, AFailingDetailsObjectIsThrown)
{
    com::ComPtr<TestDetails> details = TestDetails::Create(1, u"", u"");
    details->fieldResult = E_ACCESSDENIED;
    EXPECT_THROW(
        {
            try {
                // Code 105 reads the field code, which is where the failure set above comes up.
                Text(105, {com::Variant(static_cast<IDispatch*>(details.Get())), {}, {}, {}});
            } catch (HRESULT hr) {
                EXPECT_EQ(hr, E_ACCESSDENIED);
                // Thrown on after its value is checked, because EXPECT_THROW sees the type alone
                // and must still receive the exception.
                throw;
            }
        },
        HRESULT);
}

// Some names carry their own full stop and space and others none, so text put after them depends
// on the field. Numbers without a name, such as 0 and 14, give an empty string.
TEST(EngineErrorText, FieldNames)
{
    EXPECT_EQ(UDValidationFieldName(1), "Gross POS. ");
    EXPECT_EQ(UDValidationFieldName(6), "Learning counts. ");
    EXPECT_EQ(UDValidationFieldName(7), "Flags");
    EXPECT_EQ(UDValidationFieldName(21), "Japanese");
    EXPECT_EQ(UDValidationFieldName(14), "");
    EXPECT_EQ(UDValidationFieldName(0), "");
}

} // namespace
} // namespace server
