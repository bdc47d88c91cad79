/*
 * Passes tokens through while collecting them, and at each sentence end stores the collection
 * under the ending token's code and queues the place of its earliest token for TakeOldestPlace.
 */
#include "engine/framework/SentenceRetriever.h"

#include "engine/framework/TokenIdGenerator.h"

#include <algorithm>
#include <stdexcept>

namespace framework {

namespace {
// The collection has room for a short sentence's tokens at once; a longer one grows it.
constexpr std::size_t kTokensOfAShortSentence = 64;
} // namespace

SentenceRetriever::SentenceRetriever() { collected_.reserve(kTokensOfAShortSentence); }

TokenCode SentenceRetriever::NextToken()
{
    // Checked before the pull, so that no upstream token is taken and then lost to the exception.
    if (sentences_ == nullptr)
        throw std::logic_error("the sentence retriever has no sentence database");
    const TokenCode code = Pull();
    if (TypeOf(code) == kTokenSkippedSent) {
        collected_.clear();
        return code;
    }
    collected_.push_back(code);
    if (TypeOf(code) == kTokenEndOfSentence) {
        sentences_->StoreParts(code, collected_);
        // Without a generator the sentence is still stored but no place is queued, so
        // TakeOldestPlace has nothing for it.
        if (Generator() != nullptr)
            oldestPlaces_.push_back(std::min(Generator()->PlaceOf(code), Generator()->EarliestPlaceOf(collected_)));
        collected_.clear();
    }
    return code;
}

std::optional<std::uint64_t> SentenceRetriever::TakeOldestPlace()
{
    if (oldestPlaces_.empty())
        return std::nullopt;
    const std::uint64_t place = oldestPlaces_.front();
    oldestPlaces_.pop_front();
    return place;
}

} // namespace framework
