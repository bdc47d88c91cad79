// An engine suite owner for tests: its own preference section (or none), a style dialog that
// is never accepted, and a record of what the base tells it (preferences checked, engines
// noted, styles re-applied); the current pair can be made to read as a given text.
#pragma once

#include "client/engine/framework/TranslationEngineSuiteOwner.h"

#include <optional>
#include <string>
#include <vector>

namespace client::testing {

class TestOwner : public TranslationEngineSuiteOwner {
public:
    explicit TestOwner(bool withPrefFile = true) : withPrefFile_(withPrefFile) {}

    bool EditOptionPreferences(const std::string&, const TranslationEngineSpecificationRef&, IDispatch*,
                               QWidget*) override
    {
        return false;
    }
    std::unique_ptr<PrefFile> CreatePrefFile() override
    {
        if (!withPrefFile_)
            return {};
        auto prefs = std::make_unique<PrefFile>();
        prefs->SetKeyPath(kCompanyKeyName, "OwnerTest", "Engine");
        return prefs;
    }
    void ValidatePreferences(IDispatch* preferences) override { validated.push_back(preferences); }
    void NoteEngineSpecificationChanged(const TranslationEngineSpecificationRef& spec) override
    {
        noted.push_back(spec.IsEmpty() ? std::string() : spec.GetFullName(kNarrow));
    }
    void ReapplyOption(const std::string& name, const TranslationEngineSpecificationRef& spec) override
    {
        reapplied.push_back(name);
        TranslationEngineSuiteOwner::ReapplyOption(name, spec);
    }
    std::string GetCurrentLanguagePair() override
    {
        return pairOverride ? *pairOverride : TranslationEngineSuiteOwner::GetCurrentLanguagePair();
    }

    std::vector<IDispatch*> validated;
    std::vector<std::string> noted;
    std::vector<std::string> reapplied;
    std::optional<std::string> pairOverride;

private:
    bool withPrefFile_;
};

} // namespace client::testing
