/*
 * Maps a form's part of speech, subtypes and spelling to a row of a fixed grammar table, and turns
 * kana postpositions into case-frame patterns. The row's position in the table is the result, so
 * the order in which the table is built matters. For a pattern, the descriptor selects a rule, the
 * rule's translator turns each postposition into a romanised key and then a phrase pattern, and
 * the rule's format joins them. The tables, translators and menus are built on first use and then
 * shared unchanged.
 */
#include "engine/enja/userdict/UDGrammarNotation.h"

#include "engine/enja/dict/KanaRomaji.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace enja {

namespace {

// Verb subtypes in the order of their row blocks, with their name stems.
struct VerbBlock {
    int subtype;
    // One name per row, in step with kVerbRowForms: names[i] belongs to the form and condition at
    // index i.
    const char* names[6];
};

// The order of blocks, not the subtype number, fixes the row indexes. Seven rows precede the
// verbs, so block k starts at row 7 + 6k: subtype 2 is block 3 and takes rows 25 to 30.
constexpr VerbBlock kVerbBlocks[] = {
    {5, {"UD_INTR", "UD_INTR_3RD", "INTR_PAST", "INTR_PPL_ONLY", "UD_INTR_GERUND", "UD_INTR_PPL"}},
    {1, {"UD_TRANS", "TRANS_3RD", "TRANS_PAST", "TRANS_PPL_ONLY", "UD_TRANS_GERUND", "UD_TRANS_PPL"}},
    {6, {"INTR_PREP_INF", "INTR_PREP_3RD", "INTR_PREP_PAST", "INTR_PREP_PPL_ONLY", "INTR_PREP_GERUND", "INTR_PREP_PPL"}},
    {2, {"TRANS_PREP_INF", "TRANS_PREP_3RD", "TRANS_PREP_PAST", "TRANS_PREP_PPL_ONLY", "TRANS_PREP_GERUND",
         "TRANS_PREP_PPL"}},
    {7, {"INTR_PART_INF", "INTR_PART_3RD", "INTR_PART_PAST", "INTR_PART_PPL_ONLY", "INTR_PART_GERUND", "INTR_PART_PPL"}},
    {3, {"TRANS_PART_INF", "TRANS_PART_3RD", "TRANS_PART_PAST", "TRANS_PART_PPL_ONLY", "TRANS_PART_GERUND",
         "TRANS_PART_PPL"}},
    {8, {"INTR_PART_PREP_INF", "INTR_PART_PREP_3RD", "INTR_PART_PREP_PAST", "INTR_PART_PREP_PPL_ONLY",
         "INTR_PART_PREP_GERUND", "INTR_PART_PREP_PPL"}},
    {4, {"TRANS_PART_PREP_INF", "TRANS_PART_PREP_3RD", "TRANS_PART_PREP_PAST", "TRANS_PART_PREP_PPL_ONLY",
         "TRANS_PART_PREP_GERUND", "TRANS_PART_PREP_PPL"}},
    {9, {"INTR_REPORTING_INF", "INTR_REPORTING_3RD", "INTR_REPORTING_PAST", "INTR_REPORTING_PPL_ONLY",
         "INTR_REPORTING_GERUND", "INTR_REPORTING_PPL"}},
};

// The form and past-participle condition of each of a verb block's six rows.
constexpr int kVerbRowForms[6][2] = {{0, 0}, {3, 0}, {1, 1}, {2, 1}, {4, 0}, {1, 2}};

std::vector<UDGrammarClassRow> BuildClassTable()
{
    // Noun descriptors occur twice and are told apart only by the last field, the capital
    // condition: 2 for the UD_N pair and 1 for the UD_PN pair.
    std::vector<UDGrammarClassRow> rows = {
        {{kUDAdjective, 0, 0, 0, 1}, 0, "UD_ADJ", 0, 0},
        {{kUDAdjective, 0, 0, 0, 2}, 0, "ADJ_PREP", 0, 0},
        {{kUDAdverb, 0, 0, 0, 0}, 1, "UD_ADV", 0, 0},
        {{kUDNoun, 0, 0, 0, 0}, 2, "UD_N", 0, 2},
        {{kUDNoun, 1, 0, 0, 0}, 2, "UD_PL_N", 0, 2},
        {{kUDNoun, 0, 0, 0, 0}, 2, "UD_PN_SING", 0, 1},
        {{kUDNoun, 1, 0, 0, 0}, 2, "UD_PN_PL", 0, 1},
    };
    // Form 1 gives two rows per block, one for each past-participle condition. For subtype 1 these
    // are row 15 (TRANS_PAST, with a past participle) and row 18 (UD_TRANS_PPL, without).
    for (const VerbBlock& block : kVerbBlocks)
        for (int i = 0; i < 6; ++i)
            rows.push_back({{kUDVerb, kVerbRowForms[i][0], block.subtype, 0, 0}, 3, block.names[i],
                            kVerbRowForms[i][1], 0});
    rows.push_back({{kUDConjunction, 0, 0, 0, 0}, 4, "CONJ", 0, 0});
    rows.push_back({{kUDPreposition, 0, 0, 1, 0}, 5, "PREPADJ", 0, 0});
    rows.push_back({{kUDPreposition, 0, 0, 2, 0}, 6, "PREPADV", 0, 0});
    rows.push_back({{kUDPrepPhrase, 0, 0, 0, 0}, 0, "PP", 0, 0});
    return rows;
}

bool SameDescriptor(const UDPOSDescriptor& a, const UDPOSDescriptor& b)
{
    // All five fields must agree, so subtypes that do not apply to a part of speech have to be 0;
    // a noun with a verb subtype matches no row.
    return a.grossPOS == b.grossPOS && a.formIndex == b.formIndex && a.verbSubtype == b.verbSubtype &&
           a.prepositionSubtype == b.prepositionSubtype && a.adjectiveSubtype == b.adjectiveSubtype;
}

// Translates kana postpositions into grammar patterns through a map of romanised keys,
// with a default format for keys the map lacks.
class ParticleTranslator {
public:
    ParticleTranslator(std::optional<std::string> defaultFormat, std::map<std::string, std::string> patterns)
        : defaultFormat_(std::move(defaultFormat)), patterns_(std::move(patterns))
    {
    }

