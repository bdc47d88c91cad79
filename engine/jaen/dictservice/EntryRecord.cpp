/*
 * Holds one dictionary entry that several threads may read and change. The public methods take the
 * lock and return copies, so no reference to the guarded data gets out. Beside the entry it keeps
 * the English part of speech and the joined translation text, both worked out at construction.
 * Access to a translation goes through Grown, which lengthens the list as needed; clearing its
 * attributes does not.
 */
#include "engine/jaen/dictservice/EntryRecord.h"

#include "engine/jaen/dictservice/EntryPartsOfSpeech.h"
#include "platform/base/HResult.h"

#include <algorithm>

namespace jaen {

namespace {

constexpr std::u16string_view kProperNoun = u"固有名詞";
constexpr std::u16string_view kGender = u"姓別";

// Taking the container type as a parameter lets one search serve both uses: a const list gives
// ValueOf a read-only iterator, a mutable one lets Assign write through it.
template <class Attributes>
auto FindAttribute(Attributes& attributes, std::u16string_view name)
{
    return std::find_if(attributes.begin(), attributes.end(),
                        [&](const EntryAttribute& attribute) { return attribute.name == name; });
}

std::u16string ValueOf(const std::vector<EntryAttribute>& attributes, std::u16string_view name)
{
    const auto found = FindAttribute(attributes, name);
    return found == attributes.end() ? std::u16string() : found->value;
}

// Changes the first attribute of that name or appends a new one, so it never adds a second of the
// same name.
void Assign(std::vector<EntryAttribute>& attributes, std::u16string_view name, std::u16string_view value)
{
    const auto found = FindAttribute(attributes, name);
    if (found != attributes.end())
        found->value = value;
    else
        attributes.emplace_back(std::u16string(name), std::u16string(value));
}

} // namespace

// Both later initialisers read entry_, so the class must declare entry_ before those two members.
// The joined text is that of the translations as handed in; SetTranslation does not renew it.
EntryRecord::EntryRecord(DictionaryLookupResult entry)
    : entry_(std::move(entry)),
      sourcePartOfSpeech_(JapanesePOSToEnglish(entry_.partOfSpeech)),
      translationText_(JoinTranslationTexts(entry_.translations))
{
}

DictionaryLookupResult EntryRecord::Entry() const
{
    const std::lock_guard lock(lock_);
    return entry_;
}

std::u16string EntryRecord::DictionaryName() const
{
    const std::lock_guard lock(lock_);
    return entry_.dictionaryName;
}

std::u16string EntryRecord::Headword() const
{
    const std::lock_guard lock(lock_);
    return entry_.headword;
}

std::u16string EntryRecord::SourcePartOfSpeech() const
{
    const std::lock_guard lock(lock_);
    return sourcePartOfSpeech_;
}

std::u16string EntryRecord::TranslationText() const
{
    const std::lock_guard lock(lock_);
    return translationText_;
}

std::optional<std::u16string> EntryRecord::ProperNounGender() const
{
    const std::lock_guard lock(lock_);
    // The library name is compared, not the English one: a 地名 entry shows as ProperNoun but has no
    // gender here. For 固有名詞 a missing attribute reads as 男, while an empty one is returned empty.
    if (entry_.partOfSpeech != kProperNoun)
        return std::nullopt;
    const auto found = FindAttribute(entry_.attributes, kGender);
    return found == entry_.attributes.end() ? std::u16string(u"男") : found->value;
}

std::u16string EntryRecord::SourceAttribute(std::u16string_view name) const
{
    const std::lock_guard lock(lock_);
    return ValueOf(entry_.attributes, name);
}

void EntryRecord::SetSourcePartOfSpeech(std::u16string_view english)
{
    // The name is looked up before the lock is taken, which keeps the locked part short. An
    // English name without a library counterpart is kept as given, while the library name becomes
    // empty.
    std::u16string japanese = EnglishPOSToJapanese(english);
    const std::lock_guard lock(lock_);
    sourcePartOfSpeech_ = english;
    entry_.partOfSpeech = std::move(japanese);
}

void EntryRecord::SetHeadword(std::u16string_view headword)
{
    const std::lock_guard lock(lock_);
    entry_.headword = headword;
}

void EntryRecord::SetProperNounGender(std::u16string_view gender)
{
    const std::lock_guard lock(lock_);
    // On any other part of speech the call changes nothing and reports nothing, so the part of
    // speech has to be set before the gender.
    if (entry_.partOfSpeech == kProperNoun)
        Assign(entry_.attributes, kGender, gender);
}

void EntryRecord::SetSourceAttribute(std::u16string_view name, std::u16string_view value)
{
    const std::lock_guard lock(lock_);
    Assign(entry_.attributes, name, value);
}

void EntryRecord::ClearSourceAttributes()
{
    const std::lock_guard lock(lock_);
    entry_.attributes.clear();
}

// The caller must hold lock_ and may use the reference only while holding it, since a later call
// can move the list. With one translation present, index 2 makes the list three long, items 1 and
// 2 being empty. An index outside 0 to kTranslationLimit - 1 throws before anything is changed.
TranslationInfo& EntryRecord::Grown(std::int32_t index)
{
    if (index < 0 || index >= kTranslationLimit)
        throw E_INVALIDARG;
    const auto needed = static_cast<std::size_t>(index) + 1;
    if (entry_.translations.size() < needed)
        entry_.translations.resize(needed);
    return entry_.translations[static_cast<std::size_t>(index)];
}

// Not const, because even reading a translation that does not exist yet creates it, along with
// those before it.
std::u16string EntryRecord::Translation(std::int32_t index)
{
    const std::lock_guard lock(lock_);
    return Grown(index).text;
}

void EntryRecord::SetTranslation(std::int32_t index, std::u16string_view text)
{
    const std::lock_guard lock(lock_);
    Grown(index).text = text;
}

std::u16string EntryRecord::TranslationAttribute(std::int32_t index, std::u16string_view name)
{
    const std::lock_guard lock(lock_);
    return ValueOf(Grown(index).attributes, name);
}

void EntryRecord::SetTranslationAttribute(std::int32_t index, std::u16string_view name, std::u16string_view value)
{
    const std::lock_guard lock(lock_);
    Assign(Grown(index).attributes, name, value);
}

void EntryRecord::ClearTranslationAttributes(std::int32_t index)
{
    const std::lock_guard lock(lock_);
    // An index outside the list is ignored: there is nothing to clear, so the list neither grows
    // nor does the call throw.
    if (index >= 0 && static_cast<std::size_t>(index) < entry_.translations.size())
        entry_.translations[static_cast<std::size_t>(index)].attributes.clear();
}

} // namespace jaen
