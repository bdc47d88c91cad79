// What the storage tests share: stream contents made by a pattern (the same one the
// independent fixture writer uses), whole-stream reads and writes, listings of a storage,
// and compound files opened by path. The helpers throw when a call fails, which fails the
// test that called them.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Storage.h"

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<BYTE>;

// Byte i is (i * 7 + seed) % 251.
Bytes Pattern(int seed, std::size_t size);

// Throws when `hr` is a failure, naming `what`.
void Check(HRESULT hr, const std::string& what);

std::u16string Wide(const std::filesystem::path& path);
com::ComPtr<IStorage> CreateFile(const std::filesystem::path& path, DWORD mode);
com::ComPtr<IStorage> OpenFile(const std::filesystem::path& path, DWORD mode);

// Creates (or replaces) the stream and writes `bytes` into it.
void PutStream(IStorage* storage, std::u16string_view name, const Bytes& bytes);
// The whole content of the stream, opened for reading.
Bytes StreamBytes(IStorage* storage, std::u16string_view name);
// Everything from the stream's current position to its end.
Bytes ReadRest(IStream* stream);

com::ComPtr<IStorage> MakeStorage(IStorage* parent, std::u16string_view name);
com::ComPtr<IStorage> OpenSubStorage(IStorage* parent, std::u16string_view name, DWORD mode);

// One element of a listing: its name, type and size.
struct Listed {
    std::u16string name;
    DWORD type;
    ULONGLONG size;
    bool operator==(const Listed&) const = default;
};
std::vector<Listed> List(IStorage* storage);
void PrintTo(const Listed& listed, std::ostream* out);

// Modes the tests use most.
inline constexpr DWORD kCreateMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
inline constexpr DWORD kReadMode = STGM_READ | STGM_SHARE_EXCLUSIVE;
inline constexpr DWORD kUpdateMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
