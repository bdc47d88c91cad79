/*
 * Keeps Apply's iterator in the frame between calls: Start creates it, Next advances it, and
 * Accept and NoteAccepted ask the acceptor of the alternative it stands on.
 */
#include "engine/enja/dict/RuleSets.h"

namespace enja {

std::string& RuleWalkFrame::NewPart()
{
    if (partCount == parts.size())
        parts.emplace_back();
    // The reference lasts only until the next call, which may grow parts and move its strings.
    std::string& part = parts[partCount++];
    part.clear();
    return part;
}

bool RuleSetRep_::Start(RuleWalkFrame& frame, MaybeAnyLongerCallback* callback)
{
    frame.results.emplace(Apply(frame.input.c_str(), callback));
    return TakeResult(frame);
}

bool RuleSetRep_::Next(RuleWalkFrame& frame)
{
    frame.results->Advance();
    return TakeResult(frame);
}

bool RuleSetRep_::Accept(RuleWalkFrame& frame, Entry_EX& entry, const Dictionary_EX& temporary)
{
    return frame.results->Current().Acceptor().Accept(entry, temporary);
}

void RuleSetRep_::NoteAccepted(RuleWalkFrame& frame) { frame.results->Current().Acceptor().NoteAccepted(); }

bool RuleSetRep_::TakeResult(RuleWalkFrame& frame)
{
    if (frame.results->AtEnd()) {
        // With the iterator gone, Next and Accept must wait for another Start.
        frame.results.reset();
        return false;
    }
    frame.text = frame.results->Current().Text();
    return true;
}

} // namespace enja
