// The process's table of open user-dictionary files: opening a file that is open hands
// out its object, opening it for the first time creates and loads one. The table is keyed
// by the file's canonical path and holds no reference, so a file closes when its last
// user lets go. UDFileEJROT is the small object through which the engine reaches it.
#pragma once

#include "engine/enja/dictservice/InternalComObject.h"
#include "engine/enja/userdict/UDFileInterfaces.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace enja {

// The canonical spelling of a path: absolute, with symbolic links, "." and ".." resolved
// as far as the path exists; letter case as given. Throws for a path that has none.
std::u16string FileROTKey(std::u16string_view path);

class FileROTImplementation {
public:
    virtual ~FileROTImplementation() = default;

    // The open object of the file queried for riid, or a new one loaded with the mode.
    virtual HRESULT GetOrOpen(std::u16string_view path, DWORD mode, REFIID riid, void** object);
    // A new object to load a file into, with one reference.
    virtual HRESULT CreateObject(REFCLSID classId, DWORD context, IUnknown** object) = 0;

    // Used by the objects themselves once loaded and when destroyed. An object removes only
    // its own entry, so that an object loaded beside the registered one of the same file
    // never takes the registered one's entry away.
    bool Register(std::u16string_view name, IUnknown* object);
    bool Unregister(std::u16string_view name, IUnknown* object);

    // Whether an object of the file is in the table; false for a path with no canonical form.
    bool IsOpen(std::u16string_view path);

    // Held while the table is looked at or changed, and by the last release of an object.
    std::recursive_mutex& Lock() { return lock_; }

private:
    std::recursive_mutex lock_;
    std::map<std::u16string, IUnknown*> open_;
};

class UDFileEJROT final : public InternalComObject<UDFileEJROT, IFileROT> {
public:
    IFileROT_METHODS

    class MyFileROTImplementation : public FileROTImplementation {
    public:
        HRESULT CreateObject(REFCLSID classId, DWORD context, IUnknown** object) override;
    };
    static MyFileROTImplementation& Table();

private:
    friend class com::ComObject<UDFileEJROT, IFileROT>;
    UDFileEJROT() = default;
};

// The engine's way into the table. Mode 0 creates a new file, 1 opens an existing one;
// any other value is passed on as storage mode flags. Throws the HRESULT of a failure.
com::ComPtr<IDispatch> OpenSharedUDFile(const std::filesystem::path& path, LONG mode);

} // namespace enja
