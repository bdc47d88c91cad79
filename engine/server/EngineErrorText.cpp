/*
 * Composes the text of an engine error report from a numeric code and four VARIANT arguments.
 * EngineErrorText looks the code up in kRows, and the row's Fill decides which helper turns the
 * first argument into the texts that FillIn puts in place of the "%s" marks. For refused
 * dictionary entries that argument holds an object, which DetailsOf queries for the validation
 * interface and whose getters supply the field, inflection and free text. A code without a row
 * goes to Generic, which prints all four arguments. Nothing is kept between calls, and a getter's
 * failure leaves as a thrown HRESULT.
 */
#include "engine/server/EngineErrorText.h"

#include "common/services/StringConversion.h"
#include "common/services/VariantText.h"
#include "common/interfaces/DictionaryInterfaces.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace server {

namespace {

// How a row's "%s" is filled from the first argument.
enum class Fill {
    None,
    Plain,       // the argument as text
    Display,     // an HRESULT by name
    Description, // a refused user-dictionary entry: field, inflection and free text
    FieldName,   // the refused field's name
    FieldAndEnd, // the field's name, then the entry's free text
    OwnMessage,  // the message the details object gives itself
};

// One message of the table. The marks in summary have to match what fill supplies: none for None,
// whose text is returned without passing through FillIn, two for FieldAndEnd, and one for the
// other fills that use the summary. A null summary is possible only with OwnMessage, since the
// other fills build a string from it.
struct Row {
    LONG code;
    const char* summary;
    Fill fill;
};

// Searched from the front, so the first row of a code wins and the rows need no order: 9999 stands
// before 101.
constexpr Row kRows[] = {
    {1, "Cannot find the dictionary '%s'", Fill::Plain},
    {2, "Cannot open the dictionary '%s'", Fill::Plain},
    {3, "Cannot open the dictionary '%s' for write", Fill::Plain},
    {4, "The dictionary '%s' is too old a format (not supported).", Fill::Plain},
    {5, "The dictionary '%s' is too new a format (not supported).", Fill::Plain},
    {6, "The dictionary '%s' is in an unrecognized format (wrong type?).", Fill::Plain},
    {7, "Translation canceled (by user).", Fill::None},
    {9, "Unable to get a read lock on dictionary '%s'. Perhaps it is being updated?", Fill::Plain},
    {10, "Unable to get a write lock on dictionary '%s'. Perhaps it is being updated?", Fill::Plain},
    {11, "No System Dictionary specified.", Fill::None},
    {12, "More than one System Dictionary specified.", Fill::None},
    {13, "Unknown error message (HRESULT = %s).", Fill::Display},
    {15, "Out of memory (or some similar non-specific error).", Fill::None},
    {16, "The defined Learning directory doesn't exist, or isn't accessible. Learning will be disabled.", Fill::None},
    {17, "The defined Learning directory doesn't exist, or isn't accessible.", Fill::None},
    {18, "More than one Technical Dictionary for a particular field specified (duplicate ID).", Fill::None},
    {19, "HTML feature not supported with alternate translation.", Fill::None},
    {20, "SGML feature not supported with alternate translation.", Fill::None},
    {21, "Cannot find a required system dictionary.", Fill::None},
    {22, "Cannot find a required DLL.", Fill::None},
    {23, "Internal Translation Engine error - [%s].", Fill::Plain},
    {26, "The Learning Directory '%s' must be a full path name.", Fill::Plain},
    {27, "Cannot find the markup scheme file '%s'", Fill::Plain},
    {28, "Ignoring unrecognized input in markup scheme file: '%s'", Fill::Plain},
    {29, "Could not read all of markup scheme file '%s'", Fill::Plain},
    {30, "Ignoring unrecognized attribute in markup scheme file: '%s'", Fill::Plain},
    {31, "Ignoring EMPTY attribute because '%s' is also marked as atomic (TREATASEMPTY).", Fill::Plain},
    {32, "Preference has been modified to use a newer dictionary.", Fill::None},
    {33, "Missing required code page: '%s'", Fill::Plain},
    {34, "More than one User Dictionary specified.", Fill::None},
    {35, "Initialization of internal translation engine is failed. Try re-installing it.", Fill::None},
    {36, "Internal Translation Engine error - [%s].", Fill::Plain},
    {kSentencesTooLongNotice, "Sentences too long to translate, passed through untranslated: %s", Fill::Plain},
    {9999, "Unknown translation engine error.", Fill::None},
    {101, "This adjective type requires a preposition", Fill::None},
    {102, "Particle or preposition does not match that of base form", Fill::None},
    {103, "Particle and/or preposition required for this type of verb.", Fill::None},
    {104, "More semantic atoms than translation engine can use.", Fill::None},
    {105, "Invalid characters in field. %s", Fill::Description},
    {106, "Word too long in source inflection.", Fill::None},
    {107, "Too many words in source inflection.", Fill::None},
    {108, "At least one source inflection field must be non-empty.", Fill::None},
    {109, "Translation field cannot be empty.", Fill::None},
    {110, "String too long. %s", Fill::Description},
    {111, "Bad ending for translation and POS.", Fill::None},
    {112, "Value for field out of range. %s", Fill::Description},
    {113, "This part of speech requires a postposition.", Fill::None},
    {114, "Postposition invalid.", Fill::None},
    {115, "Postposition unexpected for this POS.", Fill::None},
    {116, "Verb subtype invalid for non-verb.", Fill::None},
    {117, "Preposition subtype invalid for non-preposition.", Fill::None},
    {118, "Adjective subtype invalid for non-adjective.", Fill::None},
    {119, "Inflection not valid for this part of speech. %s", Fill::Description},
    {120, "Semantics not expected in this slot for this part of speech. %s", Fill::Description},
    {121, "One or more semantic strings in this slot is invalid. %s", Fill::Description},
    {122, "There should not be an inflected translation for this part of speech. %s", Fill::Description},
    {123, "The inflected translation is invalid.", Fill::None},
    {124, "Invalid verb subtype.", Fill::None},
    {125, "Gender must be specified for this POS.", Fill::None},
    {126, "Single byte characters cannot be used in %s", Fill::Description},
    {127, "Double byte characters cannot be used in %s", Fill::Description},
    {128, "Missing required field. %s", Fill::Description},
    {129, "The end of %s must be '%s'", Fill::FieldAndEnd},
    {151, "This part of speech requires a postposition that was not specified. A valid postposition has been set.",
     Fill::None},
    {152, "Entry already exists within the dictionary.", Fill::None},
    {153, "Unknown error while attempting to save entry.", Fill::None},
    {154, "This part of speech is not allowed in user dictionaries.", Fill::None},
    {162, "The entry cannot be saved when the %s is empty.", Fill::FieldName},
    {199, nullptr, Fill::OwnMessage},
};

// A longer inflection name is left out of the description whole, not cut to this length.
constexpr std::size_t kLongestInflectionName = 255;

// Each "%s" of `format` in turn replaced by the next of `texts`.
std::string FillIn(std::string_view format, std::initializer_list<std::string_view> texts)
{
    // The result is built apart from the format, so an inserted text is not searched itself, and a
    // "%s" inside a dictionary name stays as it is. For "The end of %s must be '%s'" with
    // "Translation" and "ed", the first pass appends "The end of Translation", the second " must
    // be 'ed" and the third the closing quote.
    std::string result;
    auto text = texts.begin();
    for (std::size_t at = 0; at < format.size();) {
        const std::size_t mark = format.find("%s", at);
        // When no mark is left, mark is npos and the count is at least as long as the rest, which
        // substr then cuts at the end of the format.
        result.append(format.substr(at, mark - at));
        if (mark == std::string_view::npos)
            break;
        // A mark beyond the last text is dropped and leaves nothing in its place; surplus texts
        // are ignored.
        if (text != texts.end())
            result.append(*text++);
        at = mark + 2;
    }
    return result;
}

// Gives the object in the argument as Interface, with a reference that the returned pointer owns.
// The result is null for a variant of another type, by-reference ones included, for a null object
// and for an object that refuses the interface. The HRESULT of the query is dropped, so callers
// test the pointer.
template <class Interface>
com::ComPtr<Interface> DetailsOf(const VARIANT& argument)
{
    com::ComPtr<Interface> details;
    IUnknown* object = argument.vt == VT_DISPATCH ? argument.pdispVal : argument.vt == VT_UNKNOWN ? argument.punkVal
                                                                                                  : nullptr;
    if (object != nullptr)
        object->QueryInterface(Interface::InterfaceId, details.ReleaseAndGetVoidAddress());
    return details;
}

// Throws the HRESULT itself, the type HResultOfCurrentException catches to turn it into a method's
// result. Success codes other than S_OK pass too.
void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

std::string Narrow(const com::Bstr& text)
{
    return client::WideToNarrow(text.View());
}

// A code without a name gives an empty string, while a failing getter throws.
std::string FieldNameOf(IUDValidationErrorDetails* details)
{
    LONG field = 0;
    ThrowIfFailed(details->get_FieldCode(&field));
    return std::string(UDValidationFieldName(field));
}

std::string MiscDataOf(IUDValidationErrorDetails* details)
{
    com::Bstr misc;
    ThrowIfFailed(details->get_MiscData(misc.ReleaseAndGetAddressOf()));
    return Narrow(misc);
}

// Joins field name, inflection and free text in that order. Field 1, inflection "past" and free
// text "abc" give "Gross POS. Inflection = 'past'. abc", which row 110 puts after "String too
// long. ". An argument without a details object gives an empty string, so the summary keeps just
// its fixed words.
std::string Description(const VARIANT& argument)
{
    const com::ComPtr<IUDValidationErrorDetails> details = DetailsOf<IUDValidationErrorDetails>(argument);
    if (details == nullptr)
        return {};
    std::string description = FieldNameOf(details.Get());
    com::Bstr inflection;
    ThrowIfFailed(details->get_WhichInflection(inflection.ReleaseAndGetAddressOf()));
    // The string Narrow returns lives until the end of the whole statement, so the view in the
    // list stays valid while FillIn copies from it.
    if (!inflection.Empty() && inflection.Length() <= kLongestInflectionName)
        description += FillIn("Inflection = '%s'. ", {Narrow(inflection)});
    return description + MiscDataOf(details.Get());
}

std::string Generic(LONG code, std::span<const VARIANT, 4> arguments)
{
    // The longest LONG, -2147483648, takes 11 characters, so to_chars cannot run out of room. It
    // writes no terminating zero, which is why the view below is bounded by end.
    char number[16]{};
    const auto end = std::to_chars(number, number + sizeof number, code).ptr;
    // Six texts for six marks: the code, the four arguments and an empty string between the
    // brackets. Code 500 with four empty texts gives "Unknown error message (#500,,,,)- []".
    return FillIn("Unknown error message (#%s,%s,%s,%s,%s)- [%s]",
                {std::string_view(number, end), client::VariantToString(arguments[0]),
                 client::VariantToString(arguments[1]), client::VariantToString(arguments[2]),
                 client::VariantToString(arguments[3]), ""});
}

std::string OwnMessage(LONG code, std::span<const VARIANT, 4> arguments)
{
    // A VT_UNKNOWN argument goes on to the generic text here, unlike in Description, FieldName and
    // MiscData, which take both object types.
    const com::ComPtr<IUDValidationErrorDetails2> details =
        arguments[0].vt == VT_DISPATCH ? DetailsOf<IUDValidationErrorDetails2>(arguments[0]) : nullptr;
    if (details == nullptr)
        return Generic(code, arguments);
    com::Bstr message;
    ThrowIfFailed(details->get_UILanguageMessage(com::Bstr(u"Japanese").Get(), message.ReleaseAndGetAddressOf()));
    return Narrow(message);
}

std::string FieldName(const VARIANT& argument)
{
    const com::ComPtr<IUDValidationErrorDetails> details = DetailsOf<IUDValidationErrorDetails>(argument);
    return details == nullptr ? std::string() : FieldNameOf(details.Get());
}

// Supplies the free text alone, for the second mark of the FieldAndEnd row. It queries the
// argument anew, so it does not depend on FieldName having run.
std::string MiscData(const VARIANT& argument)
{
    const com::ComPtr<IUDValidationErrorDetails> details = DetailsOf<IUDValidationErrorDetails>(argument);
    return details == nullptr ? std::string() : MiscDataOf(details.Get());
}

} // namespace

