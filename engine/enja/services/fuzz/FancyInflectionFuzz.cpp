// Puts a chosen alternative into a translated sentence with arbitrary alignment arrays,
// texts, word range and index. The arrays start as a sentence's own and the input changes
// them: any VARIANT kind in place of one, two-dimensional arrays, other element types and
// lengths, any element values. No crash and no read outside a buffer; a refusal leaves the
// ten VARIANTs and the translation exactly as they were sent; an inflection writes ten
// arrays that read back as the same number of entries, and a translation.
#include "engine/enja/core/test/AlternateFixture.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/services/AlternateWordsInfoObject.h"
#include "platform/base/test/FuzzInput.h"
#include "platform/com/Bstr.h"
#include "platform/com/SafeArray.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace enja;

class NoNames final : public DictionaryNameSource {
public:
    std::optional<std::u16string> NameOfId(std::uint32_t) const override { return std::nullopt; }
};

// "take" with five translations of two dictionaries, one with a learning store, as the
// list's tests have it; built once.
class Alternatives {
public:
    Alternatives()
    {
        InstallFrontEndRules();
        const WordInfoRecord record = test::RecordOf("tor-", 37, "VT01");
        const Dictionary_EX system = test::CompileFixture(
            folder_.Path(), "system", 1,
            {{"take", "VT01", {test::kPlainVerbKey, "", ""}, {{"tor-", 37}, {"uke-", 42}}},
             {"take", "VT01", {test::kPlainVerbKey, "", ""}, {{"kak-", 34}, {"hikitor-", 37}}}},
            false);
        const Dictionary_EX user = test::CompileFixture(
            folder_.Path(), "user", 10001, {{"take", "VT01", {test::kPlainVerbKey, "", ""}, {{"tor-", 37}}}}, true);
        AlternateWordsContext context;
        context.settings.dictionaries = MakeRunDictionaries({system, user});
        context.registry = std::make_shared<NoNames>();
        context.preferenceText = [](std::string_view) { return std::string(); };
        context.preferenceNumber = [](std::string_view) { return 0; };
        info_ = AlternateWordsInfoObject::Build(std::move(context), u"take", u"とった", record);
        take_ = record;
    }
    IAlternateWordsInfo3* Info() const { return info_.Get(); }
    const WordInfoRecord& Take() const { return take_; }

private:
    TempFolder folder_;
    com::ComPtr<AlternateWordsInfoObject> info_;
    WordInfoRecord take_;
};

// "I take it." translated ぼくはそれをとった。: the words I, take, it and the period.
std::vector<client::DictSourceEntry> TakeSentence(const WordInfoRecord& take)
{
    return {
        client::DictSourceEntry({0, 1}, {0, 2}, 7, 0, 0, 0),
        client::DictSourceEntry({2, 4}, {6, 3}, 0, take.romanisedLength, static_cast<std::uint32_t>(take.sourcePOS),
                                take.targetPOS),
        client::DictSourceEntry({7, 2}, {3, 2}, 7, 0, 0, 0),
        client::DictSourceEntry({9, 1}, {9, 1}, 7, 0, 0, 0),
    };
}

// A new array of `count` elements of the type, with the input's numbers in the 32-bit ones.
SAFEARRAY* MakeArray(FuzzInput& input, VARTYPE type, UINT dimensions, ULONG count)
{
    const SAFEARRAYBOUND bounds[2] = {{count, static_cast<LONG>(input.Byte() % 3)}, {2, 0}};
    SAFEARRAY* array = SafeArrayCreate(type, dimensions, bounds);
    FuzzCheck(array != nullptr);
    if (type == VT_UI4 || type == VT_I4) {
        void* data = nullptr;
        FuzzCheck(SUCCEEDED(SafeArrayAccessData(array, &data)));
        for (ULONG i = 0; i < count * (dimensions == 2 ? 2 : 1); ++i) {
            const std::uint32_t value = input.Byte() % 2 == 0 ? input.Byte() % 16 : input.Number();
            std::memcpy(static_cast<char*>(data) + i * sizeof value, &value, sizeof value);
        }
        SafeArrayUnaccessData(array);
    }
    return array;
}

