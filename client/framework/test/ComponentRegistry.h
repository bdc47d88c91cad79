// A registry of the suite's components for tests: the classes of their ProgIDs with server
// files made in a folder of the test's own, and the values of their entry keys, in a
// registry of the test's own.
#pragma once

#include "platform/base/test/TempFolder.h"
#include "platform/registry/Registry.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace client::testing {

using Bytes = std::vector<std::uint8_t>;

// A registry of components and the server files they name, in a registry of the test's own.
class ComponentRegistry {
public:
    // Registers the ProgID's class with a server of that kind (LocalServer32 or
    // InprocServer32), its file made in the folder unless told otherwise.
    std::filesystem::path RegisterClass(const std::string& progId, const char* serverKind = "LocalServer32",
                                        bool makeFile = true)
    {
        const std::string number = std::to_string(++classes_);
        const std::string clsid = "{00000000-0000-0000-0000-" + std::string(12 - number.size(), '0') + number + "}";
        const std::filesystem::path file = folder_ / (progId + " server");
        if (makeFile)
            std::ofstream(file) << "server";
        SetText(HKEY_CLASSES_ROOT, progId + "\\CLSID", "", clsid);
        SetText(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\" + serverKind, "", "\"" + file.string() + "\"");
        return file;
    }

    // The entry key of a component, below the component registry.
    static std::string Entry(const std::string& progId, const std::string& kind, const std::string& name)
    {
        return "Software\\Quillmark_Corp\\KMaxV4\\Component\\" + progId + "\\" + kind + "\\" + name;
    }

    static void Set(HKEY root, const std::string& keyName, const std::string& name, DWORD type, const Bytes& data)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(root, keyName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key, name.empty() ? nullptr : name.c_str(), 0, type, data.data(),
                                 static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    static void SetText(HKEY root, const std::string& keyName, const std::string& name, const std::string& text)
    {
        Bytes data(text.begin(), text.end());
        data.push_back(0);
        Set(root, keyName, name, REG_SZ, data);
    }
    static void SetNumber(HKEY root, const std::string& keyName, const std::string& name, std::uint32_t number)
    {
        Set(root, keyName, name, REG_DWORD,
            {std::uint8_t(number), std::uint8_t(number >> 8), std::uint8_t(number >> 16), std::uint8_t(number >> 24)});
    }

    const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
    TestRegistry registry_;
    TempFolder folder_;
    int classes_ = 0;
};

} // namespace client::testing
