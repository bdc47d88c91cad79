/*
 * Loads, stores, cleans up, checks and compares one user-dictionary entry, and derives the key
 * text of its forms. The part of speech with its subtype drives the rest: one table says how many
 * semantic slots, postpositions and trailing words outside the key an entry has, and Normalize,
 * Validate and KeyTextOfForm consult it. Read and Write mirror each other field by field, so the
 * record layout must change in both. Validate and LeaderIndex cache their results; Read and
 * Normalize drop the caches through Touch, and code that assigns the public fields directly has to
 * call Touch itself.
 */
#include "engine/enja/userdict/UDEntryInOSS_EX.h"

#include "engine/enja/dict/JapaneseAnalysis.h"
#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/dict/SjisText.h"
#include "engine/enja/dict/UserSemantics.h"
#include "engine/enja/dict/WideStrings.h"
#include "engine/enja/userdict/MultiStreamFile.h"
#include "engine/enja/userdict/UDGrammarNotation.h"
#include "engine/enja/userdict/UserDictionaryErrors.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <vector>

namespace enja {

namespace {

std::string NarrowFromWide(std::u16string_view text) { return text::FromUtf16(text); }

// The slot and postposition counts of a part of speech and its subtype.
struct Allowance {
    int slots = 0;
    int postpositions = 0;
    int trailingWords = 0;
};

// A combination that isn't listed gets three zeros, so its slots and postpositions must stay empty
// and its key is the whole form. Verb subtype 4, for example, has three slots and two
// postpositions, and its key drops the last two words.
Allowance AllowanceOf(const UDEntryInOSS_EX& entry)
{
    switch (entry.partOfSpeech) {
    case kUDAdjective:
        if (entry.adjectiveSubtype == 1)
            return {1, 0, 0};
        if (entry.adjectiveSubtype == 2)
            return {2, 1, 1};
        return {};
    case kUDNoun:
    case kUDPreposition: return {1, 0, 0};
    case kUDVerb:
        switch (entry.verbSubtype) {
        case 1: return {2, 1, 0};
        case 2: return {3, 2, 1};
        case 3: return {3, 1, 1};
        case 4: return {3, 2, 2};
        case 5: return {1, 0, 0};
        case 6: return {2, 1, 1};
        case 7: return {1, 0, 0};
        case 8: return {2, 1, 2};
        case 9: return {1, 1, 0};
        default: return {};
        }
    default: return {};
    }
}

// Shared by Normalize, which clears the inflection of the other parts of speech, and Validate,
// which reports it as error 22.
bool AllowsTranslationInflection(int partOfSpeech)
{
    return partOfSpeech == kUDAdjective || partOfSpeech == kUDVerb || partOfSpeech == kUDPrepPhrase;
}

DWORD ReadDword(const unsigned char* bytes)
{
    // The top byte is widened to DWORD before the shift, as shifting a set high bit into the sign
    // of an int must be avoided.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<DWORD>(bytes[3]) << 24;
}

// Low byte first, as ReadDword expects: 0x01020304 is stored as 04 03 02 01.
void PutDword(unsigned char* bytes, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::vector<std::string> WordsOf(const std::string& text)
{
    std::vector<std::string> words;
    const char* cursor = text.c_str();
    // The cursor points into the caller's string, and an empty word marks the end of the text.
    for (std::string word = NextWordA(cursor); !word.empty(); word = NextWordA(cursor))
        words.push_back(std::move(word));
    return words;
}

// Looks for bytes that open a two-byte Shift-JIS character. Half-width katakana, 0xA1 to 0xDF, are
// single bytes and don't count.
bool HasDoubleByteLead(std::string_view text)
{
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC))
            return true;
    }
    return false;
}

// Reports and remembers that a check failed.
class Reporter {
public:
    explicit Reporter(UDEntryInOSS_EX::ErrorCallback* callback) : callback_(callback) {}
    void operator()(int field, int error, int index = 0, const char* text = nullptr)
    {
        // Nothing sets this back to true, so one failure decides the result however many checks
        // pass later; it is recorded even without a callback.
        ok_ = false;
        if (callback_)
            callback_->ReportError(field, error, index, text);
    }
    // A check that reported by itself failed.
    void Fail() { ok_ = false; }
    bool Ok() const { return ok_; }

private:
    UDEntryInOSS_EX::ErrorCallback* callback_;
    bool ok_ = true;
};

} // namespace

// A code outside 1 to 7 has no forms, so Validate then finds no leading form and reports error 7
// beside the bad part of speech.
int UDEntryInOSS_EX::FormCountForPOS(int partOfSpeech)
{
    if (partOfSpeech == kUDNoun)
        return 2;
    if (partOfSpeech == kUDVerb)
        return 5;
    return partOfSpeech >= 1 && partOfSpeech <= 7 ? 1 : 0;
}

