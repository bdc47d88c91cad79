// The workbench link against a fake workbench of three objects (application, memory, unit)
// that record every late-bound call and answer from a script: not registered, registered
// and not running, running, and answers of every wrong kind, which give the operations'
// "nothing" values.
#include "editor/document/TradosHelper.h"

#include "platform/com/Activation.h"
#include "platform/com/ComObject.h"
#include "platform/com/RunningObjectTable.h"
#include "platform/com/ServerRegistration.h"
#include "platform/registry/test/TestRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace editor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// RegisterWorkbench and StartWorkbench both use this id. The helper gets from ProgID to class and
// from class to running object only when the two agree.
constexpr CLSID kFakeWorkbenchClass = {0x5B1C77E0, 0x2D4A, 0x4C61, {0x9E, 0x3F, 0x0A, 0x71, 0x52, 0xC8, 0x44, 0x19}};

// What the fake's members answer, by "object.dispid" ("memory.30"), and the calls made, as
// "get memory.1" or "call memory.11(text)" (a string argument in parentheses).
struct WorkbenchScript {
    // A key with no entry here is no error: the member answers its child object or an empty
    // variant.
    std::map<std::string, com::Variant> answers;
    // Looked at before `answers`, so a member that stands in both maps fails.
    std::map<std::string, HRESULT> failures;
    // One list for the three objects, so the order of calls across objects can be checked.
    std::vector<std::u16string> calls;
};

// One class plays the three objects. They differ in the name that starts their keys and in the
// child they hand out, and they share one script.
class FakeWorkbenchObject final : public com::ComObject<FakeWorkbenchObject, IDispatch> {
public:
    // `child` is what property `childProperty` answers unless the script says otherwise.
    FakeWorkbenchObject(WorkbenchScript& script, std::string name, DISPID childProperty, IDispatch* child)
        : script_(script), name_(std::move(name)), childProperty_(childProperty), child_(child)
    {
    }

    // Names are refused, so a caller reaches the members by their dispids alone.
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }

    // The order of the steps decides what wins: a scripted failure, then a scripted answer, then
    // the child object, and last an empty variant with S_OK.
    HRESULT Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                   UINT*) override
    {
        const std::string key = name_ + "." + std::to_string(member);
        // Recorded before anything can return, so failing calls and calls that want no result are
        // in the list too.
        Record(key, flags, *params);
        if (const auto failure = script_.failures.find(key); failure != script_.failures.end())
            return failure->second;
        // A caller that wants no result passes null. There is nothing to fill in, and the call
        // still counts as done.
        if (result == nullptr)
            return S_OK;
        // The caller's variant may hold garbage, and VariantCopy clears its target first. Without
        // this step it could try to free something that was never there.
        VariantInit(result);
        if (const auto answer = script_.answers.find(key); answer != script_.answers.end())
            return VariantCopy(result, answer->second.Get());
        // Reached only without a scripted answer, so a test can replace "application.2" or
        // "memory.1" by a value of the wrong kind. The unit has no child, hence the test of
        // `child_`.
        if (member == childProperty_ && child_) {
            result->vt = VT_DISPATCH;
            child_.CopyTo(&result->pdispVal);
        }
        return S_OK;
    }

private:
    // With key "memory.11", one string argument gives "call memory.11(text)", an empty string
    // "call memory.11()" and no argument "call memory.11". Two arguments, or one that is no
    // string, give "(?)".
    void Record(const std::string& key, WORD flags, const DISPPARAMS& params)
    {
        // The flags are compared whole, so a call that asks for method and property get together
        // is recorded as "other".
        std::u16string call = flags == DISPATCH_PROPERTYGET ? u"get " : flags == DISPATCH_METHOD ? u"call " : u"other ";
        call.append(key.begin(), key.end());
        // The length comes from the BSTR itself, which is 0 for a null one, so an empty argument
        // still gets its parentheses.
        if (params.cArgs == 1 && params.rgvarg[0].vt == VT_BSTR)
            call += u"(" + std::u16string(params.rgvarg[0].bstrVal, SysStringLen(params.rgvarg[0].bstrVal)) + u")";
        else if (params.cArgs != 0)
            call += u"(?)";
        script_.calls.push_back(call);
    }

    // A reference, so what a test scripts after SetUp counts at once. The script has to outlive
    // the object.
    WorkbenchScript& script_;
    std::string name_;
    DISPID childProperty_;
    com::ComPtr<IDispatch> child_;
};

