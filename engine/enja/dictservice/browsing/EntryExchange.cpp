/*
 * Turns user-dictionary entries into exchange text and back. On the way in, ImportEntry clears the
 * refusal flag, ImportEntryChild fills the entry from its elements and may set that flag, and
 * AddImportedEntry has StoreEntry convert, complete, validate and add the result. StoreEntry
 * answers with an HRESULT instead of throwing, so a refused entry does not end the import. The
 * flag is the only thing carried from reading an entry to storing it.
 */
#include "engine/enja/dictservice/browsing/EntryExchange.h"

#include "engine/enja/dict/JapaneseAnalysis.h"
#include "engine/enja/dictservice/COM_UDEntryGroup_EJ.h"
#include "engine/enja/dictservice/ServiceStrings.h"
#include "engine/enja/dictservice/UDEntryRecord.h"
#include "engine/enja/userdict/UDGrammarNotation.h"
#include "platform/com/Bstr.h"

namespace enja {

namespace {

constexpr HRESULT kEntryAlreadyPresent = static_cast<HRESULT>(0x80040201);
// A notice about an entry that still goes on to validation; the three types below are reported for
// entries that were not added.
constexpr int kPostpositionSupplied = 24;
constexpr int kEntryExists = 25;
constexpr int kSpecialRefused = 26;
constexpr int kEntryRefused = 27;

void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

UDPOSDescriptor DescriptorOf(const UDEntryInOSS_EX& record)
{
    UDPOSDescriptor descriptor;
    descriptor.grossPOS = record.partOfSpeech;
    descriptor.verbSubtype = static_cast<int>(record.verbSubtype);
    descriptor.prepositionSubtype = record.prepositionSubtype;
    descriptor.adjectiveSubtype = record.adjectiveSubtype;
    return descriptor;
}

bool TakesInflectionPattern(int partOfSpeech)
{
    return partOfSpeech == kUDAdjective || partOfSpeech == kUDVerb || partOfSpeech == kUDPreposition ||
           partOfSpeech == kUDPrepPhrase;
}

} // namespace

std::u16string MyExporter::ExportEntryContent(const Entry& entry, int level)
{
    return ProgressReportingExporter::ExportEntryContent(entry, level) + WritePostpositions(entry, level);
}

std::u16string MyExporter::WritePostpositions(const Entry& entry, int level)
{
    const auto userEntry = com::QueryAs<IDictionaryLookupResultEntry_UDEntry_EJ>(entry.Get());
    if (userEntry == nullptr)
        return {};
    std::u16string text;
    for (UINT i = 0; i < 2; ++i) {
        com::Bstr postposition;
        ThrowIfFailed(userEntry->get_Postposition(i, postposition.ReleaseAndGetAddressOf()));
        if (TextOf(postposition.Get()).empty())
            continue;
        // Index 0 gives "Postposition1" and index 1 "Postposition2". The number follows the slot,
        // so an entry with only its second postposition filled writes "Postposition2" alone and
        // gets it back in the same slot on import.
        const std::u16string name = u"Postposition" + std::u16string(1, static_cast<char16_t>(u'1' + i));
        text += Indent(level) + Element(name, TextOf(postposition.Get())) + u"\r\n";
    }
    return text;
}

MyImporter::MyImporter(IUnknown* browsing, IUDFile* file, IDispatch* errors, IDispatch* progress)
    : ProgressReportingImporter(browsing, progress), file_(file), errors_(errors), errorHelper_(errors)
{
}

void MyImporter::ImportEntry(xml::Node entryElement)
{
    // Must come before the base reads the element, or one entry's refused count would refuse the
    // next entry as well.
    countRefused_ = false;
    ProgressReportingImporter::ImportEntry(entryElement);
}

void MyImporter::ImportEntryChild(IDictionaryLookupResultEntry_UDEntry* entry, xml::Node child)
{
    const std::u16string name = child.Name();
    // Both names tested with this prefix, "Postposition" and "PreferredPOS", are 12 characters
    // long; a shorter name is simply taken whole.
    const std::u16string_view prefix = std::u16string_view(name).substr(0, 12);
    if (prefix == u"Postposition") {
        const auto withPostpositions = com::QueryAs<IDictionaryLookupResultEntry_UDEntry_EJ>(entry);
        // An element such as "Postposition3" is passed over without an error, as is a postposition
        // for an entry that has no room for one.
        if (withPostpositions == nullptr || (name != u"Postposition1" && name != u"Postposition2"))
            return;
        ThrowIfFailed(withPostpositions->put_Postposition(name == u"Postposition1" ? 0 : 1,
                                                          com::Bstr(child.Text()).Get()));
        return;
    }
    if (prefix == u"PreferredPOS") {
        // The element's presence is the mark: its text is not read.
        ThrowIfFailed(entry->put_PreferredPOS(1));
        return;
    }
    if (name != u"LearningData") {
        ProgressReportingImporter::ImportEntryChild(entry, child);
        return;
    }
    // A count the entry cannot hold (outside -1 to 1) refuses this entry only.
    try {
        ProgressReportingImporter::ImportEntryChild(entry, child);
    } catch (HRESULT hr) {
        // Any other failure travels on to the caller of the import.
        if (hr != E_INVALIDARG)
            throw;
        countRefused_ = true;
    }
}

void MyImporter::AddImportedEntry(IDictionaryLookupResultEntry_UDEntry* entry)
{
    const HRESULT hr = StoreEntry(entry);
    if (SUCCEEDED(hr)) {
        ++added_;
        return;
    }
    // Without an error interface the refused entry is skipped silently; only Added() shows the
    // difference.
    if (!errorHelper_.HasErrorInterface())
        return;
    int errorType = kEntryRefused;
    // Tested before the part of speech, so a "Special" entry that is already present is reported
    // as a duplicate.
    if (hr == kEntryAlreadyPresent) {
        errorType = kEntryExists;
    } else {
        com::Bstr partOfSpeech;
        if (SUCCEEDED(entry->get_SourcePartOfSpeech(partOfSpeech.ReleaseAndGetAddressOf())) &&
            TextOf(partOfSpeech.Get()) == u"Special")
            errorType = kSpecialRefused;
    }
    ReportUDEntryError(errorHelper_, entry, errorType);
}

HRESULT MyImporter::StoreEntry(IDictionaryLookupResultEntry_UDEntry* entry)
{
    // AddImportedEntry then reports this like any other refusal.
    if (countRefused_)
        return E_INVALIDARG;
    try {
        UDEntryInOSS_EX record = UDEntryToRecord(entry, errors_.Get());
        // Has to precede MakeEntryGroup, so that the group that is validated and stored is built
        // from the completed record.
        CompleteJapaneseFields(entry, record);
        const com::ComPtr<IUDEntryGroup> group = MakeEntryGroup(record);
        const HRESULT valid = group->Validate(errors_.Get(), entry);
        // Validate can answer S_FALSE, which counts as success to SUCCEEDED; it is turned into
        // E_INVALIDARG so that the caller neither counts nor keeps the entry.
        if (valid != S_OK)
            return FAILED(valid) ? valid : E_INVALIDARG;
        return file_->AddEntry(group.Get(), nullptr);
    } catch (HRESULT hr) {
        return hr;
    } catch (...) {
        return E_FAIL;
    }
}

void MyImporter::CompleteJapaneseFields(IDictionaryLookupResultEntry_UDEntry* entry, UDEntryInOSS_EX& record)
{
    const UDPOSDescriptor descriptor = DescriptorOf(record);
    if (TakesInflectionPattern(record.partOfSpeech)) {
        const int translationClass = TranslationClassForPOS(descriptor.grossPOS, descriptor.verbSubtype,
                                                            descriptor.prepositionSubtype, descriptor.adjectiveSubtype);
        const JapaneseFormsResult forms = JapaneseForms(translationClass, NarrowFromWide(record.translation));
        if (forms.status == 0 && forms.ambiguity == 0) {
            // Cleared in the entry as well as in the record, since Validate is given both the
            // entry and the group made from the record.
            ThrowIfFailed(entry->put_TranslationInflectionPattern(com::Bstr(u"").Get()));
            record.translationInflection.clear();
        }
    }
    const PostpositionMenu& menu = PostpositionMenuForPOS(descriptor);
    for (int i = 0; i < record.PostpositionCount() && i < 2; ++i) {
        // A postposition read from the text is kept; an empty one stays empty when the class has
        // no menu to choose from.
        if (!record.postposition[i].empty() || menu.empty())
            continue;
        record.postposition[i] = WideFromNarrow(menu.front());
        if (errorHelper_.HasErrorInterface())
            ReportUDEntryError(errorHelper_, entry, kPostpositionSupplied);
    }
    record.Touch();
}

} // namespace enja
