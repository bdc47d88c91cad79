#include "engine/enja/services/InterfaceHolder.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

class Sink final : public com::ComObject<Sink, ITranslationSink> {
public:
    HRESULT WriteCharacters(BSTR) override
    {
        ++writes;
        return S_OK;
    }
    int writes = 0;
};

// The object's reference count, read by adding and removing one.
ULONG References(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

TEST(InterfaceHolder, HandsOutTheInterfaceWithAReferenceOfTheCallersOwn)
{
    com::ComPtr<Sink> sink = Sink::Create();
    const InterfaceHolder<ITranslationSink> holder(static_cast<ITranslationSink*>(sink.Get()));
    EXPECT_FALSE(holder.Empty());
    const ULONG held = References(sink.Get());
    {
        const com::ComPtr<ITranslationSink> taken = holder.GetInterfaceOrThrow();
        EXPECT_EQ(References(sink.Get()), held + 1);
        EXPECT_EQ(taken->WriteCharacters(nullptr), S_OK);
    }
    EXPECT_EQ(References(sink.Get()), held);
    EXPECT_EQ(sink->writes, 1);
}

// The failure of taking the interface out of an empty holder.
HRESULT TakingFails(const InterfaceHolder<ITranslationSource>& holder)
{
    try {
        holder.GetInterfaceOrThrow();
    } catch (HRESULT hr) {
        return hr;
    }
    return S_OK;
}

TEST(InterfaceHolder, AnEmptyHolderThrowsWithoutCallingAnything)
{
    com::ComPtr<Sink> sink = Sink::Create();
    const ULONG before = References(sink.Get());
    const InterfaceHolder<ITranslationSource> lacking(static_cast<ITranslationSink*>(sink.Get()));
    EXPECT_TRUE(lacking.Empty());
    EXPECT_EQ(References(sink.Get()), before);
    EXPECT_EQ(TakingFails(lacking), E_NOINTERFACE);
    EXPECT_EQ(TakingFails(InterfaceHolder<ITranslationSource>()), E_NOINTERFACE);
    EXPECT_EQ(TakingFails(InterfaceHolder<ITranslationSource>(nullptr)), E_NOINTERFACE);
    EXPECT_EQ(sink->writes, 0);
}

} // namespace
} // namespace enja
