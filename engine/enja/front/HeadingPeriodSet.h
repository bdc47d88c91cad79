// The periods of a chain that close a heading label («1. Introduction», «Chapter 5.
// Results») rather than a sentence, by token serial. The sentence-end finder fills it and
// the sentence preparer reads it; the chain owns it.
#pragma once

#include "engine/framework/ChainPartsFactory.h"

#include <cstdint>
#include <set>

namespace enja {

class HeadingPeriodSet : public framework::ChainSharedMap {
public:
    void Add(std::uint32_t serial) { serials_.insert(serial); }
    bool Contains(std::uint32_t serial) const { return serials_.count(serial) != 0; }
    const std::set<std::uint32_t>& Serials() const { return serials_; }
    void Forget(std::uint32_t serial) override { serials_.erase(serial); }

private:
    std::set<std::uint32_t> serials_;
};

} // namespace enja
