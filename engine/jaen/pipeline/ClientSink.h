// A client's sink as the engine writes translated sentences to it: with the word alignment
// through IFancyTranslationSink when it serves that, else as text through ITranslationSink.
// A sink that serves neither fails the write with E_NOINTERFACE; a failing write is thrown
// as its HRESULT.
#pragma once

#include "common/services/DictSourceEntry.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComPtr.h"

#include <string_view>
#include <vector>

namespace jaen {

class ClientSink {
public:
    explicit ClientSink(IUnknown* sink);

    bool IsFancy() const { return fancy_ != nullptr; }
    void Write(const std::vector<client::DictSourceEntry>& records, std::uint32_t consumed, std::u16string_view text);

private:
    com::ComPtr<ITranslationSink> plain_;
    com::ComPtr<IFancyTranslationSink> fancy_;
};

} // namespace jaen
