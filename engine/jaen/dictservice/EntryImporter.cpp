/*
 * Reads an exchange document into one user dictionary. HandleDocumentElement notes the version and
 * opens a batch, then lets the base class walk the document; ImportEntryChild fills an entry from
 * its child elements, and AddImportedEntry passes the finished entry to StoreEntry, which
 * validates it, looks for duplicates and adds it to the batch. EndBatch closes the batch and
 * reports the refused records. The version, the batch and the set of imported keys belong to one
 * document, so entries can be stored only while HandleDocumentElement is running.
 */
#include "engine/jaen/dictservice/EntryImporter.h"

#include "common/services/ThrowIfFailed.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/dictservice/DictionaryBrowsingEntries.h"
#include "engine/jaen/dictservice/EntryValidation.h"
#include "engine/jaen/dictservice/ExchangeTables.h"
#include "engine/jaen/dictservice/UDValidationResult.h"
#include "engine/server/TranslationErrorHelper.h"
#include "platform/com/Bstr.h"

namespace jaen {

namespace {

using UDEntry = IDictionaryLookupResultEntry_UDEntry;
using client::ThrowIfFailed;

constexpr std::u16string_view kBaseForm = u"Base Form";
constexpr std::u16string_view kEnglishPartOfSpeech = u"英品詞";
constexpr std::u16string_view kKind = u"種類";
constexpr std::u16string_view kMeaning = u"意味";
constexpr std::u16string_view kAdverb = u"adverb";

// Throws when the entry does not offer the library interface, so the helpers below use the result
// unchecked. The returned pointer holds its reference until the end of the calling expression,
// which covers the one call made through it.
com::ComPtr<IRerurivDictionaryLookupResultEntry> LibraryFace(UDEntry* entry)
{
    com::ComPtr<IRerurivDictionaryLookupResultEntry> face;
    ThrowIfFailed(entry->QueryInterface(IID_IRerurivDictionaryLookupResultEntry, face.ReleaseAndGetVoidAddress()));
    return face;
}

void PutSourceAttribute(UDEntry* entry, std::u16string_view name, std::u16string_view value)
{
    ThrowIfFailed(LibraryFace(entry)->put_SourceAttribute(com::Bstr(name).Get(), com::Bstr(value).Get()));
}

std::u16string SourceAttribute(UDEntry* entry, std::u16string_view name)
{
    com::Bstr value;
    ThrowIfFailed(LibraryFace(entry)->get_SourceAttribute(com::Bstr(name).Get(), value.ReleaseAndGetAddressOf()));
    return value.String();
}

void PutTranslationAttribute(UDEntry* entry, LONG index, std::u16string_view name, std::u16string_view value)
{
    ThrowIfFailed(
        LibraryFace(entry)->put_TranslationAttribute(index, com::Bstr(name).Get(), com::Bstr(value).Get()));
}

std::u16string TranslationAttribute(UDEntry* entry, LONG index, std::u16string_view name)
{
    com::Bstr value;
    ThrowIfFailed(
        LibraryFace(entry)->get_TranslationAttribute(index, com::Bstr(name).Get(), value.ReleaseAndGetAddressOf()));
    return value.String();
}

void PutSourcePartOfSpeech(UDEntry* entry, std::u16string_view partOfSpeech)
{
    ThrowIfFailed(entry->put_SourcePartOfSpeech(com::Bstr(partOfSpeech).Get()));
}

std::u16string SourcePartOfSpeech(UDEntry* entry)
{
    com::Bstr partOfSpeech;
    ThrowIfFailed(entry->get_SourcePartOfSpeech(partOfSpeech.ReleaseAndGetAddressOf()));
    return partOfSpeech.String();
}

// Clears the attributes of the side: the headword's, or those of the translation.
void ClearSide(UDEntry* entry, bool isSource, LONG index)
{
    if (isSource)
        ThrowIfFailed(LibraryFace(entry)->ClearSourceAttribute());
    else
        ThrowIfFailed(LibraryFace(entry)->ClearTranslationAttribute(index));
}

// Text and comments between the elements are dropped; the order of the elements is kept.
std::vector<xml::Node> ChildElements(xml::Node node)
{
    std::vector<xml::Node> elements = node.ChildNodes();
    std::erase_if(elements, [](const xml::Node& child) { return child.Type() != xml::NodeType::Element; });
    return elements;
}

// Serves the cases where no single field is to blame, hence kNoField and the empty texts; the
// entry object itself tells the client which one was left out.
void ReportNotWritten(IDispatch* errors, IDispatch* entry)
{
    server::IUDTranslationErrorHelper(errors).LogUDValidationError(server::kSeverityError, kEntryNotWritten,
                                                                   kNoField, u"", u"", entry, u"");
}

} // namespace

EntryImporter::EntryImporter(IUnknown* service, IDispatch* preferences, std::u16string dictionary, IDispatch* errors,
                             IDispatch* progress)
    : ProgressReportingImporter(service, progress), preferences_(preferences), dictionary_(std::move(dictionary)),
      errors_(errors)
{
}

void EntryImporter::HandleDocumentElement(xml::Node element)
{
    // A null element is left to the base class alone: no batch is opened and none has to be ended.
    if (!element) {
        ProgressReportingImporter::HandleDocumentElement(element);
        return;
    }
    // Another root name or a missing version attribute leaves version_ empty. Later code tests
    // only for "1.0", so an empty or unknown version is read by the rules of "1.1".
    version_ = element.Name() == u"DictEntryExportData" ? element.Attribute(u"version").value_or(u"") : u"";
    // Keys of an earlier document must not count as duplicates in this one. The batch has to exist
    // before the base class walks the entries, because StoreEntry uses batch_ without checking it.
    importedKeys_.clear();
    batch_.emplace(preferences_.Get(), dictionary_);
    try {
        ProgressReportingImporter::HandleDocumentElement(element);
    } catch (...) {
        // The failure that ends the import is the one the client hears of.
        try {
            EndBatch();
        } catch (...) {
        }
        throw;
    }
    // This call stands outside the try block, so that a failure in it does not run EndBatch a
    // second time on a batch that is already gone.
    EndBatch();
}

void EntryImporter::EndBatch()
{
    // The batch is moved out and the members are reset before End() runs. If End() throws, no
    // finished batch or old key stays behind in the importer. A batch must be open on entry, since
    // batch_ is dereferenced unchecked.
    UserDictionaryImport batch = std::move(*batch_);
    batch_.reset();
    importedKeys_.clear();
    for (DictionaryLookupResult& refused : batch.End().refused) {
        // The library hands back plain records, while the error report takes an object, so each
        // refused record is wrapped in an entry again.
        const auto entry = DictionaryBrowsingUDEntry::Create(std::move(refused));
        ReportNotWritten(errors_.Get(), static_cast<IDictionaryLookupResultEntry*>(entry.Get()));
    }
}

// WordFeatures and Semantics are read whatever the version of the text; only the Language elements
// are read differently for each version. Names not listed here go to the base class.
void EntryImporter::ImportEntryChild(UDEntry* entry, xml::Node child)
{
    const std::u16string name = child.Name();
    if (name == u"Language")
        ImportLanguageElement(entry, child);
    else if (name == u"WordFeatures")
        ImportWordFeatures(entry, child);
    else if (name == u"Semantics")
        ImportSemantics(entry, child);
    else
        ProgressReportingImporter::ImportEntryChild(entry, child);
}

void EntryImporter::ImportLanguageElement(UDEntry* entry, xml::Node element)
{
    const std::optional<std::u16string> language = element.Attribute(u"Name");
    if (!language)
        return;
    // A Language element that names neither language of the schema is ignored without a report.
    // Should both languages of the schema be the same, the element counts as the source.
    const bool isSource = *language == Schema().GetSourceLanguage();
    if (!isSource && *language != Schema().GetTranslationLanguage())
        return;
    if (version_ == u"1.0")
        ImportLanguageOfVersion10(entry, element, isSource);
    else
        ImportLanguageOfVersion11(entry, element, isSource);
}

void EntryImporter::ImportLanguageOfVersion11(UDEntry* entry, xml::Node element, bool isSource)
{
    LONG index = -1;
    for (const xml::Node& child : element.ChildNodes()) {
        ++index;
        if (child.Name() != u"POS")
            continue;
        // A POS element without a name is passed over whole, its inflections and features
        // included.
        const std::optional<std::u16string> partOfSpeech = child.Attribute(u"Name");
        if (!partOfSpeech)
            continue;
        // Clearing has to come first: the English part of speech is itself kept as a translation
        // attribute and would be lost if the attributes were cleared after it was set.
        ClearSide(entry, isSource, index);
        if (isSource)
            PutSourcePartOfSpeech(entry, *partOfSpeech);
        else
            PutTranslationAttribute(entry, index, kEnglishPartOfSpeech, *partOfSpeech);
        ImportPOSContents(entry, child, isSource, index);
    }
}

// In this version the part of speech is the text of the POS element and Inflections stands beside
// it, not inside it. The side therefore has a single translation, and index 0 is used throughout.
void EntryImporter::ImportLanguageOfVersion10(UDEntry* entry, xml::Node element, bool isSource)
{
    for (const xml::Node& child : ChildElements(element)) {
        const std::u16string name = child.Name();
        if (name == u"Inflections") {
            ImportInflections(entry, child, isSource, 0);
            continue;
        }
        if (name != u"POS")
            continue;
        const std::u16string partOfSpeech = child.Text();
        // One old name can map to a part of speech for each side; the source side uses only
        // mapped.source, the translation side only mapped.translation.
        const Version10PartsOfSpeech mapped = MapVersion10PartOfSpeech(partOfSpeech);
        if (isSource) {
            ClearSide(entry, true, 0);
            PutSourcePartOfSpeech(entry, mapped.source);
            continue;
        }
        // When the mapping gives no English part of speech, it is derived from the source part of
        // speech the entry has at this moment. The result thus depends on the source Language
        // element having been read before the translation one.
        const std::u16string english = mapped.translation.empty()
                                           ? std::u16string(DerivedTranslationPartOfSpeech(SourcePartOfSpeech(entry)))
                                           : std::u16string(mapped.translation);
        ClearSide(entry, false, 0);
        PutTranslationAttribute(entry, 0, kEnglishPartOfSpeech, english);
        // The name is passed on here as it stands in the text, unlike the attribute above, which
        // takes the mapped or derived one.
        ThrowIfFailed(entry->put_TranslationPartOfSpeech(com::Bstr(partOfSpeech).Get()));
    }
}

void EntryImporter::ImportPOSContents(UDEntry* entry, xml::Node element, bool isSource, LONG index)
{
    for (const xml::Node& child : ChildElements(element)) {
        if (child.Name() == u"Inflections")
            ImportInflections(entry, child, isSource, index);
        else if (child.Name() == u"Features")
            ImportFeatures(entry, child, isSource, index);
    }
}

void EntryImporter::ImportInflections(UDEntry* entry, xml::Node element, bool isSource, LONG index)
{
    for (const xml::Node& child : ChildElements(element)) {
        // The version decides which element names count as the base form: a set of names for
        // "1.0", only Base-Form otherwise. Other inflections are skipped.
        if (version_ == u"1.0" ? !IsVersion10BaseForm(child.Name()) : child.Name() != u"Base-Form")
            continue;
        const com::Bstr text(child.Text());
        if (isSource)
            ThrowIfFailed(entry->put_SourceInflection(com::Bstr(kBaseForm).Get(), text.Get()));
        else
            ThrowIfFailed(LibraryFace(entry)->put_TranslationTranslation(index, text.Get()));
    }
}

// The element name is used as the attribute name as it stands, without a look at the tables, and
// an empty element writes an empty value.
void EntryImporter::ImportFeatures(UDEntry* entry, xml::Node element, bool isSource, LONG index)
{
    for (const xml::Node& child : ChildElements(element)) {
        if (isSource)
            PutSourceAttribute(entry, child.Name(), child.Text());
        else
            PutTranslationAttribute(entry, index, child.Name(), child.Text());
    }
}

// Only the first slot is read; a place name makes the entry a proper noun of that kind,
// after which no later category of the slot counts.
void EntryImporter::ImportSemantics(UDEntry* entry, xml::Node element)
{
    for (const xml::Node& slot : ChildElements(element)) {
        if (slot.Name() != u"Slot" || slot.Attribute(u"Name") != u"1")
            continue;
        for (const xml::Node& atom : ChildElements(slot)) {
            const std::u16string category = atom.Text();
            // A kind that is already set stops the reading, whether it came from a place name in
            // this slot or was on the entry before. The attribute is asked again for each category
            // because the loop itself may set it.
            if (category.empty() || !SourceAttribute(entry, kKind).empty())
                continue;
            // Categories without a meaning in the table are skipped and leave the entry unchanged.
            const std::optional<std::u16string_view> meaning = MeaningOfCategory(category);
            if (!meaning)
                continue;
            if (category == kPlaceNameCategory) {
                PutSourcePartOfSpeech(entry, kPlaceNamePartOfSpeech);
                PutSourceAttribute(entry, kKind, kPlaceNameKind);
            }
            // Each known category writes the same attribute, so the last one read stays. With
            // categories A, B, place name, C, the meaning ends as that of the place name: it
            // replaces B, and C is no longer looked at.
            PutSourceAttribute(entry, kMeaning, *meaning);
        }
    }
}

void EntryImporter::ImportWordFeatures(UDEntry* entry, xml::Node element)
{
    com::ComPtr<IRerurivDictionaryLookupResultEntry> face;
    // An entry without the library interface is left as it is here, whereas the helpers would
    // throw.
    if (FAILED(entry->QueryInterface(IID_IRerurivDictionaryLookupResultEntry, face.ReleaseAndGetVoidAddress())))
        return;
    using Target = WordFeatureChange::Target;
    for (const xml::Node& child : ChildElements(element)) {
        const WordFeatureChange change = WordFeatureChangeOf(child.Name(), child.Text());
        switch (change.target) {
        case Target::None:
            break;
        case Target::TranslationAttribute:
            // An appended change is joined to the present value without a separator: "a" followed
            // by an appended "b" gives "ab". Other changes replace the value, so the order of the
            // features in the text matters.
            PutTranslationAttribute(
                entry, 0, change.attribute,
                change.appended ? TranslationAttribute(entry, 0, change.attribute) + change.value : change.value);
            break;
        case Target::SourceAttribute:
            PutSourceAttribute(entry, change.attribute, change.value);
            break;
        case Target::AdverbTranslation:
            // The adverb becomes a second translation at index 1 with its own part of speech; the
            // main translation at index 0 is not touched.
            ThrowIfFailed(face->put_TranslationTranslation(1, com::Bstr(change.value).Get()));
            PutTranslationAttribute(entry, 1, kEnglishPartOfSpeech, kAdverb);
            break;
        }
    }
}

void EntryImporter::AddImportedEntry(UDEntry* entry)
{
    com::ComPtr<IDispatch> object;
    if (FAILED(entry->QueryInterface(IID_IDispatch, object.ReleaseAndGetVoidAddress())))
        return;
    // Nothing may leave this function, or one bad entry would end the whole import. The report
    // itself can fail too, which is why it has a try block of its own.
    try {
        StoreEntry(object.Get());
    } catch (...) {
        // The entry could not be checked or gathered: the client hears of it, the import
        // goes on.
        try {
            ReportNotWritten(errors_.Get(), object.Get());
        } catch (...) {
        }
    }
}

void EntryImporter::StoreEntry(IDispatch* entry)
{
    UDValidationResult result;
    // Validation comes first, so an invalid entry costs no dictionary look-up. Its findings are
    // logged from result, which the duplicate checks below also fill.
    if (!ValidateJEEntry(entry, preferences_.Get(), result)) {
        LogUDErrorWithMessages(errors_.Get(), result, entry);
        return;
    }
    std::optional<DictionaryLookupResult> record = RecordOfLocalEntry(entry);
    // Caught by AddImportedEntry, which reports the entry as not written.
    if (!record)
        throw HRESULT(E_NOINTERFACE);
    // The target is set on the record, whatever dictionary name the entry came with.
    record->dictionaryName = dictionary_;
    // The same word may be imported once for each part of speech: "犬+名詞" and "犬+動詞" are different
    // keys.
    const std::u16string key = record->headword + u"+" + record->partOfSpeech;
    bool duplicate = false;
    try {
        // When the look-up fails, nobody knows whether the entry exists, so it is reported and
        // left out rather than added twice.
        duplicate = IsDuplicate(*record, key);
    } catch (...) {
        ReportDuplicateCheckFailure(result);
        LogUDErrorWithMessages(errors_.Get(), result, entry);
        return;
    }
    if (duplicate) {
        ReportDuplicateEntry(result);
        LogUDErrorWithMessages(errors_.Get(), result, entry);
        return;
    }
    try {
        batch_->AddEntry(*record);
    } catch (const RerurivEngineWrapper::EntryRefused&) {
        ReportNotWritten(errors_.Get(), entry);
        return;
    } catch (...) {
        // A hand-over that failed keeps the batch, this entry's line included, for the next.
    }
    // Inserted only after the entry is in the batch. A refused entry leaves no key, so a later
    // entry with the same word and part of speech still gets its chance.
    importedKeys_.insert(key);
}

bool EntryImporter::IsDuplicate(const DictionaryLookupResult& record, const std::u16string& key)
{
    // The entries of this import are checked first, since those gathered in the batch may not yet
    // be in the dictionary for the look-up to find.
    if (importedKeys_.contains(key))
        return true;
    EngineSession session(preferences_.Get(), 0, false);
    // The hits are compared again on both headword and part of speech, because a hit with another
    // part of speech is not a duplicate.
    for (const DictionaryLookupResult& found : session.Lookup(record.headword, u"ExactMatch"))
        if (found.headword == record.headword && found.partOfSpeech == record.partOfSpeech)
            return true;
    return false;
}

} // namespace jaen
