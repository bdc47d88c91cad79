#include "platform/jaen-lib/Options.h"

#include "platform/jaen-lib/ErrorCode.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace jaenlib {
namespace {

struct OptionInfo {
    std::string_view name;
    std::string_view defaultValue;
    std::initializer_list<std::string_view> otherValues;
};

// The options with their defaults and the further values the library acts on. What each
// changes in the English:
//   ENGM_COMPN          a number and its counter before a noun: "a 3-day trip" / "a 3 day trip"
//   ENGM_TITLE_CAP      a title (no predicate, no closing mark): first word / every word /
//                       no word capitalised
//   GENE_ARTCL          articles: by countability / always "the" / none
//   GENE_IMP            an imperative as it stands / with "please"
//   GENE_LIST           a list item (a plain verb, no subject, no closing mark): imperative /
//                       gerund / a sentence like any other
//   GENE_NADONO         "AなどのB": "B such as A" / "B like A" / "B including A"
//   IMP_SUBJ            an imperative with a stated subject: "you should go" / "you must go"
//   KATA_ROMAN          an unknown katakana word: romanised as a common word / as a name
//   MULTIDIC_SRCH_MODE  word candidates from every dictionary that knows the word / from the
//                       first only
//   PARS_SAHEN          a sentence ending in a verbal noun (headline style): present verb /
//                       past verb / left a noun
//   TRAN_ABBR           a word in Latin capitals that a dictionary knows: translated / kept
//   TRAN_CST            the causative verb: make / let / have
//   TRAN_NIHA           a title "Vするには": "How to V" / "To V"
//   TRAN_NO_SUBJ        a missing subject: passive voice / the pronoun named
//   TRAN_RENGO          a noun compound no dictionary knows whole: "school problem" /
//                       "problem of school"
//   TRAN_SAHEN          a verbal noun with する: a verb / "do" and the noun
//   TRAN_SAHEN_TITLE    a title ending in a verbal noun: a noun / a gerund / an imperative
//   TRAN_SARETA         a past passive: "was done" / "has been done"
//   TRAN_TEIRU_PF       ている of a change of state: its result ("has arrived", "is
//                       married") / progressive
//   TRAN_TEIRU_PG       ている of an action: progressive / simple present
// BCON_DELIM, DOCU_KIND, META_HEADER_FIX and SOKUON_MODE concern input handling this
// library does not have; their values are kept and answered.
const std::array<OptionInfo, 24> kOptions = {{
    {"BCON_DELIM", "Null", {}},
    {"DOCU_KIND", "Null", {}},
    {"ENGM_COMPN", "hyphen", {"space"}},
    {"ENGM_TITLE_CAP", "head", {"all", "none"}},
    {"GENE_ARTCL", "Default", {"the", "none"}},
    {"GENE_IMP", "do", {"please"}},
    {"GENE_LIST", "imperative", {"gerund", "sentence"}},
    {"GENE_NADONO", "such_as", {"like", "including"}},
    {"IMP_SUBJ", "should", {"must"}},
    {"KATA_ROMAN", "OFF", {"ON"}},
    {"META_HEADER_FIX", "Null", {}},
    {"MULTIDIC_SRCH_MODE", "Merge_All", {"First_Found"}},
    {"PARS_SAHEN", "present", {"past", "noun"}},
    {"SOKUON_MODE", "ON3", {}},
    {"TRAN_ABBR", "yes", {"no"}},
    {"TRAN_CST", "make", {"let", "have"}},
    {"TRAN_NIHA", "how", {"to"}},
    {"TRAN_NO_SUBJ", "passive", {"I", "we", "you", "he", "she", "it", "they"}},
    {"TRAN_RENGO", "noun", {"of"}},
    {"TRAN_SAHEN", "verb", {"noun"}},
    {"TRAN_SAHEN_TITLE", "noun", {"gerund", "verb"}},
    {"TRAN_SARETA", "past", {"perfect"}},
    {"TRAN_TEIRU_PF", "perfective", {"progressive"}},
    {"TRAN_TEIRU_PG", "progressive", {"present"}},
}};

const std::array<std::string_view, 3> kDictionaryLists = {"DICT_USER", "DICT_TECH", "DICT_TM"};

const OptionInfo* FindOption(std::string_view name)
{
    auto it = std::find_if(kOptions.begin(), kOptions.end(), [&](const OptionInfo& o) { return o.name == name; });
    return it == kOptions.end() ? nullptr : &*it;
}

// A known value of the option as the table holds it, else its default.
std::string_view EffectiveValue(const OptionInfo& option, std::string_view value)
{
    auto other = std::find(option.otherValues.begin(), option.otherValues.end(), value);
    return other == option.otherValues.end() ? option.defaultValue : *other;
}

} // namespace

Options::Options()
{
    for (const OptionInfo& option : kOptions) {
        values_.emplace(option.name, option.defaultValue);
        effective_.push_back(option.defaultValue);
    }
    for (std::string_view list : kDictionaryLists)
        values_.emplace(list, kDoNotUse);
}

bool Options::IsKnownName(std::string_view name) { return FindOption(name) || IsDictionaryList(name); }

bool Options::IsDictionaryList(std::string_view name)
{
    return std::find(kDictionaryLists.begin(), kDictionaryLists.end(), name) != kDictionaryLists.end();
}

const std::string* Options::Get(std::string_view name) const
{
    if (!IsKnownName(name))
        throw LibraryError(kUnknownOption);
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

void Options::Set(std::string_view name, std::string_view value)
{
    if (!IsKnownName(name))
        throw LibraryError(kUnknownOption);
    values_.insert_or_assign(std::string(name), std::string(value));
    if (const OptionInfo* option = FindOption(name))
        effective_[static_cast<std::size_t>(option - kOptions.data())] = EffectiveValue(*option, value);
}

std::string_view Options::Effective(std::string_view name) const
{
    const OptionInfo* option = FindOption(name);
    if (!option)
        throw LibraryError(kUnknownOption);
    return effective_[static_cast<std::size_t>(option - kOptions.data())];
}

std::vector<std::string> Options::DictionaryNames(std::string_view name) const
{
    if (!IsDictionaryList(name))
        throw LibraryError(kUnknownOption);
    std::vector<std::string> names;
    std::string_view list = values_.find(name)->second;
    while (!list.empty()) {
        std::size_t slash = list.find('/');
        std::string_view item = list.substr(0, slash);
        if (!item.empty() && item != kDoNotUse)
            names.emplace_back(item);
        list = slash == std::string_view::npos ? std::string_view() : list.substr(slash + 1);
    }
    return names;
}

} // namespace jaenlib
