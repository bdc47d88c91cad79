/*
 * Keeps one error-information object per thread and supplies the object that callers fill in. A
 * failing member creates one, sets its texts through ICreateErrorInfo and leaves it with
 * SetErrorInfo; GetErrorInfo then moves it out of the thread's slot, as ReportFailure does for
 * Invoke. The slot needs no lock, being the thread's own, but the object has one, since its
 * pointer may be passed between threads.
 */
#include "platform/com/ErrorInfo.h"

#include "platform/com/ComObject.h"

#include <mutex>
#include <string>

namespace {

class ErrorInfo final : public com::ComObject<ErrorInfo, IErrorInfo, ICreateErrorInfo> {
public:
    HRESULT GetGUID(GUID* guid) override
    {
        if (guid == nullptr)
            return E_POINTER;
        std::lock_guard lock(lock_);
        *guid = guid_;
        return S_OK;
    }
    HRESULT GetSource(BSTR* source) override { return Copy(source_, source); }
    HRESULT GetDescription(BSTR* description) override { return Copy(description_, description); }
    HRESULT GetHelpFile(BSTR* helpFile) override { return Copy(helpFile_, helpFile); }
    HRESULT GetHelpContext(DWORD* helpContext) override
    {
        if (helpContext == nullptr)
            return E_POINTER;
        std::lock_guard lock(lock_);
        *helpContext = helpContext_;
        return S_OK;
    }

    HRESULT SetGUID(REFGUID guid) override
    {
        std::lock_guard lock(lock_);
        guid_ = guid;
        return S_OK;
    }
    HRESULT SetSource(LPOLESTR source) override { return Store(source_, source); }
    HRESULT SetDescription(LPOLESTR description) override { return Store(description_, description); }
    HRESULT SetHelpFile(LPOLESTR helpFile) override { return Store(helpFile_, helpFile); }
    HRESULT SetHelpContext(DWORD helpContext) override
    {
        std::lock_guard lock(lock_);
        helpContext_ = helpContext;
        return S_OK;
    }

private:
    // An unset text gives an empty BSTR, not null, so a null from the allocation means that memory
    // ran out. The caller owns the string and frees it.
    HRESULT Copy(const std::u16string& text, BSTR* out)
    {
        if (out == nullptr)
            return E_POINTER;
        std::lock_guard lock(lock_);
        *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return *out == nullptr ? E_OUTOFMEMORY : S_OK;
    }

    // Null is stored as empty text, because a std::u16string cannot be built from a null pointer.
    HRESULT Store(std::u16string& text, LPOLESTR value)
    {
        std::lock_guard lock(lock_);
        text = value == nullptr ? u"" : value;
        return S_OK;
    }

    std::mutex lock_;
    GUID guid_ = GUID_NULL;
    std::u16string source_;
    std::u16string description_;
    std::u16string helpFile_;
    DWORD helpContext_ = 0;
};

com::ComPtr<IErrorInfo>& ThreadErrorInfo()
{
    // Each thread has its own slot, empty at first; a reference still in it is released when the
    // thread ends.
    thread_local com::ComPtr<IErrorInfo> info;
    return info;
}

} // namespace

HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info)
{
    if (reserved != 0)
        return E_INVALIDARG;
    ThreadErrorInfo() = info;
    return S_OK;
}

HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info)
{
    if (info == nullptr)
        return E_POINTER;
    *info = nullptr;
    if (reserved != 0)
        return E_INVALIDARG;
    *info = ThreadErrorInfo().Detach();
    // S_FALSE is a success code, so callers have to compare with S_OK, as SUCCEEDED would also
    // accept the null pointer.
    return *info == nullptr ? S_FALSE : S_OK;
}

HRESULT CreateErrorInfo(ICreateErrorInfo** info)
{
    if (info == nullptr)
        return E_POINTER;
    // Detach passes the new object's reference to the caller, who must release it. Running out of
    // memory is turned into an HRESULT here, with the pointer set to null.
    try {
        *info = ErrorInfo::Create().Detach();
        return S_OK;
    } catch (const std::bad_alloc&) {
        *info = nullptr;
        return E_OUTOFMEMORY;
    }
}
