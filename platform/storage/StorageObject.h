// A storage of a compound file as an object: its named streams and sub-storages are
// created, opened, enumerated, renamed and destroyed in the tree held in memory, and
// Commit saves the whole file.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/Storage.h"
#include "platform/storage/BackingFile.h"

#include <memory>

namespace storage {

class StorageObject final : public com::ComObject<StorageObject, IStorage> {
public:
    // `element` is a storage of `file`, opened with `mode`.
    StorageObject(std::shared_ptr<BackingFile> file, std::shared_ptr<Element> element, DWORD mode)
        : file_(std::move(file)), element_(std::move(element)), mode_(mode)
    {
    }

    IStorage_METHODS

private:
    template <class Body>
    HRESULT Call(Body&& body);
    bool IsRoot() const { return element_ == file_->Root(); }
    // Throws unless this storage may be changed.
    void RequireWrite() const;
    // The element named `name` for a create call: null when there is none, replaced with
    // STGM_CREATE, refused otherwise.
    void MakeRoomFor(const OLECHAR* name, DWORD mode);

    std::shared_ptr<BackingFile> file_;
    std::shared_ptr<Element> element_;
    DWORD mode_;
};

} // namespace storage
