/*
 * Keeps one string in memory and moves it to and from a stream as raw UTF-16 units, with no length
 * prefix or terminator, so the stream's size alone gives the text's length. A client sets the text
 * with SetText and has Save write it into a storage it supplies; Load and GetText bring it back.
 * No storage or stream is held between calls. The constructor and destructor bracket the object's
 * life with a lock on the module.
 */
#include "platform/storage/test/PersistProbe.h"

#include "platform/com/Bstr.h"
#include "platform/com/Storage.h"
#include "platform/storage/CompoundFile.h"

#include <unistd.h>

namespace {

// Structured storage requires exclusive sharing for a stream opened inside a storage.
constexpr DWORD kStreamMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

} // namespace

PersistProbe::PersistProbe(com::Module& module, const CLSID& clsid, std::function<void()> released)
    : module_(module), clsid_(clsid), released_(std::move(released))
{
    module_.Lock();
}

PersistProbe::~PersistProbe()
{
    // Gives back the constructor's lock. The callback is tested because calling an empty
    // std::function throws.
    if (module_.Unlock() == 0 && released_)
        released_();
}

HRESULT PersistProbe::ProcessId(LONG* pid)
{
    if (pid == nullptr)
        return E_POINTER;
    *pid = static_cast<LONG>(::getpid());
    return S_OK;
}

HRESULT PersistProbe::OpenStorage(BSTR path, IStorage** storage)
{
    if (path == nullptr || storage == nullptr)
        return E_POINTER;
    return StgOpenStorage(path, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, storage);
}

HRESULT PersistProbe::GetText(BSTR* text)
{
    if (text == nullptr)
        return E_POINTER;
    return com::Bstr(text_).CopyTo(text);
}

HRESULT PersistProbe::SetText(BSTR text)
{
    // SysStringLen gives 0 for a null BSTR, so null clears the text. Taking the length from the
    // BSTR also keeps embedded NULs.
    text_.assign(text == nullptr ? u"" : text, SysStringLen(text));
    return S_OK;
}

HRESULT PersistProbe::GetClassID(CLSID* classId)
{
    if (classId == nullptr)
        return E_POINTER;
    *classId = clsid_;
    return S_OK;
}

HRESULT PersistProbe::IsDirty()
{
    return S_FALSE;
}

HRESULT PersistProbe::InitNew(IStorage* storage)
{
    if (storage == nullptr)
        return STG_E_INVALIDPOINTER;
    com::ComPtr<IStream> stream;
    return storage->CreateStream(u"CONTENTS", STGM_CREATE | kStreamMode, 0, 0, stream.ReleaseAndGetAddressOf());
}

HRESULT PersistProbe::Load(IStorage* storage)
{
    if (storage == nullptr)
        return STG_E_INVALIDPOINTER;
    com::ComPtr<IStream> stream;
    HRESULT hr = storage->OpenStream(u"CONTENTS", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                     stream.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    std::u16string text;
    char16_t chunk[256];
    for (;;) {
        ULONG read = 0;
        if (FAILED(hr = stream->Read(chunk, sizeof chunk, &read)))
            return hr;
        // The count is in bytes, and half a UTF-16 unit cannot be appended. With full reads, 600
        // characters arrive as 512, 512 and 176 bytes, the last adding 88 units.
        if (read % 2 != 0)
            return STG_E_READFAULT;
        if (read == 0)
            break;
        text.append(chunk, read / 2);
    }
    // Replaced only after the whole stream was read, so a failed load leaves the previous text in
    // place.
    text_ = std::move(text);
    return S_OK;
}

HRESULT PersistProbe::Save(IStorage* storage, BOOL)
{
    if (storage == nullptr)
        return STG_E_INVALIDPOINTER;
    com::ComPtr<IStream> stream;
    HRESULT hr = storage->CreateStream(u"CONTENTS", STGM_CREATE | kStreamMode, 0, 0, stream.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    ULONG written = 0;
    if (FAILED(hr = stream->Write(text_.data(), static_cast<ULONG>(text_.size() * 2), &written)))
        return hr;
    // A write that succeeds but stores too little still fails the save: three characters must
    // report 6 bytes.
    return written == text_.size() * 2 ? S_OK : STG_E_WRITEFAULT;
}

HRESULT PersistProbe::SaveCompleted(IStorage*)
{
    return S_OK;
}

HRESULT PersistProbe::HandsOffStorage()
{
    return S_OK;
}
