// Builds the ten dictionary-source arrays from any bytes (arrays of several element types,
// counts and shapes, scalars and missing arrays) and reads them into entries.
#include "common/services/DictSourceArrays.h"

#include "platform/base/test/FuzzInput.h"
#include "platform/com/SafeArray.h"

#include <array>
#include <cstring>

namespace {

// One VARIANT as the next bytes describe it.
void MakeValue(FuzzInput& input, VARIANT& value)
{
    // Every early return below leaves a valid VARIANT, which the caller can pass to VariantClear.
    VariantInit(&value);
    static constexpr VARTYPE kTypes[] = {VT_UI4, VT_I4, VT_UI2, VT_UI1, VT_R8, VT_VARIANT, VT_BSTR};
    // Shapes 0 to 6 give a one-dimensional array, 7 a scalar, 8 an array type with a null pointer
    // and 9 two dimensions.
    const std::uint8_t shape = input.Byte() % 10;
    const VARTYPE type = kTypes[input.Byte() % std::size(kTypes)];
    const ULONG count = input.Byte() % 24;
    if (shape == 7) {
        value.vt = VT_I4;
        value.lVal = input.Byte();
        return;
    }
    if (shape == 8) {
        value.vt = VT_ARRAY | VT_UI4; // no array
        return;
    }
    // The first lower bound is -1, 0 or 1, so readers also meet arrays that don't start at 0. The
    // second bound is used for shape 9 only.
    const SAFEARRAYBOUND bounds[2] = {{count, static_cast<LONG>(input.Byte() % 3) - 1}, {2, 0}};
    SAFEARRAY* array = SafeArrayCreate(type, shape == 9 ? 2 : 1, bounds);
    if (array == nullptr)
        return;
    // VARIANT and BSTR elements hold pointers that VariantClear follows, so they keep the zeros of
    // SafeArrayCreate instead of taking input bytes.
    if (type != VT_VARIANT && type != VT_BSTR) {
        void* data = nullptr;
        SafeArrayAccessData(array, &data);
        auto* bytes = static_cast<std::uint8_t*>(data);
        // Size in bytes: 3 elements of VT_UI4 take 12, or 24 with the second dimension of 2.
        const std::size_t total = static_cast<std::size_t>(count) * SafeArrayGetElemsize(array) * (shape == 9 ? 2 : 1);
        for (std::size_t i = 0; i < total; ++i)
            bytes[i] = input.Byte();
        SafeArrayUnaccessData(array);
    }
    value.vt = VT_ARRAY | type;
    value.parray = array;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    std::array<VARIANT, 10> values{};
    for (VARIANT& value : values)
        MakeValue(input, value);
    const client::DictSourceArrays arrays{&values[0], &values[1], &values[2], &values[3], &values[4],
                                          &values[5], &values[6], &values[7], &values[8], &values[9]};
    std::vector<client::DictSourceEntry> entries;
    // A refusal by HRESULT is an accepted outcome; the run goes on with whatever entries holds.
    try {
        client::DictSourceEntriesFromArrays(entries, arrays);
    } catch (HRESULT) {
    }
    for (VARIANT& value : values)
        VariantClear(&value);

    // This round trip stands outside the try block: entries that were read must be writable and
    // readable again, so an HRESULT thrown here ends the run as a failure.
    std::array<VARIANT, 10> written{};
    client::DictSourceEntriesToArrays(entries, {&written[0], &written[1], &written[2], &written[3], &written[4],
                                                &written[5], &written[6], &written[7], &written[8], &written[9]});
    std::vector<client::DictSourceEntry> reread;
    client::DictSourceEntriesFromArrays(reread, {&written[0], &written[1], &written[2], &written[3], &written[4],
                                                 &written[5], &written[6], &written[7], &written[8], &written[9]});
    // Only the number of entries is compared, not their contents.
    if (reread.size() != entries.size())
        __builtin_trap();
    for (VARIANT& value : written)
        VariantClear(&value);
    return 0;
}
