// Asks an engine for the sentence ends of a source from an offset on, within a time limit.
// Throws E_NOINTERFACE when the engine lacks its sentence-end interface, the engine's
// failing HRESULT, and the list reader's errors for a malformed answer.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"

#include "platform/com/ComPtr.h"

#include <cstdint>
#include <vector>

namespace client {

class ISentenceEndFinder3Helper {
public:
    explicit ISentenceEndFinder3Helper(IUnknown* engine);

    std::vector<std::uint32_t> FindNextEndsTimed(IDispatch* source, std::uint32_t startFrom, IDispatch* errors,
                                                 std::uint32_t timeLimitMs) const;

private:
    com::ComPtr<IUnknown> engine_;
    com::ComPtr<ISentenceEndFinder3> finder_;
};

} // namespace client
