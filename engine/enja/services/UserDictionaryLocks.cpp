/*
 * Takes the shared lock of each user dictionary that offers one and releases them when the holder
 * is destroyed. Only bare pointers are kept, so the lock objects must outlive the holder.
 */
#include "engine/enja/services/UserDictionaryLocks.h"

namespace enja {

LockingInterface_* GetLockingInterface(const Dictionary_EX& dictionary)
{
    return dynamic_cast<LockingInterface_*>(dictionary.GetInterface(kLockingInterfaceName));
}

UserDictionaryLocks::UserDictionaryLocks(const std::vector<Dictionary_EX>& dictionaries)
{
    locked_.reserve(dictionaries.size()); // no lock taken is left out of the list
    try {
        for (const Dictionary_EX& dictionary : dictionaries) {
            if (LockingInterface_* lock = GetLockingInterface(dictionary)) {
                lock->Lock();
                locked_.push_back(lock);
            }
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the locks taken
        // so far are released here.
        for (auto lock = locked_.rbegin(); lock != locked_.rend(); ++lock)
            (*lock)->Unlock();
        throw;
    }
}

UserDictionaryLocks::~UserDictionaryLocks()
{
    for (LockingInterface_* lock : locked_)
        lock->Unlock();
}

} // namespace enja
