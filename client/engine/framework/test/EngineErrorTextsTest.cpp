/*
 * Checks the texts made from an engine's error code, its four VARIANT arguments and a summary, in
 * each interface language. Small helpers wrap numbers, strings and objects in variants, and
 * `Message` passes them to EngineErrorMessage. Codes that describe a refused dictionary entry read
 * their details from a COM object, played here by FakeDetails, which answers from a DetailsData.
 * The language comes from the LanguageScope alive at the time of the call, so a scope must be
 * opened before the text is made.
 */
#include "client/engine/framework/EngineErrorTexts.h"

#include "client/framework/test/AlertCapture.h"
#include "common/interfaces/DictionaryInterfaces.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace client {
namespace {

using testing::LanguageScope;

struct DetailsData {
    // Picks the field name shown in the text: 10 gives "Translation", 7 gives "Flags", and a
    // number without a name, such as 99, gives nothing.
    LONG fieldCode;
    std::u16string inflection;
    std::u16string misc;
    std::u16string ownMessage;
    bool answersSecond; // answers IUDValidationErrorDetails2
    // S_OK lets the getters succeed; a failing code makes the text getters return null along with
    // it.
    HRESULT failure;    // what every property answers when it fails
};

// A refusal described by its fields, with no wording of its own.
DetailsData Fields(LONG fieldCode, std::u16string inflection, std::u16string misc)
{
    return {fieldCode, std::move(inflection), std::move(misc), u"", true, S_OK};
}

// A refusal that brings its own wording. With `answersSecond` false the object refuses the
// interface that hands the wording out, so the text exists but can't be reached.
DetailsData Worded(std::u16string message, bool answersSecond = true)
{
    return {1, u"", u"", std::move(message), answersSecond, S_OK};
}

// A refusal object as an engine's dictionary service hands it out.
class FakeDetails final : public com::ComObject<FakeDetails, IUDValidationErrorDetails2> {
public:
    explicit FakeDetails(DetailsData data) : data_(std::move(data)) {}

    // Hides just the second interface when told to; the first one is still answered by the base
    // class. The out pointer is cleared on refusal, as COM requires.
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (riid == IID_IUDValidationErrorDetails2 && !data_.answersSecond) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return ComObject::QueryInterface(riid, object);
    }

    HRESULT get_FieldCode(LONG* code) override
    {
        *code = data_.fieldCode;
        // The code is written even when the call fails, so only the result tells a caller that it
        // must not be used.
        return data_.failure;
    }
    HRESULT put_FieldCode(LONG) override { return E_NOTIMPL; }
    HRESULT get_WhichInflection(BSTR* name) override { return Give(data_.inflection, name); }
    HRESULT put_WhichInflection(BSTR) override { return E_NOTIMPL; }
    HRESULT get_MiscData(BSTR* text) override { return Give(data_.misc, text); }
    HRESULT put_MiscData(BSTR) override { return E_NOTIMPL; }
    HRESULT get_WhichEntry(IDispatch** entry) override
    {
        *entry = nullptr;
        return E_NOTIMPL;
    }
    HRESULT put_WhichEntry(IDispatch*) override { return E_NOTIMPL; }
    HRESULT get_UILanguageMessage(BSTR language, BSTR* message) override
    {
        // Noted before the answer is given, so the language is known even when the call fails.
        askedLanguage = com::Bstr(language).String();
        return Give(data_.ownMessage, message);
    }

    std::u16string askedLanguage;

private:
    // On success the caller owns the new string and has to free it; on failure it gets null and
    // nothing to free.
    HRESULT Give(const std::u16string& text, BSTR* out)
    {
        if (FAILED(data_.failure)) {
            *out = nullptr;
            return data_.failure;
        }
        *out = com::Bstr(text).Detach();
        return S_OK;
    }

    DetailsData data_;
};

