#include "engine/enja/core/chains/test/TestSinks.h"

#include "common/services/DictSourceArrays.h"
#include "platform/com/Bstr.h"

#include <stdexcept>

namespace enja::testing {

HRESULT PlainSink::WriteCharacters(BSTR data)
{
    written.push_back(std::u16string(com::Bstr(data).View()));
    return failure;
}

HRESULT FancySink::WriteCharacters(BSTR) { return E_UNEXPECTED; }

HRESULT FancySink::WriteSentence(VARIANT a, VARIANT b, VARIANT c, VARIANT d, VARIANT e, VARIANT f, VARIANT g,
                                 VARIANT h, VARIANT i, VARIANT j, INT consumed, BSTR output)
{
    Written sentence{std::u16string(com::Bstr(output).View()), consumed, {}};
    client::DictSourceEntriesFromArrays(sentence.entries, {&a, &b, &c, &d, &e, &f, &g, &h, &i, &j});
    written.push_back(std::move(sentence));
    if (afterWrite)
        afterWrite();
    return S_OK;
}

HRESULT Progress::get_NotificationFrequency(FLOAT* value)
{
    *value = frequency_;
    return S_OK;
}

HRESULT Progress::NoteBytesProcessed(INT characters)
{
    if (throws_)
        throw std::runtime_error("the client went away");
    notes.push_back(characters);
    return S_OK;
}

HRESULT Progress::Done(LONG) { return S_OK; }

} // namespace enja::testing
