// A list of names with the index of each: built once from a list of texts, a name's index
// is its position. The process-wide index of subject-domain names (domain numbers 0 to
// 79) is one.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

class StringIndex {
public:
    // The names of a list ended by a null.
    explicit StringIndex(const char* const* names);

    std::size_t Count() const { return names_.size(); }
    // The name at an index; std::out_of_range outside the list.
    const std::string& Name(std::size_t index) const { return names_.at(index); }
    // The index of a name; none when the list does not hold it (the first of equal names).
    std::optional<std::size_t> IndexOf(std::string_view name) const;
    const std::vector<std::string>& Names() const { return names_; }

private:
    std::vector<std::string> names_;
    std::map<std::string, std::size_t, std::less<>> indexes_;
};

// The names of the subject domains, by domain number.
const StringIndex& DomainNameIndex();

} // namespace enja