    std::string Translate(std::string_view kana) const
    {
        // The map is tried first. For noun phrases "wo" finds "(NP* :+wo:Acc)", while "ni" is not
        // in the map and the default format gives "(NP* :+ni:PostP)". With neither a map entry nor
        // a default the result is empty.
        std::string key = RomanisedParticleKey(kana);
        auto found = patterns_.find(key);
        if (found != patterns_.end())
            return Substitute(found->second, {key});
        return defaultFormat_ ? Substitute(*defaultFormat_, {key}) : std::string();
    }

    // The format with each "%s" replaced by the next argument (an empty text when none is left).
    static std::string Substitute(std::string_view format, const std::vector<std::string>& arguments)
    {
        std::string out;
        std::size_t next = 0;
        for (std::size_t i = 0; i < format.size(); ++i) {
            // One pass over the format: "%s" inside an argument is copied as it is, and a "%" not
            // followed by "s" stays in the output.
            if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
                if (next < arguments.size())
                    out += arguments[next];
                // Counts the placeholder even when no argument is left, so later ones come out
                // empty as well. Surplus arguments are ignored.
                ++next;
                ++i;
            } else {
                out += format[i];
            }
        }
        return out;
    }

private:
    std::optional<std::string> defaultFormat_;
    std::map<std::string, std::string> patterns_;
};

