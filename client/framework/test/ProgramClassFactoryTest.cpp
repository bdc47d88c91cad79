#include "client/framework/ProgramClassFactory.h"

#include <gtest/gtest.h>

#include <new>

namespace client {
namespace {

// A made object: any IUnknown will do, the factory hands on what the program's function gives.
class Made final : public com::ComObject<Made, IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT LockServer(BOOL) override { return E_NOTIMPL; }
};

com::ComPtr<IClassFactory> FactoryOf(ProgramClassFactory::Maker make, ComModule* const& module)
{
    com::ComPtr<IUnknown> classObject;
    EXPECT_EQ(CreateProgramClassObject(classObject.ReleaseAndGetAddressOf(), std::move(make), module), S_OK);
    com::ComPtr<IClassFactory> factory;
    EXPECT_EQ(classObject.As(&factory), S_OK);
    return factory;
}

TEST(ProgramClassFactory, MakesObjectsThroughTheProgramsFunctionAndRefusesAggregation)
{
    ComModule* module = nullptr;
    int made = 0;
    const com::ComPtr<IClassFactory> factory = FactoryOf(
        [&](REFIID riid, void** object) {
            ++made;
            return Made::Create()->QueryInterface(riid, object);
        },
        module);
    ASSERT_TRUE(factory);
    com::ComPtr<IUnknown> object;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, object.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_TRUE(object);
    EXPECT_EQ(made, 1);
    void* refused = &made;
    EXPECT_EQ(factory->CreateInstance(object.Get(), IID_IUnknown, &refused), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(made, 1) << "neither refusal makes an object";
    EXPECT_EQ(CreateProgramClassObject(nullptr, {}, module), E_POINTER);
}

TEST(ProgramClassFactory, AFailureToAllocateIsOutOfMemory)
{
    ComModule* module = nullptr;
    const com::ComPtr<IClassFactory> factory =
        FactoryOf([](REFIID, void**) -> HRESULT { throw std::bad_alloc(); }, module);
    void* object = nullptr;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, &object), E_OUTOFMEMORY);
}

TEST(ProgramClassFactory, LockServerCountsOnTheModuleOnceThereIsOne)
{
    ComModule* module = nullptr;
    const com::ComPtr<IClassFactory> factory = FactoryOf([](REFIID, void**) { return E_NOTIMPL; }, module);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK) << "before the program has its module";
    ComModule server({}, "");
    server.quit = [] {};
    module = &server;
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(server.LockCount(), 1);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(server.LockCount(), 0);
}

} // namespace
} // namespace client
