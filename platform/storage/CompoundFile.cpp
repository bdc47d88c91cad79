/*
 * Offers compound files through two C-style entry points and two C++ functions that throw. The
 * entry points check their arguments and call the C++ functions inside RootCall, which turns
 * exceptions into result codes; BackingFile does the work on disk.
 */
#include "platform/storage/CompoundFile.h"

#include "platform/storage/BackingFile.h"
#include "platform/storage/CallGuard.h"
#include "platform/storage/StorageObject.h"
#include "platform/text/Conversion.h"

namespace {

std::filesystem::path PathOf(const OLECHAR* name)
{
    if (name == nullptr || *name == u'\0')
        throw storage::StorageError(STG_E_INVALIDNAME, "no file name");
    return text::ToUtf8(name);
}

// Clears the output before running the body, so a failed call leaves null there. On success Detach
// hands the reference over to the caller.
template <class Body>
HRESULT RootCall(IStorage** storage, Body&& body)
{
    if (storage == nullptr)
        return STG_E_INVALIDPOINTER;
    *storage = nullptr;
    try {
        *storage = body().Detach();
        return S_OK;
    } catch (const storage::StorageError& error) {
        return storage::ReportError(error);
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
}

com::ComPtr<IStorage> RootStorage(std::shared_ptr<storage::BackingFile> file)
{
    // The root and the mode are read first, because the file pointer is moved away in the call
    // below.
    std::shared_ptr<storage::Element> root = file->Root();
    const DWORD mode = file->Mode();
    return storage::StorageObject::Create(std::move(file), std::move(root), mode);
}

} // namespace

HRESULT StgCreateDocfile(const OLECHAR* name, DWORD mode, DWORD reserved, IStorage** storage)
{
    return RootCall(storage, [&] {
        // Thrown inside the body, not returned, so that RootCall also records the message as error
        // information.
        if (reserved != 0)
            throw storage::StorageError(STG_E_INVALIDPARAMETER, "a reserved argument is not zero");
        return storage::CreateCompoundFile(PathOf(name), mode);
    });
}

HRESULT StgOpenStorage(const OLECHAR* name, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                       IStorage** storage)
{
    return RootCall(storage, [&] {
        if (priority != nullptr || exclude != nullptr || reserved != 0)
            throw storage::StorageError(STG_E_INVALIDPARAMETER, "priority storages and exclusions are not supported");
        return storage::OpenCompoundFile(PathOf(name), mode);
    });
}

namespace storage {

com::ComPtr<IStorage> CreateCompoundFile(const std::filesystem::path& path, DWORD mode)
{
    return RootStorage(BackingFile::Create(path, mode));
}

com::ComPtr<IStorage> OpenCompoundFile(const std::filesystem::path& path, DWORD mode)
{
    return RootStorage(BackingFile::Open(path, mode));
}

} // namespace storage
