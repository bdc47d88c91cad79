// An object's persistent image (IPersistStream): saved into a memory stream and taken as the
// stream's whole memory block, or loaded from a stream. Engines' preferences travel so into
// documents and the style store.
#pragma once

#include "platform/base/Types.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Storage.h"

#include <vector>

namespace client {

// The image the object saves (without clearing its dirty flag). A failing step throws its
// HRESULT (E_NOINTERFACE without IPersistStream), a block that cannot be locked E_OUTOFMEMORY.
std::vector<BYTE> SavePersistentImage(IUnknown* object);
// Loads the object from the stream's current position; a refused image throws its HRESULT.
void LoadPersistentImage(IUnknown* object, IStream* image);
// A new memory stream holding a copy of the bytes (none too), at its start.
com::ComPtr<IStream> MemoryStreamOnBytes(const std::vector<BYTE>& bytes);

} // namespace client
