/*
 * Drives a SampleCalculator through IDispatch the way a late-bound caller does and checks results,
 * coercions and error codes. Most tests go through CallByName, which turns names into ids, lays
 * the arguments out in reverse for Invoke and leaves the outcome in a CallResult that frees it.
 * The tests of bad names and bad raw parameters call IDispatch directly, since CallByName insists
 * that its names resolve. The last test swaps in an object that counts its references, to show
 * that calls give back what they take.
 */
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/SampleCalculator.h"
#include "platform/com/ClassObject.h"
#include "platform/com/VariantArray.h"

#include <gtest/gtest.h>

namespace {

class DispatchTest : public ComTest {
protected:
    // Created with the fixture, before SetUp initialises COM, and released after TearDown has
    // uninitialised it, so neither step may rely on an initialised apartment.
    com::ComPtr<SampleCalculator> object_ = SampleCalculator::Create();
    // The cast fixes which interface of the object answers the late-bound calls. The pointer is
    // borrowed: object_ keeps the reference.
    IDispatch* Dispatch() { return static_cast<ISampleCalculator*>(object_.Get()); }
};

TEST_F(DispatchTest, QueryAsGivesAServedInterfaceAndNullOtherwise)
{
    const com::ComPtr<ISampleCounter> counter = com::QueryAs<ISampleCounter>(Dispatch());
    ASSERT_TRUE(counter);
    // Both sides are the ISampleCounter part of the object seen as IUnknown, so equality means the
    // query reached this very object.
    EXPECT_EQ(static_cast<IUnknown*>(counter.Get()), static_cast<IUnknown*>(static_cast<ISampleCounter*>(object_.Get())));
    EXPECT_FALSE(com::QueryAs<IClassFactory>(Dispatch())) << "not served";
    EXPECT_FALSE(com::QueryAs<ISampleCounter>(nullptr));
}

TEST_F(DispatchTest, MethodWithRetvalByName)
{
    CallResult result;
    // The lower-case name also relies on member lookup ignoring case; other tests call the same
    // member as "Add".
    CallByName(Dispatch(), u"add", DISPATCH_METHOD, {I4(2), I4(40)}, result);
    ASSERT_EQ(result.hr, S_OK);
    EXPECT_EQ(result.value.vt, VT_I4);
    EXPECT_EQ(result.value.lVal, 42);
}

TEST_F(DispatchTest, ArgumentsAreCoercedToTheDeclaredTypes)
{
    // int from VT_I4, unsigned int from VT_I4, double from text, float from VT_I4,
    // short from VT_R8, and an [in, out] double through VT_BYREF|VT_VARIANT.
    com::Bstr offset(u"0.5");
    VARIANT value = I4(10);
    CallResult result;
    CallByName(Dispatch(), u"Scale", DISPATCH_METHOD,
               {I4(3), I4(2), Text(offset), I4(2), R8(1.0), ByRef(VT_VARIANT, &value)}, result);
    ASSERT_EQ(result.hr, S_OK);
    EXPECT_EQ(value.vt, VT_R8);
    // The result goes back into the caller's VARIANT, which changes from VT_I4 to VT_R8: 10 * 3 /
    // 2 = 15, plus 0.5 is 15.5, times 2 plus 1 is 32.
    EXPECT_DOUBLE_EQ(value.dblVal, (10.0 * 3 / 2 + 0.5) * 2 + 1);
}

TEST_F(DispatchTest, OutParameterByReferenceOfItsOwnType)
{
    DOUBLE value = 4;
    CallResult result;
    // The factors cancel out, (4 * 1 / 1 + 0) * 1 + 0 = 4, so the value must survive the round
    // trip through a direct VT_R8 reference, with no VARIANT in between.
    CallByName(Dispatch(), u"Scale", DISPATCH_METHOD, {I4(1), I4(1), R8(0), R8(1), I4(0), ByRef(VT_R8, &value)},
               result);
    ASSERT_EQ(result.hr, S_OK);
    EXPECT_DOUBLE_EQ(value, 4);
}

TEST_F(DispatchTest, OptionalAndDefaultValuedParameters)
{
    // Text() lends the BSTR without copying it, so these holders must outlive the calls that use
    // them.
    com::Bstr first(u"a"), second(u"b"), separator(u"-");
    struct Case {
        std::vector<VARIANT> arguments;
        std::u16string expected;
    } cases[] = {
        {{Text(first)}, u"a"},
        {{Text(first), Text(second)}, u"a+b"},
        {{Text(first), Text(second), Text(separator)}, u"a-b"},
    };
    // One argument comes back alone, with no separator. Two are joined by "+", which the caller
    // did not pass, so it is the default of the third parameter.
    for (const Case& c : cases) {
        CallResult result;
        CallByName(Dispatch(), u"Concat", DISPATCH_METHOD, c.arguments, result);
        ASSERT_EQ(result.hr, S_OK);
        EXPECT_EQ(TextOf(result.value), c.expected);
    }
}

TEST_F(DispatchTest, NamedArgumentsInAnyOrderAndAnyCase)
{
    com::Bstr first(u"x"), second(u"y"), separator(u"/");
    CallResult result;
    // All three arguments are named, so none is positional and the ids alone decide where each
    // goes: "/" comes first in the list yet ends up between "x" and "y".
    CallByName(Dispatch(), u"CONCAT", DISPATCH_METHOD, {Text(separator), Text(first), Text(second)}, result,
               {u"Separator", u"FIRST", u"second"});
    ASSERT_EQ(result.hr, S_OK);
    EXPECT_EQ(TextOf(result.value), u"x/y");
}

TEST_F(DispatchTest, VariantParameterSeesTheArgumentAsGiven)
{
    LONG number = 5;
    CallResult byValue, byReference;
    CallByName(Dispatch(), u"Describe", DISPATCH_METHOD, {I4(1), ByRef(VT_BSTR, nullptr)}, byValue);
    EXPECT_EQ(byValue.hr, DISP_E_TYPEMISMATCH) << "a null reference for an [out] string";
    BSTR name = nullptr;
    CallByName(Dispatch(), u"Describe", DISPATCH_METHOD, {ByRef(VT_I4, &number), ByRef(VT_BSTR, &name)},
               byReference);
    ASSERT_EQ(byReference.hr, S_OK);
    // The member returns the type it was given. VT_BYREF is still set, so a VARIANT parameter gets
    // the reference itself and not the number behind it.
    EXPECT_EQ(byReference.value.lVal, VT_BYREF | VT_I4);
    EXPECT_EQ(std::u16string(name), u"reference");
    SysFreeString(name);
}

TEST_F(DispatchTest, InOutParametersReplaceTheCallersValues)
{
    BSTR text = SysAllocString(u"four");
    VARIANT number = I4(7);
    CallResult result;
    CallByName(Dispatch(), u"Swap", DISPATCH_METHOD, {ByRef(VT_BSTR, &text), ByRef(VT_VARIANT, &number)}, result);
    ASSERT_EQ(result.hr, S_OK);
    // Each output comes from the other input: 7 gives "#7" and "four" gives 4. The variable text
    // now points to a new string, and that is the one to free below.
    EXPECT_EQ(std::u16string(text), u"#7");
    EXPECT_EQ(number.vt, VT_I4);
    EXPECT_EQ(number.lVal, 4);
    SysFreeString(text);
}

TEST_F(DispatchTest, IndexedPropertyPutThenGet)
{
    com::Bstr value(u"seven");
    CallResult put, get, missing;
    // The empty name marks the last argument as the value being put (DISPID_PROPERTYPUT), which
    // leaves 7 as the positional index.
    CallByName(Dispatch(), u"Item", DISPATCH_PROPERTYPUT, {I4(7), Text(value)}, put, {u""});
    ASSERT_EQ(put.hr, S_OK);
    CallByName(Dispatch(), u"Item", DISPATCH_PROPERTYGET, {I4(7)}, get);
    ASSERT_EQ(get.hr, S_OK);
    EXPECT_EQ(TextOf(get.value), u"seven");
    CallByName(Dispatch(), u"Item", DISPATCH_PROPERTYGET | DISPATCH_METHOD, {I4(8)}, missing);
    // A failure inside the member arrives as DISP_E_EXCEPTION, with the member's own code in
    // scode; errors in the call itself, such as a wrong argument count, are returned directly.
    EXPECT_EQ(missing.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(missing.exception.scode, DISP_E_BADINDEX);
}

TEST_F(DispatchTest, PropertyOfTheBaseInterface)
{
    com::Bstr name(u"renamed");
    CallResult put, get;
    // The member belongs to ISampleBase but is reached through the dispatch of the derived
    // interface.
    CallByName(Dispatch(), u"name", DISPATCH_PROPERTYPUT, {Text(name)}, put, {u""});
    ASSERT_EQ(put.hr, S_OK);
    CallByName(Dispatch(), u"Name", DISPATCH_PROPERTYGET, {}, get);
    EXPECT_EQ(TextOf(get.value), u"renamed");
}

TEST_F(DispatchTest, ObjectParametersAreQueriedForTheirInterface)
{
    com::ComPtr<SampleCalculator> peer = SampleCalculator::Create();
    VARIANT given{};
    given.vt = VT_UNKNOWN;
    // Handing over a different interface of the peer, typed only as IUnknown, forces a real
    // QueryInterface for the type that the property declares; reusing the pointer as it stands
    // would give the wrong one.
    given.punkVal = static_cast<ISampleCounter*>(peer.Get());
    CallResult put, get;
    CallByName(Dispatch(), u"Peer", DISPATCH_PROPERTYPUTREF, {given}, put, {u""});
    ASSERT_EQ(put.hr, S_OK);
    CallByName(Dispatch(), u"Peer", DISPATCH_PROPERTYGET, {}, get);
    ASSERT_EQ(get.value.vt, VT_DISPATCH);
    com::ComPtr<ISampleBase> fromCall(static_cast<ISampleBase*>(get.value.pdispVal));
    EXPECT_EQ(fromCall.Get(), static_cast<ISampleBase*>(static_cast<ISampleCalculator*>(peer.Get())));

    CallResult refused;
    com::Bstr text(u"not an object");
    CallByName(Dispatch(), u"Peer", DISPATCH_PROPERTYPUTREF, {Text(text)}, refused, {u""});
    EXPECT_EQ(refused.hr, DISP_E_TYPEMISMATCH);
}

TEST_F(DispatchTest, ArraysEnumerationsAndBooleans)
{
    VARIANT numbers{};
    const LONG values[] = {1, 2, 3, 4};
    ASSERT_EQ(com::MakeVariantArray(values, &numbers), S_OK);
    CallResult sum;
    CallByName(Dispatch(), u"Sum", DISPATCH_METHOD, {numbers}, sum);
    EXPECT_EQ(sum.value.lVal, 10);
    // CallByName copies the VARIANT structures but not what they point to, so the array still
    // belongs to the test and is freed once, here.
    VariantClear(&numbers);

    LONG previous = 0;
    CallResult paint;
    CallByName(Dispatch(), u"Paint", DISPATCH_METHOD, {I4(eSampleColour_Blue), ByRef(VT_I4, &previous)}, paint);
    ASSERT_EQ(paint.hr, S_OK);
    EXPECT_EQ(previous, eSampleColour_Red);

    VARIANT on{};
    on.vt = VT_BOOL;
    on.boolVal = VARIANT_TRUE;
    CallResult first, second;
    CallByName(Dispatch(), u"Flag", DISPATCH_METHOD, {on}, first);
    CallByName(Dispatch(), u"Flag", DISPATCH_METHOD, {I4(0)}, second);
    // The member returns the opposite of its argument. The second call passes the integer 0, which
    // must first be coerced to VARIANT_FALSE to give VARIANT_TRUE.
    EXPECT_EQ(first.value.boolVal, VARIANT_FALSE);
    EXPECT_EQ(second.value.boolVal, VARIANT_TRUE);
}

TEST_F(DispatchTest, PropertyGetWithAnOutParameterAndNoRetval)
{
    CallResult add;
    CallByName(Dispatch(), u"Add", DISPATCH_METHOD, {I4(1), I4(1)}, add);
    LONG counter = 0;
    CallResult get, withoutArgument;
    CallByName(Dispatch(), u"Counter", DISPATCH_PROPERTYGET, {ByRef(VT_I4, &counter)}, get);
    ASSERT_EQ(get.hr, S_OK);
    // The count after a single Add is 1, which cannot be mistaken for that call's sum of 2.
    EXPECT_EQ(counter, 1);
    CallByName(Dispatch(), u"Counter", DISPATCH_PROPERTYGET, {}, withoutArgument);
    // With no retval to carry the value, the [out] parameter counts as a required argument, so an
    // empty list is refused.
    EXPECT_EQ(withoutArgument.hr, DISP_E_BADPARAMCOUNT);
}

// The level sits above the low 16 bits, 0x60000000 + 3 * 0x10000 = 0x60030000, so putting another
// interface into the inheritance chain would change the id.
TEST_F(DispatchTest, AutomaticDispidCountsTheInheritanceLevel)
{
    // ISampleCalculator derives from ISampleBase (level 2), so it is level 3.
    EXPECT_EQ(IdOf(Dispatch(), u"Automatic"), static_cast<DISPID>(0x60030000 + 16));
    CallResult result;
    CallByName(Dispatch(), u"Automatic", DISPATCH_METHOD, {}, result);
    EXPECT_EQ(result.value.lVal, 42);
}

TEST_F(DispatchTest, BadCallsGiveTheExpectedCodes)
{
    com::Bstr word(u"word");
    VARIANT missing{};
    // VT_ERROR with DISP_E_PARAMNOTFOUND is the Automation convention for an argument left out in
    // its place.
    missing.vt = VT_ERROR;
    missing.scode = DISP_E_PARAMNOTFOUND;
    struct Case {
        const char* what;
        const char16_t* member;
        WORD flags;
        std::vector<VARIANT> arguments;
        std::vector<std::u16string> named;
        HRESULT expected;
        // Index into the reversed rgvarg, not the natural position: in Add(1, "word") the text is
        // last and so has index 0, and the second of Scale's six arguments has index 6 - 1 - 1 =
        // 4. The value 0xFFFFFFFF is what CallResult starts with, so it means that Invoke left the
        // index alone.
        UINT argumentError;
    } cases[] = {
        {"text that is no number", u"Add", DISPATCH_METHOD, {I4(1), Text(word)}, {}, DISP_E_TYPEMISMATCH, 0},
        {"too many arguments", u"Add", DISPATCH_METHOD, {I4(1), I4(2), I4(3)}, {}, DISP_E_BADPARAMCOUNT, 0xFFFFFFFF},
        {"too few arguments", u"Add", DISPATCH_METHOD, {I4(1)}, {}, DISP_E_BADPARAMCOUNT, 0xFFFFFFFF},
        {"a required argument marked missing", u"Add", DISPATCH_METHOD, {missing, I4(2)}, {},
         DISP_E_PARAMNOTOPTIONAL, 1},
        {"a negative number for an unsigned int", u"Scale", DISPATCH_METHOD,
         {I4(1), I4(-1), R8(0), R8(1), I4(0), ByRef(VT_R8, nullptr)}, {}, DISP_E_OVERFLOW, 4},
        {"an [out] argument passed by value", u"Paint", DISPATCH_METHOD, {I4(1), I4(2)}, {}, DISP_E_TYPEMISMATCH, 0},
        {"a method called as a property put", u"Add", DISPATCH_PROPERTYPUT, {I4(1)}, {u""}, DISP_E_MEMBERNOTFOUND,
         0xFFFFFFFF},
        {"a required argument left out by name", u"Concat", DISPATCH_METHOD, {Text(word)}, {u"separator"},
         DISP_E_PARAMNOTOPTIONAL, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        CallResult result;
        CallByName(Dispatch(), c.member, c.flags, c.arguments, result, c.named);
        // The Scale case also passes a null reference as its last argument, yet the expected error
        // is the one for -1, so the order in which arguments are checked matters here.
        EXPECT_EQ(result.hr, c.expected) << c.what;
        EXPECT_EQ(result.argumentError, c.argumentError) << c.what;
    }
}

TEST_F(DispatchTest, UnknownNamesAndMembers)
{
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"Add"), const_cast<LPOLESTR>(u"nothing")};
    DISPID ids[2] = {};
    // The first name is a member and those after it are its parameters. One unknown parameter
    // fails the call, but the ids already found are still filled in.
    EXPECT_EQ(Dispatch()->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 10);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    LPOLESTR unknown[] = {const_cast<LPOLESTR>(u"Subtract")};
    EXPECT_EQ(Dispatch()->GetIDsOfNames(IID_NULL, unknown, 1, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(Dispatch()->GetIDsOfNames(IID_NULL, names, 1, 0, nullptr), E_POINTER);
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    EXPECT_EQ(Dispatch()->Invoke(999, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    // Id 10 is Add, a valid member, so the refusal comes from the interface id, which must be
    // IID_NULL. It also comes ahead of any complaint about the empty argument list.
    EXPECT_EQ(Dispatch()->Invoke(10, IID_IUnknown, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
    EXPECT_EQ(Dispatch()->Invoke(10, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
    UINT count = 0;
    EXPECT_EQ(Dispatch()->GetTypeInfoCount(nullptr), E_POINTER);
    EXPECT_EQ(Dispatch()->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
}

TEST_F(DispatchTest, AFailedMemberReportsItsErrorInformation)
{
    CallResult result;
    CallByName(Dispatch(), u"Fail", DISPATCH_METHOD, {I4(E_ACCESSDENIED)}, result);
    EXPECT_EQ(result.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(result.exception.scode, E_ACCESSDENIED);
    // The source and description strings belong to the caller of Invoke; CallResult frees them.
    EXPECT_EQ(std::u16string(result.exception.bstrSource), u"Sample.Calculator");
    EXPECT_EQ(std::u16string(result.exception.bstrDescription), u"asked to fail");
}

// An object that counts the references it hands out, to show that calls give back
// every reference they take.
class Traced final : public com::ComObject<Traced, ISampleBase> {
public:
    // Keeps a reference to the caller's counter, which must therefore outlive the object.
    explicit Traced(LONG& live) : live_(live) { ++live_; }
    ~Traced() override { --live_; }
    ULONG AddRef() override
    {
        ++balance;
        return ComObject::AddRef();
    }
    ULONG Release() override
    {
        // Counted before the base call, because that call may destroy the object and balance with
        // it.
        --balance;
        return ComObject::Release();
    }
    ISampleBase_METHODS
    LONG balance = 0;

private:
    LONG& live_;
};

HRESULT Traced::get_Name(BSTR* name) { return com::Bstr(u"traced").CopyTo(name); }
HRESULT Traced::put_Name(BSTR) { return S_OK; }

TEST_F(DispatchTest, CallsBalanceTheReferencesTheyTake)
{
    LONG live = 0;
    {
        com::ComPtr<Traced> traced = Traced::Create(live);
        // Starts the count afresh, so references taken while creating the object do not matter and
        // zero below means that later AddRef and Release calls match.
        traced->balance = 0;
        VARIANT given{};
        given.vt = VT_DISPATCH;
        // Borrowed without an AddRef, and never cleared, so this VARIANT does not touch the
        // balance.
        given.pdispVal = traced.Get();
        CallResult put, get, hold;
        CallByName(Dispatch(), u"Peer", DISPATCH_PROPERTYPUTREF, {given}, put, {u""});
        CallByName(Dispatch(), u"Peer", DISPATCH_PROPERTYGET, {}, get);
        CallByName(Dispatch(), u"Hold", DISPATCH_METHOD, {given, given}, hold);
        ASSERT_EQ(hold.hr, S_OK);
        // The returned object holds a reference that would otherwise last until the CallResult is
        // destroyed, after the balance is checked. Clearing leaves the VARIANT empty, so the
        // destructor does not release it again.
        VariantClear(&get.value);
        CallResult clear;
        VARIANT nothing{};
        nothing.vt = VT_DISPATCH;
        // A VT_DISPATCH with a null pointer is a valid "no object". Putting it makes the
        // calculator drop the reference it kept from the first put.
        CallByName(Dispatch(), u"Peer", DISPATCH_PROPERTYPUTREF, {nothing}, clear, {u""});
        EXPECT_EQ(traced->balance, 0) << "every AddRef made during the calls was released";
    }
    // Checked after the block, once the last ComPtr is gone: a leaked reference would keep the
    // object alive and leave 1 here.
    EXPECT_EQ(live, 0);
}

} // namespace
