// A stream of a compound file as an object: reads, writes, seeks and resizes the bytes
// held in the file's tree, each object with its own seek position.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/Storage.h"
#include "platform/storage/BackingFile.h"

#include <memory>

namespace storage {

class StreamObject final : public com::ComObject<StreamObject, IStream> {
public:
    // `element` is a stream of `file`, opened with `mode`.
    StreamObject(std::shared_ptr<BackingFile> file, std::shared_ptr<Element> element, DWORD mode,
                 ULONGLONG position = 0)
        : file_(std::move(file)), element_(std::move(element)), mode_(mode), position_(position)
    {
    }

    ISequentialStream_METHODS
    IStream_METHODS

private:
    template <class Body>
    HRESULT Call(Body&& body);
    void RequireRead() const;
    void RequireWrite() const;
    // Grows the stream to at least `size` bytes, new bytes zero.
    void GrowTo(ULONGLONG size);

    std::shared_ptr<BackingFile> file_;
    std::shared_ptr<Element> element_;
    DWORD mode_;
    ULONGLONG position_;
};

} // namespace storage
