/*
 * Checks the sliced message wait, the reader of numbered registry values and the mapping of folder
 * codes to paths. Most wait tests pass scripted primitives, so signals and messages depend on a
 * count of slices and not on a clock; the last one waits on real events. The folder tests steer
 * the answer through environment variables, which a scope object puts back when the test ends.
 */
#include "client/engine/NumberedStrings.h"
#include "common/services/SystemEntryPoints.h"

#include "common/prefs/RegistryInterface.h"

#include "platform/base/Event.h"
#include "platform/base/test/TempFolder.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace client {
namespace {

// Records each slice the wait asks for and answers from a script.
struct ScriptedWait {
    std::vector<DWORD> slices;
    std::vector<bool> waitAllFlags;
    // Counted from zero; the default is a number no test here reaches, so no event is signalled.
    DWORD signalledAtSlice = ~0u; // the slice number whose wait finds event 1 set
    int messageAfterSlices = -1;  // a message waits once this many slices are done

    // Both functions hold a pointer to this object, so it must stay in place until the wait is
    // over. The slice is recorded before the answer is chosen, so size() - 1 is the number of the
    // current slice.
    MessageWaitPrimitives Primitives()
    {
        return {[this](DWORD, base::Event* const*, bool waitAll, DWORD timeoutMs) {
                    slices.push_back(timeoutMs);
                    waitAllFlags.push_back(waitAll);
                    return slices.size() - 1 == signalledAtSlice ? WAIT_OBJECT_0 + 1 : WAIT_TIMEOUT;
                },
                [this] { return messageAfterSlices >= 0 && slices.size() >= static_cast<std::size_t>(messageAfterSlices); }};
    }
};

TEST(MessageWaitTest, SlicesOfFiveMillisecondsUntilTheTimeOut)
{
    struct Case {
        DWORD timeoutMs;
        std::vector<DWORD> slices;
    };
    // The last slice is what remains, 12 - 5 - 5 = 2, and an exact multiple gets no extra slice of
    // zero. A time-out of 0 still asks once.
    const Case cases[] = {
        {12, {5, 5, 2}},
        {0, {0}},
        {5, {5}},
        {10, {5, 5}},
    };
    for (const Case& c : cases) {
        ScriptedWait wait;
        EXPECT_EQ(MsgWaitForMultipleObjectsExCompat(2, nullptr, c.timeoutMs, 0, 0, wait.Primitives()), WAIT_TIMEOUT);
        EXPECT_EQ(wait.slices, c.slices) << c.timeoutMs;
    }
}

TEST(MessageWaitTest, AMessageEndsTheWaitAfterTheSliceWithTheCount)
{
    ScriptedWait wait;
    wait.messageAfterSlices = 1;
    // A message is answered with the event count, here 3, one past the last event index.
    EXPECT_EQ(MsgWaitForMultipleObjectsExCompat(3, nullptr, INFINITE, 0, 0, wait.Primitives()), 3u);
    EXPECT_EQ(wait.slices, std::vector<DWORD>{5});
}

TEST(MessageWaitTest, ASignalledEventIsReturnedAtOnceWithTheWaitAllFlag)
{
    ScriptedWait wait;
    // After two slices the event and the message are both there, and the event wins: the answer is
    // index 1, not the count 2.
    wait.signalledAtSlice = 1;
    wait.messageAfterSlices = 2;
    EXPECT_EQ(MsgWaitForMultipleObjectsExCompat(2, nullptr, 100, 0, MWMO_WAITALL, wait.Primitives()),
              WAIT_OBJECT_0 + 1);
    EXPECT_EQ(wait.slices, (std::vector<DWORD>{5, 5}));
    EXPECT_EQ(wait.waitAllFlags, (std::vector<bool>{true, true}));
}

TEST(MessageWaitTest, TheDefaultWaitFindsASetEvent)
{
    base::Event idle(base::Event::ResetMode::Manual);
    base::Event ready(base::Event::ResetMode::Manual, true);
    base::Event* const events[] = {&idle, &ready};
    EXPECT_EQ(MsgWaitForMultipleObjectsExCompat(2, events, 0, 0, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(MsgWaitForMultipleObjectsExCompat(1, events, 0, 0, 0), WAIT_TIMEOUT);
}

class TestKey : public RegistryInterface {
public:
    HKEY OpenKey() override
    {
        HKEY key = nullptr;
        return RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\NumberedStringsTest", 0, nullptr, 0, KEY_ALL_ACCESS,
                               nullptr, &key, nullptr) == ERROR_SUCCESS
                   ? key
                   : nullptr;
    }
    void CloseKey(HKEY key) override { RegCloseKey(key); }
};

TEST(NumberedStringsTest, ReadsUpToTheFirstGapAndKeepsEmptyValues)
{
    TestRegistry registry;
    TestKey key;
    key.WriteString("Entry0", "first");
    key.WriteString("Entry1", "");
    key.WriteString("Entry2", "third");
    key.WriteString("Entry4", "after the gap");
    key.WriteString("Other0", "other");
    // The text already in the vector shows that the reader appends. Entry3 is missing, so Entry4
    // is not reached, while the empty Entry1 counts as present.
    std::vector<std::string> strings{"kept"};
    ReadNumberedStrings(key, "Entry", strings);
    EXPECT_EQ(strings, (std::vector<std::string>{"kept", "first", "", "third"}));
}

TEST(NumberedStringsTest, NoValueZeroOrAValueOfAnotherTypeEndsTheList)
{
    TestRegistry registry;
    TestKey key;
    key.WriteString("Name1", "one");
    // Count0 exists but holds a number, so the list ends before the text in Count1.
    key.WriteInt("Count0", 7);
    key.WriteString("Count1", "one");
    std::vector<std::string> strings;
    ReadNumberedStrings(key, "Name", strings);
    ReadNumberedStrings(key, "Count", strings);
    EXPECT_TRUE(strings.empty());
}

class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const std::string& value) : name_(name)
    {
        // The old value is copied before setenv, which may invalidate the pointer getenv gave.
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentScope()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Kept as a pointer, so the name must outlive the scope; the tests pass literals.
    const char* name_;
    // Without a value when the variable was unset, which the destructor must tell apart from one
    // set to an empty text.
    std::optional<std::string> old_;
};

TEST(SpecialFolderTest, FolderCodesMapToTheUsersFolders)
{
    TempFolder temp;
    EnvironmentScope cache("XDG_CACHE_HOME", (temp / "cache").string());
    EnvironmentScope data("XDG_DATA_HOME", (temp / "data").string());
    char path[kMaxPath];
    ASSERT_TRUE(GetSpecialFolderPathCompat(nullptr, path, CSIDL_APPDATA, false));
    EXPECT_EQ(std::string(path), (temp / "data").string());
    EXPECT_FALSE(std::filesystem::exists(temp / "data")) << "made without the create flag";
    ASSERT_TRUE(GetSpecialFolderPathCompat(nullptr, path, CSIDL_INTERNET_CACHE, true));
    EXPECT_EQ(std::string(path), (temp / "cache").string());
    EXPECT_TRUE(std::filesystem::is_directory(temp / "cache"));
    EXPECT_FALSE(GetSpecialFolderPathCompat(nullptr, path, 0x0024 /* the system folder */, false));
}

TEST(SpecialFolderTest, APathLongerThanTheBufferIsRefused)
{
    // This makes 305 characters. The buffer starts with known text, so a partial copy before the
    // refusal would show.
    const std::string longPath = "/tmp/" + std::string(300, 'x');
    EnvironmentScope data("XDG_DATA_HOME", longPath);
    char path[kMaxPath] = "unchanged";
    EXPECT_FALSE(GetSpecialFolderPathCompat(nullptr, path, CSIDL_LOCAL_APPDATA, false));
    EXPECT_STREQ(path, "unchanged");
}

} // namespace
} // namespace client
