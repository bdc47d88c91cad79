// Reading and writing an exact number of bytes through a stream: a failing call throws its
// HRESULT, and a short read or write throws CONVERT10_E_STG_FMT.
#pragma once

#include "platform/com/Storage.h"

namespace client {

void StreamReadExact(IStream* stream, void* buffer, ULONG count);
void StreamWriteExact(IStream* stream, const void* buffer, ULONG count);

} // namespace client
