#include "client/framework/RunAtStartup.h"

#include "common/prefs/FrameworkExceptions.h"
#include "platform/base/SpecialFolders.h"
#include "platform/ui/CommandActions.h"

#include <QAction>
#include <QMenu>

#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace client {

namespace {

constexpr std::string_view kEntryGroup = "[Desktop Entry]";

std::filesystem::path EntryPath(std::string_view valueName)
{
    return AutostartFolder() / (std::string(valueName) + ".desktop");
}

// Inside a quoted argument, the characters the shell rules reserve take a backslash.
std::string QuoteArgument(std::string_view argument)
{
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// The escapes of a string value, which a reader undoes before it reads the quoting.
std::string EscapeStringValue(std::string_view value)
{
    std::string escaped;
    for (char c : value) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string DoublePercents(std::string_view text)
{
    std::string doubled;
    for (char c : text) {
        doubled += c;
        if (c == '%')
            doubled += '%';
    }
    return doubled;
}

// The keys of the entry's main group: whether it has an Exec key and whether it is hidden.
struct EntryFacts {
    bool isEntry = false;
    bool hasExec = false;
    bool hidden = false;
};

EntryFacts ReadEntry(const std::filesystem::path& path)
{
    EntryFacts facts;
    std::ifstream file(path);
    std::string line;
    bool inGroup = false;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            inGroup = line == kEntryGroup;
            facts.isEntry = facts.isEntry || inGroup;
            continue;
        }
        if (!inGroup)
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals);
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        std::string value = line.substr(equals + 1);
        while (!value.empty() && value.front() == ' ')
            value.erase(value.begin());
        if (key == "Exec")
            facts.hasExec = !value.empty();
        else if (key == "Hidden")
            facts.hidden = value == "true";
    }
    return facts;
}

void WriteEntry(const std::filesystem::path& path, std::string_view valueName, const std::string& exec)
{
    std::ostringstream entry;
    entry << kEntryGroup << '\n'
          << "Type=Application\n"
          << "Name=" << EscapeStringValue(valueName) << '\n'
          << "Exec=" << exec << '\n';
    const std::filesystem::path temporary = path.parent_path() / ("." + path.filename().string() + "." +
                                                                  std::to_string(::getpid()) + ".new");
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << entry.str();
        file.flush();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return;
        }
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
}

} // namespace

std::filesystem::path AutostartFolder()
{
    return base::SpecialFolderPath(base::SpecialFolder::Config) / "autostart";
}

bool IsRunAtStartup(std::string_view valueName)
{
    const EntryFacts facts = ReadEntry(EntryPath(valueName));
    return facts.isEntry && facts.hasExec && !facts.hidden;
}

void SetRunAtStartup(std::string_view valueName, std::string_view arguments, bool run)
{
    std::filesystem::path program;
    try {
        program = base::ProgramPath();
    } catch (...) {
        program.clear();
    }
    WriteRunEntry(valueName, program, arguments, run);
}

std::string AutostartExecValue(const std::filesystem::path& program, std::string_view arguments)
{
    std::string command = QuoteArgument(program.string());
    if (!arguments.empty()) {
        command += ' ';
        command += arguments;
    }
    return EscapeStringValue(DoublePercents(command));
}

void WriteRunEntry(std::string_view valueName, const std::filesystem::path& program, std::string_view arguments,
                   bool run)
{
    std::filesystem::path path;
    std::error_code error;
    try {
        path = EntryPath(valueName);
    } catch (const std::runtime_error&) {
        throw RegistryEntryNotFound();
    }
    if (!run) {
        std::filesystem::remove(path, error);
        return;
    }
    std::filesystem::create_directories(path.parent_path(), error);
    if (!std::filesystem::is_directory(path.parent_path()))
        throw RegistryEntryNotFound();
    WriteEntry(path, valueName, AutostartExecValue(program, arguments));
}

QMenu* FindSubMenuByFirstCommand(const QWidget& menu, unsigned command)
{
    for (int position = 0; position < menu.actions().size(); ++position) {
        QMenu* popup = menu.actions().at(position)->menu();
        if (popup == nullptr || popup->actions().isEmpty())
            continue;
        if (ui::CommandOf(*popup->actions().front()) == command)
            return popup;
    }
    return nullptr;
}

} // namespace client
