// The library's environment options: the 24 translation options and the three dictionary
// lists, as the engine sets and reads them. A value is kept as it was set; the value that
// translation acts on is the set value when the option knows it, else the option's default.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jaenlib {

inline constexpr std::string_view kDoNotUse = "<DO-NOT-USE>";

class Options {
public:
    Options();

    static bool IsKnownName(std::string_view name);
    static bool IsDictionaryList(std::string_view name);

    // The value as set (null when never set). Throws LibraryError for an unknown name.
    const std::string* Get(std::string_view name) const;
    void Set(std::string_view name, std::string_view value);

    // The value translation acts on: a known value of the option, else its default.
    std::string_view Effective(std::string_view name) const;

    // The names of a dictionary list option, in order, as set (code page 932): empty names
    // and "<DO-NOT-USE>" are left out.
    std::vector<std::string> DictionaryNames(std::string_view name) const;

private:
    std::map<std::string, std::string, std::less<>> values_;
    // The effective value of each translation option in the order of the option table,
    // kept as values are set: translation asks for some of them at every word.
    std::vector<std::string_view> effective_;
};

} // namespace jaenlib
