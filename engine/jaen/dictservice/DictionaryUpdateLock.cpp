#include "engine/jaen/dictservice/DictionaryUpdateLock.h"

#include <map>

namespace jaen {

// One dictionary's mutex with the number of holders and waiters, so that the table keeps
// only the names in use.
struct DictionaryUpdateLock::Slot {
    std::mutex mutex;
    int users = 0;
};

namespace {

std::mutex tableLock;
std::map<std::u16string, std::shared_ptr<DictionaryUpdateLock::Slot>, std::less<>> table;

} // namespace

DictionaryUpdateLock::DictionaryUpdateLock(std::u16string_view dictionary) : name_(dictionary)
{
    {
        const std::lock_guard lock(tableLock);
        std::shared_ptr<Slot>& slot = table[name_];
        if (!slot)
            slot = std::make_shared<Slot>();
        ++slot->users;
        slot_ = slot;
    }
    slot_->mutex.lock();
}

DictionaryUpdateLock::~DictionaryUpdateLock()
{
    slot_->mutex.unlock();
    const std::lock_guard lock(tableLock);
    if (--slot_->users == 0)
        table.erase(name_);
}

} // namespace jaen
