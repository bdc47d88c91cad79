// The scripted engine of the queue's tests in this process: it writes each text it reads as
// "<text>", and the first request for a text beginning with "Hold" waits for the test; later
// ones do not.
#pragma once

#include "editor/commands/test/WorkerTestFixture.h"

#include "platform/com/Bstr.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace editor::testing {

// The whole source the request offers, read piece by piece.
inline std::u16string ReadAll(EngineSide& side)
{
    std::u16string text;
    for (;;) {
        com::Bstr part;
        if (FAILED(side.source->ReadCharacters(part.ReleaseAndGetAddressOf())) || part.View().empty())
            return text;
        text += part.View();
    }
}

// Each text read is noted in the side's `seen`.
inline std::function<void(EngineSide&)> AngleBrackets()
{
    auto held = std::make_shared<std::atomic<bool>>(false);
    return [held](EngineSide& side) {
        const std::u16string text = ReadAll(side);
        side.seen.push_back(text);
        if (text.starts_with(u"Hold") && !held->exchange(true) && !side.Pause())
            return;
        side.sink->WriteCharacters(com::Bstr(u"<" + text + u">").Get());
        side.progress->Done(1);
    };
}

} // namespace editor::testing
