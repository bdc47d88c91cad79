/*
 * Reads COM properties through two shared helpers, one for a single text and one for a list chosen
 * by a name, and turns failing calls into exceptions. Each constructor queries the given object
 * once and keeps the interface, or nothing when the object lacks it. The getters fetch that
 * interface through Entry() or Schema(), which throw when it is absent, and hand it to a helper
 * together with a pointer to the property's method. Learning counts take another route: a free
 * function queries the entry for a second interface at each call.
 */
#include "common/services/DictionaryLookupResultEntryRef.h"
#include "common/services/ThrowIfFailed.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"

namespace client {

namespace {

// The text of a property that answers a BSTR.
template <class Interface>
std::u16string ReadText(Interface& object, HRESULT (Interface::*property)(BSTR*))
{
    // Interface is deduced from both the object and the method pointer, so the property must be
    // declared in that very interface; one inherited from a base interface would not compile here.
    com::Bstr text;
    ThrowIfFailed((object.*property)(text.ReleaseAndGetAddressOf()));
    // The result is a string of its own, so it stays valid after the BSTR holder goes out of
    // scope.
    return text.String();
}

// The texts of a property that takes a name and answers an array of texts in a VARIANT.
template <class Interface>
std::vector<std::u16string> ReadList(Interface& object, HRESULT (Interface::*property)(BSTR, VARIANT*),
                                     std::u16string_view name)
{
    // A BSTR carries its length and a terminator, which a string view does not, so the name is
    // copied into one that lives until the call has returned.
    const com::Bstr argument(name);
    com::Variant answer;
    ThrowIfFailed((object.*property)(argument.Get(), answer.Get()));
    std::vector<std::u16string> texts;
    // A call can succeed and still answer something that does not convert to a list of texts,
    // hence the second check; the caller gets a whole list or an exception.
    ThrowIfFailed(com::ReadVariantArray(*answer.Get(), &texts));
    return texts;
}

} // namespace

// An object without the interface is no error at this point: the wrapper stays empty, which a
// caller can test with operator bool, and the first getter throws.
DictionaryLookupResultEntryRef::DictionaryLookupResultEntryRef(IUnknown* object)
    : entry_(com::QueryAs<IDictionaryLookupResultEntry>(object))
{
}

IDictionaryLookupResultEntry& DictionaryLookupResultEntryRef::Entry() const
{
    // What is thrown is a bare HRESULT value, not a class derived from std::exception, so handlers
    // must catch it by that type.
    if (!entry_)
        throw E_NOINTERFACE;
    return *entry_;
}

std::u16string DictionaryLookupResultEntryRef::GetSourcePartOfSpeech() const
{
    // Entry() runs before the helper is entered, so an empty wrapper throws before the property is
    // touched. The other getters follow the same order.
    return ReadText(Entry(), &IDictionaryLookupResultEntry::get_SourcePartOfSpeech);
}

std::u16string DictionaryLookupResultEntryRef::GetSourceSubPartOfSpeech() const
{
    return ReadText(Entry(), &IDictionaryLookupResultEntry::get_SourceSubPartOfSpeech);
}

std::u16string DictionaryLookupResultEntryRef::GetSourceInflectionPattern() const
{
    return ReadText(Entry(), &IDictionaryLookupResultEntry::get_SourceInflectionPattern);
}

std::u16string DictionaryLookupResultEntryRef::GetSourceGender() const
{
    return ReadText(Entry(), &IDictionaryLookupResultEntry::get_SourceGender);
}

std::u16string DictionaryLookupResultEntryRef::GetSourceDialect() const
{
    return ReadText(Entry(), &IDictionaryLookupResultEntry::get_SourceDialect);
}

std::vector<std::u16string>
DictionaryLookupResultEntryRef::GetSourceInflection(std::u16string_view inflectionName) const
{
    return ReadList(Entry(), &IDictionaryLookupResultEntry::get_SourceInflection, inflectionName);
}

std::u16string DictionaryLookupResultEntryRef::GetTranslationPartOfSpeech() const
{
    return ReadText(Entry(), &IDictionaryLookupResultEntry::get_TranslationPartOfSpeech);
}

std::u16string DictionaryLookupResultEntryRef::GetTranslationSubPartOfSpeech() const
{
    return ReadText(Entry(), &IDictionaryLookupResultEntry::get_TranslationSubPartOfSpeech);
}

std::u16string DictionaryLookupResultEntryRef::GetTranslationInflectionPattern() const
{
    return ReadText(Entry(), &IDictionaryLookupResultEntry::get_TranslationInflectionPattern);
}

std::u16string DictionaryLookupResultEntryRef::GetTranslationGender() const
{
    return ReadText(Entry(), &IDictionaryLookupResultEntry::get_TranslationGender);
}

std::u16string DictionaryLookupResultEntryRef::GetTranslationDialect() const
{
    return ReadText(Entry(), &IDictionaryLookupResultEntry::get_TranslationDialect);
}

std::vector<std::u16string>
DictionaryLookupResultEntryRef::GetTranslationInflection(std::u16string_view inflectionName) const
{
    return ReadList(Entry(), &IDictionaryLookupResultEntry::get_TranslationInflection, inflectionName);
}

std::vector<std::u16string> DictionaryLookupResultEntryRef::GetSemanticSlot(std::u16string_view slotName) const
{
    return ReadList(Entry(), &IDictionaryLookupResultEntry::get_SemanticSlot, slotName);
}

float GetLearningCount(const DictionaryLookupResultEntryRef& entry, std::u16string_view inflectionName)
{
    // The interface is queried afresh and released on return; an entry can therefore be valid for
    // all its getters and still fail here.
    const auto learning = com::QueryAs<IDictionaryLookupResultEntry_LearningData>(entry.Get());
    if (!learning)
        throw E_NOINTERFACE;
    const com::Bstr name(inflectionName);
    // Set beforehand so that a call that reports success without writing the count does not leave
    // an uninitialised value to return.
    float count = -2.0F;
    ThrowIfFailed(learning->get_LearningCount(name.Get(), &count));
    return count;
}

DictionaryBrowsingSchemaRef::DictionaryBrowsingSchemaRef(IUnknown* object)
    : schema_(com::QueryAs<IDictionaryBrowsingSchema>(object))
{
}

IDictionaryBrowsingSchema& DictionaryBrowsingSchemaRef::Schema() const
{
    // The same guard as in Entry(): the reference returned is valid only while this wrapper holds
    // the interface.
    if (!schema_)
        throw E_NOINTERFACE;
    return *schema_;
}

std::u16string DictionaryBrowsingSchemaRef::GetSourceLanguage() const
{
    return ReadText(Schema(), &IDictionaryBrowsingSchema::get_SourceLanguage);
}

std::u16string DictionaryBrowsingSchemaRef::GetTranslationLanguage() const
{
    return ReadText(Schema(), &IDictionaryBrowsingSchema::get_TranslationLanguage);
}

std::vector<std::u16string>
DictionaryBrowsingSchemaRef::GetSourceInflectionNames(std::u16string_view partOfSpeech) const
{
    return ReadList(Schema(), &IDictionaryBrowsingSchema::get_SourceInflectionNames, partOfSpeech);
}

std::vector<std::u16string>
DictionaryBrowsingSchemaRef::GetTranslationInflectionNames(std::u16string_view partOfSpeech) const
{
    return ReadList(Schema(), &IDictionaryBrowsingSchema::get_TranslationInflectionNames, partOfSpeech);
}

std::vector<std::u16string> DictionaryBrowsingSchemaRef::GetSemanticSlotNames(std::u16string_view partOfSpeech) const
{
    return ReadList(Schema(), &IDictionaryBrowsingSchema::get_SemanticSlotNames, partOfSpeech);
}

} // namespace client
