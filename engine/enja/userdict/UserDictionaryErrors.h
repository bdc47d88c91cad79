// What the user-dictionary file refuses: a header or record of the wrong kind, a file of
// another version or language pair, an entry that fails its checks or is already stored.
#pragma once

#include "common/services/FileException.h"

#include <stdexcept>

namespace enja {

class CorruptUDFile : public client::FileException {
public:
    using client::FileException::FileException;
};

class WrongFileVersion : public client::FileException {
public:
    using client::FileException::FileException;
};

class WrongLanguagePair : public client::FileException {
public:
    using client::FileException::FileException;
};

// An entry to be stored fails the entry checks.
class InvalidEntry : public std::runtime_error {
public:
    InvalidEntry() : std::runtime_error("the entry is not valid") {}
};

// An entry of the same content is already stored.
class NonUniqueEntry : public std::runtime_error {
public:
    NonUniqueEntry() : std::runtime_error("the entry is already in the dictionary") {}
};

// A stored entry fails the entry checks while the file is opened; it carries no text.
class InvalidStoredEntry : public std::runtime_error {
public:
    InvalidStoredEntry() : std::runtime_error(std::string()) {}
};

} // namespace enja
