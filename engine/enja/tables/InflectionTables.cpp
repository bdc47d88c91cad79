#include "engine/enja/tables/InflectionTables.h"

#include <stdexcept>
#include <utility>

namespace enja {

InflectionTable::InflectionTable(std::vector<std::string> formNames, std::vector<Class> classes)
    : formNames_(std::move(formNames)), classes_(std::move(classes))
{
    for (const auto& c : classes_) {
        if (c.primary.size() != formNames_.size() || c.recognition.size() != formNames_.size())
            throw std::logic_error("inflection class " + c.name + " does not fill every form");
    }
}

std::optional<int> InflectionTable::FormIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < formNames_.size(); ++i) {
        if (formNames_[i] == name)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<int> InflectionTable::FindClass(int code) const
{
    if (code == 0)
        return std::nullopt;
    for (std::size_t i = 0; i < classes_.size(); ++i) {
        if (classes_[i].code == code)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

const InflectionRecord& InflectionTable::Primary(int classIndex, int form) const
{
    return classes_.at(classIndex).primary.at(form);
}

const InflectionRecord& InflectionTable::Recognition(int classIndex, int form) const
{
    return classes_.at(classIndex).recognition.at(form);
}

const InflectionTable* InflectionTableOf(DWORD selector)
{
    switch (selector & 0xFFFFFF) {
    case 0:
        return &VerbInflectionTable();
    case 1:
        return &PredicateInflectionTable();
    default:
        return nullptr;
    }
}

const InflectionTable* InflectionTableForKind(int kind)
{
    if (kind == 2)
        return &VerbInflectionTable();
    if (kind == 3)
        return &PredicateInflectionTable();
    return nullptr;
}

} // namespace enja
