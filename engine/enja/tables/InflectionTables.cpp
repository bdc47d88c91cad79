/*
 * Turns flat compiled rows into InflectionTable objects and hands them out directly, by selector
 * or by category class. MakeTable cuts the rows into one slice per class, and the constructor
 * checks that the result has one record per form. A table is built on first use and then shared
 * read-only, so the references and pointers given out stay valid while the program runs. A caller
 * finds its indexes with FormIndex and FindClass and passes them to Primary or Recognition.
 */
#include "engine/enja/tables/InflectionTables.h"

#include "engine/enja/tables/GrammarData.h"

#include <stdexcept>
#include <utility>

namespace enja {

namespace {

InflectionRecord MakeRecord(const data::InflectionRecordRow& row)
{
    return {row.present, row.replacement, row.suffix, row.flags};
}

// A table from its compiled form names, classes and records (per class, the primary
// records of every form, then the recognition records of every form).
InflectionTable MakeTable(std::span<const char* const> formNames, std::span<const data::InflectionClassRow> classRows,
                          std::span<const data::InflectionRecordRow> records)
{
    const std::size_t forms = formNames.size();
    // The slices below rely on this exact size, since subspan does not check its range.
    if (records.size() != classRows.size() * 2 * forms)
        throw std::logic_error("the conjugation records do not fill every class and form");
    std::vector<InflectionTable::Class> classes;
    for (std::size_t c = 0; c < classRows.size(); ++c) {
        // With 13 forms, class 2 starts at record 52; its primary records are 52 to 64 and its
        // recognition records 65 to 77.
        const auto classRecords = records.subspan(c * 2 * forms, 2 * forms);
        InflectionTable::Class entry{classRows[c].code, classRows[c].name, {}, {}};
        for (std::size_t form = 0; form < forms; ++form) {
            entry.primary.push_back(MakeRecord(classRecords[form]));
            entry.recognition.push_back(MakeRecord(classRecords[forms + form]));
        }
        classes.push_back(std::move(entry));
    }
    return InflectionTable({formNames.begin(), formNames.end()}, std::move(classes));
}

} // namespace

InflectionTable::InflectionTable(std::vector<std::string> formNames, std::vector<Class> classes)
    : formNames_(std::move(formNames)), classes_(std::move(classes))
{
    // The members are checked because the parameters have been moved from by now. Equal lengths
    // let one form index serve the names and both record lists.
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
    // Unreachable classes also carry code 0, so without this test a search for 0 could return one
    // of them.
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
    // A bad index throws std::out_of_range; a negative one does too, because it becomes a huge
    // unsigned value.
    return classes_.at(classIndex).primary.at(form);
}

const InflectionRecord& InflectionTable::Recognition(int classIndex, int form) const
{
    return classes_.at(classIndex).recognition.at(form);
}

const InflectionTable& VerbInflectionTable()
{
    // Built at the first call; if building throws, the next call tries again.
    static const InflectionTable table =
        MakeTable({data::kVerbFormNames, data::kVerbFormNamesCount},
                  {data::kVerbInflectionClasses, data::kVerbInflectionClassesCount},
                  {data::kVerbInflectionRecords, data::kVerbInflectionRecordsCount});
    return table;
}

const InflectionTable& PredicateInflectionTable()
{
    static const InflectionTable table =
        MakeTable({data::kPredicateFormNames, data::kPredicateFormNamesCount},
                  {data::kPredicateInflectionClasses, data::kPredicateInflectionClassesCount},
                  {data::kPredicateInflectionRecords, data::kPredicateInflectionRecordsCount});
    return table;
}

const InflectionTable* InflectionTableOf(DWORD selector)
{
    // The top byte is ignored: 0x05000001 selects the same table as 1.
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