int UDEntryInOSS_EX::SemanticSlotCount() const { return AllowanceOf(*this).slots; }
int UDEntryInOSS_EX::PostpositionCount() const { return AllowanceOf(*this).postpositions; }
int UDEntryInOSS_EX::TrailingWordsOutOfKey() const { return AllowanceOf(*this).trailingWords; }

void UDEntryInOSS_EX::Read(MultiStreamFile& file)
{
    // Layout of the fixed part: five weights at 0, five flags at 20, the preference at 40, the
    // part of speech at 44 and the subtype at 45, 46 bytes in all.
    unsigned char fixed[kFixedPartSize];
    if (file.Read(fixed, sizeof fixed) != sizeof fixed)
        throw UDEntryBadFormatException();
    int pos = fixed[44];
    int subtype = fixed[45];
    DWORD pref = ReadDword(fixed + 40);
    // Subtype 0 passes here although Validate rejects it for these parts of speech: a stored entry
    // may be readable and still not valid.
    bool badSubtype = (pos == kUDVerb && subtype > 9) ||
                      ((pos == kUDPreposition || pos == kUDAdjective) && subtype > 2);
    if (pos < 1 || pos > 7 || badSubtype || pref > 2)
        throw CorruptUDFile(file.Path());
    // The codes are checked before the first assignment, so a corrupt fixed part leaves the entry
    // as it was.
    for (int i = 0; i < kMaxForms; ++i) {
        weight[i] = static_cast<LONG>(ReadDword(fixed + 4 * i));
        flags[i] = ReadDword(fixed + 20 + 4 * i);
    }
    preference = pref;
    partOfSpeech = pos;
    // One byte serves three fields; the two that don't belong to the part of speech become 0, as
    // Validate demands.
    verbSubtype = pos == kUDVerb ? subtype : 0;
    prepositionSubtype = pos == kUDPreposition ? subtype : 0;
    adjectiveSubtype = pos == kUDAdjective ? subtype : 0;
    // The texts carry no tags, so their order alone identifies them: five forms, three slots,
    // translation, inflection, two postpositions. Empty ones are stored too.
    for (auto& text : form)
        text = file.ReadUtf8Text();
    for (auto& text : semanticSlot)
        text = file.ReadUtf8Text();
    translation = file.ReadUtf8Text();
    translationInflection = file.ReadUtf8Text();
    for (auto& text : postposition)
        text = file.ReadUtf8Text();
    Touch();
}

void UDEntryInOSS_EX::Write(MultiStreamFile& file) const
{
    unsigned char fixed[kFixedPartSize] = {};
    for (int i = 0; i < kMaxForms; ++i) {
        PutDword(fixed + 4 * i, static_cast<DWORD>(weight[i]));
        PutDword(fixed + 20 + 4 * i, flags[i]);
    }
    PutDword(fixed + 40, preference);
    fixed[44] = static_cast<unsigned char>(partOfSpeech);
    // Picks the one subtype that Read will assign back for this part of speech; the others aren't
    // stored.
    int subtype = partOfSpeech == kUDAdjective ? adjectiveSubtype
                  : partOfSpeech == kUDVerb    ? static_cast<int>(verbSubtype)
                  : partOfSpeech == kUDPreposition ? prepositionSubtype
                                                   : 0;
    fixed[45] = static_cast<unsigned char>(subtype);
    file.Write(fixed, sizeof fixed);
    for (const auto& text : form)
        file.WriteUtf8Text(text);
    for (const auto& text : semanticSlot)
        file.WriteUtf8Text(text);
    file.WriteUtf8Text(translation);
    file.WriteUtf8Text(translationInflection);
    for (const auto& text : postposition)
        file.WriteUtf8Text(text);
}

// Forms beyond the count for the part of speech lose their text, weight and flags together. Slots
// and postpositions are cut to the allowance: verb subtype 5 keeps one slot and no postposition.
// Since surplus text is discarded, the part of speech and subtype must be set before the call.
void UDEntryInOSS_EX::Normalize()
{
    for (int i = 0; i < kMaxForms; ++i) {
        if (i < FormCount()) {
            form[i] = TrimLeadingSpaceW(TrimTrailingSpaceW(CollapseSpaceW(form[i])));
        } else {
            form[i].clear();
            weight[i] = 0;
            flags[i] = 0;
        }
    }
    translation = text::ToUtf16(TrimSjisSpaces(NarrowFromWide(translation)));
    translationInflection = text::ToUtf16(TrimSjisSpaces(NarrowFromWide(translationInflection)));
    if (partOfSpeech == kUDVerb)
        prepositionSubtype = 0;
    else
        verbSubtype = 0;
    for (int j = SemanticSlotCount(); j < 3; ++j)
        semanticSlot[j].clear();
    if (!AllowsTranslationInflection(partOfSpeech))
        translationInflection.clear();
    for (int i = PostpositionCount(); i < 2; ++i)
        postposition[i].clear();
    Touch();
}

