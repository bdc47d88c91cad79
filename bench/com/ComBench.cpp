// The cost of the object layer's everyday operations: a late-bound call through
// IDispatch::Invoke, and BSTR and VARIANT round trips.
#include "platform/com/VariantConversion.h"
#include "platform/com/test/SampleCalculator.h"

#include <benchmark/benchmark.h>

namespace {

void InvokeByDispid(benchmark::State& state)
{
    com::ComPtr<SampleCalculator> object = SampleCalculator::Create();
    IDispatch* dispatch = static_cast<ISampleCalculator*>(object.Get());
    VARIANT arguments[2] = {};
    arguments[0].vt = arguments[1].vt = VT_I4;
    arguments[0].lVal = 2;
    arguments[1].lVal = 40;
    DISPPARAMS params = {arguments, nullptr, 2, 0};
    for (auto _ : state) {
        VARIANT result{};
        dispatch->Invoke(10, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
        benchmark::DoNotOptimize(result.lVal);
    }
}
BENCHMARK(InvokeByDispid);

void InvokeWithCoercedTextArguments(benchmark::State& state)
{
    com::ComPtr<SampleCalculator> object = SampleCalculator::Create();
    IDispatch* dispatch = static_cast<ISampleCalculator*>(object.Get());
    com::Bstr first(u"20"), second(u"22");
    VARIANT arguments[2] = {};
    arguments[0].vt = arguments[1].vt = VT_BSTR;
    arguments[0].bstrVal = second.Get();
    arguments[1].bstrVal = first.Get();
    DISPPARAMS params = {arguments, nullptr, 2, 0};
    for (auto _ : state) {
        VARIANT result{};
        dispatch->Invoke(10, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
        benchmark::DoNotOptimize(result.lVal);
    }
}
BENCHMARK(InvokeWithCoercedTextArguments);

void GetIDsOfNamesThenInvoke(benchmark::State& state)
{
    com::ComPtr<SampleCalculator> object = SampleCalculator::Create();
    IDispatch* dispatch = static_cast<ISampleCalculator*>(object.Get());
    VARIANT arguments[2] = {};
    arguments[0].vt = arguments[1].vt = VT_I4;
    DISPPARAMS params = {arguments, nullptr, 2, 0};
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"add")};
    for (auto _ : state) {
        DISPID id = 0;
        dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
        VARIANT result{};
        dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
        benchmark::DoNotOptimize(result.lVal);
    }
}
BENCHMARK(GetIDsOfNamesThenInvoke);

void BstrRoundTrip(benchmark::State& state)
{
    const std::u16string text(static_cast<std::size_t>(state.range(0)), u'あ');
    for (auto _ : state) {
        BSTR value = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        benchmark::DoNotOptimize(SysStringLen(value));
        SysFreeString(value);
    }
}
BENCHMARK(BstrRoundTrip)->Arg(16)->Arg(1024);

void VariantCopyOfText(benchmark::State& state)
{
    com::Variant source(std::u16string_view(u"a sentence to translate"));
    for (auto _ : state) {
        VARIANT copy{};
        VariantCopy(&copy, source.Get());
        benchmark::DoNotOptimize(copy.bstrVal);
        VariantClear(&copy);
    }
}
BENCHMARK(VariantCopyOfText);

void VariantNumberToTextAndBack(benchmark::State& state)
{
    VARIANT number{};
    number.vt = VT_I4;
    number.lVal = 123456;
    for (auto _ : state) {
        VARIANT text{}, back{};
        VariantChangeType(&text, &number, 0, VT_BSTR);
        VariantChangeType(&back, &text, 0, VT_I4);
        benchmark::DoNotOptimize(back.lVal);
        VariantClear(&text);
    }
}
BENCHMARK(VariantNumberToTextAndBack);

} // namespace
