// The library's error codes, kept as the last error of its context, and their messages.
#pragma once

namespace jaenlib {

enum ErrorCode : int {
    kOk = 0,
    kNotInitialised = 101,
    kBadContext = 102,
    kBadArgument = 103,
    kInvalidText = 104,
    kUnknownOption = 105,
    kBadBaseName = 106,
    kDictionaryMissing = 107,
    kDictionaryDamaged = 108,
    kDictionaryLocked = 109,
    kEntryRefused = 110,
    kEntryMissing = 111,
    kFileError = 112,
    kMemoryMissing = 113,
    kMemoryDamaged = 114,
    kNoBatch = 115,
    kNoTranslation = 116,
    kInternalError = 117,
    kDataMissing = 118,
    kRecordTooLarge = 119,
    kDictionaryExists = 701,
    kMemoryExists = 702,
};

// The message of a code, in English (plain ASCII, so valid code page 932 as it stands).
const char* ErrorMessage(int code);

// Thrown inside the library; the entry points turn it into their result and last error.
class LibraryError {
public:
    explicit LibraryError(ErrorCode code) : code_(code) {}
    ErrorCode Code() const { return code_; }

private:
    ErrorCode code_;
};

} // namespace jaenlib