// One VARIANT of the ten, changed by the input in one way or left as the sentence's.
class Slot {
public:
    void Change(FuzzInput& input)
    {
        const std::uint8_t how = input.Byte();
        if (how < 128)
            return;
        VariantClear(value_.Get());
        VARIANT& v = *value_.Get();
        static constexpr VARTYPE kTypes[] = {VT_UI4, VT_I4, VT_UI1, VT_BSTR, VT_VARIANT};
        const ULONG count = input.Byte() % 7;
        switch (how % 6) {
        case 0:
            break; // VT_EMPTY
        case 1:
            v.vt = VT_I4;
            v.lVal = static_cast<LONG>(input.Number());
            break;
        case 2:
            v.vt = VT_ARRAY | VT_UI4;
            v.parray = MakeArray(input, VT_UI4, 2, count);
            break;
        case 3:
        case 4: {
            const VARTYPE type = kTypes[input.Byte() % std::size(kTypes)];
            v.vt = VT_ARRAY | type;
            v.parray = MakeArray(input, type, 1, count);
            break;
        }
        default:
            byReference_ = MakeArray(input, VT_UI4, 1, count);
            v.vt = VT_ARRAY | VT_UI4 | VT_BYREF;
            v.pparray = &byReference_;
            break;
        }
    }
    VARIANT* Get() { return value_.Get(); }
    ~Slot()
    {
        if (value_.Get()->vt & VT_BYREF)
            value_.Get()->vt = VT_EMPTY;
        if (byReference_ != nullptr)
            SafeArrayDestroy(byReference_);
    }

private:
    com::Variant value_;
    SAFEARRAY* byReference_ = nullptr;
};

std::u16string TranslationOf(FuzzInput& input)
{
    static constexpr char16_t kCharacters[] = {u'ぼ', u'く', u'は', u'と', u'っ', u'た', u'を', u'。', u'\0', u'\xD800'};
    switch (input.Byte() % 4) {
    case 0:
        return u"ぼくはそれをとった。";
    case 1:
        return std::u16string(u"ぼくはそれをとった。").substr(0, input.Byte() % 11);
    default: {
        std::u16string text(input.Byte() % 16, u' ');
        for (char16_t& c : text)
            c = kCharacters[input.Byte() % std::size(kCharacters)];
        return text;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Alternatives alternatives;
    FuzzInput input(data, size);
    const int start = static_cast<std::int8_t>(input.Byte());
    const int end = input.Byte() == 0xFF ? INT32_MAX : static_cast<std::int8_t>(input.Byte());
    const int idx = static_cast<std::int8_t>(input.Byte());
    const std::uint8_t sentenceKind = input.Byte();
    const com::Bstr sentence(sentenceKind % 3 == 0 ? std::u16string(u"I take it.")
                                                   : std::u16string(sentenceKind % 12, u'x'));

    std::array<Slot, 10> slots;
    std::vector<VARIANT*> values;
    for (Slot& slot : slots)
        values.push_back(slot.Get());
    const client::DictSourceArrays arrays{values[0], values[1], values[2], values[3], values[4],
                                          values[5], values[6], values[7], values[8], values[9]};
    const std::vector<client::DictSourceEntry> entries = TakeSentence(alternatives.Take());
    client::DictSourceEntriesToArrays(entries, arrays);
    for (Slot& slot : slots)
        slot.Change(input);
    const bool nullTranslation = input.Byte() % 8 == 0;
    BSTR translation = nullTranslation ? nullptr : com::Bstr(TranslationOf(input)).Detach();

    std::array<VARIANT, 10> sent;
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = *values[i];
    const BSTR sentTranslation = translation;
    std::size_t entriesSent = 0;
    bool readable = true;
    try {
        std::vector<client::DictSourceEntry> read;
        client::DictSourceEntriesFromArrays(read, arrays);
        entriesSent = read.size();
    } catch (HRESULT) {
        readable = false;
    }

    const HRESULT hr = alternatives.Info()->FancyGenerateChosenInflection(
        sentence.Get(), start, end, values[0], values[1], values[2], values[3], values[4], values[5], idx,
        &translation, values[6], values[7], values[8], values[9]);
    if (FAILED(hr)) {
        FuzzCheck(translation == sentTranslation);
        for (std::size_t i = 0; i < sent.size(); ++i)
            FuzzCheck(values[i]->vt == sent[i].vt && values[i]->llVal == sent[i].llVal);
    } else {
        FuzzCheck(readable && translation != nullptr);
        std::vector<client::DictSourceEntry> written;
        client::DictSourceEntriesFromArrays(written, arrays);
        FuzzCheck(written.size() == entriesSent);
    }
    SysFreeString(translation);
    return 0;
}
