/*
 * Keeps one hive locked from Begin until Commit or Rollback, with a non-null hive_ marking a
 * transaction as open; the destructor rolls back one that is still open.
 */
#include "platform/registry/Transaction.h"

#include "platform/registry/Keys.h"

namespace registry {

Transaction::~Transaction() { Rollback(); }

LSTATUS Transaction::Begin(HKEY root)
{
    if (hive_ != nullptr || (root != HKEY_CURRENT_USER && root != HKEY_LOCAL_MACHINE && root != HKEY_CLASSES_ROOT))
        return ERROR_INVALID_PARAMETER;
    return Guarded([&] {
        std::shared_ptr<Hive> hive = HiveOfRoot(root);
        hive->LockAndBeginWrite();
        // Set last, so a Begin that fails leaves nothing to roll back.
        hive_ = std::move(hive);
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LSTATUS Transaction::Commit()
{
    if (hive_ == nullptr)
        return ERROR_INVALID_PARAMETER;
    // Emptied before the commit, so the destructor does not roll back as well.
    std::shared_ptr<Hive> hive = std::move(hive_);
    return Guarded([&] {
        hive->CommitAndUnlock();
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

void Transaction::Rollback()
{
    if (hive_ == nullptr)
        return;
    std::shared_ptr<Hive> hive = std::move(hive_);
    hive->RollbackAndUnlock();
}

} // namespace registry
