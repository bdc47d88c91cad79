#include "engine/jaen/pipeline/ClientSink.h"

#include "common/services/DictSourceArrays.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

namespace jaen {

ClientSink::ClientSink(IUnknown* sink)
{
    if (!sink)
        return;
    sink->QueryInterface(IID_IFancyTranslationSink, fancy_.ReleaseAndGetVoidAddress());
    sink->QueryInterface(IID_ITranslationSink, plain_.ReleaseAndGetVoidAddress());
}

void ClientSink::Write(const std::vector<client::DictSourceEntry>& records, std::uint32_t consumed,
                       std::u16string_view text)
{
    const com::Bstr output(text);
    HRESULT hr = E_NOINTERFACE;
    if (fancy_) {
        com::Variant arrays[10];
        client::DictSourceEntriesToArrays(
            records, {arrays[0].ReleaseAndGetAddressOf(), arrays[1].ReleaseAndGetAddressOf(),
                      arrays[2].ReleaseAndGetAddressOf(), arrays[3].ReleaseAndGetAddressOf(),
                      arrays[4].ReleaseAndGetAddressOf(), arrays[5].ReleaseAndGetAddressOf(),
                      arrays[6].ReleaseAndGetAddressOf(), arrays[7].ReleaseAndGetAddressOf(),
                      arrays[8].ReleaseAndGetAddressOf(), arrays[9].ReleaseAndGetAddressOf()});
        hr = fancy_->WriteSentence(*arrays[0].Get(), *arrays[1].Get(), *arrays[2].Get(), *arrays[3].Get(),
                                   *arrays[4].Get(), *arrays[5].Get(), *arrays[6].Get(), *arrays[7].Get(),
                                   *arrays[8].Get(), *arrays[9].Get(), static_cast<INT>(consumed), output.Get());
    } else if (plain_) {
        hr = plain_->WriteCharacters(output.Get());
    }
    if (FAILED(hr))
        throw hr;
}

} // namespace jaen
