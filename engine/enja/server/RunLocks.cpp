#include "engine/enja/server/RunLocks.h"

#include "engine/enja/tma/TBEDictionary.h"
#include "engine/framework/UserCanceledException.h"

namespace enja {

namespace {

// Makes the archives the matcher's whole list, in search order. Only the engine's own
// archive dictionaries can be searched; the installed archive makes no other kind.
void RegisterArchives(const std::vector<framework::TBEDictionaryHandle>& archives)
{
    TheTBEMatcher().ClearDictionaries();
    for (const framework::TBEDictionaryHandle& archive : archives) {
        if (auto* dictionary = dynamic_cast<TBEDictionary*>(archive.get()))
            dictionary->Register();
    }
}

} // namespace

void RunLocks::Enter(const RunPlan& plan, const std::function<bool()>& stopped)
{
    gate_.emplace(EngineGate::Instance(), plan.UsesArchives() ? EngineGate::Mode::Exclusive : EngineGate::Mode::Shared,
                  stopped);
    if (!gate_->Entered())
        throw framework::UserCanceledException();
    if (plan.UsesArchives())
        RegisterArchives(plan.archives);
    locks_.emplace(plan.dictionaries);
}

} // namespace enja