// The object layer and a registry of the test's own, and the fake workbench, which the test
// registers under the workbench's ProgID and in the running-object table as it needs.
class TradosHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // S_OK exactly: a thread that is already initialised answers S_FALSE, which would mean
        // that an earlier test left its initialisation open.
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        // Built from the innermost object outwards, since each constructor takes the child:
        // application.2 gives the memory, memory.1 gives the unit.
        unit_ = FakeWorkbenchObject::Create(script, "unit", DISPID_UNKNOWN, nullptr);
        memory_ = FakeWorkbenchObject::Create(script, "memory", 1, unit_.Get());
        application_ = FakeWorkbenchObject::Create(script, "application", 2, memory_.Get());
    }
    void TearDown() override
    {
        // Zero means that StartWorkbench was not called. The table's strong entry holds a
        // reference to the application, so it is revoked before the objects are let go.
        if (cookie_ != 0) {
            EXPECT_EQ(RevokeActiveObject(cookie_, nullptr), S_OK);
        }
        application_.Reset();
        memory_.Reset();
        unit_.Reset();
        CoUninitialize();
    }

    void RegisterWorkbench()
    {
        // The server command is a program that only exits with a failure, so launching the class
        // could not produce a workbench. Only the running-object table can.
        const com::ClassRegistration registration{kFakeWorkbenchClass, kWorkbenchProgID, u"TW4Win.Application",
                                                  u"fake workbench", u"LocalServer32", "/bin/false", {}, {}};
        ASSERT_EQ(com::RegisterClass(registration), S_OK);
    }
    void StartWorkbench()
    {
        // ACTIVEOBJECT_STRONG makes the table keep the object alive until TearDown revokes the
        // cookie. There is one cookie, so a test calls this at most once.
        ASSERT_EQ(RegisterActiveObject(static_cast<IDispatch*>(application_.Get()), kFakeWorkbenchClass,
                                       ACTIVEOBJECT_STRONG, &cookie_),
                  S_OK);
    }
    // A workbench whose memory is ready, with a unit of score 100.
    void AnswerAsReady()
    {
        // application.2 and memory.1 are left out on purpose of the script's order: without an
        // entry they answer the child objects. A test may override any entry after this call.
        script.answers["memory.30"] = Bool(true);
        script.answers["application.28"] = Bool(true);
        script.answers["memory.2"] = com::Variant(LONG{1});
        script.answers["unit.4"] = com::Variant(LONG{100});
        script.answers["unit.24"] = com::Variant(u"少年は本を読む。");
        script.answers["memory.3"] = com::Variant(u"The boy reads a book.");
    }
    // An automation boolean is VARIANT_TRUE, which is -1, and not the C++ value 1.
    static com::Variant Bool(bool value)
    {
        com::Variant variant;
        variant->vt = VT_BOOL;
        variant->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
        return variant;
    }

    // Every operation gives its "nothing" value; the output texts stay as they were.
    void ExpectNothingFromEveryOperation(const TradosHelper& helper)
    {
        EXPECT_FALSE(helper.GetRunningWorkbench());
        EXPECT_FALSE(helper.IsMemoryReady());
        EXPECT_FALSE(helper.IsWorkbenchBusy());
        EXPECT_EQ(helper.GetUnitState(), 0);
        // Marker texts, so that an operation which clears its outputs shows as plainly as one that
        // fills them. Both reading operations run before the check.
        std::u16string translation = u"before", second = u"before too";
        EXPECT_EQ(helper.OpenSegment(u"The boy reads a book.", translation, second), 0);
        EXPECT_EQ(helper.GetShownUnit(translation, second), 0);
        EXPECT_EQ(translation, u"before");
        EXPECT_EQ(second, u"before too");
        // These return nothing to compare. The point is that they come back without an exception,
        // which would fail the test.
        helper.SetUnitTranslation(u"x");
        helper.CloseUnit();
        helper.SearchMemory(u"book");
        helper.PageDownCommand();
        helper.PageUpCommand();
    }

    TestRegistry registry_;
    // Declared before the objects that refer to it, and so destroyed after them.
    WorkbenchScript script;
    com::ComPtr<FakeWorkbenchObject> unit_, memory_, application_;
    DWORD cookie_ = 0;
};

