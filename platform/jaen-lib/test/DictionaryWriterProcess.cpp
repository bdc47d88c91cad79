// A second engine process for the tests: starts the translation library on a user folder
// and adds numbered entries to one user dictionary.
//
//   jaen-dictionary-writer USER-FOLDER BASE-NAME READY-FD FIRST COUNT RETRY
//
// After start-up it writes one byte to the file descriptor READY-FD and closes it. Then it
// adds "項目<n>;名詞;;item<n>();" for n from FIRST on, COUNT of them. With RETRY 1 an add
// that finds the dictionary locked is tried again; otherwise the first failure ends the
// program with the library's error code as its exit status.
#include "platform/jaen-lib/RerurivApi.h"
#include "platform/jaen-lib/SjisText.h"

#include <unistd.h>

#include <string>

namespace {

constexpr int kLocked = 109;

int Start(const char* userFolder, const char* baseName)
{
    MtInitBlock block{"Software", "KMaxV4", 1, 0, 0, JAEN_TEST_SYS_FOLDER, nullptr, userFolder, userFolder, userFolder};
    if (mtdll_initialize(&block) != 0 || mt_create_new_custom(1, "KMaxV4") != 0 || mt_initialize(1, "KMaxV4") != 0)
        return mt_get_last_error(1);
    MtEnvOption option{"DICT_USER", baseName, {}};
    return mt_set_new_env(1, &option);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7)
        return 2;
    if (int error = Start(argv[1], argv[2]))
        return error;
    const int ready = std::stoi(argv[3]);
    (void)!write(ready, "1", 1);
    close(ready);
    const int first = std::stoi(argv[4]), count = std::stoi(argv[5]);
    const bool retry = std::string(argv[6]) == "1";
    for (int n = first; n < first + count; ++n) {
        std::string entry = jaenlib::Utf8ToSjis("項目" + std::to_string(n) + ";名詞;;item" + std::to_string(n) + "();");
        int result = mt_dic2_add(1, entry.c_str());
        while (retry && result != 0 && mt_get_last_error(1) == kLocked)
            result = mt_dic2_add(1, entry.c_str());
        if (result != 0)
            return mt_get_last_error(1);
    }
    mt_terminate(1);
    mtdll_terminate();
    return 0;
}
