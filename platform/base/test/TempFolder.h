// A fresh folder under the system's temporary folder, removed with its contents when
// the test ends.
#pragma once

#include <filesystem>
#include <string_view>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Writes `contents` to `path`, replacing it.
void WriteWholeFile(const std::filesystem::path& path, std::string_view contents);
std::string ReadWholeFile(const std::filesystem::path& path);
