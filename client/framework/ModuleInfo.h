// One component of the suite's component registry: what it is called by (ProgID and kind),
// where it stands among its kind, its menu, button and tip texts, the command it is started
// with, and the test whether its COM server file is installed.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace client {

class CModuleInfo {
public:
    virtual ~CModuleInfo() = default;

    // True with the server file's path when the ProgID's class names a LocalServer32 (or
    // else InprocServer32) file that exists; the answer is kept for the same ProgID.
    bool IsModuleInstalled(std::u16string& serverPath);

    std::string progId;
    std::string kind;
    // A component without an order sorts last.
    std::int32_t order = std::numeric_limits<std::int32_t>::max();
    std::int32_t iconNo = 0;
    std::string menuText;
    std::string buttonText;
    std::string tipsText;
    std::int32_t option = 0;
    std::string command;
    std::uint8_t sniffer = 0;
    std::uint8_t multi = 0;
    std::uint8_t inquire = 0;

private:
    std::string cachedProgId_;
    std::u16string cachedPath_;
};

// The server file that the classes root gives a ProgID: its CLSID's LocalServer32, else its
// InprocServer32 (a library), read as the object layer's activation reads it.
struct ServerFile {
    std::u16string path; // empty when none is registered
    bool library = false;
};
ServerFile FindServerFile(const std::string& progId);

// Whether the program of a ProgID can be started: its class is served by this process, or
// the server file the classes root names for it exists. A command that starts a program is
// offered only while this holds.
bool IsProgramInstalled(const std::string& progId);

} // namespace client
