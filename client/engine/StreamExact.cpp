#include "client/engine/StreamExact.h"

namespace client {

namespace {

void CheckTransfer(HRESULT hr, ULONG transferred, ULONG count)
{
    if (FAILED(hr))
        throw hr;
    if (transferred != count)
        throw CONVERT10_E_STG_FMT;
}

} // namespace

void StreamReadExact(IStream* stream, void* buffer, ULONG count)
{
    if (count == 0)
        return;
    ULONG read = 0;
    const HRESULT hr = stream->Read(buffer, count, &read);
    CheckTransfer(hr, read, count);
}

void StreamWriteExact(IStream* stream, const void* buffer, ULONG count)
{
    if (count == 0)
        return;
    ULONG written = 0;
    const HRESULT hr = stream->Write(buffer, count, &written);
    CheckTransfer(hr, written, count);
}

} // namespace client
