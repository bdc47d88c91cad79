// A translation-memory workbench for the document's workbench commands, served in this
// process by the object layer: an application, a memory and a unit object answering the
// workbench's dispatch identifiers from a memory of sentences the test gives, registered
// under the workbench's ProgID and made active in the running-object table when the test
// asks. Every late-bound call is recorded; any member can be made to fail or to answer a
// value of the wrong kind.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/Variant.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace editor::testing {

struct WorkbenchState {
    struct Match {
        long score;
        std::u16string translation;
    };
    // The memory: a source text and its best match.
    std::map<std::u16string, Match> memory;
    std::u16string memoryName = u"Legal.tmw";
    bool memoryOpen = true;
    // The halt question answers true once this many look-ups were made; never when unset.
    std::optional<int> haltAfterLookUps;
    // The halt question answers true once it was asked this many times; never when unset.
    std::optional<int> haltAfterQuestions;
    int haltQuestions = 0;

    // The unit a look-up opened, if the memory has a match for it.
    std::optional<Match> unit;
    int lookUps = 0;
    // The calls, as "memory.11(text)", "unit.12(text)" or "application.6".
    std::vector<std::u16string> calls;
    // Members that fail ("memory.2") and members that answer a value of the script's.
    std::map<std::string, HRESULT> failures;
    std::map<std::string, com::Variant> answers;

    // The texts of the calls to one member, in order.
    std::vector<std::u16string> ArgumentsOf(const std::string& member) const;
};

class FakeWorkbench {
public:
    FakeWorkbench();
    ~FakeWorkbench();
    FakeWorkbench(const FakeWorkbench&) = delete;
    FakeWorkbench& operator=(const FakeWorkbench&) = delete;

    // Registers the workbench's ProgID (in the test's registry).
    void Register();
    // Makes the application the running workbench.
    void Start();

    WorkbenchState state;

private:
    com::ComPtr<IDispatch> application_;
    DWORD cookie_ = 0;
};

} // namespace editor::testing
