// The parsed command line of a window program, taken one whole argument at a time: its
// flags, its file name and the shell command they lead to (a new document, open a file,
// print it, print it to a named printer, or nothing when started for embedding or
// automation). A word handed on by a launcher, or a path holding a hyphen, never becomes
// a flag.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class CommandLineInfo {
public:
    enum class ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileNothing };

    virtual ~CommandLineInfo() = default;

    // Parses the arguments after the program name (argv[0]). Arguments are bytes and
    // need not be UTF-8; empty ones, and flags that are empty once trimmed, are skipped.
    void Parse(int argc, const char* const* argv);

    // One argument: a flag without its leading '-' or '/' and trailing blanks, or a
    // parameter as it stands. A program may override it to take flags of its own.
    virtual void ParseParam(std::string_view param, bool isFlag, bool isLast);

    // The flags in order.
    const std::vector<std::string>& Flags() const { return flags_; }
    // True when some flag equals the name, ignoring ASCII letter case.
    bool HasFlag(std::string_view name) const;
    // The arguments that are not flags, in order; the first is the file name.
    const std::vector<std::string>& Parameters() const { return parameters_; }

    ShellCommand Command() const { return command_; }
    const std::string& FileName() const { return fileName_; }
    // The second to fourth parameters, which name the printer, its driver and its port
    // when the command is FilePrintTo.
    const std::string& PrinterName() const { return printerName_; }
    const std::string& DriverName() const { return driverName_; }
    const std::string& PortName() const { return portName_; }
    bool RunEmbedded() const { return runEmbedded_; }
    bool RunAutomated() const { return runAutomated_; }

private:
    void TakeFlag(std::string_view flag);
    void TakeParameter(std::string_view param);

    std::vector<std::string> flags_;
    std::vector<std::string> parameters_;
    ShellCommand command_ = ShellCommand::FileNew;
    std::string fileName_;
    std::string printerName_;
    std::string driverName_;
    std::string portName_;
    bool runEmbedded_ = false;
    bool runAutomated_ = false;
};

} // namespace ui
