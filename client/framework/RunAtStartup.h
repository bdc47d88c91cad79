// Starting a program when the user logs in, through the desktop's autostart folder: the
// entry of name N is the desktop entry $XDG_CONFIG_HOME/autostart/N.desktop, whose Exec line
// is the program's path in quotation marks followed by the argument text. Also the look-up
// of a menu's popup by the command of its first item.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class QMenu;
class QWidget;

namespace client {

// The autostart folder ($XDG_CONFIG_HOME/autostart, else ~/.config/autostart).
std::filesystem::path AutostartFolder();

// Whether the folder holds an entry of that name that the desktop starts: a desktop entry
// with an Exec key that is not hidden.
bool IsRunAtStartup(std::string_view valueName);

// With `run`, writes the running program's entry (its path, then one blank and the argument
// text when there is one); without, deletes the entry.
void SetRunAtStartup(std::string_view valueName, std::string_view arguments, bool run);

// The same with the program's path given. The entry is written to a new file and renamed
// into place; deleting a missing entry is no error. Throws RegistryEntryNotFound when the
// folder can be neither found nor made.
void WriteRunEntry(std::string_view valueName, const std::filesystem::path& program, std::string_view arguments,
                   bool run);

// The Exec value of an entry for `program` and the argument text: the path quoted and
// escaped as desktop entries say, "%" doubled, and the string escapes applied.
std::string AutostartExecValue(const std::filesystem::path& program, std::string_view arguments);

// The popup among the menu's own items whose first item runs `command`, or null.
QMenu* FindSubMenuByFirstCommand(const QWidget& menu, unsigned command);

} // namespace client
