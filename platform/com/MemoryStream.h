// Streams on memory: a block of global memory (HGLOBAL) that grows as the stream is
// written, and whose size is always exactly the stream's, so that a caller who reads
// the block back gets exactly the bytes written.
#pragma once

#include "platform/com/Storage.h"

#include <cstddef>

using SIZE_T = std::size_t;
struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// A block of `bytes` bytes (zeroed), or null when memory runs out.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// Frees the block; returns null, or the block itself while it is locked.
HGLOBAL GlobalFree(HGLOBAL block);
// The block's bytes, valid until it is unlocked and the stream over it changes size.
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
SIZE_T GlobalSize(HGLOBAL block);

// A stream over `block` (its current bytes are the stream's content), or over a new
// empty block when `block` is null. With `deleteOnRelease`, the block is freed when the
// stream and all its clones are released.
HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream);
// The block under a stream made by CreateStreamOnHGlobal; E_INVALIDARG for another stream.
HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block);