// An object that answers nothing but IUnknown (and so no IDispatch).
class PlainObject final : public com::ComObject<PlainObject, IUDValidationErrorDetails> {
public:
    // Refuses even the interface the class implements, so a caller that holds the object as
    // IUnknown can get no details from it.
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (riid != IID_IUnknown) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return ComObject::QueryInterface(riid, object);
    }
    // Declares the methods defined below the class; they do nothing but make the class complete
    // enough to be created.
    IUDValidationErrorDetails_METHODS
};
HRESULT PlainObject::get_FieldCode(LONG*) { return E_NOTIMPL; }
HRESULT PlainObject::put_FieldCode(LONG) { return E_NOTIMPL; }
HRESULT PlainObject::get_WhichInflection(BSTR*) { return E_NOTIMPL; }
HRESULT PlainObject::put_WhichInflection(BSTR) { return E_NOTIMPL; }
HRESULT PlainObject::get_MiscData(BSTR*) { return E_NOTIMPL; }
HRESULT PlainObject::put_MiscData(BSTR) { return E_NOTIMPL; }
HRESULT PlainObject::get_WhichEntry(IDispatch**) { return E_NOTIMPL; }
HRESULT PlainObject::put_WhichEntry(IDispatch*) { return E_NOTIMPL; }

com::Variant Empty() { return {}; }

// Writes `lVal` whatever the type, which works because VT_I4, VT_UI4 and VT_ERROR share the same
// four bytes of the union. Wider or narrower types don't belong here.
com::Variant Number(VARTYPE type, LONG value)
{
    com::Variant variant;
    variant->vt = type;
    variant->lVal = value;
    return variant;
}

// Detach gives the string to the variant, which from then on owns it.
com::Variant Text(std::u16string_view text)
{
    com::Variant variant;
    variant->vt = VT_BSTR;
    variant->bstrVal = com::Bstr(text).Detach();
    return variant;
}

// A null BSTR is a legal way to write an empty string in COM, so it must show as '' and not be
// followed as a pointer.
com::Variant NullText()
{
    com::Variant variant;
    variant->vt = VT_BSTR;
    variant->bstrVal = nullptr;
    return variant;
}

// The variant owns a reference of its own, hence the AddRef. Null is allowed and keeps the type
// VT_DISPATCH, which makes a typed variant without an object.
com::Variant Dispatch(IDispatch* object)
{
    com::Variant variant;
    variant->vt = VT_DISPATCH;
    variant->pdispVal = object;
    if (object != nullptr)
        object->AddRef();
    return variant;
}

com::Variant Unknown(IUnknown* object)
{
    com::Variant variant;
    variant->vt = VT_UNKNOWN;
    variant->punkVal = object;
    if (object != nullptr)
        object->AddRef();
    return variant;
}

com::ComPtr<FakeDetails> Details(DetailsData data) { return FakeDetails::Create(std::move(data)); }

// The local pointer is released on return; the reference taken by Dispatch keeps the object alive
// in the variant.
com::Variant DetailsArgument(DetailsData data)
{
    const auto details = Details(std::move(data));
    return Dispatch(static_cast<IUDValidationErrorDetails2*>(details.Get()));
}

// Arguments left out are default variants, and a summary left out is null, which the texts show
// differently from an empty one.
std::u16string Message(LONG code, const com::Variant& arg1, const com::Variant& arg2 = {},
                       const com::Variant& arg3 = {}, const com::Variant& arg4 = {}, BSTR summary = nullptr)
{
    return EngineErrorMessage(2, code, *arg1.Get(), *arg2.Get(), *arg3.Get(), *arg4.Get(), summary);
}

// Shown whole, this reads "TranslationInflection = 'past'. ru": the name of field 10, then the
// inflection, then the free text.
const DetailsData kRefusal = Fields(10, u"past", u"ru");

