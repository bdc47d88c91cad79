/*
 * Builds the message for an engine's error report. EngineErrorMessage looks the error code up in
 * kKnownCodes, which says how the first argument becomes text, and Fill puts that text into the
 * format stored under 20000 plus the code. Codes outside the table get a general message listing
 * the code, all four arguments and the summary. The exported UD functions read the details object
 * of a refused entry; they give an empty text when the argument holds none.
 */
#include "client/engine/framework/EngineErrorTexts.h"

#include "client/engine/framework/EngineClientTexts.h"

#include "common/services/StringConversion.h"
#include "client/engine/UDValidationErrorDetailsRef.h"
#include "common/services/VariantText.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>

namespace client {

namespace {

// The numbers of the texts in the engine client's resources.
constexpr unsigned kErrorMessageBase = 20000;     // + error code
// Equal to the base plus code 0, which is free because the table has no code 0.
constexpr unsigned kUnknownErrorMessage = 20000;  // a code the table does not know
constexpr unsigned kInflectionClause = 20900;
// Field 21, for example, has its name at 21021.
constexpr unsigned kFieldNameBase = 21000;        // + field code
// A longer name is left out whole, not cut.
constexpr std::size_t kLongestInflectionName = 255;

std::u16string Text(unsigned id)
{
    return EngineClientText(id);
}

// The format with each "%s" and "%d" replaced by the next of `fills` (nothing once they
// run out) and "%%" by "%"; what is put in is not searched again.
std::u16string Fill(std::u16string_view format, std::initializer_list<std::u16string> fills)
{
    // For example, "%s: 5%% %d" with the single fill "ab" gives "ab: 5% ": the %d finds no fill
    // left and vanishes. Fills go strictly by position, and %s and %d are treated alike.
    std::u16string result;
    auto next = fills.begin();
    for (std::size_t at = 0; at < format.size(); ++at) {
        const char16_t c = format[at];
        const char16_t following = at + 1 < format.size() ? format[at + 1] : u'\0';
        if (c == u'%' && (following == u's' || following == u'd')) {
            if (next != fills.end())
                result += *next++;
            // Steps over the letter after the "%", which would otherwise be copied too.
            ++at;
        } else if (c == u'%' && following == u'%') {
            result += u'%';
            ++at;
        } else {
            result += c;
        }
    }
    return result;
}

std::u16string Plain(const VARIANT& value)
{
    return NarrowToWideString(VariantToString(value));
}

// Differs from Plain in the conversion used; only code 13 takes this way.
std::u16string Display(const VARIANT& value)
{
    return NarrowToWideString(VariantToDisplayString(value));
}

// How a message's "%s" is filled from the report's first argument.
enum class Filling {
    Nothing,
    Text,         // the argument as text
    HResult,      // a number named as an HRESULT
    Refusal,      // field, inflection and free text of a refused entry
    FieldName,    // the refused field's name
    FieldAndEnd,  // the field's name, then the free text
    OwnMessage,   // the message the details object words itself
};

struct KnownCode {
    LONG code;
    Filling filling;
};

// Each code needs its format in the resources at 20000 plus the code: 13 is read from 20013. A new
// code must keep clear of the other texts there, since 900 would land on the inflection clause and
// 1001 to 1013 and 1021 on the field names. Gaps such as 8 and 14 get the general message.
constexpr KnownCode kKnownCodes[] = {
    {1, Filling::Text},       {2, Filling::Text},       {3, Filling::Text},        {4, Filling::Text},
    {5, Filling::Text},       {6, Filling::Text},       {7, Filling::Nothing},     {9, Filling::Text},
    {10, Filling::Text},      {11, Filling::Nothing},   {12, Filling::Nothing},    {13, Filling::HResult},
    {15, Filling::Nothing},   {16, Filling::Nothing},   {17, Filling::Nothing},    {18, Filling::Nothing},
    {19, Filling::Nothing},   {20, Filling::Nothing},   {21, Filling::Nothing},    {22, Filling::Nothing},
    {23, Filling::Text},      {26, Filling::Text},      {27, Filling::Text},       {28, Filling::Text},
    {29, Filling::Text},      {30, Filling::Text},      {31, Filling::Text},       {32, Filling::Nothing},
    {33, Filling::Text},      {34, Filling::Nothing},   {35, Filling::Nothing},    {36, Filling::Text},
    {37, Filling::Text},
    {101, Filling::Refusal},  {102, Filling::Refusal},  {103, Filling::Refusal},   {104, Filling::Refusal},
    {105, Filling::Refusal},  {106, Filling::Refusal},  {107, Filling::Refusal},   {108, Filling::Refusal},
    {109, Filling::Refusal},  {110, Filling::Refusal},  {111, Filling::Refusal},   {112, Filling::Refusal},
    {113, Filling::Refusal},  {114, Filling::Refusal},  {115, Filling::Refusal},   {116, Filling::Refusal},
    {117, Filling::Refusal},  {118, Filling::Refusal},  {119, Filling::Refusal},   {120, Filling::Refusal},
    {121, Filling::Refusal},  {122, Filling::Refusal},  {123, Filling::Refusal},   {124, Filling::Refusal},
    {125, Filling::Nothing},  {126, Filling::Refusal},  {127, Filling::Refusal},   {128, Filling::Refusal},
    {129, Filling::FieldAndEnd}, {151, Filling::Refusal}, {152, Filling::Nothing}, {153, Filling::Nothing},
    {154, Filling::Nothing},  {162, Filling::FieldName}, {199, Filling::OwnMessage}, {9999, Filling::Nothing},
};

// An empty answer means an unknown code, which differs from Filling::Nothing, a known code whose
// message takes no argument.
std::optional<Filling> FillingOf(LONG code)
{
    const auto* found = std::find_if(std::begin(kKnownCodes), std::end(kKnownCodes),
                                     [code](const KnownCode& known) { return known.code == code; });
    if (found == std::end(kKnownCodes))
        return std::nullopt;
    return found->filling;
}

// Needs a held object, as GetFieldCode throws on an empty holder. A negative code becomes a huge
// unsigned number and so gets an empty name.
std::u16string FieldName(const UDValidationErrorDetailsRef& details)
{
    return UDFieldCodeName(static_cast<unsigned>(details.GetFieldCode()));
}

std::u16string UnknownCodeMessage(LONG errorCode, const VARIANT& arg1, const VARIANT& arg2, const VARIANT& arg3,
                                  const VARIANT& arg4, BSTR messageSummary)
{
    // The length comes from the BSTR itself, so embedded NULs do not cut the summary short.
    const std::u16string summary =
        messageSummary == nullptr ? u"(null)" : std::u16string(messageSummary, SysStringLen(messageSummary));
    // The order is fixed by the format: code, four arguments, summary. Moving one would shift the
    // texts to the wrong placeholders.
    return Fill(Text(kUnknownErrorMessage), {NarrowToWideString(std::to_string(errorCode)), Plain(arg1), Plain(arg2),
                                             Plain(arg3), Plain(arg4), summary});
}

} // namespace

// Codes outside 1 to 13 and 21 give an empty name without a lookup; 14 is one of them.
std::u16string UDFieldCodeName(unsigned fieldCode)
{
    if ((fieldCode >= 1 && fieldCode <= 13) || fieldCode == 21)
        return Text(kFieldNameBase + fieldCode);
    return {};
}

// Joins field name, inflection clause and free text in that order, with no separator added here.
// An unnamed field or a missing inflection simply adds nothing. A getter that fails throws its
// HRESULT through this function, so no partial text is returned.
std::u16string FormatUDValidationErrorDetails(const VARIANT& details)
{
    const auto held = UDValidationErrorDetailsRef::FromVariant(details);
    if (!held)
        return {};
    std::u16string result = FieldName(held);
    const std::u16string inflection = held.GetWhichInflection();
    if (!inflection.empty() && inflection.size() <= kLongestInflectionName)
        result += Fill(Text(kInflectionClause), {inflection});
    return result + held.GetMiscData();
}

std::u16string FormatUDErrorFieldCode(const VARIANT& details)
{
    const auto held = UDValidationErrorDetailsRef::FromVariant(details);
    return held ? FieldName(held) : std::u16string();
}

std::u16string FormatUDErrorMiscData(const VARIANT& details)
{
    const auto held = UDValidationErrorDetailsRef::FromVariant(details);
    return held ? held.GetMiscData() : std::u16string();
}

std::u16string EngineErrorMessage(LONG /*severityCode*/, LONG errorCode, const VARIANT& arg1, const VARIANT& arg2,
                                  const VARIANT& arg3, const VARIANT& arg4, BSTR messageSummary)
{
    const std::optional<Filling> filling = FillingOf(errorCode);
    if (!filling)
        return UnknownCodeMessage(errorCode, arg1, arg2, arg3, arg4, messageSummary);
    // Code 162 with field code 3, for example, takes its format from 20162 and fills it with the
    // field name at 21003.
    const std::u16string format = Text(kErrorMessageBase + static_cast<unsigned>(errorCode));
    switch (*filling) {
    case Filling::Nothing:
        // Fill runs even without fills, so that "%%" still becomes "%".
        return Fill(format, {});
    case Filling::Text:
        return Fill(format, {Plain(arg1)});
    case Filling::HResult:
        return Fill(format, {Display(arg1)});
    case Filling::Refusal:
        return Fill(format, {FormatUDValidationErrorDetails(arg1)});
    case Filling::FieldName:
        return Fill(format, {FormatUDErrorFieldCode(arg1)});
    case Filling::FieldAndEnd:
        // The field name goes to the first placeholder and the free text to the second.
        return Fill(format, {FormatUDErrorFieldCode(arg1), FormatUDErrorMiscData(arg1)});
    case Filling::OwnMessage:
        if (const auto own = UDValidationErrorDetails2Ref::FromVariant(arg1))
            return own.GetUILanguageMessage(u"Japanese");
        // An object that cannot word its own message leaves the switch and gets the general
        // message for its code, as an unknown code would.
        break;
    }
    return UnknownCodeMessage(errorCode, arg1, arg2, arg3, arg4, messageSummary);
}

} // namespace client
