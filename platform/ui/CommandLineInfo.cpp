/*
 * Sorts the program's arguments into flags and parameters and derives the shell command from them.
 * Parse classifies each argument and passes it to the overridable ParseParam, whose default stores
 * it through TakeFlag or TakeParameter; both may change the command, so the outcome builds up over
 * the whole line.
 */
#include "platform/ui/CommandLineInfo.h"

#include <algorithm>

namespace ui {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // Folds only A to Z, so other bytes compare exactly and the locale has no influence.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view TrimTrailingBlanks(std::string_view text)
{
    const auto end = text.find_last_not_of(" \t\r\n\v\f");
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// A non-empty argument beginning with '-' or '/' is a flag, except a path: one beginning with '/'
// that holds another '/'.
bool IsFlag(std::string_view argument)
{
    // front() needs a non-empty argument, which Parse ensures. "/p" is a flag, while "/home/a.txt"
    // has a second slash and is a parameter.
    if (argument.front() == '-') {
        return true;
    }
    return argument.front() == '/' && argument.find('/', 1) == std::string_view::npos;
}

} // namespace

void CommandLineInfo::Parse(int argc, const char* const* argv)
{
    bool textFollows = false;
    bool onlyText = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool isLast = i == argc - 1;
        if (argument.empty()) {
            continue;
        }
        // The first "--" is dropped and makes all later arguments parameters; directly after a
        // "kw" flag it is itself taken as text.
        if (!onlyText && !textFollows && argument == "--") {
            onlyText = true;
        } else if (!onlyText && !textFollows && IsFlag(argument)) {
            const std::string_view flag = TrimTrailingBlanks(argument.substr(1));
            if (!flag.empty()) {
                ParseParam(flag, true, isLast);
                // The next non-empty argument is then a parameter whatever it begins with: "-kw
                // -x" stores the flag "kw" and the parameter "-x".
                textFollows = EqualsIgnoringCase(flag, "kw");
            }
        } else {
            ParseParam(argument, false, isLast);
            textFollows = false;
        }
    }
}

void CommandLineInfo::ParseParam(std::string_view param, bool isFlag, bool)
{
    if (isFlag) {
        TakeFlag(param);
    } else {
        TakeParameter(param);
    }
}

bool CommandLineInfo::HasFlag(std::string_view name) const
{
    return std::any_of(flags_.begin(), flags_.end(), [&](const std::string& flag) { return EqualsIgnoringCase(flag, name); });
}

void CommandLineInfo::TakeFlag(std::string_view flag)
{
    flags_.emplace_back(flag);
    if (EqualsIgnoringCase(flag, "p")) {
        command_ = ShellCommand::FilePrint;
    } else if (EqualsIgnoringCase(flag, "pt")) {
        command_ = ShellCommand::FilePrintTo;
    } else if (EqualsIgnoringCase(flag, "Embedding")) {
        runEmbedded_ = true;
        command_ = ShellCommand::FileNothing;
    } else if (EqualsIgnoringCase(flag, "Automation")) {
        runAutomated_ = true;
        command_ = ShellCommand::FileNothing;
    }
}

void CommandLineInfo::TakeParameter(std::string_view param)
{
    parameters_.emplace_back(param);
    switch (parameters_.size()) {
    case 1:
        fileName_ = param;
        // Only the default command gives way to opening, so "-p a.txt" still prints; "a.txt -p"
        // also ends as FilePrint, because TakeFlag sets it afterwards.
        if (command_ == ShellCommand::FileNew) {
            command_ = ShellCommand::FileOpen;
        }
        break;
    case 2:
        printerName_ = param;
        break;
    case 3:
        driverName_ = param;
        break;
    case 4:
        portName_ = param;
        break;
    default:
        break;
    }
}

} // namespace ui
