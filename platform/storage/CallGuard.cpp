/*
 * Turns a StorageError into its result code and leaves its message as the thread's error
 * information. If the error object cannot be made, the code is still returned, just without a new
 * message.
 */
#include "platform/storage/CallGuard.h"

#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Storage.h"
#include "platform/text/Conversion.h"

namespace storage {

HRESULT ReportError(const StorageError& error)
{
    com::ComPtr<ICreateErrorInfo> create;
    com::ComPtr<IErrorInfo> info;
    if (SUCCEEDED(CreateErrorInfo(create.ReleaseAndGetAddressOf())) && SUCCEEDED(create.As(&info))) {
        std::u16string description = text::FromUtf8(error.what());
        create->SetDescription(description.data());
        create->SetGUID(IID_IStorage);
        SetErrorInfo(0, info.Get());
    }
    return error.Code();
}

} // namespace storage
