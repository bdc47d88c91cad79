#include "engine/enja/front/RuleResults.h"

#include "engine/enja/dict/TrivialAcceptors.h"

#include <vector>

namespace enja {

ForwardIterator<RuleApplicationResult> PrecomputedRuleSetRep::Apply(const char* text, MaybeAnyLongerCallback* callback)
{
    RuleWalkFrame frame;
    frame.input = text;
    WorkOut(frame, callback);
    if (frame.partCount == 0)
        frame.NewPart() = frame.input;
    std::vector<RuleApplicationResult> results;
    for (std::size_t position = 0; position < frame.partCount; ++position) {
        std::optional<EntryAcceptor> acceptor = AcceptorFor(position, frame.input);
        if (auto result = RuleApplicationResult::Make(frame.parts[position],
                                                      acceptor ? std::move(*acceptor) : TrivialEntryAcceptor()))
            results.push_back(std::move(*result));
    }
    return ForwardIterator<RuleApplicationResult>(
        new VectorByValueForwardIteratorRep_<RuleApplicationResult>(std::move(results)));
}

bool PrecomputedRuleSetRep::Start(RuleWalkFrame& frame, MaybeAnyLongerCallback* callback)
{
    frame.partCount = 0;
    WorkOut(frame, callback);
    frame.position = 0;
    if (frame.partCount > 0)
        return Settle(frame);
    if (frame.input.size() > kMaxLookupBytes)
        return false;
    frame.text = frame.input;
    return true;
}

bool PrecomputedRuleSetRep::Next(RuleWalkFrame& frame)
{
    if (frame.partCount == 0)
        return false;
    ++frame.position;
    return Settle(frame);
}

bool PrecomputedRuleSetRep::Accept(RuleWalkFrame& frame, Entry_EX& entry, const Dictionary_EX& temporary)
{
    std::optional<EntryAcceptor> acceptor = AcceptorFor(frame.position, frame.input);
    return !acceptor || acceptor->Accept(entry, temporary);
}

bool PrecomputedRuleSetRep::Settle(RuleWalkFrame& frame)
{
    while (frame.position < frame.partCount && frame.parts[frame.position].size() > kMaxLookupBytes)
        ++frame.position;
    if (frame.position == frame.partCount)
        return false;
    frame.text.swap(frame.parts[frame.position]);
    return true;
}

} // namespace enja
