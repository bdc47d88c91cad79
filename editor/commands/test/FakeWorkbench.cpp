/*
 * Answers automation calls from a scripted state and records them. Three linked objects,
 * application to memory to unit, share one WorkbenchState, so a look-up made on the memory decides
 * what the unit reports next. Each call is logged, then met by a scripted failure, a scripted
 * answer or the built-in behaviour, in that order. Register writes the class registration, and
 * Start publishes the application object as the running instance until destruction.
 */
#include "FakeWorkbench.h"

#include "editor/document/TradosHelper.h"

#include "platform/com/Bstr.h"
#include "platform/com/RunningObjectTable.h"
#include "platform/com/ServerRegistration.h"

#include <gtest/gtest.h>

namespace editor::testing {
namespace {

constexpr CLSID kFakeWorkbenchClass = {0x6A2F18C3, 0x4B7D, 0x4E05, {0x8C, 0x21, 0x3D, 0x90, 0x5E, 0xA7, 0x16, 0x4B}};

void SetBool(VARIANT* result, bool value)
{
    result->vt = VT_BOOL;
    result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void SetLong(VARIANT* result, long value)
{
    result->vt = VT_I4;
    result->lVal = static_cast<LONG>(value);
}

void SetText(VARIANT* result, std::u16string_view text)
{
    result->vt = VT_BSTR;
    // The variant takes over the string, and VariantClear later frees it.
    result->bstrVal = com::Bstr(text).Detach();
}

// One of the three objects; `answer` gives its members' results.
class WorkbenchObject final : public com::ComObject<WorkbenchObject, IDispatch> {
public:
    WorkbenchObject(WorkbenchState& state, std::string name, com::ComPtr<IDispatch> child)
        : state_(state), name_(std::move(name)), child_(std::move(child))
    {
    }

    // No name resolves, so callers have to use member numbers.
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }

    HRESULT Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                   UINT*) override
    {
        // Object name and member number form the key for scripts and log alike, for example
        // "memory.11".
        const std::string key = name_ + "." + std::to_string(member);
        std::u16string argument;
        if (params != nullptr && params->cArgs == 1 && params->rgvarg[0].vt == VT_BSTR)
            argument.assign(params->rgvarg[0].bstrVal, SysStringLen(params->rgvarg[0].bstrVal));
        // Logged before failures are considered, so failed calls show up too. A call without
        // arguments is logged as "memory.2", one with text as "memory.11(Hello)", and one whose
        // arguments are not a single string ends in "()".
        state_.calls.push_back(std::u16string(key.begin(), key.end()) +
                               (argument.empty() && (params == nullptr || params->cArgs == 0) ? u"" : u"(" + argument + u")"));
        if (const auto failure = state_.failures.find(key); failure != state_.failures.end())
            return failure->second;
        // A caller may pass no result. The answer then lands here and is cleared, which releases
        // any string or object in it.
        VARIANT ignored;
        VariantInit(&ignored);
        VARIANT* out = result != nullptr ? result : &ignored;
        VariantInit(out);
        // A scripted answer bypasses Answer, so counters and the current unit stay as they were.
        if (const auto answer = state_.answers.find(key); answer != state_.answers.end()) {
            const HRESULT copied = VariantCopy(out, answer->second.Get());
            VariantClear(&ignored);
            return copied;
        }
        // Members that Answer doesn't know succeed with an empty variant.
        Answer(key, argument, out);
        VariantClear(&ignored);
        return S_OK;
    }

private:
    void Answer(const std::string& key, const std::u16string& argument, VARIANT* result)
    {
        if (key == "application.2" || key == "memory.1") {
            result->vt = VT_DISPATCH;
            child_.CopyTo(&result->pdispVal);
        } else if (key == "application.28") {
            // Counts the questions before this one: with haltAfterQuestions at 2 and a count
            // starting from 0, the first two get false and the third true. The look-up limit works
            // independently, and either one is enough.
            const int asked = state_.haltQuestions++;
            SetBool(result, (state_.haltAfterLookUps && state_.lookUps >= *state_.haltAfterLookUps) ||
                                (state_.haltAfterQuestions && asked >= *state_.haltAfterQuestions));
        } else if (key == "memory.30") {
            SetBool(result, state_.memoryOpen);
        } else if (key == "memory.11") {
            // Hits and misses both count, and a miss drops the unit found earlier.
            ++state_.lookUps;
            const auto found = state_.memory.find(argument);
            state_.unit = found == state_.memory.end() ? std::nullopt : std::optional(found->second);
        } else if (key == "memory.2") {
            SetLong(result, state_.unit ? 1 : 0);
        } else if (key == "memory.3") {
            SetText(result, state_.memoryName);
        } else if (key == "memory.26") {
            // After this, memory.2 and unit.4 give 0 and unit.24 gives empty text until another
            // look-up hits.
            state_.unit.reset();
        } else if (key == "unit.4") {
            SetLong(result, state_.unit ? state_.unit->score : 0);
        } else if (key == "unit.24") {
            SetText(result, state_.unit ? state_.unit->translation : u"");
        } else if (key == "unit.13" || key == "unit.14") {
            SetBool(result, true);
        }
    }

    WorkbenchState& state_;
    std::string name_;
    com::ComPtr<IDispatch> child_;
};

} // namespace

std::vector<std::u16string> WorkbenchState::ArgumentsOf(const std::string& member) const
{
    // The bracket keeps "memory.1" from matching "memory.11(Hello)", and leaves out calls logged
    // without arguments. For "memory.11" the prefix has 10 of that entry's 16 characters, so the 5
    // of "Hello" remain once the closing bracket is dropped.
    const std::u16string prefix = std::u16string(member.begin(), member.end()) + u"(";
    std::vector<std::u16string> arguments;
    for (const std::u16string& call : calls) {
        if (call.starts_with(prefix))
            arguments.push_back(call.substr(prefix.size(), call.size() - prefix.size() - 1));
    }
    return arguments;
}

FakeWorkbench::FakeWorkbench()
{
    // Built from the innermost object outwards, since each takes its child at construction. All of
    // them refer to this object's state and must not be called after it is gone.
    const auto unit = WorkbenchObject::Create(state, "unit", nullptr);
    const auto memory = WorkbenchObject::Create(state, "memory", com::ComPtr<IDispatch>(unit.Get()));
    application_ = com::ComPtr<IDispatch>(
        WorkbenchObject::Create(state, "application", com::ComPtr<IDispatch>(memory.Get())).Get());
}

FakeWorkbench::~FakeWorkbench()
{
    // The cookie is nonzero once Start has registered the object. Revoking ends the strong
    // reference held by the running object table.
    if (cookie_ != 0) {
        EXPECT_EQ(RevokeActiveObject(cookie_, nullptr), S_OK);
    }
}

void FakeWorkbench::Register()
{
    // The server command merely exits with failure, so launching it provides no object; clients
    // find one only after Start.
    const com::ClassRegistration registration{kFakeWorkbenchClass, kWorkbenchProgID, u"TW4Win.Application",
                                              u"fake workbench", u"LocalServer32", "/bin/false", {}, {}};
    ASSERT_EQ(com::RegisterClass(registration), S_OK);
}

void FakeWorkbench::Start()
{
    // Call once per instance: a second call would overwrite the cookie needed to revoke the first
    // registration.
    ASSERT_EQ(RegisterActiveObject(application_.Get(), kFakeWorkbenchClass, ACTIVEOBJECT_STRONG, &cookie_), S_OK);
}

} // namespace editor::testing
