// The exception the file helpers throw: the system error, translated to the Windows
// error code that callers report, and the path it concerns.
#pragma once

#include "platform/base/HResult.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace base {

class FileError : public std::runtime_error {
public:
    FileError(DWORD win32Code, std::filesystem::path path, const std::string& what);

    // From the current errno after a failed system call.
    static FileError FromErrno(const std::filesystem::path& path, const std::string& operation);

    DWORD Win32Code() const { return win32Code_; }
    HRESULT ToHResult() const { return HRESULT_FROM_WIN32(win32Code_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    DWORD win32Code_;
    std::filesystem::path path_;
};

// The Windows error code that corresponds to an errno value.
DWORD Win32ErrorFromErrno(int error);

} // namespace base