// The class stands in the running-object table here, but no ProgID leads to it, and the helper
// must not find it another way.
TEST_F(TradosHelperTest, WithoutTheProgIdTheLinkIsUnavailableEvenWhenTheClassRuns)
{
    AnswerAsReady();
    StartWorkbench();
    const TradosHelper helper;
    EXPECT_FALSE(helper.IsAvailable());
    ExpectNothingFromEveryOperation(helper);
    EXPECT_THAT(script.calls, IsEmpty()) << "an unregistered workbench is never asked";
}

// The opposite half of the case above: the ProgID leads to a class, but the table has no object
// for it.
TEST_F(TradosHelperTest, RegisteredButNotRunningTheLinkIsAvailableAndDoesNothing)
{
    RegisterWorkbench();
    const TradosHelper helper;
    EXPECT_TRUE(helper.IsAvailable());
    ExpectNothingFromEveryOperation(helper);
}

TEST_F(TradosHelperTest, TheRunningWorkbenchAnswersTheQueries)
{
    RegisterWorkbench();
    StartWorkbench();
    AnswerAsReady();
    const TradosHelper helper;
    ASSERT_TRUE(helper.GetRunningWorkbench());
    EXPECT_TRUE(helper.IsMemoryReady());
    // The list was not cleared after GetRunningWorkbench, so these two entries also show that
    // fetching the workbench asks it nothing.
    EXPECT_THAT(script.calls, ElementsAre(u"get application.2", u"call memory.30"));
    script.calls.clear();
    EXPECT_TRUE(helper.IsWorkbenchBusy());
    EXPECT_THAT(script.calls, ElementsAre(u"get application.28"));
    script.calls.clear();

    // Three units, so the count itself is seen to be returned and not just a yes or no.
    script.answers["memory.2"] = com::Variant(LONG{3});
    EXPECT_EQ(helper.GetUnitState(), 3);
    EXPECT_THAT(script.calls, ElementsAre(u"get application.2", u"call memory.30", u"call memory.2"));
    script.calls.clear();
    // Readiness is asked before the count. With a no, the list below ends at memory.30 and
    // memory.2 is not called.
    script.answers["memory.30"] = Bool(false);
    EXPECT_EQ(helper.GetUnitState(), 0) << "a memory that is not ready has no unit to read";
    EXPECT_THAT(script.calls, ElementsAre(u"get application.2", u"call memory.30"));
    EXPECT_FALSE(helper.IsMemoryReady());
}

TEST_F(TradosHelperTest, OpenSegmentLooksTheSourceUpAndReadsTheUnit)
{
    RegisterWorkbench();
    StartWorkbench();
    AnswerAsReady();
    // A score other than the 100 of AnswerAsReady, so the result is seen to come from unit.4.
    script.answers["unit.4"] = com::Variant(LONG{87});
    const TradosHelper helper;
    std::u16string translation, second;
    EXPECT_EQ(helper.OpenSegment(u"The boy reads a book.", translation, second), 87);
    EXPECT_EQ(translation, u"少年は本を読む。");
    EXPECT_EQ(second, u"The boy reads a book.");
    // The path of a look-up: fetch the memory, search the text, count the units, fetch the unit,
    // then read score, translation and second text. Readiness (memory.30) is not asked.
    EXPECT_THAT(script.calls, ElementsAre(u"get application.2", u"call memory.11(The boy reads a book.)",
                                          u"call memory.2", u"get memory.1", u"call unit.4", u"call unit.24",
                                          u"call memory.3"));

    script.calls.clear();
    translation = u"kept";
    second = u"kept too";
    script.answers["unit.4"] = com::Variant(LONG{100});
    EXPECT_EQ(helper.GetShownUnit(translation, second), 100);
    EXPECT_EQ(translation, u"少年は本を読む。");
    EXPECT_THAT(script.calls, ElementsAre(u"get application.2", u"call memory.2", u"get memory.1", u"call unit.4",
                                          u"call unit.24", u"call memory.3"))
        << "the shown unit is read without a look-up";
}

