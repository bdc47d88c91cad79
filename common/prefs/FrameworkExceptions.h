// The exceptions of the client framework that carry no result code: a shared preference key
// that can be neither opened nor created, an error that was already reported to the user,
// and a character that a control refuses. The application's guard catches each by type.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace client {

class RegistryEntryNotFound : public std::runtime_error {
public:
    RegistryEntryNotFound() : std::runtime_error("a preference key can be neither opened nor created") {}
};

// Thrown after the error has been shown; whoever catches it reports nothing.
class SilentErrorException : public std::runtime_error {
public:
    SilentErrorException() : std::runtime_error("an error that was already reported") {}
};

class InvalidCharacterEnteredException : public std::runtime_error {
public:
    explicit InvalidCharacterEnteredException(std::uint16_t character)
        : std::runtime_error("a character that cannot be entered here"), character_(character)
    {
    }

    // The refused character as its UTF-16 code unit.
    std::uint16_t Character() const noexcept { return character_; }

private:
    std::uint16_t character_;
};

} // namespace client
