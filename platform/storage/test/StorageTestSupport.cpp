/*
 * Wraps the storage calls so that a test can work with paths, names and byte vectors instead of
 * HRESULTs and out-parameters. Results go through Check, which turns a failure into an exception,
 * while the ComPtrs release whatever was opened as the stack unwinds. PutStream and StreamBytes
 * open a stream for one call and close it on return; the functions that return a storage pass its
 * reference to the caller, who keeps it open by holding it.
 */
#include "platform/storage/test/StorageTestSupport.h"

#include "platform/com/TaskMemory.h"
#include "platform/storage/CompoundFile.h"
#include "platform/text/Conversion.h"

#include <stdexcept>

Bytes Pattern(int seed, std::size_t size)
{
    Bytes bytes(size);
    // The sequence repeats after 251 bytes, which does not line up with power-of-two block sizes,
    // so misplaced blocks show up in a comparison. With seed 3, byte 40 is (280 + 3) % 251 = 32.
    // Seeds that differ by a multiple of 251 give the same bytes.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<BYTE>((i * 7 + static_cast<std::size_t>(seed)) % 251);
    return bytes;
}

void Check(HRESULT hr, const std::string& what)
{
    // Success codes other than S_OK, such as S_FALSE, pass. The code is printed as an unsigned
    // decimal: E_POINTER, 0x80004003, reads 2147500035.
    if (FAILED(hr))
        throw std::runtime_error(what + " failed with " + std::to_string(static_cast<std::uint32_t>(hr)));
}

std::u16string Wide(const std::filesystem::path& path)
{
    return text::FromUtf8(path.string());
}

com::ComPtr<IStorage> CreateFile(const std::filesystem::path& path, DWORD mode)
{
    com::ComPtr<IStorage> storage;
    // The temporary string from Wide lives until the end of the full expression, so its c_str()
    // stays valid during the call.
    Check(StgCreateDocfile(Wide(path).c_str(), mode, 0, storage.ReleaseAndGetAddressOf()), "StgCreateDocfile");
    return storage;
}

com::ComPtr<IStorage> OpenFile(const std::filesystem::path& path, DWORD mode)
{
    com::ComPtr<IStorage> storage;
    Check(StgOpenStorage(Wide(path).c_str(), nullptr, mode, nullptr, 0, storage.ReleaseAndGetAddressOf()),
          "StgOpenStorage");
    return storage;
}

void PutStream(IStorage* storage, std::u16string_view name, const Bytes& bytes)
{
    // A string_view need not end in a NUL, but the storage calls take a terminated name, hence the
    // copy.
    const std::u16string terminated(name);
    com::ComPtr<IStream> stream;
    Check(storage->CreateStream(terminated.c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                stream.ReleaseAndGetAddressOf()),
          "CreateStream");
    ULONG written = 0;
    Check(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), "Write");
    // Write can succeed with fewer bytes than asked, which Check would not notice.
    if (written != bytes.size())
        throw std::runtime_error("short write");
}

Bytes ReadRest(IStream* stream)
{
    Bytes bytes;
    BYTE chunk[65536];
    for (;;) {
        ULONG read = 0;
        Check(stream->Read(chunk, sizeof chunk, &read), "Read");
        // A read of zero bytes marks the end. With full reads, 150000 bytes come as 65536, 65536
        // and 18928, followed by the empty read that ends the loop.
        if (read == 0)
            return bytes;
        bytes.insert(bytes.end(), chunk, chunk + read);
    }
}

Bytes StreamBytes(IStorage* storage, std::u16string_view name)
{
    const std::u16string terminated(name);
    com::ComPtr<IStream> stream;
    Check(storage->OpenStream(terminated.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                              stream.ReleaseAndGetAddressOf()),
          "OpenStream");
    return ReadRest(stream.Get());
}

com::ComPtr<IStorage> MakeStorage(IStorage* parent, std::u16string_view name)
{
    const std::u16string terminated(name);
    com::ComPtr<IStorage> storage;
    // kCreateMode contains STGM_CREATE, so an element that already has this name is replaced.
    Check(parent->CreateStorage(terminated.c_str(), kCreateMode, 0, 0, storage.ReleaseAndGetAddressOf()),
          "CreateStorage");
    return storage;
}

com::ComPtr<IStorage> OpenSubStorage(IStorage* parent, std::u16string_view name, DWORD mode)
{
    const std::u16string terminated(name);
    com::ComPtr<IStorage> storage;
    Check(parent->OpenStorage(terminated.c_str(), nullptr, mode, nullptr, 0, storage.ReleaseAndGetAddressOf()),
          "OpenStorage");
    return storage;
}

std::vector<Listed> List(IStorage* storage)
{
    com::ComPtr<IEnumSTATSTG> enumerator;
    Check(storage->EnumElements(0, nullptr, 0, enumerator.ReleaseAndGetAddressOf()), "EnumElements");
    std::vector<Listed> listed;
    STATSTG statistics{};
    // Next may take a null count pointer because just one element is requested.
    while (enumerator->Next(1, &statistics, nullptr) == S_OK) {
        listed.push_back({statistics.pwcsName, statistics.type, statistics.cbSize.QuadPart});
        // The enumerator allocates each name with the task allocator and the caller must free it;
        // the string in `listed` is already a copy.
        CoTaskMemFree(statistics.pwcsName);
    }
    return listed;
}

void PrintTo(const Listed& listed, std::ostream* out)
{
    *out << text::ToUtf8(listed.name) << (listed.type == STGTY_STORAGE ? " (storage)" : " (stream of ")
         << (listed.type == STGTY_STORAGE ? "" : std::to_string(listed.size) + " bytes)");
}
