// Streams for tests: a new memory stream, and a stream that moves at most `limit` bytes in
// all, reads or writes (a call that asks for more than is left moves what is left and
// answers `failure`; S_OK makes it a short transfer). What is written is kept; what is read
// is 'r' bytes. Also the HRESULT that a piece of work throws.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/Storage.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace client::testing {

// The HRESULT the work throws, or S_OK.
inline HRESULT Thrown(const std::function<void()>& work)
{
    try {
        work();
    } catch (HRESULT hr) {
        return hr;
    }
    return S_OK;
}

// A stream on a new memory block, null when it cannot be made.
inline com::ComPtr<IStream> NewMemoryStream()
{
    com::ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf())))
        stream.Reset();
    return stream;
}

class LimitedStream final : public com::ComObject<LimitedStream, IStream> {
public:
    LimitedStream(ULONG limit, HRESULT failure) : limit_(limit), failure_(failure) {}

    HRESULT Read(void* buffer, ULONG cb, ULONG* read) override
    {
        const HRESULT hr = Take(cb, read);
        std::memset(buffer, 'r', *read);
        return hr;
    }
    HRESULT Write(const void* buffer, ULONG cb, ULONG* written) override
    {
        const HRESULT hr = Take(cb, written);
        data.append(static_cast<const char*>(buffer), *written);
        return hr;
    }
    HRESULT Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT Revert() override { return E_NOTIMPL; }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    HRESULT Clone(IStream**) override { return E_NOTIMPL; }

    std::string data;

private:
    HRESULT Take(ULONG cb, ULONG* moved)
    {
        const ULONG room = limit_ - taken_;
        *moved = std::min(cb, room);
        taken_ += *moved;
        return cb > room ? failure_ : S_OK;
    }

    ULONG limit_;
    HRESULT failure_;
    ULONG taken_ = 0;
};

} // namespace client::testing
