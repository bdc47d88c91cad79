#include "engine/enja/dictservice/UDFile.h"

#include "engine/enja/dictservice/COM_UDEntryGroup_EJ.h"
#include "engine/enja/dictservice/GuardedCall.h"
#include "engine/enja/dictservice/UDEntryIterators.h"
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/userdict/UserDictionaryErrors.h"
#include "platform/com/TaskMemory.h"

#include <cstring>

namespace enja {

namespace {

constexpr HRESULT kEntryAlreadyPresent = static_cast<HRESULT>(0x80040201);
constexpr DWORD kCreateMode = 0x1000; // STGM_CREATE

// The result of a failed change of the file's entries.
HRESULT ChangeFailure() noexcept
{
    try {
        throw;
    } catch (const InvalidEntry&) {
        return E_INVALIDARG;
    } catch (const NonUniqueEntry&) {
        return kEntryAlreadyPresent;
    } catch (const MultiStreamFile::NotEnoughSpaceException&) {
        return STG_E_MEDIUMFULL;
    } catch (HRESULT hr) {
        return hr;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT LoadFailure() noexcept
{
    try {
        throw;
    } catch (const MultiStreamFile::FileAlreadyExistsException&) {
        return STG_E_FILEALREADYEXISTS;
    } catch (const MultiStreamFile::FileNotFoundException&) {
        return STG_E_FILENOTFOUND;
    } catch (const MultiStreamFile::NotEnoughSpaceException&) {
        return STG_E_MEDIUMFULL;
    } catch (...) {
        return E_FAIL;
    }
}

UDEntryInOSS_EX EntryOfArgument(IDispatch* argument)
{
    com::ComPtr<IUDEntryGroup> group;
    if (argument == nullptr ||
        FAILED(argument->QueryInterface(IID_IUDEntryGroup, group.ReleaseAndGetVoidAddress())))
        throw E_POINTER;
    return UDEntryFromGroup(group.Get());
}

HRESULT PutFlag(bool value, VARIANT_BOOL* out)
{
    if (out != nullptr)
        *out = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

} // namespace

ULONG UDFile::Release()
{
    // The table's lock is held while the count falls, so that a look-up in the table never
    // finds an object whose last reference is going: the last release removes the entry
    // before anyone else can look.
    std::lock_guard table(UDFileEJROT::Table().Lock());
    return InternalComObject::Release();
}

UDFile::~UDFile()
{
    if (!name_.empty())
        UDFileEJROT::Table().Unregister(name_, static_cast<IUDFile*>(this));
    if (file_) {
        try {
            file_->Flush();
        } catch (...) {
            // A new file's header that cannot be written leaves a file that fails to open.
        }
    }
    file_.reset();
}

template <class Search>
HRESULT UDFile::SearchWith(Search&& search)
{
    return GuardedCall([&] { Read(search); });
}

HRESULT UDFile::get_Entries(IUDEntryBidirectionalIterator** entries) { return FindEntries(nullptr, entries); }
HRESULT UDFile::AllEntries(IUDEntryBidirectionalIterator** entries) { return FindEntries(nullptr, entries); }

HRESULT UDFile::FindEntries(BSTR text, IUDEntryBidirectionalIterator** entries)
{
    com::ComPtr<IUDEntryBidirectionalIterator> found;
    HRESULT hr = SearchWith([&](UDFile_EX_50& file) {
        if (entries == nullptr)
            throw E_POINTER;
        found = MakeBidirectionalIterator(this, file.SeekGroupLeader(com::Bstr(text).View()));
    });
    return SUCCEEDED(hr) ? found.CopyTo(entries) : hr;
}

HRESULT UDFile::AddEntry(IDispatch* entry, IUDEntryBidirectionalIterator** position)
{
    return ChangeEntries(Change::Add, entry, nullptr, position);
}

HRESULT UDFile::DeleteEntry(IDispatch* entry, IUDEntryBidirectionalIterator** position)
{
    return ChangeEntries(Change::Delete, entry, nullptr, position);
}

HRESULT UDFile::ReplaceEntry(IDispatch* oldEntry, IDispatch* newEntry, IUDEntryBidirectionalIterator** position)
{
    return ChangeEntries(Change::Replace, oldEntry, newEntry, position);
}

HRESULT UDFile::ChangeEntries(Change change, IDispatch* first, IDispatch* second,
                              IUDEntryBidirectionalIterator** position)
{
    if (position != nullptr)
        *position = nullptr;
    if (readOnly_)
        return E_ACCESSDENIED;
    com::ComPtr<IUDEntryBidirectionalIterator> result;
    try {
        UDEntryInOSS_EX entry = EntryOfArgument(first);
        UDEntryInOSS_EX replacement = change == Change::Replace ? EntryOfArgument(second) : UDEntryInOSS_EX();
        auto exclusive = gate_.Exclusive();
        std::lock_guard lock(fileLock_);
        if (!file_)
            return E_FAIL;
        std::optional<UDFile_EX_50::EntryIterator> at;
        switch (change) {
        case Change::Add: at = file_->AddEntry(entry); break;
        case Change::Delete: at = file_->DeleteEntry(entry); break;
        case Change::Replace: at = file_->ReplaceEntry(entry, replacement); break;
        }
        ++changes_;
        if (position != nullptr)
            result = MakeBidirectionalIterator(this, *at);
    } catch (...) {
        return ChangeFailure();
    }
    return position != nullptr ? result.CopyTo(position) : S_OK;
}

HRESULT UDFile::get_Modifiable(LONG* modifiable)
{
    if (modifiable == nullptr)
        return E_POINTER;
    *modifiable = 0;
    GuardedCall([&] { Read([&](UDFile_EX_50& file) { *modifiable = file.IsWritable() ? 1 : 0; }); });
    return S_OK;
}

HRESULT UDFile::get_FileSize(LONG* size)
{
    if (size == nullptr)
        return E_POINTER;
    *size = 0;
    GuardedCall([&] { Read([&](UDFile_EX_50& file) { *size = static_cast<LONG>(file.FileSize()); }); });
    return S_OK;
}

HRESULT UDFile::get_NumberOfEntries(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    GuardedCall([&] { Read([&](UDFile_EX_50& file) { *count = static_cast<LONG>(file.EntryCount()); }); });
    return S_OK;
}

HRESULT UDFile::FindInflectedForm(BSTR text, IUDEntryBidirectionalIterator** entries, VARIANT_BOOL* anyLonger)
{
    com::ComPtr<IUDEntryBidirectionalIterator> found;
    bool longer = false;
    HRESULT hr = SearchWith([&](UDFile_EX_50& file) {
        if (entries == nullptr)
            throw E_POINTER;
        found = MakeBidirectionalIterator(this, file.SeekInflection(com::Bstr(text).View(), &longer));
    });
    if (FAILED(hr))
        return hr;
    PutFlag(longer, anyLonger);
    return found.CopyTo(entries);
}

HRESULT UDFile::LookupForTranslation(BSTR text, IUDEntryIterator** entries)
{
    return LookupForTranslationEx(text, entries, nullptr);
}

HRESULT UDFile::LookupForTranslationEx(BSTR text, IUDEntryIterator** entries, VARIANT_BOOL* anyLonger)
{
    std::vector<UDEntryInOSS_EX> found;
    bool longer = false;
    HRESULT hr = SearchWith([&](UDFile_EX_50& file) {
        if (entries == nullptr)
            throw E_POINTER;
        found = file.Lookup(com::Bstr(text).View(), &longer);
    });
    if (FAILED(hr))
        return hr;
    std::vector<com::ComPtr<IUDEntryGroup>> groups;
    for (const UDEntryInOSS_EX& entry : found)
        groups.push_back(MakeEntryGroup(entry));
    PutFlag(longer, anyLonger);
    return MakeArrayIterator(std::move(groups)).CopyTo(entries);
}

HRESULT UDFile::FindInitialSubstring(BSTR text, IUDEntryIterator** entries, VARIANT_BOOL* anyLonger)
{
    com::ComPtr<IUDEntryIterator> found;
    bool longer = false;
    HRESULT hr = SearchWith([&](UDFile_EX_50& file) {
        if (entries == nullptr)
            throw E_POINTER;
        found = MakeForwardIterator(this, file.LookupIterator(com::Bstr(text).View(), &longer));
    });
    if (FAILED(hr))
        return hr;
    PutFlag(longer, anyLonger);
    return found.CopyTo(entries);
}

HRESULT UDFile::get_ChangeCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(changes_.load());
    return S_OK;
}

HRESULT UDFile::GetClassID(CLSID* classId)
{
    if (classId == nullptr)
        return E_POINTER;
    *classId = CLSID_UDFile;
    return S_OK;
}

HRESULT UDFile::IsDirty()
{
    bool dirty = false;
    HRESULT hr = SearchWith([&](UDFile_EX_50& file) { dirty = file.IsDirty(); });
    return FAILED(hr) ? hr : dirty ? S_OK : S_FALSE;
}

HRESULT UDFile::Load(LPCOLESTR fileName, DWORD mode)
{
    if (fileName == nullptr)
        return E_POINTER;
    auto exclusive = gate_.Exclusive();
    std::lock_guard lock(fileLock_);
    if (file_)
        return CO_E_ALREADYINITIALIZED;
    std::u16string name(fileName);
    try {
        file_ = std::make_unique<UDFile_EX_50>(std::filesystem::path(name), (mode & kCreateMode) != 0);
        readOnly_ = !file_->IsWritable();
        name_ = name;
        UDFileEJROT::Table().Register(name_, static_cast<IUDFile*>(this));
    } catch (...) {
        file_.reset();
        name_.clear();
        return LoadFailure();
    }
    return S_OK;
}

HRESULT UDFile::Save(LPCOLESTR fileName, BOOL)
{
    if (fileName != nullptr)
        return E_NOTIMPL;
    auto exclusive = gate_.Exclusive();
    std::lock_guard lock(fileLock_);
    if (!file_)
        return E_FAIL;
    return GuardedCall([&] { file_->Flush(); });
}

HRESULT UDFile::SaveCompleted(LPCOLESTR)
{
    AccessGate::Shared shared(gate_);
    std::lock_guard lock(fileLock_);
    return file_ ? S_OK : E_FAIL;
}

HRESULT UDFile::GetCurFile(LPOLESTR* fileName)
{
    if (fileName == nullptr)
        return E_POINTER;
    *fileName = nullptr;
    AccessGate::Shared shared(gate_);
    std::lock_guard lock(fileLock_);
    if (name_.empty())
        return E_FAIL;
    auto* copy = static_cast<OLECHAR*>(CoTaskMemAlloc((name_.size() + 1) * sizeof(OLECHAR)));
    if (copy == nullptr)
        return E_OUTOFMEMORY;
    std::memcpy(copy, name_.c_str(), (name_.size() + 1) * sizeof(OLECHAR));
    *fileName = copy;
    return S_OK;
}

HRESULT UDFile::InterfaceSupportsErrorInfo(REFIID riid)
{
    return riid == IID_IUDFile || riid == IID_IUDFileTranslation ? S_OK : S_FALSE;
}

} // namespace enja
