/*
 * Drives RetraceApplication as a client would: by direct calls, by name through IDispatch and
 * through its class object. The tests mostly take a new object from the fixture, set it up and
 * call put_ParentWindow(0), which makes the window, or makes it again if there is one. What was
 * put before that call must show in the new window, and what the user does to the live window must
 * show in the getters. Tests that need a translation or preferences call GiveEngine first.
 */
#include "roundtrip/test/RegistryDump.h"
#include "roundtrip/test/RetraceFixture.h"

#include "roundtrip/RetracePrefFile.h"

#include "client/framework/ComServer.h"
#include "client/framework/WorkArea.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/ui/FrameWindow.h"

#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>

namespace roundtrip {
namespace {

using testing::RetraceFixture;

// Lies below HKEY_CURRENT_USER. The preferences test dumps it before and after driving a window
// and compares the two.
const std::u16string kProgramKey = u"Software\\Quillmark_Corp\\KMaxV4\\Retrace";

class RetraceApplicationTest : public RetraceFixture {};

// The flag properties, each read and put through the object's own face.
struct FlagMember {
    const char* name;
    // Pointers to members let one loop run the same checks over each flag, called as
    // (object.*member.get)(&value).
    HRESULT (RetraceApplication::*get)(LONG*);
    HRESULT (RetraceApplication::*put)(LONG);
    LONG initial; // what a client's new object answers
};

// AllowUserSrcInput and ShowSysMenu start at 1, the other seven at 0. The preferences test loops
// over this table too, so a flag added here is also driven there.
const FlagMember kFlagMembers[] = {
    {"ClipboardObserverMode", &RetraceApplication::get_ClipboardObserverMode,
     &RetraceApplication::put_ClipboardObserverMode, 0},
    {"StatusBarShown", &RetraceApplication::get_StatusBarShown, &RetraceApplication::put_StatusBarShown, 0},
    {"ShowTranslationPaneOnly", &RetraceApplication::get_ShowTranslationPaneOnly,
     &RetraceApplication::put_ShowTranslationPaneOnly, 0},
    {"AllowUserSrcInput", &RetraceApplication::get_AllowUserSrcInput, &RetraceApplication::put_AllowUserSrcInput, 1},
    {"ShowMenuBar", &RetraceApplication::get_ShowMenuBar, &RetraceApplication::put_ShowMenuBar, 0},
    {"ShowContextMenu", &RetraceApplication::get_ShowContextMenu, &RetraceApplication::put_ShowContextMenu, 0},
    {"ApplicationWindowFloats", &RetraceApplication::get_ApplicationWindowFloats,
     &RetraceApplication::put_ApplicationWindowFloats, 0},
    {"ShowSysMenu", &RetraceApplication::get_ShowSysMenu, &RetraceApplication::put_ShowSysMenu, 1},
    {"ShowCorrespondingSentence", &RetraceApplication::get_ShowCorrespondingSentence,
     &RetraceApplication::put_ShowCorrespondingSentence, 0},
};

LONG Read(RetraceApplication& object, const FlagMember& member)
{
    // -7 is neither 0 nor 1, so a getter that answers S_OK without writing fails the comparison in
    // the caller.
    LONG value = -7;
    EXPECT_EQ((object.*member.get)(&value), S_OK) << member.name;
    return value;
}

TEST_F(RetraceApplicationTest, FlagsStartAsAClientsWindowDoesAndAnyValueButZeroReadsBackAsOne)
{
    // Each pass takes a new object, because the initial values can be seen only before the first
    // put. The second pass repeats the checks with a live window.
    for (const bool withWindow : {false, true}) {
        RetraceApplication& object = NewObject();
        if (withWindow) {
            ASSERT_EQ(object.put_ParentWindow(0), S_OK);
        }
        for (const FlagMember& member : kFlagMembers) {
            SCOPED_TRACE(std::string(member.name) + (withWindow ? " with a window" : " before the window"));
            EXPECT_EQ(Read(object, member), member.initial);
            // 5 and -1 must both read back as 1, not as given. The put of 0 after the loop shows
            // that a set flag can be cleared again.
            for (const LONG given : {5L, -1L, 1L}) {
                ASSERT_EQ((object.*member.put)(given), S_OK);
                EXPECT_EQ(Read(object, member), 1) << "put " << given;
            }
            ASSERT_EQ((object.*member.put)(0), S_OK);
            EXPECT_EQ(Read(object, member), 0);
        }
    }
}

TEST_F(RetraceApplicationTest, TextsRoundTripAndANullSourceEmptiesThePane)
{
    RetraceApplication& object = NewObject();
    ASSERT_EQ(object.put_ParentWindow(0), S_OK);
    // What is given and what is read are kept apart because the source pane changes its text,
    // while the title and the help path must come back unchanged.
    struct TextMember {
        HRESULT (RetraceApplication::*get)(BSTR*);
        HRESULT (RetraceApplication::*put)(BSTR);
        std::u16string given;
        std::u16string read;
    };
    // The length 12 in the last entry keeps the NUL, at which the constructor would otherwise
    // stop: 3 characters, the control character, 2 more, CR LF, 3 more and the NUL. Without the
    // control character, the CR and the NUL, 9 are read back.
    const TextMember members[] = {
        {&RetraceApplication::get_WindowTitle, &RetraceApplication::put_WindowTitle, u"逆翻訳 – Ünïcode \U0001F600",
         u"逆翻訳 – Ünïcode \U0001F600"},
        {&RetraceApplication::get_HelpFilePath, &RetraceApplication::put_HelpFilePath, u"/opt/ヘルプ/retrace.html",
         u"/opt/ヘルプ/retrace.html"},
        // Control characters other than line ends are dropped and a NUL ends the text; the pane
        // keeps LF line ends.
        {&RetraceApplication::get_SourceText, &RetraceApplication::put_SourceText,
         std::u16string(u"少年は\x01本を\r\n読む。\0x", 12), u"少年は本を\n読む。"},
    };
    for (const TextMember& member : members) {
        com::Bstr given(member.given);
        ASSERT_EQ((object.*member.put)(given.Get()), S_OK);
        // The getter hands the string over to the caller, so the test frees it. The text given
        // stays owned by its com::Bstr.
        BSTR read = nullptr;
        ASSERT_EQ((object.*member.get)(&read), S_OK);
        // The length is taken from the BSTR, so a NUL inside the text would be seen and a null
        // BSTR would count as empty.
        EXPECT_EQ(std::u16string(read, SysStringLen(read)), member.read);
        SysFreeString(read);
    }
    // A null BSTR is a valid way to say empty text and succeeds. A null out pointer is a caller's
    // error and gives E_POINTER.
    ASSERT_EQ(object.put_SourceText(nullptr), S_OK);
    BSTR source = nullptr;
    ASSERT_EQ(object.get_SourceText(&source), S_OK);
    EXPECT_EQ(SysStringLen(source), 0u);
    SysFreeString(source);
    EXPECT_EQ(object.get_SourceText(nullptr), E_POINTER);
}

TEST_F(RetraceApplicationTest, TheRectangleGivenBeforeTheWindowPlacesItAndTheGettersFollowTheLiveWindow)
{
    RetraceApplication& object = NewObject();
    // The checks in here are EXPECT and not ASSERT, because a failing ASSERT returns without a
    // value and so cannot stand in a lambda that answers a QRect.
    const auto rectangle = [&] {
        int x = 0, y = 0, width = 0, height = 0;
        EXPECT_EQ(object.get_WindowRectX(&x), S_OK);
        EXPECT_EQ(object.get_WindowRectY(&y), S_OK);
        EXPECT_EQ(object.get_WindowRectWidth(&width), S_OK);
        EXPECT_EQ(object.get_WindowRectHeight(&height), S_OK);
        return QRect(x, y, width, height);
    };
    // With no window yet, the object itself must keep the rectangle, both to answer the getters
    // and to place the window later.
    ASSERT_EQ(object.SetWindowRect(10, 20, 300, 200), S_OK);
    EXPECT_EQ(rectangle(), QRect(10, 20, 300, 200)) << "before the window exists";
    ASSERT_EQ(object.put_ParentWindow(0), S_OK);
    ASSERT_NE(object.Window().Frame(), nullptr);
    // Position is that of the outer frame, size that of the area inside it, which is the pairing
    // the getters answer. Frame() is asked at each call because put_ParentWindow replaces the
    // frame.
    const auto live = [&] {
        const ui::FrameWindow* frame = object.Window().Frame();
        return QRect(frame->frameGeometry().topLeft(), frame->geometry().size());
    };
    EXPECT_EQ(live(), QRect(10, 20, 300, 200));
    EXPECT_EQ(rectangle(), QRect(10, 20, 300, 200)) << "after creation";
    // The user moves and sizes the window.
    object.Window().Frame()->resize(320, 240);
    object.Window().Frame()->move(40, 50);
    // The frame was changed without telling the object, so 40,50 and 320x240 can come only from
    // the live window and not from the 10,20 and 300x200 given earlier.
    EXPECT_EQ(rectangle(), QRect(40, 50, 320, 240)) << "after the user moved it";
    // Made again, the window stands where it stood.
    ASSERT_EQ(object.put_ParentWindow(0), S_OK);
    EXPECT_EQ(live(), QRect(40, 50, 320, 240));
}

TEST_F(RetraceApplicationTest, AnyRectangleGetsTheMinimumSizeAndLiesInTheWorkArea)
{
    const client::RECT area = client::DesktopWorkArea();
    // On a work area no wider than the minimum, the two demands below could not be told apart from
    // a lucky fit.
    ASSERT_GT(area.right - area.left, kMinimumClientWidth);
    // A RECT's right and bottom lie one past the area, so the differences are the width and height
    // that QRect takes.
    const QRect work(area.left, area.top, area.right - area.left, area.bottom - area.top);
    RetraceApplication& object = NewObject();
    ASSERT_EQ(object.put_ParentWindow(0), S_OK);
    // Covers empty and negative sizes, places far beyond either corner, and numbers at the ends of
    // the int range. QRect serves here just to carry four numbers.
    const QRect asked[] = {{0, 0, 0, 0},           {5, 5, -300, -200},          {-100000, -100000, 300, 200},
                           {100000, 100000, 300, 200}, {0, 0, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MAX, 1}};
    for (const QRect& given : asked) {
        SCOPED_TRACE(::testing::Message() << given.x() << "," << given.y() << " " << given.width() << "x"
                                          << given.height());
        ASSERT_EQ(object.SetWindowRect(given.x(), given.y(), given.width(), given.height()), S_OK);
        const ui::FrameWindow* frame = object.Window().Frame();
        const QRect live(frame->frameGeometry().topLeft(), frame->geometry().size());
        EXPECT_GE(live.width(), kMinimumClientWidth);
        EXPECT_GE(live.height(), kMinimumClientHeight);
        EXPECT_TRUE(work.contains(live)) << live.x() << "," << live.y() << " " << live.width() << "x" << live.height();
        // The getter must answer the width the window got, not the one asked for: for the first
        // rectangle at least kMinimumClientWidth, not 0.
        int width = 0;
        ASSERT_EQ(object.get_WindowRectWidth(&width), S_OK);
        EXPECT_EQ(width, live.width());
    }
}

TEST_F(RetraceApplicationTest, ShowSysMenuOffTakesEffectOnlyWhenTheWindowIsMadeAgain)
{
    RetraceApplication& object = NewObject();
    ASSERT_EQ(object.put_ParentWindow(0), S_OK);
    // A QPointer turns null when its frame is destroyed. The test depends on that below, where a
    // plain pointer would dangle.
    const QPointer<ui::FrameWindow> first = object.Window().Frame();
    ASSERT_FALSE(first->windowFlags().testFlag(Qt::Tool));
    ASSERT_EQ(object.put_ShowSysMenu(0), S_OK);
    // The same frame must still be there with its flags unchanged. Putting the property stores the
    // choice for the next window, and put_ParentWindow then makes that window with Qt::Tool set.
    EXPECT_EQ(object.Window().Frame(), first.data());
    EXPECT_FALSE(first->windowFlags().testFlag(Qt::Tool)) << "the live window changed at once";
    ASSERT_EQ(object.put_ParentWindow(0), S_OK);
    EXPECT_TRUE(first.isNull()) << "the old window was not destroyed";
    EXPECT_TRUE(object.Window().Frame()->windowFlags().testFlag(Qt::Tool));
    LONG parent = -1;
    ASSERT_EQ(object.get_ParentWindow(&parent), S_OK);
    EXPECT_EQ(parent, 0);
}

// One object gets three flags and a text; the other must keep its defaults. State shared between
// the windows, such as one clipboard watch for both, would show in the second.
TEST_F(RetraceApplicationTest, TwoObjectsDriveTwoIndependentWindows)
{
    RetraceApplication& first = NewObject();
    RetraceApplication& second = NewObject();
    ASSERT_EQ(first.put_ParentWindow(0), S_OK);
    ASSERT_EQ(second.put_ParentWindow(0), S_OK);
    ASSERT_NE(first.Window().Frame(), second.Window().Frame());
    ASSERT_EQ(first.put_ShowMenuBar(1), S_OK);
    ASSERT_EQ(first.put_ClipboardObserverMode(1), S_OK);
    ASSERT_EQ(first.put_StatusBarShown(1), S_OK);
    com::Bstr text(u"一つ目");
    ASSERT_EQ(first.put_SourceText(text.Get()), S_OK);
    EXPECT_FALSE(first.Window().Frame()->menuBar()->isHidden());
    // A menu bar that is visible but holds no menus would pass the check before this one.
    EXPECT_FALSE(first.Window().Frame()->menuBar()->actions().isEmpty());
    EXPECT_FALSE(first.Window().Frame()->statusBar()->isHidden());
    EXPECT_TRUE(first.Window().WatchesClipboard());
    EXPECT_FALSE(second.Window().WatchesClipboard());
    EXPECT_TRUE(second.Window().Frame()->menuBar()->isHidden());
    EXPECT_TRUE(second.Window().Frame()->statusBar()->isHidden());
    // -1 is no flag value, so the zeros expected below must have been written by the getters.
    LONG menuBar = -1, clipboard = -1, statusBar = -1;
    ASSERT_EQ(second.get_ShowMenuBar(&menuBar), S_OK);
    ASSERT_EQ(second.get_ClipboardObserverMode(&clipboard), S_OK);
    ASSERT_EQ(second.get_StatusBarShown(&statusBar), S_OK);
    EXPECT_EQ(menuBar, 0);
    EXPECT_EQ(clipboard, 0);
    EXPECT_EQ(statusBar, 0);
    EXPECT_EQ(second.Window().GetSourceText(), u"");
    EXPECT_EQ(first.Window().GetSourceText(), u"一つ目");
}

TEST_F(RetraceApplicationTest, AClientsWindowDrivenThroughEverySetterLeavesThePreferencesAsTheyWere)
{
    // Storing one value makes sure that the key exists. Otherwise two empty dumps could compare
    // equal and prove nothing.
    RetracePrefFile().Set(quick::kTickCount, 750);
    const std::vector<std::string> before = testing::DumpKey(HKEY_CURRENT_USER, kProgramKey);
    ASSERT_FALSE(before.empty());
    RetraceApplication& object = NewObject();
    com::Bstr title(u"Back translation"), path(u"/tmp/help.html"), text(u"少年は本を読む。");
    ASSERT_EQ(object.put_WindowTitle(title.Get()), S_OK);
    ASSERT_EQ(object.SetWindowRect(10, 20, 300, 200), S_OK);
    GiveEngine(object);
    // With value 1 each flag is 1 when the window is made and is put to 0 on the live window; with
    // value 0 it is the other way round. Each setter thus runs with both values on both sides of
    // the creation.
    for (const LONG value : {1L, 0L}) {
        for (const FlagMember& member : kFlagMembers)
            ASSERT_EQ((object.*member.put)(value), S_OK);
        ASSERT_EQ(object.put_ParentWindow(0), S_OK);
        for (const FlagMember& member : kFlagMembers)
            ASSERT_EQ((object.*member.put)(1 - value), S_OK);
        ASSERT_EQ(object.put_WindowVisible(1), S_OK);
        ASSERT_EQ(object.Select(), S_OK);
        ASSERT_EQ(object.put_SourceText(text.Get()), S_OK);
        ASSERT_EQ(object.put_HelpFilePath(path.Get()), S_OK);
        ASSERT_EQ(object.SetWindowRect(30, 40, 320, 220), S_OK);
        object.Window().OnClose();
        ASSERT_EQ(object.put_WindowVisible(0), S_OK);
    }
    // The objects go before the second dump, so that whatever a window might store while it is
    // being destroyed is compared too.
    objects.clear();
    EXPECT_EQ(testing::DumpKey(HKEY_CURRENT_USER, kProgramKey), before);
}

TEST_F(RetraceApplicationTest, AClientsWindowTranslatesTheSourceItIsGivenUnasked)
{
    RetraceApplication& object = NewObject();
    GiveEngine(object);
    ASSERT_EQ(object.put_ParentWindow(0), S_OK);
    com::Bstr text(u"Red fox.");
    ASSERT_EQ(object.put_SourceText(text.Get()), S_OK);
    // The count is taken first, so that the wait below is satisfied only by a translation started
    // from here on.
    const std::size_t before = engine->translations.size();
    // No command asks for a translation. Moving `now` on and letting the window idle must be
    // enough to start one.
    now += 10000;
    Idle(object.Window());
    ASSERT_TRUE(WaitFor([&] {
        Idle(object.Window());
        return engine->translations.size() > before;
    }));
    // The fake engine leaves the translation open until the test writes a sentence to it and calls
    // Done.
    const quick::testing::HeldTranslation& held = engine->translations.back();
    const std::vector<std::u16string> read = held.ReadAll();
    std::u16string source;
    for (const std::u16string& piece : read)
        source += piece;
    EXPECT_EQ(source, u"Red fox.");
    // The word pairs read source start and length, then target start and length: {0, 3, 0, 2}
    // joins Red to 赤い, and {4, 3, 2, 1} joins fox to 狐. The 8 is the length of "Red fox.".
    ASSERT_EQ(held.WriteSentence({u"Red fox.", u"赤い狐。", {{0, 3, 0, 2}, {4, 3, 2, 1}}}, 8), S_OK);
    ASSERT_EQ(held.Done(), S_OK);
    // The getter is polled because the sentence need not be in the pane when Done returns. Each
    // poll frees the string it was given.
    ASSERT_TRUE(WaitFor([&] {
        BSTR translated = nullptr;
        object.get_TranslatedText(&translated);
        const std::u16string shown(translated, SysStringLen(translated));
        SysFreeString(translated);
        return shown == u"赤い狐。";
    }));
}

TEST_F(RetraceApplicationTest, SetEngineEtcRefusesANullEngineOrPreferencesAndChangesNothing)
{
    RetraceApplication& object = NewObject();
    GiveEngine(object);
    // Kept to compare pointers at the end: after both refusals the window must still hold this
    // very object.
    const com::ComPtr<IDispatch> held = object.Window().GetPreferences();
    com::ComPtr<IDispatch> engineDispatch;
    ASSERT_EQ(engine->QueryInterface(IID_IDispatch, engineDispatch.ReleaseAndGetVoidAddress()), S_OK);
    // Each call leaves out one of the two needed objects, so either one missing is enough for the
    // refusal.
    EXPECT_EQ(object.SetEngineEtc(nullptr, held.Get(), nullptr), E_INVALIDARG);
    EXPECT_EQ(object.SetEngineEtc(engineDispatch.Get(), nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(object.Window().GetPreferences().Get(), held.Get());
}

TEST_F(RetraceApplicationTest, GetEngineEtcAnswersTheEngineAndItsObjects)
{
    RetraceApplication& object = NewObject();
    GiveEngine(object);
    IDispatch* engineOut = nullptr;
    IDispatch* preferencesOut = nullptr;
    IDispatch* specificationOut = nullptr;
    ASSERT_EQ(object.GetEngineEtc(&engineOut, &preferencesOut, &specificationOut), S_OK);
    // COM promises one fixed pointer per object only for IUnknown, so both sides are asked for it
    // before they are compared.
    com::ComPtr<IUnknown> engineIdentity;
    ASSERT_NE(engineOut, nullptr);
    ASSERT_EQ(engineOut->QueryInterface(IID_IUnknown, engineIdentity.ReleaseAndGetVoidAddress()), S_OK);
    com::ComPtr<IUnknown> fakeIdentity;
    ASSERT_EQ(engine->QueryInterface(IID_IUnknown, fakeIdentity.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(engineIdentity.Get(), fakeIdentity.Get());
    EXPECT_EQ(preferencesOut, object.Window().GetPreferences().Get());
    EXPECT_NE(specificationOut, nullptr);
    // The three out pointers carry references that now belong to the caller.
    for (IDispatch* out : {engineOut, preferencesOut, specificationOut})
        if (out != nullptr)
            out->Release();
}

TEST_F(RetraceApplicationTest, GetEngineEtcWithNoEngineToBeHadAnswersTheFailureWithItsDescription)
{
    // With the locator's list empty, the object has no engine of its own and none to find.
    locatorState.engines.clear();
    RetraceApplication& object = NewObject();
    // 0x1 is not null, so finding null afterwards proves that the failing call cleared its out
    // parameters. A client might otherwise release rubbish.
    IDispatch* engineOut = reinterpret_cast<IDispatch*>(0x1);
    IDispatch* preferencesOut = reinterpret_cast<IDispatch*>(0x1);
    IDispatch* specificationOut = reinterpret_cast<IDispatch*>(0x1);
    const HRESULT hr = object.GetEngineEtc(&engineOut, &preferencesOut, &specificationOut);
    EXPECT_TRUE(FAILED(hr)) << std::hex << hr;
    EXPECT_EQ(engineOut, nullptr);
    EXPECT_EQ(preferencesOut, nullptr);
    EXPECT_EQ(specificationOut, nullptr);
    com::ComPtr<IErrorInfo> info;
    // The error object belongs to the thread, and fetching it clears it, so it is taken before
    // another COM call can replace it.
    ASSERT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_OK);
    BSTR description = nullptr;
    ASSERT_EQ(info->GetDescription(&description), S_OK);
    EXPECT_GT(SysStringLen(description), 0u);
    SysFreeString(description);
    // A client trusts the error object only for interfaces answered with S_OK here. Both faces say
    // yes, plain IDispatch says no.
    EXPECT_EQ(object.InterfaceSupportsErrorInfo(IID_IRetraceApplication2), S_OK);
    EXPECT_EQ(object.InterfaceSupportsErrorInfo(IID_IRetraceApplication), S_OK);
    EXPECT_EQ(object.InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
}

TEST_F(RetraceApplicationTest, QueryInterfaceAnswersTheTwoFacesAndErrorSupportOnly)
{
    RetraceApplication& object = NewObject();
    // The object reaches IUnknown through more than one base, so the cast has to name the face it
    // goes through.
    IUnknown* self = static_cast<IRetraceApplication2*>(&object);
    const auto face = [&](REFIID iid) -> void* {
        void* found = nullptr;
        if (FAILED(self->QueryInterface(iid, &found)))
            return nullptr;
        // Just the address is compared, so the reference is given back at once. The fixture still
        // keeps the object alive.
        static_cast<IUnknown*>(found)->Release();
        return found;
    };
    // IUnknown, IDispatch and the second face must share one pointer. The first face and the error
    // support have their own, each compared with its own cast.
    void* second = static_cast<IRetraceApplication2*>(&object);
    EXPECT_EQ(face(IID_IUnknown), second);
    EXPECT_EQ(face(IID_IDispatch), second);
    EXPECT_EQ(face(IID_IRetraceApplication2), second);
    EXPECT_EQ(face(IID_IRetraceApplication), static_cast<void*>(static_cast<IRetraceApplication*>(&object)));
    EXPECT_EQ(face(IID_ISupportErrorInfo), static_cast<void*>(static_cast<ISupportErrorInfo*>(&object)));
    EXPECT_EQ(face(IID_ITranslationEngine3), nullptr);
    EXPECT_EQ(face(IID_IClassFactory), nullptr);
}

// A call by name through IDispatch.
HRESULT CallByName(IDispatch* object, const char16_t* name, WORD flags, std::vector<VARIANT> arguments, VARIANT* result)
{
    DISPID id = 0;
    // GetIDsOfNames is declared with non-const names, hence the cast.
    auto* names = const_cast<char16_t*>(name);
    const HRESULT found = object->GetIDsOfNames(IID_NULL, &names, 1, 0, &id);
    if (FAILED(found))
        return found;
    // IDispatch wants the new value of a property put as an argument named DISPID_PROPERTYPUT.
    // Gets and method calls have no named argument.
    DISPID named = DISPID_PROPERTYPUT;
    // DISPPARAMS holds its arguments from last to first, so a caller passing several must list
    // them in reverse.
    DISPPARAMS params{arguments.data(), flags == DISPATCH_PROPERTYPUT ? &named : nullptr,
                      static_cast<UINT>(arguments.size()), flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
    return object->Invoke(id, IID_NULL, 0, flags, &params, result, nullptr, nullptr);
}

VARIANT Long(LONG value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

TEST_F(RetraceApplicationTest, ShowCorrespondingSentenceIsReachedByNameOnAnObjectObtainedAsIDispatch)
{
    com::ComPtr<IDispatch> object;
    ASSERT_EQ(RetraceApplication::Instantiate(nullptr, IID_IDispatch, object.ReleaseAndGetVoidAddress(), false), S_OK);
    DISPID id = 0;
    auto* name = const_cast<char16_t*>(u"ShowCorrespondingSentence");
    ASSERT_EQ(object->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
    // Clients may keep the number instead of asking by name, so it is checked as a fixed part of
    // the interface.
    EXPECT_EQ(id, 161);
    VARIANT result;
    VariantInit(&result);
    // Given 5 and read as 1, the flag follows the same rule by name as by direct call.
    ASSERT_EQ(CallByName(object.Get(), u"ShowCorrespondingSentence", DISPATCH_PROPERTYPUT, {Long(5)}, nullptr), S_OK);
    ASSERT_EQ(CallByName(object.Get(), u"ShowCorrespondingSentence", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, 1);
    // The first face's members are reached by name too.
    ASSERT_EQ(CallByName(object.Get(), u"ShowMenuBar", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(result.lVal, 0);
    // The first face answers from the same tables.
    com::ComPtr<IRetraceApplication> first;
    // The value put through the other pointer must be read here, which shows that both faces reach
    // one object's state.
    ASSERT_EQ(object->QueryInterface(IID_IRetraceApplication, first.ReleaseAndGetVoidAddress()), S_OK);
    ASSERT_EQ(CallByName(first.Get(), u"ShowCorrespondingSentence", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(result.lVal, 1);
}

TEST_F(RetraceApplicationTest, CallsByNameWithWrongArgumentsGiveTheDispatchErrors)
{
    com::ComPtr<IDispatch> object;
    ASSERT_EQ(RetraceApplication::Instantiate(nullptr, IID_IDispatch, object.ReleaseAndGetVoidAddress(), false), S_OK);
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(CallByName(object.Get(), u"NoSuchMember", DISPATCH_METHOD, {}, &result), DISP_E_UNKNOWNNAME);
    // SetWindowRect takes four numbers, so two must be refused by count.
    EXPECT_EQ(CallByName(object.Get(), u"SetWindowRect", DISPATCH_METHOD, {Long(1), Long(2)}, &result),
              DISP_E_BADPARAMCOUNT);
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(u"not a number");
    // The vector in CallByName copies the VARIANT but not its string. Both point to one BSTR,
    // which is why it is cleared once, here.
    EXPECT_EQ(CallByName(object.Get(), u"ShowMenuBar", DISPATCH_PROPERTYPUT, {text}, nullptr), DISP_E_TYPEMISMATCH);
    VariantClear(&text);
}

TEST_F(RetraceApplicationTest, EachObjectHoldsOneServerLockAndItsWindowGoesWithIt)
{
    client::ComModule module({}, "");
    // The server is shared by the class and not held per object, so it must be set before the
    // objects are made.
    RetraceApplication::SetServer(&module, nullptr);
    int quits = 0;
    module.quit = [&] { ++quits; };
    {
        // Made through Create and not by the fixture, so that the test holds the last reference
        // and decides when each object dies.
        com::ComPtr<RetraceApplication> first = RetraceApplication::Create(false);
        com::ComPtr<RetraceApplication> second = RetraceApplication::Create(false);
        EXPECT_EQ(module.LockCount(), 2);
        ASSERT_EQ(first->put_ParentWindow(0), S_OK);
        const QPointer<ui::FrameWindow> frame = first->Window().Frame();
        first.Reset();
        EXPECT_TRUE(frame.isNull());
        // The second object never had a window and still counts, so the lock belongs to the
        // object. The count goes 2, 1, 0, and quit runs once, at 0.
        EXPECT_EQ(module.LockCount(), 1);
        EXPECT_EQ(quits, 0);
    }
    EXPECT_EQ(module.LockCount(), 0);
    EXPECT_EQ(quits, 1);
    // The module is a local variable, so the class must let go of it before the test returns.
    RetraceApplication::SetServer(nullptr, nullptr);
}

TEST_F(RetraceApplicationTest, TheClassObjectRefusesAggregationAndMakesClientObjects)
{
    com::ComPtr<IUnknown> classObject;
    ASSERT_EQ(CreateRetraceClassObject(classObject.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IClassFactory> factory;
    ASSERT_EQ(classObject->QueryInterface(IID_IClassFactory, factory.ReleaseAndGetVoidAddress()), S_OK);
    void* made = reinterpret_cast<void*>(0x1);
    // Any non-null outer object asks for aggregation; the class object is simply at hand. The out
    // pointer starts at 0x1 to show that the refusal clears it.
    EXPECT_EQ(factory->CreateInstance(classObject.Get(), IID_IUnknown, &made), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(made, nullptr);
    com::ComPtr<IRetraceApplication> object;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IRetraceApplication, object.ReleaseAndGetVoidAddress()), S_OK);
    LONG contextMenu = -1;
    ASSERT_EQ(object->get_ShowContextMenu(&contextMenu), S_OK);
    EXPECT_EQ(contextMenu, 0) << "a client's window starts without the context menu";
}

} // namespace
} // namespace roundtrip
