/*
 * Extracts text from Word documents, choosing the reader by the file's first bytes and not by its
 * name. RTF is parsed in process; anything else goes to an external converter whose output is
 * collected in an unnamed temporary file. The extension matters only when the caller leaves the
 * kind open, and Excel and PowerPoint kinds are refused before the file is opened. The caller's
 * text is assigned only as the last step of a successful read.
 */
#include "editor/document/CReadOfficeDocHelper.h"

#include "editor/document/RtfTextReader.h"

#include "platform/base/FileError.h"
#include "platform/base/Process.h"
#include "platform/text/Conversion.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <utility>

namespace editor {

namespace {

std::string LowerExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    // tolower is undefined for negative values, which a plain char of a non-ASCII name can hold,
    // hence the cast to unsigned char.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

OfficeDocumentKind KindOfExtension(const std::filesystem::path& path)
{
    const std::string extension = LowerExtension(path);
    if (extension == ".xls")
        return OfficeDocumentKind::kExcel;
    if (extension == ".ppt")
        return OfficeDocumentKind::kPowerPoint;
    // Every other extension, or none, counts as Word, and the content decides later.
    return OfficeDocumentKind::kWord;
}

bool IsExecutable(const std::filesystem::path& path)
{
    std::error_code error;
    // Folders can carry the execute permission too, so the path must also be a regular file.
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// Where a program named without a "/" is found on PATH, as the process start looks it up.
std::optional<std::filesystem::path> FindProgram(const std::string& program)
{
    // A name with a slash is taken as a path and is not searched for on PATH.
    if (program.find('/') != std::string::npos)
        return IsExecutable(program) ? std::optional<std::filesystem::path>(program) : std::nullopt;
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty PATH entry means the current folder: ":/usr/bin" tries "." first, then
        // "/usr/bin".
        const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / program;
        if (IsExecutable(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return std::nullopt;
    return bytes;
}

// Rewinds before reading, because the converter writes through the same open file and leaves its
// position at the end of the output.
std::string ReadDescriptor(int descriptor)
{
    std::string bytes;
    char buffer[65536];
    ::lseek(descriptor, 0, SEEK_SET);
    for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(got));
    return bytes;
}

// A file for the converter's output that no other program can open: unnamed in the
// temporary folder, gone when it is closed.
class AnonymousFile {
public:
    AnonymousFile()
    {
        const char* folder = std::getenv("TMPDIR");
        // O_TMPFILE takes a folder and creates a file without a name in it, so no cleanup on disk
        // is needed. An unset or empty TMPDIR falls back to /tmp.
        descriptor = ::open(folder && *folder ? folder : "/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    }
    ~AnonymousFile()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    // A copy would close the same descriptor twice.
    AnonymousFile(const AnonymousFile&) = delete;
    AnonymousFile& operator=(const AnonymousFile&) = delete;

    int descriptor = -1;
};

} // namespace

CReadOfficeDocHelper::CReadOfficeDocHelper(std::string converter, std::chrono::milliseconds timeLimit)
    : converter(std::move(converter)), timeLimit(timeLimit)
{
}

bool CReadOfficeDocHelper::IsOfficeInstalled() const
{
    return FindProgram(converter).has_value();
}

bool CReadOfficeDocHelper::ReadText(const std::filesystem::path& path, std::u16string& text, OfficeDocumentKind kind)
{
    if (kind == OfficeDocumentKind::kByExtension)
        kind = KindOfExtension(path);
    return kind == OfficeDocumentKind::kWord && ReadWordText(path, text);
}

bool CReadOfficeDocHelper::ReadWordText(const std::filesystem::path& path, std::u16string& text)
{
    char start[5] = {};
    std::ifstream file(path, std::ios::binary);
    // A file shorter than 5 bytes makes the read fail but still leaves its bytes: 3 bytes give a
    // count of 3 and go on to the check. Only an empty or unopened file stops here.
    if (!file.read(start, sizeof start) && file.gcount() == 0)
        return false;
    // An RTF file named ".doc" is therefore read as RTF and does not need the converter.
    if (!LooksLikeRtf(std::string_view(start, static_cast<std::size_t>(file.gcount()))))
        return RunConverter(path, text);
    // Read again from the start, since the first stream has already consumed the opening bytes.
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes)
        return false;
    std::optional<std::u16string> read = ReadRtfText(*bytes);
    if (!read)
        return false;
    text = std::move(*read);
    return true;
}

bool CReadOfficeDocHelper::RunConverter(const std::filesystem::path& path, std::u16string& text)
{
    const std::optional<std::filesystem::path> program = FindProgram(converter);
    if (!program)
        return false;
    // Lives until the function returns, so the descriptor stays open while the converter runs and
    // its output is read.
    AnonymousFile output;
    if (output.descriptor < 0)
        return false;
    // A relative name that starts with "-" would be read as an option.
    std::string argument = path.string();
    if (path.is_relative() && argument.starts_with('-'))
        argument = "./" + argument;
    try {
        // With antiword, -m selects the UTF-8 character mapping and -w 0 keeps each paragraph on
        // one line. The file name is passed as a single argument, so spaces in it need no quoting.
        base::Process process =
            base::Process::StartWithOutputTo(*program, {"-m", "UTF-8.txt", "-w", "0", argument}, output.descriptor);
        const std::optional<int> exitCode = process.Wait(static_cast<DWORD>(timeLimit.count()));
        // No exit code means the time limit ran out, so the converter is stopped and its partial
        // output dropped.
        if (!exitCode) {
            process.Kill();
            return false;
        }
        if (*exitCode != 0)
            return false;
    } catch (const base::FileError&) {
        return false;
    }
    // Reached only after an exit code of 0, so the output is complete when it is read.
    text = text::FromUtf8(ReadDescriptor(output.descriptor));
    return true;
}

} // namespace editor