// Numbers show in hex as a name (5 gives '0x5') but in decimal as a count (code 37). Code 105
// shows the whole refusal, code 129 only its field name and free text, and code 110 with a text
// argument leaves that place empty. Percent signs in an argument or in an object's own wording
// must come out unchanged, never be read as a format.
TEST(EngineErrorTexts, MessagesByCodeLanguageAndArgument)
{
    struct Case {
        // 0 is English, 1 Japanese, and any other number tried here, 7 and -1 included, gives
        // Spanish.
        int language;
        LONG code;
        com::Variant arg1;
        std::u16string expected;
    };
    const std::vector<Case> cases{
        {0, 1, Text(u"sys.dic"), u"Cannot find the dictionary 'sys.dic'"},
        {0, 1, Number(VT_I4, 5), u"Cannot find the dictionary '0x5'"},
        {0, 1, NullText(), u"Cannot find the dictionary ''"},
        {1, 1, Text(u"sys.dic"), u"辞書 'sys.dic' が見つかりません"},
        {2, 1, Text(u"sys.dic"), u"No se encuentra el diccionario 'sys.dic'"},
        {7, 1, Text(u"sys.dic"), u"No se encuentra el diccionario 'sys.dic'"},
        {-1, 1, Text(u"sys.dic"), u"No se encuentra el diccionario 'sys.dic'"},
        {0, 7, Text(u"ignored"), u"Translation canceled (by user)."},
        {0, 13, Number(VT_ERROR, E_NOINTERFACE), u"Unknown error message (HRESULT = E_NOINTERFACE)."},
        {0, 13, Number(VT_I4, 7), u"Unknown error message (HRESULT = 0x7)."},
        {1, 13, Number(VT_ERROR, E_FAIL), u"不明なエラー メッセージです (HRESULT = E_FAIL)。"},
        {0, 23, Text(u"100%s %n %d"), u"Internal Translation Engine error - [100%s %n %d]."},
        {1, 36, Text(u"detail"), u"翻訳エンジンの内部エラーです。"},
        {2, 35, Empty(), u"Initialization of internal translation engine is failed. Try re-installing it."},
        {0, 9999, Empty(), u"Unknown translation engine error."},
        {0, 37, Number(VT_UI4, 2), u"Sentences too long to translate, passed through untranslated: 2"},
        {1, 37, Number(VT_UI4, 2), u"長すぎるため翻訳せずに残した文: 2"},
        {2, 37, Number(VT_UI4, 1), u"Oraciones demasiado largas para traducir, dejadas sin traducir: 1"},
        {0, 101, Text(u"anything"), u"This adjective type requires a preposition"},
        {0, 101, DetailsArgument(kRefusal), u"This adjective type requires a preposition"},
        {0, 105, DetailsArgument(kRefusal), u"Invalid characters in field. TranslationInflection = 'past'. ru"},
        {1, 105, DetailsArgument(kRefusal), u"フィールドに無効な文字があります。訳語活用形 = 'past'。ru"},
        {2, 105, DetailsArgument(kRefusal), u"Caracteres no válidos en el campo. TraducciónFlexión = 'past'. ru"},
        {0, 110, Text(u"not an object"), u"String too long. "},
        {0, 129, DetailsArgument(kRefusal), u"The end of Translation must be 'ru'"},
        {1, 129, DetailsArgument(kRefusal), u"訳語 の末尾は 'ru' でなければなりません"},
        {0, 162, DetailsArgument(Fields(13, u"", u"x")), u"The entry cannot be saved when the Source is empty."},
        {2, 162, DetailsArgument(Fields(13, u"", u"x")), u"Original ..."},
        {0, 126, DetailsArgument(Fields(21, u"", u"")), u"Single byte characters cannot be used in Japanese"},
        {2, 126, DetailsArgument(Fields(21, u"", u"")), u"No se pueden usar caracteres de un byte en Japanese"},
        {0, 199, DetailsArgument(Worded(u"自分の言葉")), u"自分の言葉"},
        {1, 199, DetailsArgument(Worded(u"%s whole")), u"%s whole"},
    };
    for (const Case& c : cases) {
        const LanguageScope language(c.language);
        EXPECT_EQ(Message(c.code, c.arg1), c.expected) << "language " << c.language << ", code " << c.code;
    }
}

// The catch-all text lists the code, the four arguments between commas and the summary in
// brackets. Missing arguments leave their commas: code 8 alone gives "#8,,,,".
TEST(EngineErrorTexts, CodesOutsideTheTableShowEverything)
{
    const LanguageScope english(0);
    EXPECT_EQ(Message(8, {}), u"Unknown error message (#8,,,,)- [(null)]");
    const com::Bstr summary(u"a %s summary");
    EXPECT_EQ(Message(-5, Text(u"one"), Number(VT_I4, 255), Text(u"三"), NullText(), summary.Get()),
              u"Unknown error message (#-5,one,0xff,三,)- [a %s summary]");
    // An empty summary shows as [], a null one as [(null)].
    const com::Bstr empty(u"");
    EXPECT_EQ(Message(0, {}, {}, {}, {}, empty.Get()), u"Unknown error message (#0,,,,)- []");
    {
        // The braces end this scope, so the checks after them expect English again.
        const LanguageScope japanese(1);
        EXPECT_EQ(Message(14, {}), u"不明なエラー メッセージです (#14,,,,)- [(null)]");
    }
    // Code 199 whose object does not word its own message, or that is no object.
    EXPECT_EQ(Message(199, DetailsArgument(Worded(u"own", false))),
              u"Unknown error message (#199,,,,)- [(null)]");
    // The text argument shows as itself, while the object in the check above leaves its place
    // empty.
    EXPECT_EQ(Message(199, Text(u"t")), u"Unknown error message (#199,t,,,)- [(null)]");
}

