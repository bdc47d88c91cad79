/*
 * Drives the workbench through late-bound calls with fixed dispatch ids. Each operation fetches
 * the running instance anew, walks from application to memory to unit as far as it needs, and
 * keeps no object between calls. The helpers signal trouble by throwing, and the public operations
 * built on them catch everything and return their empty answer. A command can therefore have done
 * nothing without its caller being told.
 */
#include "editor/document/TradosHelper.h"

#include "platform/com/Activation.h"
#include "platform/com/Dispatch.h"
#include "platform/com/RunningObjectTable.h"
#include "platform/com/VariantConversion.h"

#include <optional>

namespace editor {

const std::u16string kWorkbenchProgID = u"TW4Win.Application.6";

namespace {

// The workbench's members by object (application, memory, unit) and dispatch id.
constexpr DISPID kApplicationMemory = 2;
constexpr DISPID kApplicationFinishUnit = 6;
constexpr DISPID kApplicationBusy = 28;
constexpr DISPID kMemoryUnit = 1;
constexpr DISPID kMemoryHasUnit = 2;
constexpr DISPID kMemorySecondText = 3;
constexpr DISPID kMemorySearch = 9;
constexpr DISPID kMemoryLookUp = 11;
constexpr DISPID kMemoryCloseUnit = 26;
constexpr DISPID kMemoryReady = 30;
constexpr DISPID kUnitScore = 4;
constexpr DISPID kUnitSetTranslation = 12;
constexpr DISPID kUnitPageDown = 13;
constexpr DISPID kUnitPageUp = 14;
constexpr DISPID kUnitTranslation = 24;

// Frees what a failed member put into its exception record.
void ClearException(EXCEPINFO& exception)
{
    // SysFreeString accepts null, so a zeroed record that the call never filled can be passed here
    // too.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
}

// One late-bound call with at most one string argument. A missing object or a failed call
// throws its HRESULT, which ends the operation that made it.
com::Variant Call(IDispatch* object, DISPID member, WORD kind, std::optional<std::u16string_view> argument = {})
{
    if (object == nullptr)
        throw E_OUTOFMEMORY;
    // Declared outside the block because params points into it until Invoke has returned.
    com::Variant argumentValue;
    DISPPARAMS params{nullptr, nullptr, 0, 0};
    if (argument) {
        argumentValue = com::Variant(*argument);
        params.rgvarg = argumentValue.Get();
        params.cArgs = 1;
    }
    com::Variant result;
    EXCEPINFO exception{};
    UINT argumentError = 0;
    const HRESULT hr = object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &params,
                                      result.ReleaseAndGetAddressOf(), &exception, &argumentError);
    // Freed before the result is tested, since a failing call is the one that fills these strings
    // and the throw would skip them.
    ClearException(exception);
    if (FAILED(hr))
        throw hr;
    return result;
}

// The result as the type the caller relies on; a result without that form throws.
com::Variant Converted(const com::Variant& value, VARTYPE type)
{
    com::Variant changed;
    const HRESULT hr = VariantChangeType(changed.Get(), value.Get(), 0, type);
    if (FAILED(hr))
        throw hr;
    return changed;
}

com::ComPtr<IDispatch> ObjectProperty(IDispatch* object, DISPID property)
{
    const com::Variant value = Converted(Call(object, property, DISPATCH_PROPERTYGET), VT_DISPATCH);
    // A property that answers with a null object counts as a failure, so callers use the result
    // without testing it.
    if (value->pdispVal == nullptr)
        throw E_OUTOFMEMORY;
    return com::ComPtr<IDispatch>(value->pdispVal);
}

bool BoolResult(IDispatch* object, DISPID member, WORD kind)
{
    // VARIANT_TRUE is -1, not 1, so the value is compared with VARIANT_FALSE.
    return Converted(Call(object, member, kind), VT_BOOL)->boolVal != VARIANT_FALSE;
}

long LongResult(IDispatch* object, DISPID member)
{
    return Converted(Call(object, member, DISPATCH_METHOD), VT_I4)->lVal;
}

// A variant result used as text: empty when it has no text form.
std::u16string TextResult(IDispatch* object, DISPID member)
{
    // A failing call still throws here; only a result that cannot be turned into text gives the
    // empty string.
    const com::Variant value = Call(object, member, DISPATCH_METHOD);
    com::Variant text;
    if (FAILED(VariantChangeType(text.Get(), value.Get(), 0, VT_BSTR)))
        return {};
    // A null BSTR stands for an empty text. The length comes from the BSTR itself, so embedded
    // null characters are kept.
    return text->bstrVal == nullptr ? std::u16string() : std::u16string(text->bstrVal, SysStringLen(text->bstrVal));
}

// The unit the memory holds: its score and texts, or nothing when the memory has no unit.
struct UnitContents {
    long score = 0;
    std::u16string translation;
    std::u16string secondText;
};

// Asks for the unit's presence first, because fetching a null unit throws. All parts are read
// before any is handed on, so a failure halfway leaves the caller's texts as they were.
std::optional<UnitContents> ReadUnit(IDispatch* memory)
{
    if (LongResult(memory, kMemoryHasUnit) == 0)
        return std::nullopt;
    const com::ComPtr<IDispatch> unit = ObjectProperty(memory, kMemoryUnit);
    UnitContents contents;
    contents.score = LongResult(unit.Get(), kUnitScore);
    contents.translation = TextResult(unit.Get(), kUnitTranslation);
    contents.secondText = TextResult(memory, kMemorySecondText);
    return contents;
}

// Writes the texts only when a unit was read. A unit whose score is 0 also returns 0 but does
// replace them, so 0 alone does not tell the two cases apart.
long TakeUnit(const std::optional<UnitContents>& contents, std::u16string& translation, std::u16string& secondText)
{
    if (!contents)
        return 0;
    translation = contents->translation;
    secondText = contents->secondText;
    return contents->score;
}

// The running workbench's application object; throws when there is none.
com::ComPtr<IDispatch> ApplicationOf(const com::ComPtr<IUnknown>& running)
{
    com::ComPtr<IDispatch> application;
    if (!running || FAILED(running.As(&application)) || !application)
        throw E_NOINTERFACE;
    return application;
}

com::ComPtr<IDispatch> MemoryOf(const com::ComPtr<IUnknown>& running)
{
    return ObjectProperty(ApplicationOf(running).Get(), kApplicationMemory);
}

// Calls a method of the memory's unit, results not used.
void CallUnit(const com::ComPtr<IUnknown>& running, DISPID member, std::optional<std::u16string_view> argument = {})
{
    // Without an open unit this throws before the member is called, so the paging commands and the
    // storing of a translation then do nothing.
    const com::ComPtr<IDispatch> unit = ObjectProperty(MemoryOf(running).Get(), kMemoryUnit);
    Call(unit.Get(), member, DISPATCH_METHOD, argument);
}

} // namespace

