// Makes a calling thread's changes to one hive a single transaction: other processes see all
// of them at once or none, and none when the transaction is dropped without Commit. While it
// is open, the registry calls this thread makes on keys of that hive run inside it, and the
// other threads of the process wait for it to end. The registrar applies each script in one.
#pragma once

#include "platform/registry/Registry.h"

#include <memory>

namespace registry {

class Hive;

class Transaction {
public:
    Transaction() = default;
    // Rolls back when begun and not committed.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Begins a transaction on the hive of a root key (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE
    // or HKEY_CLASSES_ROOT), waiting for other processes' transactions on it to end.
    LSTATUS Begin(HKEY root);

    // Makes the changes visible. On failure they are rolled back.
    LSTATUS Commit();

    // Drops the changes.
    void Rollback();

    bool Active() const { return hive_ != nullptr; }

    // The hive the transaction is on, to tell whether two roots share one.
    const Hive* HiveOf() const { return hive_.get(); }

private:
    std::shared_ptr<Hive> hive_;
};

} // namespace registry
