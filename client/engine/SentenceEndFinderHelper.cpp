#include "client/engine/SentenceEndFinderHelper.h"

#include "common/services/SafeArrayLists.h"

namespace client {

ISentenceEndFinder3Helper::ISentenceEndFinder3Helper(IUnknown* engine) : engine_(engine)
{
    if (engine_ && FAILED(engine_.As(&finder_)))
        finder_.Reset();
}

std::vector<std::uint32_t> ISentenceEndFinder3Helper::FindNextEndsTimed(IDispatch* source, std::uint32_t startFrom,
                                                                        IDispatch* errors,
                                                                        std::uint32_t timeLimitMs) const
{
    if (!finder_)
        throw E_NOINTERFACE;
    ListAnswer answer;
    const HRESULT hr = finder_->FindNextEndsTimed(source, startFrom, errors, timeLimitMs, answer.Address());
    if (FAILED(hr))
        throw hr;
    return SafeArrayToUInt32Vector(answer.Value());
}

} // namespace client
