// The text of Word documents for the editor's imports: RTF files read by the editor's own
// RTF reader, Word 97 files by the installed `antiword` converter, run with a fixed argument
// vector (never through a shell) and killed when it outlives its time limit. Excel and
// PowerPoint files are not read.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace editor {

enum class OfficeDocumentKind { kByExtension = 0, kWord = 1, kExcel = 2, kPowerPoint = 3 };

class CReadOfficeDocHelper {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{60000};

    // `converter` is the program that reads Word 97 files: a name looked up on PATH or a path.
    explicit CReadOfficeDocHelper(std::string converter = "antiword",
                                  std::chrono::milliseconds timeLimit = kDefaultTimeLimit);

    // Whether the Word converter is installed.
    bool IsOfficeInstalled() const;

    // The document's text in `text`; false when the kind is not read or the file cannot be.
    bool ReadText(const std::filesystem::path& path, std::u16string& text, OfficeDocumentKind kind);

private:
    bool ReadWordText(const std::filesystem::path& path, std::u16string& text);
    bool RunConverter(const std::filesystem::path& path, std::u16string& text);

    std::string converter;
    std::chrono::milliseconds timeLimit;
};

} // namespace editor
