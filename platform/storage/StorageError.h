// The exception the compound-file code throws inside a program: the result code that the
// object boundary reports, and a message that says what was wrong.
#pragma once

#include "platform/base/FileError.h"
#include "platform/base/HResult.h"

#include <stdexcept>
#include <string>

namespace storage {

class StorageError : public std::runtime_error {
public:
    StorageError(HRESULT code, const std::string& what) : std::runtime_error(what), code_(code) {}

    HRESULT Code() const { return code_; }

    // The error of a failed file operation, with the storage result code for it
    // (`otherwise` for errors without one of their own).
    static StorageError FromFileError(const base::FileError& error, HRESULT otherwise);

private:
    HRESULT code_;
};

} // namespace storage
