// The translation core's chains as the engine program runs them: a run plans from the
// configuration of its preferences (the markup chain for "HTML" or "SGML", the gate alone
// when archives are named) and builds the markup or the plain chain over that
// configuration; the markup chain starts inside the request's start context.
#pragma once

#include "engine/enja/server/TranslationChains.h"

namespace enja {

class CoreTranslationChains final : public TranslationChains {
public:
    RunPlan Plan(const ChainRequest& request) const override;
    std::unique_ptr<RunningChain> Build(const RunPlan& plan, const ChainRequest& request) const override;
    // The alternate-translation chains (CoreAlternateChains.cpp).
    std::unique_ptr<RunningChain> BuildAlternates(const RunPlan& plan, const ChainRequest& request,
                                                  AlternatesSelection selection) const override;
};

} // namespace enja
