/*
 * Walks a registry key depth first and renders it as text lines. DumpKey starts the list, and
 * DumpInto adds a key's path, then its values, then recurses into its subkeys.
 */
#include "roundtrip/test/RegistryDump.h"

#include <QString>

#include <cstdio>

namespace roundtrip::testing {
namespace {

constexpr DWORD kNameCapacity = 512;
constexpr DWORD kDataCapacity = 65536;

std::string Narrow(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

void DumpInto(HKEY root, const std::u16string& path, std::vector<std::string>& lines)
{
    HKEY key = nullptr;
    // An absent key adds no line, which is how DumpKey comes to answer an empty list.
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    lines.push_back(Narrow(path));
    std::vector<BYTE> data(kDataCapacity);
    for (DWORD index = 0;; ++index) {
        char16_t name[kNameCapacity];
        // The call overwrites both sizes with the lengths it found, so they are set anew for each
        // value.
        DWORD nameSize = kNameCapacity;
        DWORD type = 0;
        DWORD dataSize = kDataCapacity;
        if (RegEnumValueW(key, index, name, &nameSize, nullptr, &type, data.data(), &dataSize) != ERROR_SUCCESS)
            break;
        std::string line = Narrow(path) + " : " + Narrow(std::u16string(name, nameSize)) + " " + std::to_string(type);
        for (DWORD i = 0; i < dataSize; ++i) {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02x", data[i]);
            line += hex;
        }
        lines.push_back(line);
    }
    // Names are gathered first so that the key is closed before the recursion, however deep the
    // tree goes.
    std::vector<std::u16string> children;
    for (DWORD index = 0;; ++index) {
        char16_t name[kNameCapacity];
        DWORD nameSize = kNameCapacity;
        if (RegEnumKeyExW(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        children.emplace_back(name, nameSize);
    }
    RegCloseKey(key);
    for (const std::u16string& child : children)
        DumpInto(root, path.empty() ? child : path + u"\\" + child, lines);
}

} // namespace

std::vector<std::string> DumpKey(HKEY root, const std::u16string& path)
{
    std::vector<std::string> lines;
    DumpInto(root, path, lines);
    return lines;
}

} // namespace roundtrip::testing
