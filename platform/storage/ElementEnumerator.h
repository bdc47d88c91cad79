// The enumerator that IStorage::EnumElements hands out: records of a storage's children
// (name, type, size, class) in name order, as they were when it was asked for.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/Storage.h"
#include "platform/storage/Statistics.h"

#include <memory>
#include <mutex>
#include <vector>

namespace storage {

class ElementEnumerator final : public com::ComObject<ElementEnumerator, IEnumSTATSTG> {
public:
    using Records = std::vector<ElementRecord>;

    explicit ElementEnumerator(std::shared_ptr<const Records> records, std::size_t position = 0)
        : records_(std::move(records)), position_(position)
    {
    }

    IEnumSTATSTG_METHODS

private:
    std::mutex mutex_;
    std::shared_ptr<const Records> records_;
    std::size_t position_;
};

} // namespace storage
