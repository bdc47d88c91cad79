/*
 * Checks that a registration script can be applied and removed with its placeholders filled in,
 * and how a result becomes an exit status and a message.
 */
#include "engine/server/ServerRegistration.h"

#include "platform/com/test/TemporaryRegistry.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

namespace server {
namespace {

// Both placeholders need a replacement: %Name% becomes the key, %Text% its default value.
constexpr std::string_view kScript = "HKCR\n{\n\tForceRemove %Name% = s '%Text%'\n}\n";

bool KeyExists(const char16_t* key)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

TEST(ServerRegistration, TheScriptIsAppliedAndRemovedWithItsReplacements)
{
    TemporaryRegistry registry;
    const std::array<ScriptReplacement, 2> replacements{{{u"Name", u"Test.Server"}, {u"Text", u"A server"}}};
    EXPECT_EQ(ApplyRegistrationScript(kScript, replacements, true), S_OK);
    EXPECT_TRUE(KeyExists(u"Test.Server"));
    EXPECT_EQ(ApplyRegistrationScript(kScript, replacements, false), S_OK);
    EXPECT_FALSE(KeyExists(u"Test.Server"));
    // Only the replacement for Name is passed, leaving %Text% without one. The script must fail as
    // a whole and not leave the key behind.
    EXPECT_EQ(ApplyRegistrationScript(kScript, std::span(replacements).first(1), true), DISP_E_EXCEPTION);
    EXPECT_FALSE(KeyExists(u"Test.Server"));
}

TEST(ServerRegistration, AFailureExitsWithOneAndPrintsItsHResult)
{
    std::ostringstream errors;
    EXPECT_EQ(RegistrationExitStatus(S_OK, errors), 0);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(RegistrationExitStatus(DISP_E_EXCEPTION, errors), 1);
    // The code is printed as unsigned hexadecimal; success printed nothing, so this is the
    // stream's entire text.
    EXPECT_EQ(errors.str(), "registration failed: 0x80020009\n");
}

} // namespace
} // namespace server
