// The one seam through which a background translation reaches the translation core: what
// a run needs of its preferences before it enters the engine gate (whether it uses the
// markup chain and whether it uses translation-memory archives), and the chain it then
// builds and drives only through Run, Cancel and ConsumedCharacters, with the dictionaries
// and archives the plan names locked and registered around it. The program installs
// the chains the core provides; a chain the core does not provide yet makes the run fail
// with ChainUnavailable, which is reported to the client, never a made-up translation.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/enja/prefs/DecorePrefsAccess.h"
#include "engine/framework/TranslationMemoryArchive.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace enja {

// A chain that this program does not have yet.
class ChainUnavailable : public std::runtime_error {
public:
    ChainUnavailable() : std::runtime_error("the translation chain is not available") {}
};

class RunningChain {
public:
    virtual ~RunningChain() = default;
    // Translates to the end of the source; a cancellation throws framework::UserCanceledException.
    virtual void Run() = 0;
    // Safe from any thread: the run stops before it pulls its next token.
    virtual void Cancel() = 0;
    // Safe from any thread: the input characters consumed so far.
    virtual std::int32_t ConsumedCharacters() const = 0;
    // The sentences the run passed through untranslated for being over the core's limits.
    virtual std::uint32_t TooLongSentences() const = 0;
};

// What a run settles from its preferences before it enters the gate.
struct RunPlan {
    bool markup = false; // "HTML" or "SGML" on: the markup chain
    // The run's configuration, when the chains read one to plan.
    std::shared_ptr<const DecorePrefsAccess> configuration;
    // The run's dictionaries, whose user dictionaries it locks while it runs.
    std::vector<Dictionary_EX> dictionaries;
    // The run's translation-memory archives in search order; a run with any holds the gate
    // alone and registers them with the matcher.
    std::vector<framework::TBEDictionaryHandle> archives;

    bool UsesArchives() const { return !archives.empty(); }
};

// The client's objects of one run, as the worker holds them.
struct ChainRequest {
    IDispatch* preferences = nullptr;
    IDispatch* source = nullptr;
    IDispatch* sink = nullptr;
    IDispatch* progress = nullptr;
    IDispatch* errorInterface = nullptr;
    std::vector<std::u16string> contextStrings; // of the start context, for the markup chain
};

// The selection of an alternatives request, in characters of its sentence; the whole
// sentence varies when either bound is 0xFFFFFFFF.
struct AlternatesSelection {
    std::uint32_t start = 0xFFFFFFFF;
    std::uint32_t end = 0xFFFFFFFF;
};

class TranslationChains {
public:
    virtual ~TranslationChains() = default;
    // May throw what building the configuration throws (reported by the run).
    virtual RunPlan Plan(const ChainRequest& request) const = 0;
    virtual std::unique_ptr<RunningChain> Build(const RunPlan& plan, const ChainRequest& request) const = 0;
    // The chain that writes the alternative translations of the request's sentence, the
    // markup one when the plan says so; unavailable unless the chains provide it.
    virtual std::unique_ptr<RunningChain> BuildAlternates(const RunPlan& plan, const ChainRequest& request,
                                                          AlternatesSelection selection) const;
};

// The chains new runs use: the last installed, or chains that are all unavailable (also
// after null is installed).
void InstallTranslationChains(std::shared_ptr<const TranslationChains> chains);
std::shared_ptr<const TranslationChains> InstalledTranslationChains();

} // namespace enja