const ParticleTranslator& NounPhraseParticles()
{
    // The empty key maps to an empty pattern so that a missing postposition does not fall through
    // to the default, which would give "(NP* :+:PostP)".
    static const ParticleTranslator translator("(NP* :+%s:PostP)", {{"", ""},
                                                                     {"ga", "(NP* :+ga:Nom)"},
                                                                     {"no", "(NP* :+no:Gen)"},
                                                                     {"wo", "(NP* :+wo:Acc)"}});
    return translator;
}

const ParticleTranslator& NounComplementParticles()
{
    static const ParticleTranslator translator("(NCOMP :=%s:PostP)", {{"", ""}, {"kotowo", "(NCOMP :=koto-wo:Acc)"}});
    return translator;
}

const ParticleTranslator& NoParticles()
{
    // Goes with rules that have no slots, for which BuildCaseFramePattern never calls Translate.
    static const ParticleTranslator translator(std::nullopt, {});
    return translator;
}

// The slot count has to equal the number of "%s" in the format: with fewer, placeholders come out
// empty; with more, patterns are dropped.
struct CaseFrameRule {
    const char* format;
    const ParticleTranslator& (*translator)();
    int slots;
};

// The rule of a descriptor (its form index set aside), or none.
std::optional<CaseFrameRule> FindCaseFrameRule(const UDPOSDescriptor& d)
{
    // This rule marks a known descriptor that takes no postposition, whereas nullopt marks an
    // unknown one. BuildCaseFramePattern returns an empty text for both.
    static const CaseFrameRule none{"", &NoParticles, 0};
    static const CaseFrameRule prep{"%s (PREP :=DEL03)", &NounPhraseParticles, 1};
    static const CaseFrameRule object{"%s", &NounPhraseParticles, 1};
    static const CaseFrameRule objectPrep{"%s (?ADVP*) %s (PREP :=DEL03)", &NounPhraseParticles, 2};
    static const CaseFrameRule reporting{"%s", &NounComplementParticles, 1};
    switch (d.grossPOS) {
    case kUDAdverb:
    case kUDNoun:
    case kUDConjunction:
    case kUDPrepPhrase: return none;
    case kUDPreposition:
        if (d.prepositionSubtype == 1 || d.prepositionSubtype == 2)
            return none;
        return std::nullopt;
    case kUDAdjective:
        if (d.adjectiveSubtype == 1)
            return none;
        if (d.adjectiveSubtype == 2)
            return prep;
        return std::nullopt;
    case kUDVerb:
        switch (d.verbSubtype) {
        case 5:
        case 7: return none;
        case 6:
        case 8: return prep;
        case 1:
        case 3: return object;
        case 2:
        case 4: return objectPrep;
        case 9: return reporting;
        default: return std::nullopt;
        }
    default: return std::nullopt;
    }
}

PostpositionMenu KanaMenu(std::initializer_list<const char*> romanised)
{
    PostpositionMenu menu;
    for (const char* text : romanised)
        menu.push_back(KanaFromRomaji(text));
    return menu;
}

} // namespace

const std::vector<UDGrammarClassRow>& UDGrammarClassTable()
{
    // Built once and never changed, so references to rows and row indexes stay valid for the rest
    // of the program.
    static const std::vector<UDGrammarClassRow> rows = BuildClassTable();
    return rows;
}

int FindGrammarClassRow(const UDPOSDescriptor& descriptor, std::string_view pastParticiple, std::string_view form)
{
    // The participle counts as distinct as soon as it is non-empty; it is not compared with the
    // past form. For other parts of speech it is ignored.
    bool distinctPastParticiple = descriptor.grossPOS == kUDVerb && !pastParticiple.empty();
    // Only ASCII capitals count. A singular noun form "Tokyo" therefore skips row 3 and gets row
    // 5, while "city" gets row 3.
    bool capitalised = !form.empty() && form[0] >= 'A' && form[0] <= 'Z';
    const auto& rows = UDGrammarClassTable();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const UDGrammarClassRow& row = rows[i];
        // Rows whose spelling conditions fail are passed over before the descriptor is compared,
        // which is what separates rows with identical descriptors.
        if ((row.pastParticipleCondition == 2 && distinctPastParticiple) ||
            (row.pastParticipleCondition == 1 && !distinctPastParticiple))
            continue;
        if ((row.capitalCondition == 2 && capitalised) || (row.capitalCondition == 1 && !capitalised))
            continue;
        if (SameDescriptor(row.descriptor, descriptor))
            return static_cast<int>(i);
    }
    return descriptor.formIndex;
}

