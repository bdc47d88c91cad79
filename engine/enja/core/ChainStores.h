// The stores that a chain shares between its stages by sentence serial: the dictionary
// sources of each translated sentence, and the translation-memory hits, each kept where
// the translator writes it and the sink reads it.
#pragma once

#include "engine/enja/front/DictSourceStore.h"
#include "engine/framework/ChainPartsFactory.h"

#include <cstdint>
#include <map>
#include <optional>

namespace enja {

// The dictionary-source records of the chain's sentences. Inside the chain a record names
// tokens, not characters: each of its ranges is one token, the range's start the token's
// code and its length 1; the sink turns them into ranges of the client's text.
inline client::TextRange TokenRange(std::uint32_t code) { return {code, 1}; }

class DictSourceMap : public framework::ChainSharedMap, public DictSourceStore {
public:
    void Forget(std::uint32_t serial) override { Drop(serial); }
};

// How a sentence matched the translation memory.
struct MemoryHit {
    int matchKind = 0;
    int matchScore = 0;
};

// The memory hits of the chain's sentences, by the serial of each sentence's end token.
class MemoryHitMap : public framework::ChainSharedMap {
public:
    void Store(std::uint32_t serial, MemoryHit hit) { hits_[serial] = hit; }
    std::optional<MemoryHit> Find(std::uint32_t serial) const;
    void Forget(std::uint32_t serial) override { hits_.erase(serial); }

private:
    std::map<std::uint32_t, MemoryHit> hits_;
};

inline std::optional<MemoryHit> MemoryHitMap::Find(std::uint32_t serial) const
{
    const auto found = hits_.find(serial);
    if (found == hits_.end())
        return std::nullopt;
    return found->second;
}

} // namespace enja
