// The object of one open user-dictionary file, shared by the translations that use the
// file and the dictionary browsing service: it loads the file once, answers searches with
// iterators that keep it alive, and adds, deletes and replaces entries. Searches and
// iterator moves share access; changes have it alone. Every call into the file itself is
// serialised by the object's lock. Its last release removes it from the table of open
// files before it is destroyed.
#pragma once

#include "engine/enja/dictservice/AccessGate.h"
#include "engine/enja/dictservice/InternalComObject.h"
#include "engine/enja/userdict/UDFileInterfaces.h"
#include "engine/enja/userdict/UDFile_EX_50.h"
#include "platform/com/ErrorInterfaces.h"
#include "platform/com/PersistInterfaces.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace enja {

// {C7115B58-2697-4162-BB4C-32D34720CB3A}
inline constexpr CLSID CLSID_UDFile = {0xC7115B58, 0x2697, 0x4162, {0xBB, 0x4C, 0x32, 0xD3, 0x47, 0x20, 0xCB, 0x3A}};

class UDFile final
    : public InternalComObject<UDFile, IUDFile, IUDFileTranslation, IPersistFile, ISupportErrorInfo> {
public:
    IUDFile_METHODS
    IUDFileTranslation_METHODS
    IPersistFile_METHODS
    IPersist_METHODS
    ISupportErrorInfo_METHODS

    ULONG Release() override;

    // Runs an operation on the loaded file under shared access and the object's lock;
    // E_FAIL when no file is loaded.
    template <class Operation>
    void Read(Operation&& operation)
    {
        AccessGate::Shared shared(gate_);
        std::lock_guard lock(fileLock_);
        if (!file_)
            throw E_FAIL;
        operation(*file_);
    }

    // The number of searches and iterator moves in progress (0: idle).
    int Users() { return gate_.Users(); }

private:
    friend class com::ComObject<UDFile, IUDFile, IUDFileTranslation, IPersistFile, ISupportErrorInfo>;
    UDFile() = default;
    ~UDFile() override;

    enum class Change { Add, Delete, Replace };
    HRESULT ChangeEntries(Change change, IDispatch* first, IDispatch* second, IUDEntryBidirectionalIterator** position);
    template <class Search>
    HRESULT SearchWith(Search&& search);

    AccessGate gate_;
    std::mutex fileLock_;
    std::unique_ptr<UDFile_EX_50> file_;
    std::atomic<bool> readOnly_ = false;
    std::atomic<unsigned long> changes_ = 0;
    std::u16string name_;
};

} // namespace enja
