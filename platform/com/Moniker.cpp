#include "platform/com/Moniker.h"

#include "platform/com/ComObject.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/Wire.h"

#include <cstring>
#include <string>

namespace com {

namespace {

// The most a saved moniker may hold, and the most members of a composite.
constexpr std::uint32_t kMaxSavedBytes = 1u << 20;
constexpr std::uint32_t kMaxMembers = 256;

HRESULT ReadExactly(IStream* stream, void* buffer, ULONG size)
{
    ULONG read = 0;
    const HRESULT hr = stream->Read(buffer, size, &read);
    if (FAILED(hr))
        return hr;
    return read == size ? S_OK : STG_E_READFAULT;
}

// What every moniker of this layer shares: a saved form of a 4-byte length and a body
// (so Load reads exactly its own bytes), equality by class and saved form, and generic
// composition.
template <class Derived>
class Moniker : public ComObject<Derived, IMoniker> {
public:
    HRESULT GetClassID(CLSID* clsid) override
    {
        if (clsid == nullptr)
            return E_POINTER;
        *clsid = Derived::kClass;
        return S_OK;
    }

    HRESULT IsDirty() override { return S_FALSE; }

    HRESULT Load(IStream* stream) override
    {
        if (stream == nullptr)
            return E_POINTER;
        std::uint8_t length[4];
        HRESULT hr = ReadExactly(stream, length, 4);
        if (FAILED(hr))
            return hr;
        FrameReader lengthReader(length, 4);
        const std::uint32_t size = lengthReader.U32();
        if (size > kMaxSavedBytes)
            return MK_E_SYNTAX;
        std::vector<std::uint8_t> body(size);
        hr = ReadExactly(stream, body.data(), size);
        if (FAILED(hr))
            return hr;
        FrameReader reader(body);
        return Read(reader);
    }

    HRESULT Save(IStream* stream, BOOL) override
    {
        if (stream == nullptr)
            return E_POINTER;
        FrameWriter writer;
        writer.U32(0);
        static_cast<Derived*>(this)->WriteBody(writer);
        writer.PatchU32(0, static_cast<std::uint32_t>(writer.Size() - 4));
        ULONG written = 0;
        return stream->Write(writer.Data().data(), static_cast<ULONG>(writer.Size()), &written);
    }

    HRESULT GetSizeMax(ULARGE_INTEGER* size) override
    {
        if (size == nullptr)
            return E_POINTER;
        FrameWriter writer;
        static_cast<Derived*>(this)->WriteBody(writer);
        size->QuadPart = 4 + writer.Size();
        return S_OK;
    }

    HRESULT ComposeWith(IMoniker* right, BOOL onlyIfNotGeneric, IMoniker** composite) override
    {
        if (composite == nullptr)
            return E_POINTER;
        *composite = nullptr;
        if (right == nullptr)
            return E_INVALIDARG;
        // None of these monikers composes in a special way with another.
        if (onlyIfNotGeneric)
            return MK_E_NEEDGENERIC;
        return CreateGenericComposite(this, right, composite);
    }

    HRESULT IsEqual(IMoniker* other) override
    {
        if (other == nullptr)
            return E_INVALIDARG;
        std::vector<std::uint8_t> mine, theirs;
        if (FAILED(detail::MonikerBytes(this, mine)) || FAILED(detail::MonikerBytes(other, theirs)))
            return S_FALSE;
        return mine == theirs ? S_OK : S_FALSE;
    }

    // Takes the body (the whole of `reader`); MK_E_SYNTAX when it is not one.
    HRESULT Read(FrameReader& reader)
    {
        const bool whole = static_cast<Derived*>(this)->ReadBody(reader) && reader.Ok() && reader.Left() == 0;
        return whole ? S_OK : MK_E_SYNTAX;
    }
};

class ClassMoniker final : public Moniker<ClassMoniker> {
public:
    static constexpr const CLSID& kClass = CLSID_ClassMoniker;
    explicit ClassMoniker(const CLSID& named = CLSID{}) : named_(named) {}
    void WriteBody(FrameWriter& writer) const { writer.Guid(named_); }
    bool ReadBody(FrameReader& reader)
    {
        named_ = reader.Guid();
        return reader.Ok();
    }

private:
    CLSID named_;
};

class FileMoniker final : public Moniker<FileMoniker> {
public:
    static constexpr const CLSID& kClass = CLSID_FileMoniker;
    explicit FileMoniker(std::u16string path = {}) : path_(std::move(path)) {}
    void WriteBody(FrameWriter& writer) const { writer.Text(path_); }
    bool ReadBody(FrameReader& reader)
    {
        path_ = reader.Text();
        return reader.Ok();
    }

private:
    std::u16string path_;
};

// Its members are never composites themselves.
class CompositeMoniker final : public Moniker<CompositeMoniker> {
public:
    static constexpr const CLSID& kClass = CLSID_CompositeMoniker;
    explicit CompositeMoniker(std::vector<ComPtr<IMoniker>> members = {}) : members_(std::move(members)) {}
    const std::vector<ComPtr<IMoniker>>& Members() const { return members_; }

    void WriteBody(FrameWriter& writer) const
    {
        writer.U32(static_cast<std::uint32_t>(members_.size()));
        for (const ComPtr<IMoniker>& member : members_) {
            std::vector<std::uint8_t> bytes;
            detail::MonikerBytes(member.Get(), bytes);
            writer.Bytes(bytes.data(), bytes.size());
        }
    }

