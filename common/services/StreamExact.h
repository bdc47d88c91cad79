// Reading and writing through a stream: an exact number of bytes, zero-terminated UTF-16
// strings and counted lists of them, counted lists of text ranges, and the stream's
// position. A failing call throws its
// HRESULT, and a short read or write throws CONVERT10_E_STG_FMT.
#pragma once

#include "common/services/TextOffsetAdjuster.h"
#include "platform/com/Storage.h"

#include <string>
#include <string_view>
#include <vector>

namespace client {

void StreamReadExact(IStream* stream, void* buffer, ULONG count);
void StreamWriteExact(IStream* stream, const void* buffer, ULONG count);

// The 16-bit units up to (and without) a zero unit.
std::u16string StreamReadWideString(IStream* stream);
// The units and the zero unit, in one write.
void StreamWriteWideString(IStream* stream, std::u16string_view text);
// A 32-bit count, then that many zero-terminated strings.
std::vector<std::u16string> StreamReadWideStringList(IStream* stream);

// A 32-bit count, then that many ranges as 32-bit start and length; a count larger than
// the rest of the stream can hold throws CONVERT10_E_STG_FMT before anything is reserved.
std::vector<TextRange> StreamReadSpanList(IStream* stream);
// The count and the ranges, in one write.
void StreamWriteSpanList(IStream* stream, const std::vector<TextRange>& ranges);

// The number of bytes from the current position to the end; the position stays.
ULONGLONG StreamBytesLeft(IStream* stream);
// Throws CONVERT10_E_STG_FMT unless `count` records of `recordSize` bytes each fit in the
// rest of the stream.
void RequireStreamRoom(IStream* stream, ULONGLONG count, ULONGLONG recordSize);

// The low 32 bits of the current position.
DWORD StreamTell(IStream* stream);
// Moves to the offset from the origin (STREAM_SEEK_SET, STREAM_SEEK_CUR or STREAM_SEEK_END).
void StreamSeek(IStream* stream, LONG offset, DWORD origin);

} // namespace client
