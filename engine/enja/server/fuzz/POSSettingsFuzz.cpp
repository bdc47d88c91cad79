// Fits arbitrary part-of-speech settings to an arbitrary sentence through the engine
// object's AdjustPOSes: the three arrays of any VARIANT kind, element type and length,
// with any starts, lengths and names (the thirteen, other letter case, empty, others). No
// crash and no read outside a buffer; a refusal leaves the three VARIANTs as they were
// sent; a fitted answer is three one-dimensional arrays of one length, numbers and names
// of the thirteen, each setting inside the sentence. The engine's system dictionary is
// the lexicon's, beside the program.
#include "engine/enja/core/TranslationCore.h"
#include "engine/enja/server/TranslationEngine.h"
#include "engine/enja/services/POSSettingNames.h"
#include "engine/enja/tables/GrammarTables.h"
#include "platform/base/test/FuzzInput.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"
#include "platform/com/test/TemporaryRegistry.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace enja;

// An engine with its default preferences, whose system dictionary lies beside the program,
// in a registry of its own.
class Engine {
public:
    Engine()
    {
        if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
            std::abort();
        InitializeTranslationCore(BuiltInGrammarTables()); // as the engine program does at its start
        engine_ = TranslationEngine::Create(std::vector<std::u16string>{});
    }
    IPOSSettingRegistry* Registry() const { return engine_.Get(); }

private:
    TemporaryRegistry registry_;
    com::ComPtr<TranslationEngine> engine_;
};

std::u16string NameOf(FuzzInput& input)
{
    const std::uint8_t pick = input.Byte();
    const auto names = SettablePOSNames();
    std::u16string name(names[pick % names.size()]);
    switch (pick / 32) {
    case 0:
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char16_t c) { return static_cast<char16_t>(c | 0x20); });
        return name;
    case 1:
        return u"";
    case 2:
        return name + u" ";
    default:
        return name;
    }
}

// One of the three values: most often the array the method reads, else another kind.
void Fill(FuzzInput& input, VARIANT& value, bool names)
{
    const std::uint8_t how = input.Byte();
    const ULONG count = input.Byte() % 5;
    if (how % 8 == 0) {
        value.vt = VT_I4;
        value.lVal = static_cast<LONG>(input.Number());
        return;
    }
    static constexpr VARTYPE kOther[] = {VT_UI1, VT_R8, VT_VARIANT, VT_BSTR, VT_I4};
    const VARTYPE wanted = names ? VARTYPE{VT_BSTR} : VARTYPE{VT_UI4};
    const VARTYPE type = how % 8 == 1 ? kOther[input.Byte() % std::size(kOther)] : wanted;
    const SAFEARRAYBOUND bounds[2] = {{count, 0}, {2, 0}};
    SAFEARRAY* array = SafeArrayCreate(type, how % 8 == 2 ? 2 : 1, bounds);
    FuzzCheck(array != nullptr);
    for (LONG i = 0; i < static_cast<LONG>(count) && SafeArrayGetDim(array) == 1; ++i) {
        if (type == VT_BSTR) {
            com::Bstr name(NameOf(input));
            FuzzCheck(SUCCEEDED(SafeArrayPutElement(array, &i, name.Get())));
        } else if (type == VT_UI4 || type == VT_I4) {
            std::uint32_t number = input.Byte() % 4 == 0 ? input.Number() : input.Byte() % 24;
            FuzzCheck(SUCCEEDED(SafeArrayPutElement(array, &i, &number)));
        }
    }
    value.vt = VT_ARRAY | type;
    value.parray = array;
}

std::vector<LONG> Numbers(const VARIANT& value)
{
    FuzzCheck(value.vt == (VT_ARRAY | VT_UI4));
    std::vector<LONG> numbers;
    FuzzCheck(SUCCEEDED(com::ReadVariantArray(value, &numbers)));
    return numbers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Engine engine;
    FuzzInput input(data, size);
    static constexpr char16_t kCharacters[] = {u'a', u' ', u'.', u'本', u'\0', u'\xDC00'};
    std::u16string sentence(input.Byte() % 24, u' ');
    for (char16_t& c : sentence)
        c = kCharacters[input.Byte() % std::size(kCharacters)];

    std::array<com::Variant, 3> values;
    for (std::size_t i = 0; i < values.size(); ++i)
        Fill(input, *values[i].Get(), i == 2);
    std::array<VARIANT, 3> sent;
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = *values[i].Get();

    const HRESULT hr = engine.Registry()->AdjustPOSes(input.Byte() % 5 == 0 ? nullptr : com::Bstr(sentence).Get(),
                                                      values[0].Get(), values[1].Get(), values[2].Get());
    if (FAILED(hr)) {
        for (std::size_t i = 0; i < sent.size(); ++i)
            FuzzCheck(values[i].Get()->vt == sent[i].vt && values[i].Get()->llVal == sent[i].llVal);
        return 0;
    }
    const std::vector<LONG> starts = Numbers(*values[0].Get());
    const std::vector<LONG> lengths = Numbers(*values[1].Get());
    FuzzCheck(values[2].Get()->vt == (VT_ARRAY | VT_BSTR));
    std::vector<std::u16string> names;
    FuzzCheck(SUCCEEDED(com::ReadVariantArray(*values[2].Get(), &names)));
    FuzzCheck(starts.size() == lengths.size() && starts.size() == names.size());
    const auto known = SettablePOSNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        FuzzCheck(std::find(known.begin(), known.end(), names[i]) != known.end());
        FuzzCheck(std::uint64_t{static_cast<std::uint32_t>(starts[i])} + static_cast<std::uint32_t>(lengths[i]) <=
              sentence.size());
    }
    return 0;
}
