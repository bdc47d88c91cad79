// A scripted translation library behind the engine session: a program folder with DLLs/
// and SYS/, a registry and a user-data root of the test's own, and a loader that hands out
// the scripted table for every library file that exists in DLLs/.
#pragma once

#include "common/services/test/TestPreferences.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/testing/ScriptedLibrary.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace jaen {

class SessionFixture : public ::testing::Test {
public:
    using Values = std::map<std::u16string, std::u16string>;

protected:
    SessionFixture();
    ~SessionFixture() override;

    static com::ComPtr<ITranslationPreferences2> Preferences(const Values& values = {});

    std::filesystem::path Program() const { return folder_ / "program"; }
    std::filesystem::path DataRoot() const { return folder_ / "data"; }
    // The user-data folder of a sub-folder such as "JETranslation/USER".
    std::filesystem::path Data(const std::string& subfolder) const { return DataRoot() / subfolder; }
    // "name=value" of each mt_set_new_env since the last Forget().
    std::vector<std::string> OptionsSent() const;
    // The library's option value, as the scripted library keeps it.
    std::string Option(const std::string& name) { return library_.Environment()[name]; }
    // The texts given to mt_set_src since the last Forget().
    std::vector<std::string> SourcesSet() const;
    void Forget() { forgotten_ = library_.Calls().size(); }
    std::vector<ScriptedLibrary::Call> CallsSinceForget() const;

    TempFolder folder_;
    ScriptedLibrary library_;
    std::vector<std::filesystem::path> loaded_;

private:
    std::size_t forgotten_ = 0;
};

} // namespace jaen