// The interface language is Spanish here, yet the object must be asked for its Japanese wording.
TEST(EngineErrorTexts, OwnMessageIsAskedInJapanese)
{
    const LanguageScope spanish(2);
    // Kept in a pointer of its own so that the recorded language can be read after the call.
    const auto details = Details(Worded(u"mensaje"));
    const com::Variant argument = Dispatch(static_cast<IUDValidationErrorDetails2*>(details.Get()));
    EXPECT_EQ(Message(199, argument), u"mensaje");
    EXPECT_EQ(details->askedLanguage, u"Japanese");
}

// A failing getter ends the call with its HRESULT thrown as the exception. Code 101 throws too,
// although its text shows nothing of the object, so the details are read even where they aren't
// shown.
TEST(EngineErrorTexts, FailingDetailsCallsAreThrown)
{
    const LanguageScope english(0);
    const com::Variant failing = DetailsArgument({10, u"past", u"ru", u"own", true, E_ACCESSDENIED});
    for (const LONG code : {101, 105, 129, 162, 199}) {
        try {
            Message(code, failing);
            ADD_FAILURE() << "code " << code << " did not throw";
        } catch (HRESULT hr) {
            EXPECT_EQ(hr, E_ACCESSDENIED) << "code " << code;
        }
    }
    // Code 1 takes its argument as plain text and never calls the getters, so the failing object
    // shows as '' and nothing is thrown.
    EXPECT_EQ(Message(1, failing), u"Cannot find the dictionary ''");
}

// Details are read from VT_DISPATCH and VT_UNKNOWN alike, provided the object answers for them.
// Null objects, objects without the interface and other variant types give empty strings instead
// of an error.
TEST(EngineErrorTexts, DetailsObjectsByVariantType)
{
    const LanguageScope english(0);
    const auto details = Details(kRefusal);
    const auto plain = PlainObject::Create();
    struct Case {
        com::Variant value;
        std::u16string whole;
    };
    const std::vector<Case> cases{
        {Dispatch(static_cast<IUDValidationErrorDetails2*>(details.Get())), u"TranslationInflection = 'past'. ru"},
        {Unknown(static_cast<IUDValidationErrorDetails2*>(details.Get())), u"TranslationInflection = 'past'. ru"},
        {Unknown(static_cast<IUDValidationErrorDetails*>(plain.Get())), u""},
        {Dispatch(nullptr), u""},
        {Unknown(nullptr), u""},
        {Text(u"text"), u""},
        {Number(VT_I4, 10), u""},
        {Empty(), u""},
    };
    for (const Case& c : cases) {
        const VARIANT& value = c.value.Get()[0];
        EXPECT_EQ(FormatUDValidationErrorDetails(value), c.whole) << "type " << value.vt;
        // An empty whole text means no details were found, so its parts have to be empty as well.
        EXPECT_EQ(FormatUDErrorFieldCode(value), c.whole.empty() ? u"" : u"Translation") << "type " << value.vt;
        EXPECT_EQ(FormatUDErrorMiscData(value), c.whole.empty() ? u"" : u"ru") << "type " << value.vt;
    }
}