int TranslationClassForPOS(int grossPOS, int verbSubtype, int prepositionSubtype, int adjectiveSubtype)
{
    // Form index 0 exists for each combination in the table, so one probe is enough. The spelling
    // conditions can be left out because rows sharing a descriptor also share their translation
    // class.
    UDPOSDescriptor wanted{grossPOS, 0, verbSubtype, prepositionSubtype, adjectiveSubtype};
    for (const UDGrammarClassRow& row : UDGrammarClassTable())
        if (SameDescriptor(row.descriptor, wanted))
            return row.translationClass;
    return -1;
}

std::string RomanisedParticleKey(std::string_view kana)
{
    // Searching by bytes is sound for Shift-JIS, because the second byte of a double-byte
    // character is never as low as "<" or ">".
    if (kana.find_first_of("<>") != std::string_view::npos)
        return "wo";
    std::string romanised = RomajiFromKana(kana).text;
    // The cast matters where char is signed: bytes from 0x80 up would be negative and pass as
    // ASCII. An empty romanisation passes and gives the empty key.
    if (std::all_of(romanised.begin(), romanised.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return romanised;
    // No pattern map holds such a key, so a translator with a default format puts it there, as in
    // "(NP* :+wo<...>:PostP)".
    return "wo<" + std::string(kana) + ">";
}

std::string BuildCaseFramePattern(UDPOSDescriptor descriptor, const std::vector<std::string>& postpositions)
{
    descriptor.formIndex = 0;
    std::optional<CaseFrameRule> rule = FindCaseFrameRule(descriptor);
    if (!rule)
        return std::string();
    std::vector<std::string> patterns;
    for (int slot = 0; slot < rule->slots; ++slot) {
        // A slot without a postposition is translated as an empty text, and postpositions beyond
        // the rule's slots are ignored. The view points into the caller's vector.
        std::string_view kana = slot < static_cast<int>(postpositions.size()) ? postpositions[slot] : std::string_view();
        patterns.push_back(rule->translator().Translate(kana));
    }
    // For verb subtype 2 with the kana for "wo" and "ni" the result is "(NP* :+wo:Acc) (?ADVP*)
    // (NP* :+ni:PostP) (PREP :=DEL03)".
    return ParticleTranslator::Substitute(rule->format, patterns);
}

const PostpositionMenu& PostpositionMenuForPOS(const UDPOSDescriptor& descriptor)
{
    // The menus are converted to kana on the first call and keep the order listed here. They are
    // returned by reference and live as long as the program.
    static const PostpositionMenu nounPhrase =
        KanaMenu({"wo", "ni", "kara", "to", "de", "he", "made", "yori", "no", "ga"});
    static const PostpositionMenu nounComplement = KanaMenu({"to", "koto-wo", "koto-nituite"});
    static const PostpositionMenu empty;
    if (descriptor.grossPOS == kUDVerb) {
        // These subtypes have no slot in FindCaseFrameRule, so a postposition chosen for them
        // would have no effect. The two functions need to change together.
        if (descriptor.verbSubtype == 5 || descriptor.verbSubtype == 7)
            return empty;
        return descriptor.verbSubtype == 9 ? nounComplement : nounPhrase;
    }
    if (descriptor.grossPOS == kUDAdjective && descriptor.adjectiveSubtype == 2)
        return nounPhrase;
    return empty;
}

} // namespace enja
