// Feeds arbitrary bytes to the user-dictionary reader: a file it opens must walk and look
// up every entry without failing; any other must be refused with one of the file's own
// exceptions.
#include "common/services/FileException.h"
#include "engine/enja/userdict/UDFile_EX_50.h"
#include "engine/enja/userdict/UserDictionaryErrors.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void ReadEverything(enja::UDFile_EX_50& file)
{
    for (auto it = file.SeekGroupLeader(u""); !it.AtEnd(); it.Next()) {
        enja::UDEntryInOSS_EX entry = it.Current();
        for (const std::u16string& form : entry.form)
            if (!form.empty())
                file.Lookup(form);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int descriptor = ::memfd_create("userdict", MFD_CLOEXEC);
    if (descriptor < 0)
        return 0;
    if (::write(descriptor, data, size) == static_cast<ssize_t>(size)) {
        try {
            enja::UDFile_EX_50 file("/proc/self/fd/" + std::to_string(descriptor), false);
            ReadEverything(file);
        } catch (const client::FileException&) {
        } catch (const enja::InvalidStoredEntry&) {
        }
    }
    ::close(descriptor);
    return 0;
}