// At 255 characters the inflection is shown; at 256 the whole part goes, label and quotes
// included, leaving "Flags" and "m" joined as "Flagsm". An empty inflection drops the part in the
// same way.
TEST(EngineErrorTexts, InflectionNamesUpTo255CharactersAreShown)
{
    const LanguageScope english(0);
    const std::u16string longest(255, u'a');
    const std::u16string tooLong(256, u'a');
    EXPECT_EQ(FormatUDValidationErrorDetails(DetailsArgument(Fields(7, longest, u"m")).Get()[0]),
              u"FlagsInflection = '" + longest + u"'. m");
    EXPECT_EQ(FormatUDValidationErrorDetails(DetailsArgument(Fields(7, tooLong, u"m")).Get()[0]), u"Flagsm");
    EXPECT_EQ(FormatUDValidationErrorDetails(DetailsArgument(Fields(7, u"", u"")).Get()[0]), u"Flags");
    EXPECT_EQ(FormatUDValidationErrorDetails(DetailsArgument(Fields(99, u"", u"free %s")).Get()[0]), u"free %s");
}

TEST(EngineErrorTexts, FieldNamesInTheThreeLanguages)
{
    struct Case {
        // Unsigned, so 0xFFFFFFFF also covers what a field code of -1 turns into.
        unsigned code;
        std::u16string english;
        std::u16string japanese;
        std::u16string spanish;
    };
    // Codes 14, 20 and 22 test the edges of the gap around 21. The trailing ". " of names such as
    // "Gross POS. " belongs to the name, and the Japanese names have none.
    const std::vector<Case> cases{
        {1, u"Gross POS. ", u"品詞", u"Categoría gramatical. "},
        {6, u"Learning counts. ", u"学習回数", u"Recuentos de aprendizaje. "},
        {7, u"Flags", u"フラグ", u"Indicadores"},
        {13, u"Source", u"原文", u"Original"},
        {21, u"Japanese", u"日本語", u"Japanese"},
        {0, u"", u"", u""},
        {14, u"", u"", u""},
        {20, u"", u"", u""},
        {22, u"", u"", u""},
        {0xFFFFFFFFu, u"", u"", u""},
    };
    for (const Case& c : cases) {
        // Indexed by language number, so the order has to stay English, Japanese, Spanish.
        const std::u16string expected[] = {c.english, c.japanese, c.spanish};
        for (const int language : {0, 1, 2}) {
            const LanguageScope scope(language);
            EXPECT_EQ(UDFieldCodeName(c.code), expected[language]) << "code " << c.code << ", language " << language;
        }
    }
}

// Every code of the table has its message in every language, and the messages that show an
// argument hold as many places for it in each language (but for the two whose translations
// leave it out on purpose).
TEST(EngineErrorTexts, EveryLanguageHasEveryMessage)
{
    // Codes 8 and 14 are left out because they fall to the catch-all text, and 199 because its
    // wording comes from the object.
    const std::vector<LONG> codes{1,   2,   3,   4,   5,   6,   7,   9,   10,  11,  12,  13,  15,  16,  17,  18,
                                  19,  20,  21,  22,  23,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,
                                  101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116,
                                  117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 151, 152, 153,
                                  154, 162, 9999};
    // A star (it has a place in the narrow code page) as the argument, or as a refusal's free text.
    const com::Variant marker = Text(u"\x2605");
    // The star sits in the free text, so it appears only in messages that show that part of the
    // refusal.
    const com::Variant refusal = DetailsArgument(Fields(10, u"", u"\x2605"));
    for (const LONG code : codes) {
        // One entry per language, 1 if the star came through and 0 if not, compared below against
        // English.
        std::vector<std::size_t> shown;
        for (const int language : {0, 1, 2}) {
            const LanguageScope scope(language);
            const std::u16string message = Message(code, code > 100 ? refusal : marker);
            EXPECT_FALSE(message.empty()) << "code " << code << ", language " << language;
            EXPECT_EQ(message.find(u"Unknown error message (#"), std::u16string::npos) << "code " << code;
            // Neither argument holds a percent sign, so one found here would be a placeholder left
            // unfilled.
            EXPECT_EQ(message.find(u'%'), std::u16string::npos) << "code " << code << ", language " << language;
            shown.push_back(message.find(u'\x2605') != std::u16string::npos ? 1 : 0);
        }
        // The Japanese text of code 36 leaves the argument out, so only its Spanish text is
        // compared with the English.
        if (code != 36) {
            EXPECT_EQ(shown[0], shown[1]) << "code " << code;
        }
        EXPECT_EQ(shown[0], shown[2]) << "code " << code;
    }
}

} // namespace
} // namespace client
