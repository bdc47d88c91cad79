/*
 * Finds the table rule that fits a Japanese word and derives from it the offered past forms and
 * the brace notation, and turns that notation back into a base form. The forward path is layered:
 * AnalyseJapanese searches the rules and remembers its last answer under a lock, JapaneseForms
 * builds on it, and the functions that convert or check a word build on JapaneseForms. Asking
 * several of them about one word in a row therefore normally costs one search. BaseFormForPattern
 * goes the other way and scans the rules itself, without the remembered answer.
 */
#include "engine/enja/dict/JapaneseAnalysis.h"

#include "engine/enja/dict/KanaRomaji.h"
#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/dict/SjisText.h"
#include "engine/enja/tables/NameTables.h"
#include "platform/base/CriticalSection.h"

#include <algorithm>

namespace enja {

namespace {

std::span<const AnalysisRule> Rules() { return {data::kAnalysisRules, data::kAnalysisRulesCount}; }

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string_view SymbolName(int symbol)
{
    const char* name = CategoryName(symbol);
    return name ? name : "";
}

// Whether the rule's romanised ending ends the romanised word where the rule allows.
bool EndingFits(const AnalysisRule& rule, const RomanisedText& romanised)
{
    const std::string_view ending = rule.ending;
    // An empty ending fits every word. Past this test the ending has at least one byte, so a start
    // that is found is a valid index into map.
    if (ending.empty())
        return true;
    const auto start = SjisSuffixStart(romanised.text, ending);
    if (!start)
        return false;
    // map holds 0 for a byte inside a syllable and also for the character at offset 0, so the
    // start of the word needs its own test. If かく gives "kaku", map is 0, 0, 2, 0: a boundary rule
    // accepts the ending "ku" at 2 but refuses "u" at 3.
    return !rule.boundary || *start == 0 || romanised.map[*start] != 0;
}

bool FormsFit(const AnalysisRule& rule, std::string_view word)
{
    // Each form has to fit, not just one, and it is compared with the word itself, not its
    // romanised text. WithoutEnding relies on this.
    for (const auto& form : FormsOf(rule)) {
        if (form.condition && !EndsWithSjis(word, form.condition))
            return false;
        if (form.baseEnding && !EndsWithSjis(word, form.baseEnding))
            return false;
    }
    return true;
}

const AnalysisRule* FindRule(int translationClass, std::string_view word)
{
    if (!IsWellFormedSjis(word))
        return nullptr;
    const RomanisedText romanised = RomajiFromKana(word);
    // Table order decides between several fitting rules: the first one wins.
    for (const auto& rule : Rules()) {
        if (rule.translationClass == translationClass && EndingFits(rule, romanised) && FormsFit(rule, word))
            return &rule;
    }
    return nullptr;
}

// The answer for the last (class, word) asked.
struct AnalysisCache {
    base::CriticalSection lock;
    bool valid = false;
    int translationClass = 0;
    std::string word;
    // Null is a remembered answer too, which is why valid is kept apart. The pointer leads into
    // the rule table, so it stays usable after the lock is released.
    const AnalysisRule* rule = nullptr;
};

AnalysisCache& Cache()
{
    static AnalysisCache cache;
    return cache;
}

std::string WithoutEnding(std::string_view word, const char* ending)
{
    // Cuts by length without comparing. Callers pass endings of a rule that FormsFit has already
    // matched to the word; a null ending cuts nothing.
    const std::string_view cut = ending ? ending : "";
    return std::string(word.substr(0, word.size() - std::min(cut.size(), word.size())));
}

} // namespace

const char* FormSlotName(int slot)
{
    // Slots count from 1, so 0 must be refused here or the lookup below would read before the
    // table.
    if (slot < 1 || static_cast<std::size_t>(slot) > data::kFormSlotNamesCount)
        return nullptr;
    return data::kFormSlotNames[slot - 1];
}

int FormSlotIndex(std::string_view nameWithColon)
{
    if (!StartsWith(nameWithColon, ":"))
        return 0;
    nameWithColon.remove_prefix(1);
    for (std::size_t i = 0; i < data::kFormSlotNamesCount; ++i) {
        if (nameWithColon == data::kFormSlotNames[i])
            return static_cast<int>(i) + 1;
    }
    return 0;
}

int ClientJapanesePOSNumber(std::string_view japaneseCategoryName)
{
    return japaneseCategoryName.empty() ? 0 : FormSlotIndex(":" + std::string(japaneseCategoryName));
}

int PatternOfFormSlot(int slot)
{
    const char* name = FormSlotName(slot);
    const auto names = InflectionPatternNames();
    const auto it = name ? std::find(names.begin(), names.end(), std::string_view(name)) : names.end();
    return it == names.end() ? slot : static_cast<int>(it - names.begin());
}

int TranslationClassOfSymbol(int symbol)
{
    const std::string_view name = SymbolName(symbol);
    if (StartsWith(name, "ADJ") && !StartsWith(name, "ADJUNCT"))
        return 0;
    if (StartsWith(name, "ADV"))
        return 1;
    // "N" and "N1" give 2, but a longer name such as "NXY" does not. Likewise "VT3" gives 3 while
    // a bare "VT" falls through to -1.
    if (name == "N" || (name.size() == 2 && name[0] == 'N'))
        return 2;
    if (name.size() >= 3 && name[0] == 'V' && (name[1] == 'I' || name[1] == 'T') && name[2] >= '0' && name[2] <= '9')
        return 3;
    if (StartsWith(name, "PREP"))
        return 5;
    return -1;
}

int ClassFromSymbol(int symbol)
{
    const std::string_view name = SymbolName(symbol);
    if (name == "N")
        return 2;
    if (name == "V")
        return 3;
    if (name == "ADJ")
        return 0;
    if (name == "ADV")
        return 1;
    return 255;
}

std::span<const AnalysisForm> FormsOf(const AnalysisRule& rule)
{
    // Counts the slotted forms and returns that many from the front, so a rule must store them
    // ahead of its unused entries. The span points into the rule and copies nothing.
    const auto count = std::count_if(std::begin(rule.forms), std::end(rule.forms),
                                     [](const AnalysisForm& form) { return form.slot != nullptr; });
    return {rule.forms, static_cast<std::size_t>(count)};
}

const AnalysisRule* AnalyseJapanese(int translationClass, std::string_view word)
{
    auto& cache = Cache();
    // Held during the search as well, so that the key and the rule are replaced together as other
    // threads see them.
    base::CriticalSectionLock lock(cache.lock);
    if (!cache.valid || cache.translationClass != translationClass || cache.word != word) {
        cache.rule = FindRule(translationClass, word);
        cache.translationClass = translationClass;
        cache.word = word;
        cache.valid = true;
    }
    return cache.rule;
}

JapaneseFormsResult JapaneseForms(int translationClass, std::string_view word)
{
    JapaneseFormsResult result;
    const AnalysisRule* rule = AnalyseJapanese(translationClass, word);
    if (!rule) {
        result.status = kNoAnalysisRule;
        return result;
    }
    result.forms = FormsOf(*rule);
    if (result.forms.size() < 2)
        return result;
    // Other classes keep ambiguity 0 even with several forms. Their past forms are still filled in
    // below, but ToInternalJapanese then takes the first form.
    result.ambiguity = translationClass == 0 ? 1 : translationClass == 3 ? 2 : 0;
    for (std::size_t i = 0; i < result.forms.size(); ++i) {
        const auto& form = result.forms[i];
        result.pastForms[i] = WithoutEnding(word, form.condition) + (form.alternative ? form.alternative : "");
    }
    return result;
}

int ToInternalJapanese(std::string_view word, int translationClass, std::string_view pastForm,
                       std::string* notation, std::string* slot)
{
    const auto forms = JapaneseForms(translationClass, word);
    if (forms.status != 0)
        return forms.status;
    std::size_t chosen = 0;
    if (forms.ambiguity != 0) {
        // The search stops at the number of forms because the rest of the array is empty strings:
        // an empty pastForm would otherwise match one of those and choose a form that does not
        // exist.
        const auto match = std::find(forms.pastForms.begin(), forms.pastForms.begin() + forms.forms.size(), pastForm);
        if (match != forms.pastForms.begin() + forms.forms.size())
            chosen = static_cast<std::size_t>(match - forms.pastForms.begin());
    }
    const auto& form = forms.forms[chosen];
    // With the base ending く and the stem marker "k-", 書く becomes "{書}k-".
    if (notation)
        *notation = "{" + WithoutEnding(word, form.baseEnding) + "}" + (form.stemMarker ? form.stemMarker : "");
    if (slot)
        *slot = form.slot;
    return 0;
}

bool IsOfferedPastForm(int translationClass, std::string_view word, std::string_view text)
{
    const auto forms = JapaneseForms(translationClass, word);
    if (forms.status != 0)
        return false;
    // Decided by the number of forms, not by ambiguity, so a word of any class with several forms
    // is checked against its list.
    if (forms.forms.size() == 1)
        return text.empty();
    return std::find(forms.pastForms.begin(), forms.pastForms.begin() + forms.forms.size(), text) !=
           forms.pastForms.begin() + forms.forms.size();
}

bool CanAnalyseJapanese(int translationClass, std::string_view word)
{
    return JapaneseForms(translationClass, word).status == 0;
}

int BaseFormForPattern(std::string_view internal, int translationClass, int pattern, std::string* baseForm)
{
    const char* patternName = JapaneseCategoryName(pattern);
    if (translationClass < 0 || translationClass >= kTranslationClassCount || !patternName)
        return kNoFormForPattern;
    for (const auto& rule : Rules()) {
        if (rule.translationClass != translationClass)
            continue;
        for (const auto& form : FormsOf(rule)) {
            // A form without a stem marker gives just "}", so it fits only a text that ends with
            // its brace group.
            const std::string marker = std::string("}") + (form.stemMarker ? form.stemMarker : "");
            if (std::string_view(form.slot) != patternName || !EndsWithSjis(internal, marker))
                continue;
            // Removes the marker but keeps the "}" so that the stem is still a complete brace
            // group for KanaFromRomaji. For "{書}k-" the marker "}k-" has 3 bytes, 2 are cut, and
            // "{書}" plus く converts to 書く.
            const std::string_view stem = internal.substr(0, internal.size() - (marker.size() - 1));
            *baseForm = KanaFromRomaji(std::string(stem) + (form.baseEnding ? form.baseEnding : ""));
            return 0;
        }
    }
    return kNoFormForPattern;
}

} // namespace enja
