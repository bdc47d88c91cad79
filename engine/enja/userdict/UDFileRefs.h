// The three references through which the engine reaches a shared user-dictionary file
// object, and the calls it makes through them: a failing result is thrown as its HRESULT.
#pragma once

#include "engine/enja/userdict/UDFileInterfaces.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"

#include <string>

namespace enja {

inline void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

struct UDFileRefs {
    com::ComPtr<IDispatch> dispatch;
    com::ComPtr<IUDFile> file;
    com::ComPtr<IUDFileTranslation> translation;

    // The file object's interfaces, each asked of its IDispatch; a missing one stays null.
    static UDFileRefs Of(IDispatch* object);

    // E_NOINTERFACE when the object does not answer the interface.
    IUDFile& File() const;
    IUDFileTranslation& Translation() const;
};

// Reading a record's fields through IUDEntryGroup.
LONG RecordNumber(IUDEntryGroup& record, HRESULT (IUDEntryGroup::*getter)(LONG*));
std::u16string RecordText(IUDEntryGroup& record, HRESULT (IUDEntryGroup::*getter)(BSTR*));
std::u16string RecordIndexedText(IUDEntryGroup& record, HRESULT (IUDEntryGroup::*getter)(LONG, BSTR*), LONG index);
// The same as narrow (code page 932) text.
std::string NarrowRecordText(IUDEntryGroup& record, HRESULT (IUDEntryGroup::*getter)(BSTR*));
std::string NarrowRecordIndexedText(IUDEntryGroup& record, HRESULT (IUDEntryGroup::*getter)(LONG, BSTR*),
                                    LONG index);

} // namespace enja