bool UDEntryInOSS_EX::Validate(ErrorCallback* callback) const
{
    // Only a valid result is reused. A failed entry is checked again on each call, so that the
    // callback hears of its problems every time.
    if (validated_ && valid_)
        return true;
    Reporter report(callback);
    const int pos = partOfSpeech;
    if (pos < 1 || pos > 7)
        report(kFieldPOS, 11);
    if (pos == kUDVerb) {
        if (verbSubtype == 0 || verbSubtype > 9)
            report(kFieldVerbSubtype, 11);
    } else if (verbSubtype != 0) {
        report(kFieldVerbSubtype, 15);
    }
    // Postpositions within the allowance are required and those beyond it forbidden. With verb
    // subtype 3, which allows one, an empty first gives error 12 and a filled second gives error
    // 14.
    for (int i = 0; i < 2; ++i) {
        if (i >= PostpositionCount()) {
            if (!postposition[i].empty())
                report(kFieldPostpositions, 14, i);
        } else if (postposition[i].empty()) {
            report(kFieldPostpositions, 12, i);
        } else if (!IsWellFormedSjis(NarrowFromWide(postposition[i]))) {
            report(kFieldPostpositions, 4, i);
        }
    }
    if (pos == kUDPreposition) {
        if (prepositionSubtype <= 0 || prepositionSubtype > 2)
            report(kFieldPrepositionSubtype, 11);
    } else if (prepositionSubtype != 0) {
        report(kFieldPrepositionSubtype, 16);
    }
    if (pos == kUDAdjective) {
        if (adjectiveSubtype <= 0 || adjectiveSubtype > 2)
            report(kFieldAdjectiveSubtype, 11);
    } else if (adjectiveSubtype != 0) {
        report(kFieldAdjectiveSubtype, 17);
    }
    if (preference > 2)
        report(kFieldPreference, 11);

    // Stays -1 when no form within the count has text.
    int first = -1;
    for (int i = 0; i < FormCount() && first < 0; ++i)
        if (!form[i].empty())
            first = i;
    if (first < 0) {
        report(kFieldForms, 7);
    } else {
        std::string narrow = NarrowFromWide(form[first]);
        if (narrow.size() > 1023)
            report(kFieldForms, 9);
        // A form must be single-byte text; a two-byte character gives the same error as malformed
        // text.
        if (!IsWellFormedSjis(narrow) || HasDoubleByteLead(narrow))
            report(kFieldForms, 4, first);
        std::vector<std::string> words = WordsOf(narrow);
        if (std::any_of(words.begin(), words.end(), [](const std::string& w) { return w.size() > 80; }))
            report(kFieldForms, 5, first);
        if (words.size() > 255)
            report(kFieldForms, 6, first);
    }

    std::string narrowTranslation = NarrowFromWide(translation);
    if (translation.empty())
        report(kFieldTranslation, 8);
    if (translation.size() > 1023)
        report(kFieldTranslation, 9);
    if (!IsWellFormedSjis(narrowTranslation))
        report(kFieldTranslation, 4);

    for (int i = FormCount(); i < kMaxForms; ++i)
        if (!form[i].empty())
            report(kFieldForms, 18, i);
    for (int j = SemanticSlotCount(); j < 3; ++j)
        if (!semanticSlot[j].empty())
            report(kFieldSemanticSlots, 19, j);
    for (int k = 0; k < SemanticSlotCount(); ++k) {
        if (semanticSlot[k].empty())
            continue;
        std::string narrow = NarrowFromWide(semanticSlot[k]);
        // An unknown label arrives as an exception and becomes error 20. The text passed with it
        // lives only as long as this pass of the loop, so a callback that keeps it must copy it.
        try {
            bool truncated = false;
            UserSemantics::ParseSemanticSlot(narrow, true, &truncated);
            if (truncated)
                report(kFieldSemanticSlots, 21, k, "8");
        } catch (const UserSemantics::InvalidSemanticLabel&) {
            report(kFieldSemanticSlots, 20, k, narrow.c_str());
        }
    }

    std::string narrowInflection = NarrowFromWide(translationInflection);
    if (!translationInflection.empty() && !AllowsTranslationInflection(pos))
        report(kFieldTranslationInflection, 22);
    if (!IsWellFormedSjis(narrowInflection))
        report(kFieldTranslationInflection, 4);
    if (translationInflection.size() >= 1040)
        report(kFieldTranslationInflection, 9);

    // That method reports to the same callback through a Reporter of its own, so only its failure
    // is carried over here; reporting again would double the message.
    if (!CheckPhraseWords(callback))
        report.Fail();

    int translationClass = TranslationClassForPOS(pos, static_cast<int>(verbSubtype), prepositionSubtype,
                                                  adjectiveSubtype);
    // The past form is tried only once the translation itself can be analysed, so an unusable
    // translation gives error 10 without a follow-up error 23.
    if (translationClass < 0 || !CanAnalyseJapanese(translationClass, narrowTranslation))
        report(kFieldTranslation, 10);
    else if (!IsOfferedPastForm(translationClass, narrowTranslation, narrowInflection))
        report(kFieldTranslationInflection, 23);

    validated_ = true;
    valid_ = report.Ok();
    return valid_;
}

