// The file exceptions that name a dictionary file the engine cannot use: a compiled
// dictionary that fails a check at open, and one in a format the engine no longer reads.
#pragma once

#include "common/services/FileException.h"

namespace enja {

// Raised, with an empty file name and both error numbers 0, for every failed check made
// when a compiled dictionary is opened.
class CorruptDictionary : public client::FileException {
public:
    CorruptDictionary();
};

// A dictionary file in an older format; no reader raises it.
class OldUnsupportedFormatDictionary : public client::FileException {
public:
    explicit OldUnsupportedFormatDictionary(std::filesystem::path path = {});
};

} // namespace enja
