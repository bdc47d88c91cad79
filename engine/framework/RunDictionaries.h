// The dictionaries a translation run has opened, as the engine that opened them holds
// them. The framework carries them in the run settings, asks them only for their ids (the
// order in which a chain consults them) and passes them on to the engine's own stages,
// which know their kind.
#pragma once

#include <cstdint>
#include <vector>

namespace framework {

class RunDictionaries {
public:
    virtual ~RunDictionaries() = default;
    // The dictionaries' ids in the run's order.
    virtual std::vector<std::uint16_t> Ids() const = 0;

protected:
    RunDictionaries() = default;
    RunDictionaries(const RunDictionaries&) = default;
    RunDictionaries& operator=(const RunDictionaries&) = default;
};

} // namespace framework
