/*
 * Turns the library's numeric codes into fixed English sentences through a single switch; it keeps
 * no state, so it can be called from any thread without a lock.
 */
#include "platform/jaen-lib/ErrorCode.h"

namespace jaenlib {

// Takes a plain int because the number can come straight from a caller of the C interface and need
// not be an ErrorCode. The result is never null and points to a string literal, valid as long as
// the library is loaded.
const char* ErrorMessage(int code)
{
    // A new ErrorCode needs its own case here: without one it compiles quietly and falls to the
    // default, as 120 does now.
    switch (code) {
    case kOk: return "No error.";
    case kNotInitialised: return "The library has not been initialised.";
    case kBadContext: return "Unknown context number.";
    case kBadArgument: return "A required argument is missing.";
    case kInvalidText: return "The text is not valid code page 932.";
    case kUnknownOption: return "Unknown option name.";
    case kBadBaseName: return "A dictionary name must be a plain file name.";
    case kDictionaryMissing: return "The dictionary does not exist.";
    case kDictionaryDamaged: return "The dictionary file is damaged.";
    case kDictionaryLocked: return "The dictionary is being written by another process.";
    case kEntryRefused: return "The entry cannot be stored: a field holds a character it may not hold.";
    case kEntryMissing: return "The entry is not in the dictionary.";
    case kFileError: return "A file could not be read or written.";
    case kMemoryMissing: return "The translation memory does not exist.";
    case kMemoryDamaged: return "The translation memory file is damaged.";
    case kNoBatch: return "No import is open.";
    case kNoTranslation: return "There is no translation to answer for.";
    case kInternalError: return "Internal error.";
    case kDataMissing: return "The library's data files are missing or damaged.";
    case kRecordTooLarge: return "The change is too large to store: an entry over 16 MiB, or one change over 4 GiB.";
    case kDictionaryExists: return "The dictionary exists already.";
    case kMemoryExists: return "The translation memory exists already.";
    default: return "Unknown error.";
    }
}

} // namespace jaenlib
