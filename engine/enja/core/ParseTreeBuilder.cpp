/*
 * Passes a setting to the context's range list together with the word extents, which are collected
 * afresh on each call.
 */
#include "engine/enja/core/ParseTreeBuilder.h"

namespace enja {

int ParseTreeBuilder::AddRangeSetting(const RangeSetting& setting, RangeSetting& out)
{
    std::vector<WordExtent> extents;
    extents.reserve(context_.words.size());
    for (const SentenceWord& word : context_.words)
        extents.push_back({word.start, word.end});
    return context_.ranges.Add(setting, extents, out);
}

} // namespace enja