// The registration is looked up here and not again: a workbench registered later is not noticed by
// this object. The class id is reset on failure so that it holds a defined value.
TradosHelper::TradosHelper()
{
    available_ = SUCCEEDED(CLSIDFromProgID(kWorkbenchProgID.c_str(), &clsid_));
    if (!available_)
        clsid_ = CLSID_NULL;
}

com::ComPtr<IUnknown> TradosHelper::GetRunningWorkbench() const
{
    // The running-object table is asked on each call, so a workbench started or closed in the
    // meantime is seen by the next operation.
    com::ComPtr<IUnknown> running;
    if (!available_ || FAILED(GetActiveObject(clsid_, nullptr, running.ReleaseAndGetAddressOf())))
        return nullptr;
    return running;
}

bool TradosHelper::IsMemoryReady() const
{
    try {
        // With no workbench running, the null pointer makes ApplicationOf throw, and the catch
        // below turns that into false.
        return BoolResult(MemoryOf(GetRunningWorkbench()).Get(), kMemoryReady, DISPATCH_METHOD);
    } catch (...) {
        return false;
    }
}

bool TradosHelper::IsWorkbenchBusy() const
{
    try {
        return BoolResult(ApplicationOf(GetRunningWorkbench()).Get(), kApplicationBusy, DISPATCH_PROPERTYGET);
    } catch (...) {
        return false;
    }
}

long TradosHelper::GetUnitState() const
{
    try {
        const com::ComPtr<IDispatch> memory = MemoryOf(GetRunningWorkbench());
        // A memory that is not ready is not asked for its unit; the answer is then 0, the same as
        // for no unit.
        if (!BoolResult(memory.Get(), kMemoryReady, DISPATCH_METHOD))
            return 0;
        return LongResult(memory.Get(), kMemoryHasUnit);
    } catch (...) {
        return 0;
    }
}

long TradosHelper::OpenSegment(std::u16string_view source, std::u16string& translation,
                               std::u16string& secondText) const
{
    try {
        const com::ComPtr<IDispatch> memory = MemoryOf(GetRunningWorkbench());
        // The look-up has to come first, as it opens the unit that ReadUnit then finds. Its own
        // result is not used.
        Call(memory.Get(), kMemoryLookUp, DISPATCH_METHOD, source);
        return TakeUnit(ReadUnit(memory.Get()), translation, secondText);
    } catch (...) {
        return 0;
    }
}

long TradosHelper::GetShownUnit(std::u16string& translation, std::u16string& secondText) const
{
    try {
        return TakeUnit(ReadUnit(MemoryOf(GetRunningWorkbench()).Get()), translation, secondText);
    } catch (...) {
        return 0;
    }
}

void TradosHelper::SetUnitTranslation(std::u16string_view translation) const
{
    try {
        CallUnit(GetRunningWorkbench(), kUnitSetTranslation, translation);
    } catch (...) {
    }
}

void TradosHelper::CloseUnit() const
{
    try {
        // One pointer serves both calls, so the memory and the application belong to the same
        // instance. If closing the unit fails, the finishing call is skipped.
        const com::ComPtr<IUnknown> running = GetRunningWorkbench();
        Call(MemoryOf(running).Get(), kMemoryCloseUnit, DISPATCH_METHOD, std::u16string_view(u" "));
        Call(ApplicationOf(running).Get(), kApplicationFinishUnit, DISPATCH_METHOD);
    } catch (...) {
    }
}

void TradosHelper::SearchMemory(std::u16string_view text) const
{
    try {
        Call(MemoryOf(GetRunningWorkbench()).Get(), kMemorySearch, DISPATCH_METHOD, text);
    } catch (...) {
    }
}

void TradosHelper::PageDownCommand() const
{
    try {
        CallUnit(GetRunningWorkbench(), kUnitPageDown);
    } catch (...) {
    }
}

void TradosHelper::PageUpCommand() const
{
    try {
        CallUnit(GetRunningWorkbench(), kUnitPageUp);
    } catch (...) {
    }
}

} // namespace editor
