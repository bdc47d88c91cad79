/*
 * Checks the rules that objects built on com::ComObject keep: which interfaces they answer, how
 * they count references, how one object is aggregated into another, and how error information is
 * passed along. Interface pointers mostly come from Query, which hands out pointers that own
 * nothing, so a ComPtr in the test has to keep the object alive while they are used.
 */
#include "platform/com/ClassFactory.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/SampleCalculator.h"

#include <gtest/gtest.h>

namespace {

// Gives the interface, or null when the object does not answer it. The reference that
// QueryInterface added is released at once, which leaves the result valid only as long as someone
// else holds the object.
template <class Interface>
Interface* Query(IUnknown* object)
{
    void* answer = nullptr;
    if (FAILED(object->QueryInterface(Interface::InterfaceId, &answer)))
        return nullptr;
    static_cast<IUnknown*>(answer)->Release();
    return static_cast<Interface*>(answer);
}

TEST(ComObject, AnswersItsInterfacesTheirBasesAndNothingElse)
{
    com::ComPtr<SampleCalculator> object = SampleCalculator::Create();
    // Asking through two different faces must give one and the same IUnknown pointer, because COM
    // clients compare that pointer to tell whether two interfaces belong to one object.
    IUnknown* identity = Query<IUnknown>(static_cast<ISampleCounter*>(object.Get()));
    EXPECT_EQ(identity, Query<IUnknown>(static_cast<ISampleCalculator*>(object.Get())));
    EXPECT_EQ(Query<ISampleBase>(identity), static_cast<ISampleBase*>(static_cast<ISampleCalculator*>(object.Get())));
    EXPECT_EQ(Query<IDispatch>(identity), static_cast<IDispatch*>(static_cast<ISampleCalculator*>(object.Get())));
    EXPECT_EQ(Query<ISampleCounter>(identity), static_cast<ISampleCounter*>(object.Get()));
    EXPECT_EQ(Query<ISampleEmpty>(identity), nullptr);
    // Starts as a non-null value, so the null found after the refusal was written by the call.
    void* answer = &answer;
    EXPECT_EQ(identity->QueryInterface(IID_ISampleEmpty, &answer), E_NOINTERFACE);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(identity->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST(ComObject, ReferenceCountFollowsAddRefAndRelease)
{
    com::ComPtr<SampleCalculator> object = SampleCalculator::Create();
    // Read while the object is alive, so it includes the object's own lock; that is why one less
    // is expected at the end.
    const LONG before = SampleModule().LockCount();
    {
        com::ComPtr<ISampleCounter> second(object.Get());
        // One reference for object, one for second and this one make 3.
        EXPECT_EQ(second->AddRef(), 3u);
        EXPECT_EQ(second->Release(), 2u);
    }
    object.Reset();
    EXPECT_EQ(SampleModule().LockCount(), before - 1) << "the object unlocked its module when it went";
}

// An object with two dual faces, each answering IDispatch for its own interface.
class TwoFaces final : public com::ComObject<TwoFaces, ISampleEmpty, ISampleBase> {
public:
    ISampleBase_METHODS
};

HRESULT TwoFaces::get_Name(BSTR* name) { return com::Bstr(u"two").CopyTo(name); }
HRESULT TwoFaces::put_Name(BSTR) { return S_OK; }

TEST(ComObject, EachDualFaceAnswersForItsOwnInterface)
{
    com::ComPtr<TwoFaces> object = TwoFaces::Create();
    // The casts reach each face directly. QueryInterface could not, since it gives the first
    // face's IDispatch whichever face is asked.
    IDispatch* empty = static_cast<ISampleEmpty*>(object.Get());
    IDispatch* named = static_cast<ISampleBase*>(object.Get());
    EXPECT_EQ(Query<IDispatch>(named), empty) << "IDispatch is the first face";
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"Name")};
    DISPID id = 0;
    // The same name asked of both faces: ISampleEmpty has no Name, while ISampleBase knows it
    // under id 1.
    EXPECT_EQ(empty->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(named->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    EXPECT_EQ(id, 1);
}

// An outer object that aggregates a calculator and hands out its interfaces as its own.
class Outer final : public com::ComObject<Outer, ISampleEmpty> {
public:
    HRESULT Aggregate(IClassFactory* factory)
    {
        // A new object that is given an outer unknown may be asked for IUnknown only. What comes
        // back is the inner object's own unknown, the one pointer that does not forward to the
        // outer object.
        return factory->CreateInstance(ControllingUnknown(), IID_IUnknown, inner_.ReleaseAndGetVoidAddress());
    }
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        // Its own interfaces come first, so IUnknown is always answered with the outer identity.
        // Only E_NOINTERFACE passes the question on to the inner object; any other result, such as
        // a null output pointer, is returned as it is.
        const HRESULT hr = ComObject::QueryInterface(riid, object);
        if (hr != E_NOINTERFACE || !inner_)
            return hr;
        return inner_->QueryInterface(riid, object);
    }
    com::ComPtr<IUnknown> inner_;
};

TEST(Aggregation, AnAggregatedObjectAnswersThroughItsOuterUnknown)
{
    com::ComPtr<IClassFactory> factory;
    // The additional parentheses keep the commas between the template arguments from splitting the
    // macro's arguments.
    ASSERT_EQ((com::GetClassObject<SampleCalculator, com::Aggregation::Allowed>(
                  SampleLib::CLSID_SampleCalculator, SampleModule(), SampleLib::CLSID_SampleCalculator,
                  IID_IClassFactory, factory.ReleaseAndGetVoidAddress())),
              S_OK);
    com::ComPtr<Outer> outer = Outer::Create();
    ASSERT_EQ(outer->Aggregate(factory.Get()), S_OK);
    IUnknown* outerIdentity = Query<IUnknown>(static_cast<ISampleEmpty*>(outer.Get()));
    ISampleCounter* counter = Query<ISampleCounter>(outerIdentity);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(Query<IUnknown>(counter), outerIdentity) << "the inner object's interfaces answer the outer identity";
    // The calculator does not answer ISampleEmpty by itself, so this answer shows that the
    // question went from the inner interface to the outer object.
    EXPECT_EQ(Query<ISampleEmpty>(counter), static_cast<ISampleEmpty*>(outer.Get()));
    // Starts at -1 so that the 0 below must have come from the call.
    LONG count = -1;
    EXPECT_EQ(counter->Count(&count), S_OK);
    EXPECT_EQ(count, 0);
}

TEST(Aggregation, AggregationIsForIUnknownOnlyAndRefusingClassesRefuse)
{
    com::ComPtr<Outer> outer = Outer::Create();
    IUnknown* controlling = Query<IUnknown>(static_cast<ISampleEmpty*>(outer.Get()));
    struct Case {
        const char* what;
        com::Aggregation policy;
        IID requested;
    } cases[] = {
        {"allowing class, interface other than IUnknown", com::Aggregation::Allowed, IID_ISampleCalculator},
        {"refusing class, IUnknown", com::Aggregation::Refused, IID_IUnknown},
        {"refusing class, another interface", com::Aggregation::Refused, IID_ISampleCalculator},
    };
    for (const Case& c : cases) {
        com::ComPtr<IClassFactory> factory;
        // The policy is a template argument, so the value in the table has to choose between two
        // instantiations.
        const HRESULT got = c.policy == com::Aggregation::Allowed
                                ? com::GetClassObject<SampleCalculator, com::Aggregation::Allowed>(
                                      GUID_NULL, SampleModule(), GUID_NULL, IID_IClassFactory,
                                      factory.ReleaseAndGetVoidAddress())
                                : com::GetClassObject<SampleCalculator, com::Aggregation::Refused>(
                                      GUID_NULL, SampleModule(), GUID_NULL, IID_IClassFactory,
                                      factory.ReleaseAndGetVoidAddress());
        ASSERT_EQ(got, S_OK);
        void* object = &object;
        // Both reasons for refusing give the same code: a class that does not allow aggregation,
        // and a request for anything but IUnknown with an outer object.
        EXPECT_EQ(factory->CreateInstance(controlling, c.requested, &object), CLASS_E_NOAGGREGATION) << c.what;
        EXPECT_EQ(object, nullptr) << c.what;
    }
}

TEST(ErrorInformation, IsPerThreadAndTakenOnce)
{
    com::ComPtr<ICreateErrorInfo> create;
    ASSERT_EQ(CreateErrorInfo(create.ReleaseAndGetAddressOf()), S_OK);
    create->SetSource(const_cast<LPOLESTR>(u"source"));
    create->SetDescription(const_cast<LPOLESTR>(u"説明"));
    create->SetGUID(IID_ISampleBase);
    com::ComPtr<IErrorInfo> info;
    ASSERT_EQ(create.As(&info), S_OK);
    ASSERT_EQ(SetErrorInfo(0, info.Get()), S_OK);

    com::ComPtr<IErrorInfo> taken, again;
    ASSERT_EQ(GetErrorInfo(0, taken.ReleaseAndGetAddressOf()), S_OK);
    // The first call took the error object away from the thread, so the second finds none: S_FALSE
    // and a null pointer.
    EXPECT_EQ(GetErrorInfo(0, again.ReleaseAndGetAddressOf()), S_FALSE);
    EXPECT_EQ(again.Get(), nullptr);
    com::Bstr description, source;
    GUID guid{};
    taken->GetDescription(description.ReleaseAndGetAddressOf());
    taken->GetSource(source.ReleaseAndGetAddressOf());
    taken->GetGUID(&guid);
    EXPECT_EQ(description, u"説明");
    EXPECT_EQ(source, u"source");
    EXPECT_EQ(guid, IID_ISampleBase);
    EXPECT_EQ(GetErrorInfo(0, nullptr), E_POINTER);
}

} // namespace
