/*
 * Records what a translation chain hands to its client, so that a test can read it back
 * afterwards. Sink calls append to written and progress calls to notes, both in call order. Errors
 * can be staged too: PlainSink returns its failure code after recording, while Progress throws
 * before it records.
 */
#include "engine/enja/core/chains/test/TestSinks.h"

#include "common/services/DictSourceArrays.h"
#include "platform/com/Bstr.h"

#include <stdexcept>

namespace enja::testing {

namespace {

// A written text to its whole length, zeros included.
std::u16string WholeText(BSTR text)
{
    return text == nullptr ? std::u16string() : std::u16string(text, SysStringLen(text));
}

} // namespace

HRESULT PlainSink::WriteCharacters(BSTR data)
{
    written.push_back(WholeText(data));
    return failure;
}

HRESULT FancySink::WriteCharacters(BSTR) { return E_UNEXPECTED; }

HRESULT FancySink::WriteSentence(VARIANT a, VARIANT b, VARIANT c, VARIANT d, VARIANT e, VARIANT f, VARIANT g,
                                 VARIANT h, VARIANT i, VARIANT j, INT consumed, BSTR output)
{
    Written sentence{WholeText(output), consumed, {}};
    client::DictSourceEntriesFromArrays(sentence.entries, {&a, &b, &c, &d, &e, &f, &g, &h, &i, &j});
    written.push_back(std::move(sentence));
    // The callback runs after the push, so it already finds the sentence and its entries in
    // written.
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