    bool ReadBody(FrameReader& reader);

private:
    std::vector<ComPtr<IMoniker>> members_;
};

// One moniker of a known class from `reader`: its class, its length and its body.
HRESULT ReadMoniker(FrameReader& reader, bool compositeAllowed, ComPtr<IMoniker>& moniker)
{
    const CLSID clsid = reader.Guid();
    const std::uint32_t size = reader.U32();
    const std::uint8_t* body = reader.Take(size);
    if (body == nullptr || size > kMaxSavedBytes)
        return MK_E_SYNTAX;
    FrameReader inner(body, size);
    auto read = [&](auto made) {
        const HRESULT hr = made->Read(inner);
        if (SUCCEEDED(hr))
            moniker = static_cast<IMoniker*>(made.Get());
        return hr;
    };
    if (clsid == CLSID_ClassMoniker)
        return read(ClassMoniker::Create());
    if (clsid == CLSID_FileMoniker)
        return read(FileMoniker::Create());
    if (clsid == CLSID_CompositeMoniker && compositeAllowed)
        return read(CompositeMoniker::Create());
    return MK_E_SYNTAX;
}

bool CompositeMoniker::ReadBody(FrameReader& reader)
{
    const std::uint32_t count = reader.U32();
    if (!reader.Ok() || count < 2 || count > kMaxMembers)
        return false;
    members_.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        ComPtr<IMoniker> member;
        if (FAILED(ReadMoniker(reader, false, member)))
            return false;
        members_.push_back(member);
    }
    return true;
}

// The members of `moniker`: a composite's, or the moniker itself.
HRESULT AppendMembers(IMoniker* moniker, std::vector<ComPtr<IMoniker>>& members)
{
    CLSID clsid{};
    HRESULT hr = moniker->GetClassID(&clsid);
    if (FAILED(hr))
        return hr;
    if (clsid != CLSID_CompositeMoniker) {
        members.emplace_back(moniker);
        return S_OK;
    }
    // Read through its saved form: the composite may be another apartment's.
    std::vector<std::uint8_t> bytes;
    ComPtr<IMoniker> copy;
    hr = detail::MonikerBytes(moniker, bytes);
    if (SUCCEEDED(hr))
        hr = detail::MonikerFromBytes(bytes, copy.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    const auto& own = static_cast<CompositeMoniker*>(copy.Get())->Members();
    members.insert(members.end(), own.begin(), own.end());
    return S_OK;
}

template <class Made>
HRESULT Hand(ComPtr<Made> made, IMoniker** moniker)
{
    *moniker = static_cast<IMoniker*>(made.Detach());
    return S_OK;
}

} // namespace

namespace detail {

HRESULT MonikerBytes(IMoniker* moniker, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    if (moniker == nullptr)
        return E_INVALIDARG;
    CLSID clsid{};
    HRESULT hr = moniker->GetClassID(&clsid);
    if (FAILED(hr))
        return hr;
    ComPtr<IStream> stream;
    hr = CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf());
    if (SUCCEEDED(hr))
        hr = moniker->Save(stream.Get(), FALSE);
    HGLOBAL block = nullptr;
    if (SUCCEEDED(hr))
        hr = GetHGlobalFromStream(stream.Get(), &block);
    if (FAILED(hr))
        return hr;
    FrameWriter writer;
    writer.Guid(clsid);
    const SIZE_T size = GlobalSize(block);
    writer.Bytes(GlobalLock(block), size);
    GlobalUnlock(block);
    bytes = std::move(writer.Data());
    return S_OK;
}

HRESULT MonikerFromBytes(const std::vector<std::uint8_t>& bytes, IMoniker** moniker)
{
    if (moniker == nullptr)
        return E_POINTER;
    *moniker = nullptr;
    FrameReader reader(bytes);
    ComPtr<IMoniker> made;
    const HRESULT hr = ReadMoniker(reader, true, made);
    if (FAILED(hr))
        return hr;
    if (reader.Left() != 0)
        return MK_E_SYNTAX;
    *moniker = made.Detach();
    return S_OK;
}

} // namespace detail

} // namespace com

HRESULT CreateClassMoniker(REFCLSID clsid, IMoniker** moniker)
{
    if (moniker == nullptr)
        return E_POINTER;
    return com::Hand(com::ClassMoniker::Create(clsid), moniker);
}

HRESULT CreateFileMoniker(LPCOLESTR path, IMoniker** moniker)
{
    if (moniker == nullptr)
        return E_POINTER;
    *moniker = nullptr;
    if (path == nullptr)
        return E_INVALIDARG;
    return com::Hand(com::FileMoniker::Create(std::u16string(path)), moniker);
}

HRESULT CreateGenericComposite(IMoniker* left, IMoniker* right, IMoniker** composite)
{
    if (composite == nullptr)
        return E_POINTER;
    *composite = nullptr;
    if (left == nullptr || right == nullptr) {
        IMoniker* only = left != nullptr ? left : right;
        if (only == nullptr)
            return E_INVALIDARG;
        only->AddRef();
        *composite = only;
        return S_OK;
    }
    std::vector<com::ComPtr<IMoniker>> members;
    HRESULT hr = com::AppendMembers(left, members);
    if (SUCCEEDED(hr))
        hr = com::AppendMembers(right, members);
    if (FAILED(hr))
        return hr;
    if (members.size() > com::kMaxMembers)
        return E_INVALIDARG;
    return com::Hand(com::CompositeMoniker::Create(std::move(members)), composite);
}
