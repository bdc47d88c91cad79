// A document kept in a compound file: opening reads the file's root storage and hands it
// to LoadFromStorage; saving makes a new root storage, hands it to SaveToStorage and
// commits it, which writes a new file and renames it into place, so a failed save leaves
// the earlier file as it was. Storage failures become the file and object-layer
// exceptions that the document's failure report tells apart.
#pragma once

#include "platform/com/Storage.h"
#include "platform/ui/Document.h"

namespace ui {

class CompoundFileDocument : public Document {
    Q_OBJECT

public:
    void Load(const std::filesystem::path& path) override;
    void Save(const std::filesystem::path& path) override;

protected:
    // The document's contents from and to the root storage; a failure throws.
    virtual void LoadFromStorage(IStorage& storage) = 0;
    virtual void SaveToStorage(IStorage& storage) = 0;
};

} // namespace ui
