// A document kept in a compound file. Opening keeps the file's root storage, read-write and
// transacted when the user may write the file, read-only otherwise, and hands it to
// LoadFromStorage. Saving under the path it was opened from writes into that storage and
// commits only if no other program replaced the file since (STG_E_NOTCURRENT otherwise);
// saving under another path creates a new root storage there. A commit writes a new file
// and renames it into place, so a failed save leaves the earlier file as it was, and a
// storage released after a refused commit writes nothing. Storage failures become the
// file and object-layer exceptions that the document's failure report tells apart.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Storage.h"
#include "platform/ui/Document.h"

namespace ui {

class CompoundFileDocument : public Document {
    Q_OBJECT

public:
    void Load(const std::filesystem::path& path) override;
    void Save(const std::filesystem::path& path) override;

    // The root storage of the file the document was opened from or last saved to; null
    // when there is none.
    IStorage* RootStorage() const { return root_.Get(); }
    // Whether that storage was opened for reading only.
    bool IsStorageReadOnly() const { return readOnly_; }
    // Lets the root storage go; nothing is written.
    void ReleaseStorage();

protected:
    // The document's contents from and to the root storage; a failure throws.
    virtual void LoadFromStorage(IStorage& storage) = 0;
    virtual void SaveToStorage(IStorage& storage) = 0;

private:
    com::ComPtr<IStorage> root_;
    std::filesystem::path rootPath_;
    bool readOnly_ = false;
};

} // namespace ui
