/*
 * Collects the interfaces of a shared file object and turns the results of record getters into
 * plain values. Getter failures and absent interfaces surface as thrown HRESULTs, so callers catch
 * HRESULT instead of testing return codes.
 */
#include "engine/enja/userdict/UDFileRefs.h"

#include "platform/text/Conversion.h"

namespace enja {

namespace {

// Takes over a string that a getter allocated; the local holder frees it once the copy is made.
std::u16string Taken(BSTR text)
{
    com::Bstr held;
    held.Attach(text);
    return held.String();
}

} // namespace

UDFileRefs UDFileRefs::Of(IDispatch* object)
{
    UDFileRefs refs;
    refs.dispatch = object;
    if (object != nullptr) {
        // The results aren't tested here: a refused interface shows as a null pointer, which File
        // and Translation check on use.
        object->QueryInterface(IID_IUDFile, refs.file.ReleaseAndGetVoidAddress());
        object->QueryInterface(IID_IUDFileTranslation, refs.translation.ReleaseAndGetVoidAddress());
    }
    return refs;
}

IUDFile& UDFileRefs::File() const
{
    if (!file)
        throw E_NOINTERFACE;
    return *file;
}

IUDFileTranslation& UDFileRefs::Translation() const
{
    if (!translation)
        throw E_NOINTERFACE;
    return *translation;
}

LONG RecordNumber(IUDEntryGroup& record, HRESULT (IUDEntryGroup::*getter)(LONG*))
{
    LONG value = 0;
    ThrowIfFailed((record.*getter)(&value));
    return value;
}

// The result is tested before the string is taken over, so a failed getter's output is never used.
std::u16string RecordText(IUDEntryGroup& record, HRESULT (IUDEntryGroup::*getter)(BSTR*))
{
    BSTR text = nullptr;
    ThrowIfFailed((record.*getter)(&text));
    return Taken(text);
}

std::u16string RecordIndexedText(IUDEntryGroup& record, HRESULT (IUDEntryGroup::*getter)(LONG, BSTR*), LONG index)
{
    BSTR text = nullptr;
    ThrowIfFailed((record.*getter)(index, &text));
    return Taken(text);
}

std::string NarrowRecordText(IUDEntryGroup& record, HRESULT (IUDEntryGroup::*getter)(BSTR*))
{
    return text::FromUtf16(RecordText(record, getter));
}

std::string NarrowRecordIndexedText(IUDEntryGroup& record, HRESULT (IUDEntryGroup::*getter)(LONG, BSTR*), LONG index)
{
    return text::FromUtf16(RecordIndexedText(record, getter, index));
}

} // namespace enja