// The look-up itself succeeds but finds no unit. The calls end at the count, so neither the unit
// nor the texts are touched.
TEST_F(TradosHelperTest, WithoutAUnitTheScoreIsZeroAndTheTextsStay)
{
    RegisterWorkbench();
    StartWorkbench();
    AnswerAsReady();
    script.answers["memory.2"] = com::Variant(LONG{0});
    const TradosHelper helper;
    std::u16string translation = u"kept", second = u"kept too";
    EXPECT_EQ(helper.OpenSegment(u"Unknown.", translation, second), 0);
    EXPECT_EQ(translation, u"kept");
    EXPECT_EQ(second, u"kept too");
    EXPECT_THAT(script.calls, ElementsAre(u"get application.2", u"call memory.11(Unknown.)", u"call memory.2"));
}

TEST_F(TradosHelperTest, AnEmptySourceIsStillLookedUpAsAnEmptyString)
{
    RegisterWorkbench();
    StartWorkbench();
    AnswerAsReady();
    const TradosHelper helper;
    std::u16string translation, second;
    EXPECT_EQ(helper.OpenSegment(u"", translation, second), 100);
    // Guards the index below; entry 0 is the fetch of the memory.
    ASSERT_GE(script.calls.size(), 2u);
    EXPECT_EQ(script.calls[1], u"call memory.11()");
}

// Here the calls succeed and only their values have no text form, so the score stands and old
// texts are cleared. When the call for the translation fails, the score is 0 and the texts stay,
// as AnswersOfTheWrongKindGiveNothing shows.
TEST_F(TradosHelperTest, TextsWithoutATextFormAreEmptyAndTheScoreStands)
{
    RegisterWorkbench();
    StartWorkbench();
    AnswerAsReady();
    com::Variant null;
    null->vt = VT_NULL;
    script.answers["unit.24"] = null;
    script.answers["memory.3"] = com::Variant(static_cast<IDispatch*>(unit_.Get()));
    script.answers["unit.4"] = com::Variant(LONG{64});
    const TradosHelper helper;
    std::u16string translation = u"old", second = u"old too";
    EXPECT_EQ(helper.OpenSegment(u"A sentence.", translation, second), 64);
    EXPECT_EQ(translation, u"");
    EXPECT_EQ(second, u"");
}

TEST_F(TradosHelperTest, TheCommandsReachTheirObjects)
{
    RegisterWorkbench();
    StartWorkbench();
    AnswerAsReady();
    const TradosHelper helper;
    struct Case {
        std::function<void()> command;
        std::vector<std::u16string> calls;
    };
    // Closing a unit sends one blank to the memory and then a call without argument to the
    // application. None of the commands asks for readiness or a unit count first.
    const Case cases[] = {
        {[&] { helper.SetUnitTranslation(u"本"); }, {u"get application.2", u"get memory.1", u"call unit.12(本)"}},
        {[&] { helper.CloseUnit(); }, {u"get application.2", u"call memory.26( )", u"call application.6"}},
        {[&] { helper.SearchMemory(u"book"); }, {u"get application.2", u"call memory.9(book)"}},
        {[&] { helper.PageDownCommand(); }, {u"get application.2", u"get memory.1", u"call unit.13"}},
        {[&] { helper.PageUpCommand(); }, {u"get application.2", u"get memory.1", u"call unit.14"}},
    };
    for (const Case& c : cases) {
        // Cleared for each command, so the list compared is that command's alone.
        script.calls.clear();
        c.command();
        EXPECT_EQ(script.calls, c.calls);
    }
}