// The views point at string literals and so stay valid as long as the program runs. Codes 14 to 20
// have no name and give an empty view like other unlisted ones.
std::string_view UDValidationFieldName(LONG fieldCode)
{
    switch (fieldCode) {
    case 1: return "Gross POS. ";
    case 2: return "Verb subtype. ";
    case 3: return "Preposition subtype. ";
    case 4: return "Adjective subtype. ";
    case 5: return "Always-use. ";
    case 6: return "Learning counts. ";
    case 7: return "Flags";
    case 8: return "Inflections";
    case 9: return "Semantics";
    case 10: return "Translation";
    case 11: return "Inflected Translation";
    case 12: return "Postposition";
    case 13: return "Source";
    case 21: return "Japanese";
    default: return {};
    }
}

std::string EngineErrorText(LONG code, std::span<const VARIANT, 4> arguments)
{
    const auto row = std::find_if(std::begin(kRows), std::end(kRows), [code](const Row& r) { return r.code == code; });
    if (row == std::end(kRows))
        return Generic(code, arguments);
    // The span's fixed extent of four guarantees this element, so no size check is needed.
    const VARIANT& first = arguments[0];
    switch (row->fill) {
    case Fill::None: return row->summary;
    case Fill::Plain: return FillIn(row->summary, {client::VariantToString(first)});
    case Fill::Display: return FillIn(row->summary, {client::VariantToDisplayString(first)});
    case Fill::Description: return FillIn(row->summary, {Description(first)});
    case Fill::FieldName: return FillIn(row->summary, {FieldName(first)});
    // The order follows the marks in the row: the field's name first, then the free text the entry
    // must end with.
    case Fill::FieldAndEnd: return FillIn(row->summary, {FieldName(first), MiscData(first)});
    case Fill::OwnMessage: return OwnMessage(code, arguments);
    }
    // Each Fill has its case above, so this is reached only by a value outside the enumeration. A
    // new Fill without a case would end here too.
    return Generic(code, arguments);
}

} // namespace server
