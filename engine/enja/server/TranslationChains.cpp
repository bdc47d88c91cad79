/*
 * Keeps the process-wide choice of translation chains, guarded by one mutex, with a fallback that
 * can plan a run but throws when asked to build a chain. Runs receive a shared_ptr, so chains
 * already handed out stay alive when others are installed.
 */
#include "engine/enja/server/TranslationChains.h"

#include "engine/enja/prefs/PreferenceSet.h"

#include <mutex>

namespace enja {

namespace {

// What a program without the core's chains has: the plan comes from the markup switches,
// and no chain can be built.
class UnavailableChains final : public TranslationChains {
public:
    RunPlan Plan(const ChainRequest& request) const override
    {
        com::ComPtr<ITranslationPreferences2> preferences;
        if (request.preferences != nullptr)
            request.preferences->QueryInterface(IID_ITranslationPreferences2, preferences.ReleaseAndGetVoidAddress());
        const PreferenceSet set(preferences.Get());
        // Either switch is enough: HTML off and SGML on gives a markup plan. The empty archive
        // list makes UsesArchives false, so such a run enters the gate in shared mode.
        return {set.GetBool("HTML") || set.GetBool("SGML"), nullptr, {}, {}};
    }
    std::unique_ptr<RunningChain> Build(const RunPlan&, const ChainRequest&) const override
    {
        throw ChainUnavailable();
    }
};

std::mutex installedLock;
// Returns a reference to the shared slot, so callers must hold installedLock while they use it.
std::shared_ptr<const TranslationChains>& Installed()
{
    static std::shared_ptr<const TranslationChains> chains = std::make_shared<UnavailableChains>();
    return chains;
}

} // namespace

std::unique_ptr<RunningChain> TranslationChains::BuildAlternates(const RunPlan&, const ChainRequest&,
                                                                 AlternatesSelection) const
{
    throw ChainUnavailable();
}

void InstallTranslationChains(std::shared_ptr<const TranslationChains> chains)
{
    std::lock_guard guard(installedLock);
    // Null is replaced by the fallback, so InstalledTranslationChains does not return null.
    Installed() = chains != nullptr ? std::move(chains) : std::make_shared<UnavailableChains>();
}

std::shared_ptr<const TranslationChains> InstalledTranslationChains()
{
    std::lock_guard guard(installedLock);
    return Installed();
}

} // namespace enja
