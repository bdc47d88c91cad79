// The window programs' exception family, which the programs' guards catch by kind: a memory
// exception, a file exception with its cause, a resource exception, a user exception (the
// user was already told; nothing more is shown), an archive exception of a document's
// stream with its cause, an object-layer exception with its status. Thrown by value and
// caught by reference; every kind derives from Exception.
#pragma once

#include "platform/base/FileError.h"
#include "platform/base/HResult.h"

#include <QString>

#include <exception>
#include <filesystem>
#include <optional>

namespace ui {

class Exception : public std::exception {
public:
    const char* what() const noexcept override { return "ui::Exception"; }
    // The exception's own text for the user, when it carries one.
    virtual std::optional<QString> ErrorMessage() const { return std::nullopt; }
};

class MemoryException : public Exception {
public:
    const char* what() const noexcept override { return "ui::MemoryException"; }
};

class ResourceException : public Exception {
public:
    const char* what() const noexcept override { return "ui::ResourceException"; }
};

class UserException : public Exception {
public:
    const char* what() const noexcept override { return "ui::UserException"; }
};

class FileException : public Exception {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    explicit FileException(Cause cause = genericException, DWORD osError = 0, std::filesystem::path fileName = {},
                           std::optional<QString> message = std::nullopt);
    // The cause and file of a failure of the file helpers.
    static FileException FromFileError(const base::FileError& error);
    // The cause that a system error code stands for.
    static Cause CauseFromOsError(DWORD osError);

    const char* what() const noexcept override { return "ui::FileException"; }
    std::optional<QString> ErrorMessage() const override { return message_; }

    Cause cause;
    DWORD osError;
    std::filesystem::path fileName;

private:
    std::optional<QString> message_;
};

class ArchiveException : public Exception {
public:
    enum Cause { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

    explicit ArchiveException(Cause cause = genericException, std::filesystem::path fileName = {})
        : cause(cause), fileName(std::move(fileName))
    {
    }
    const char* what() const noexcept override { return "ui::ArchiveException"; }

    Cause cause;
    std::filesystem::path fileName;
};

class OleException : public Exception {
public:
    // `message`: what the failing layer said of it, when it said something.
    explicit OleException(HRESULT status, std::optional<QString> message = std::nullopt)
        : status(status), message_(std::move(message))
    {
    }
    const char* what() const noexcept override { return "ui::OleException"; }
    std::optional<QString> ErrorMessage() const override { return message_; }

    HRESULT status;

private:
    std::optional<QString> message_;
};

} // namespace ui
