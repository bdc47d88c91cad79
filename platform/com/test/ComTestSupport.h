// What the object layer's tests share: COM initialised and a registry of its own (in a
// fresh temporary folder) for each test, and late-bound calls by name with the arguments
// in natural order.
#pragma once

#include "platform/com/Activation.h"
#include "platform/com/ClassStore.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/test/TemporaryRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ComTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK); }
    void TearDown() override { CoUninitialize(); }

    TemporaryRegistry registry_;
};

// The outcome of one late-bound call.
struct CallResult {
    HRESULT hr = S_OK;
    VARIANT value{};
    UINT argumentError = 0xFFFFFFFF;
    EXCEPINFO exception{};

    CallResult() = default;
    CallResult(const CallResult&) = delete;
    CallResult& operator=(const CallResult&) = delete;
    ~CallResult()
    {
        VariantClear(&value);
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
    }
};

inline DISPID IdOf(IDispatch* object, const char16_t* name)
{
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK) << "name not found";
    return id;
}

// Calls member `name` with `arguments` in natural order; the last `named.size()` of them
// are passed by name (a name of u"" stands for the value of a property put).
inline void CallByName(IDispatch* object, const char16_t* name, WORD flags, std::vector<VARIANT> arguments,
                       CallResult& result, std::vector<std::u16string> named = {})
{
    std::vector<LPOLESTR> names = {const_cast<LPOLESTR>(name)};
    for (const std::u16string& parameter : named) {
        if (!parameter.empty())
            names.push_back(const_cast<LPOLESTR>(parameter.c_str()));
    }
    std::vector<DISPID> ids(names.size());
    ASSERT_EQ(object->GetIDsOfNames(IID_NULL, names.data(), static_cast<UINT>(names.size()), 0, ids.data()), S_OK);
    // rgvarg: named arguments first (in `named` order), then the positional ones, last first.
    const std::size_t positional = arguments.size() - named.size();
    std::vector<VARIANT> rgvarg;
    std::vector<DISPID> namedIds;
    std::size_t nextId = 1;
    for (std::size_t k = 0; k < named.size(); ++k) {
        rgvarg.push_back(arguments[positional + k]);
        namedIds.push_back(named[k].empty() ? DISPID_PROPERTYPUT : ids[nextId++]);
    }
    for (std::size_t p = positional; p > 0; --p)
        rgvarg.push_back(arguments[p - 1]);
    DISPPARAMS params = {rgvarg.data(), namedIds.data(), static_cast<UINT>(rgvarg.size()),
                         static_cast<UINT>(namedIds.size())};
    result.hr = object->Invoke(ids[0], IID_NULL, 0, flags, &params, &result.value, &result.exception,
                               &result.argumentError);
}

inline VARIANT I4(LONG value)
{
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

inline VARIANT R8(DOUBLE value)
{
    VARIANT v{};
    v.vt = VT_R8;
    v.dblVal = value;
    return v;
}

// A string the test owns (kept alive by `keep`).
inline VARIANT Text(com::Bstr& keep)
{
    VARIANT v{};
    v.vt = VT_BSTR;
    v.bstrVal = keep.Get();
    return v;
}

inline VARIANT ByRef(VARTYPE type, void* target)
{
    VARIANT v{};
    v.vt = VT_BYREF | type;
    v.byref = target;
    return v;
}

inline std::u16string TextOf(const VARIANT& value)
{
    return value.vt == VT_BSTR && value.bstrVal != nullptr ? std::u16string(value.bstrVal, SysStringLen(value.bstrVal))
                                                           : std::u16string();
}