// One answer broken in an otherwise ready workbench, and what the queries then give.
struct BrokenAnswer {
    const char* what;
    // A key of the script, such as "memory.30".
    std::string member;
    std::optional<com::Variant> answer; // none: the call fails
    bool ready;
    bool busy;
    // 1 where nothing on the way to the count is broken, since AnswerAsReady scripts one unit.
    long unitState;
    long score; // 0: the texts stay
};

com::Variant Text(const char16_t* text) { return com::Variant(std::u16string_view(text)); }

// Typed as an object but with no object behind it, which is not the same as an empty variant: a
// check of the type alone would let it through.
com::Variant NullObject()
{
    com::Variant variant;
    variant->vt = VT_DISPATCH;
    variant->pdispVal = nullptr;
    return variant;
}

TEST_F(TradosHelperTest, AnswersOfTheWrongKindGiveNothing)
{
    RegisterWorkbench();
    StartWorkbench();
    // What breaks depends on the path of each query. Busy is asked of the application, so a broken
    // memory leaves it true. Readiness is not asked by OpenSegment, so a broken memory.30 makes
    // the unit state 0 while the score is still 100. A failing look-up leaves the unit state at 1
    // but the score at 0.
    const BrokenAnswer cases[] = {
        {"the memory is a number", "application.2", com::Variant(LONG{5}), false, true, 0, 0},
        {"the memory is a null object", "application.2", NullObject(), false, true, 0, 0},
        {"the memory cannot be had", "application.2", std::nullopt, false, true, 0, 0},
        {"readiness is a word", "memory.30", Text(u"perhaps"), false, true, 0, 100},
        {"readiness fails", "memory.30", std::nullopt, false, true, 0, 100},
        {"busy is an object", "application.28", com::Variant(static_cast<IDispatch*>(unit_.Get())), true, false, 1,
         100},
        {"busy fails", "application.28", std::nullopt, true, false, 1, 100},
        {"the unit count is a word", "memory.2", Text(u"many"), true, true, 0, 0},
        {"the unit count fails", "memory.2", std::nullopt, true, true, 0, 0},
        {"the unit is empty", "memory.1", com::Variant(), true, true, 1, 0},
        {"the unit is a null object", "memory.1", NullObject(), true, true, 1, 0},
        {"the score fails", "unit.4", std::nullopt, true, true, 1, 0},
        {"the translation fails", "unit.24", std::nullopt, true, true, 1, 0},
        {"the look-up fails", "memory.11", std::nullopt, true, true, 1, 0},
    };
    for (const BrokenAnswer& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigned in place, so the fake objects' reference stays good. Without it the broken
        // member of the case before would still be broken.
        script = WorkbenchScript{};
        AnswerAsReady();
        // An answer replaces the good one; without an answer the member's call returns
        // DISP_E_EXCEPTION.
        if (c.answer)
            script.answers[c.member] = *c.answer;
        else
            script.failures[c.member] = DISP_E_EXCEPTION;
        const TradosHelper helper;
        EXPECT_EQ(helper.IsMemoryReady(), c.ready);
        EXPECT_EQ(helper.IsWorkbenchBusy(), c.busy);
        EXPECT_EQ(helper.GetUnitState(), c.unitState);
        std::u16string translation = u"kept", second = u"kept too";
        EXPECT_EQ(helper.OpenSegment(u"A sentence.", translation, second), c.score);
        if (c.score == 0) {
            EXPECT_EQ(translation, u"kept");
            EXPECT_EQ(second, u"kept too");
        }
        // The commands must also get past the broken answer without an exception.
        helper.SetUnitTranslation(u"x");
        helper.CloseUnit();
        helper.PageDownCommand();
        helper.PageUpCommand();
    }
}

} // namespace
} // namespace editor
