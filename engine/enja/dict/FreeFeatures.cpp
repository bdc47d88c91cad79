/*
 * Gives each distinct name a lasting number, which is its position in names_; indexes_ maps the
 * name back to it. The two grow together under one lock and nothing is removed, so an index stays
 * valid once given out.
 */
#include "engine/enja/dict/FreeFeatures.h"

#include "engine/enja/tables/GrammarTables.h"
#include "platform/base/CriticalSection.h"

#include <unordered_map>
#include <vector>

namespace enja {

namespace {

class FreeFeatureRegistry {
public:
    // The compiled atom table comes first, so that its indexes never depend on first use:
    // the bad value, the built-in free features, then the grammar's atoms.
    FreeFeatureRegistry()
    {
        Add(kFreeFeatureBadValue);
        const auto atoms = BuiltInGrammarTables().atomNames;
        // Starts at 1 because the bad value already holds index 0; atom i thus gets index i as
        // long as no name repeats.
        for (std::size_t i = 1; i < atoms.size(); ++i)
            Add(atoms[i]);
    }

    int Index(std::string_view name)
    {
        base::CriticalSectionLock lock(lock_);
        return Add(name);
    }

    std::string Name(int index)
    {
        base::CriticalSectionLock lock(lock_);
        if (index < 0 || static_cast<std::size_t>(index) >= names_.size())
            return {};
        // Returned as a copy, since a later Add may move the strings.
        return names_[index];
    }

private:
    // Takes no lock itself: Index holds it, and the constructor runs before the registry is
    // shared.
    int Add(std::string_view name)
    {
        const auto it = indexes_.find(std::string(name));
        if (it != indexes_.end())
            return it->second;
        const int index = static_cast<int>(names_.size());
        names_.emplace_back(name);
        indexes_.emplace(names_.back(), index);
        return index;
    }

    base::CriticalSection lock_;
    std::vector<std::string> names_;
    std::unordered_map<std::string, int> indexes_;
};

FreeFeatureRegistry& Registry()
{
    static FreeFeatureRegistry registry;
    return registry;
}

} // namespace

int FreeFeatureIndex(std::string_view name) { return Registry().Index(name); }

std::string FreeFeatureName(int index) { return Registry().Name(index); }

} // namespace enja
