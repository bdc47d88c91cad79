// Another process for the kill test: saves a test object's image into
// HKCU\Software\Quillmark_Corp\KMaxV4\KillTest\Styles, value "Formal", again and again,
// each time a different length of one repeated letter, until it is killed.
#include "common/prefs/RegistryValues.h"

#include "TestPersistObject.h"

#include <string>

int main()
{
    HKEY parent = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quillmark_Corp\\KMaxV4\\KillTest", 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &parent, nullptr) != ERROR_SUCCESS)
        return 1;
    for (unsigned round = 0;; ++round) {
        auto image = client::testing::TestPersistObject::Create(
            std::string(1000 + (round % 7) * 5000, static_cast<char>('A' + round % 26)));
        client::SavePersistStreamToRegistry(image.Get(), parent, "Styles", "Formal");
    }
}
