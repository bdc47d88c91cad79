/*
 * Asks an engine for part-of-speech names and Japanese base forms, querying its interfaces anew on
 * each call. IFinePOSInfo is the entry condition for both queries, and IFinePOSInfo2 adds the
 * sub-name and the base form. Failures are not thrown; they come back as empty text.
 */
#include "client/engine/FinePOSQueries.h"

#include "common/interfaces/TranslationInterfaces.h"

#include "platform/com/Bstr.h"

namespace client {

namespace {

template <class Interface>
com::ComPtr<Interface> Ask(IUnknown* engine, REFIID iid)
{
    com::ComPtr<Interface> answered;
    if (engine == nullptr || FAILED(engine->QueryInterface(iid, answered.ReleaseAndGetVoidAddress())))
        answered.Reset();
    return answered;
}

std::u16string NamesFrom(IFinePOSInfo2& names, std::uint32_t finePOS, std::u16string& subPOSName)
{
    com::Bstr name;
    com::Bstr subName;
    // Returning here leaves subPOSName as the caller cleared it.
    if (FAILED(names.GetPOSNameAndSubPOSName(finePOS, name.ReleaseAndGetAddressOf(), subName.ReleaseAndGetAddressOf())))
        return {};
    subPOSName = subName.String();
    return name.String();
}

std::u16string NameFrom(IFinePOSInfo& names, std::uint32_t finePOS)
{
    com::Bstr name;
    if (FAILED(names.GetHighLevelPOSName(finePOS, name.ReleaseAndGetAddressOf())))
        return {};
    return name.String();
}

} // namespace

std::u16string GetFinePOSName(IUnknown* engine, std::uint32_t finePOS, std::u16string& subPOSName)
{
    subPOSName.clear();
    const auto names = Ask<IFinePOSInfo>(engine, IID_IFinePOSInfo);
    if (!names)
        return {};
    // The richer interface is preferred when present; if its call fails, the older one is not
    // tried.
    if (const auto namesAndSubNames = Ask<IFinePOSInfo2>(engine, IID_IFinePOSInfo2))
        return NamesFrom(*namesAndSubNames.Get(), finePOS, subPOSName);
    return NameFrom(*names.Get(), finePOS);
}

std::u16string QueryJapaneseBaseForm(IUnknown* engine, std::u16string_view inflected, int dictPOS, int dictWordLen)
{
    // Used only as a test; the answered pointer is released at once.
    if (!Ask<IFinePOSInfo>(engine, IID_IFinePOSInfo))
        return {};
    const auto forms = Ask<IFinePOSInfo2>(engine, IID_IFinePOSInfo2);
    if (!forms)
        return std::u16string(inflected);
    com::Bstr base;
    if (FAILED(forms->GetJapaneseBaseForm(com::Bstr(inflected).Get(), dictPOS, dictWordLen,
                                          base.ReleaseAndGetAddressOf())))
        return {};
    // A null answer to a successful call returns the word unchanged, whereas a failed call above
    // gives empty text.
    return base.Get() == nullptr ? std::u16string(inflected) : base.String();
}

} // namespace client
