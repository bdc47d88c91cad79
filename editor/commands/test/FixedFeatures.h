// The engine's answers to feature questions as a test fixes them: the named features are
// offered, every other one is not.
#pragma once

#include "client/engine/FeaturesSupportedHelper.h"

#include <set>
#include <string>
#include <string_view>

namespace editor::testing {

class FixedFeatures : public client::IFeaturesSupportedHelperCache {
public:
    explicit FixedFeatures(std::set<std::u16string> offered) : offered_(std::move(offered)) {}
    bool IsFeatureSupported(std::u16string_view name) override { return offered_.contains(std::u16string(name)); }

private:
    std::set<std::u16string> offered_;
};

} // namespace editor::testing
