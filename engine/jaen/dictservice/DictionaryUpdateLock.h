// The lock of one user dictionary by name within the process: every change of a dictionary
// through the service (an update, an import) holds it for its whole run, so that changes of
// one dictionary never interleave, while changes of different dictionaries run side by side.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace jaen {

class DictionaryUpdateLock {
public:
    // Waits until no other holder has the dictionary of this name (exact comparison).
    explicit DictionaryUpdateLock(std::u16string_view dictionary);
    ~DictionaryUpdateLock();
    DictionaryUpdateLock(const DictionaryUpdateLock&) = delete;
    DictionaryUpdateLock& operator=(const DictionaryUpdateLock&) = delete;

    struct Slot;

private:
    std::u16string name_;
    std::shared_ptr<Slot> slot_;
};

} // namespace jaen