// Checks that the words left out of the key are really there and agree between forms, as one key
// can't show a difference in them. An adjective of subtype 2 needs two words in its first form;
// verbs compare the endings of their forms.
bool UDEntryInOSS_EX::CheckPhraseWords(ErrorCallback* callback) const
{
    Reporter report(callback);
    if (partOfSpeech == kUDAdjective && adjectiveSubtype == 2) {
        if (WordsOf(NarrowFromWide(form[0])).size() < 2)
            report(kFieldForms, 1, 0);
        return report.Ok();
    }
    if (partOfSpeech != kUDVerb)
        return true;
    // These counts equal the trailing words in AllowanceOf for the same verb subtypes, and the two
    // must change together.
    std::size_t n = (verbSubtype == 2 || verbSubtype == 3 || verbSubtype == 6) ? 1
                    : (verbSubtype == 4 || verbSubtype == 8)                  ? 2
                                                                              : 0;
    if (n == 0)
        return true;
    std::vector<std::string> kept;
    for (int i = 0; i < FormCount(); ++i) {
        if (form[i].empty())
            continue;
        std::vector<std::string> words = WordsOf(NarrowFromWide(form[i]));
        if (kept.empty()) {
            // One word more than the tail is needed, or nothing would remain for the key. Without
            // a usable first form there is no tail to compare with, so the check ends here.
            if (words.size() < n + 1) {
                report(kFieldForms, 3, i);
                return false;
            }
            // The first filled form sets the tail for the rest. With n = 2, "take care of" keeps
            // "care" and "of"; "took care of" then passes, while "took care for" gives error 2.
            kept.assign(words.end() - static_cast<std::ptrdiff_t>(n), words.end());
            continue;
        }
        if (words.size() < n + 1) {
            report(kFieldForms, 2, i);
            continue;
        }
        for (std::size_t k = 0; k < n; ++k)
            if (words[words.size() - n + k] != kept[k])
                report(kFieldForms, 2, i);
    }
    return report.Ok();
}

// Texts are compared exactly, so entries that differ only in spacing are equal only after
// Normalize.
bool UDEntryInOSS_EX::Equals(const UDEntryInOSS_EX& other) const
{
    return partOfSpeech == other.partOfSpeech && verbSubtype == other.verbSubtype &&
           prepositionSubtype == other.prepositionSubtype && adjectiveSubtype == other.adjectiveSubtype &&
           form == other.form && semanticSlot == other.semanticSlot && translation == other.translation &&
           translationInflection == other.translationInflection && postposition == other.postposition;
}

// Cuts one word per step from the right, at the blank before it: with n = 2, "take care of"
// shrinks to "take care" and then to "take". A form with too few blanks is returned whole. Single
// blanks between words are assumed, which Normalize provides.
std::u16string UDEntryInOSS_EX::KeyTextOfForm(int index) const
{
    const std::u16string& text = form[index];
    int n = TrailingWordsOutOfKey();
    std::size_t end = text.size();
    for (int found = 0; found < n; ++found) {
        // Without this test, end - 1 would wrap round and rfind would search the whole text again.
        if (end == 0)
            return text;
        std::size_t blank = text.rfind(u' ', end - 1);
        if (blank == std::u16string::npos)
            return text;
        end = blank;
    }
    return text.substr(0, end);
}

int UDEntryInOSS_EX::LeaderIndex() const
{
    if (!leaderKnown_) {
        leaderIndex_ = 0;
        for (int i = 0; i < kMaxForms; ++i) {
            if (!form[i].empty()) {
                leaderIndex_ = i;
                break;
            }
        }
        leaderKnown_ = true;
    }
    return leaderIndex_;
}

} // namespace enja
