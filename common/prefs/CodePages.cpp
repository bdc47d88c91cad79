/*
 * Turns language names and charsets into code pages, tells which code pages are installed, and
 * moves the process out of a given directory. A language name goes through its charset to the code
 * page, with defaults for unknown values at both steps. Installed code pages are kept and compared
 * as decimal strings, so the number conversions here decide what matches.
 */
#include "common/prefs/CodePages.h"

#include "common/prefs/DisplayNames.h"

#include "platform/base/SpecialFolders.h"
#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace client {

namespace {

struct CharsetCodePage {
    BYTE charset;
    int codePage;
};

constexpr CharsetCodePage kCharsetCodePages[] = {
    {128, 932},  {129, 949},  {130, 1361}, {134, 936},  {136, 950},  {161, 1253}, {162, 1254},
    {163, 1258}, {177, 1255}, {178, 1256}, {204, 1251}, {222, 874},  {238, 1250},
};

struct LanguageCharset {
    std::string_view language;
    BYTE charset;
};

// Names match exactly, including case. English shares charset 128 with Japanese and therefore
// yields 932, not the fallback 1252.
constexpr LanguageCharset kLanguageCharsets[] = {
    {"Japanese", 128}, {"Korean", 129}, {"Arabic", 178}, {"Chinese", 136}, {"Russian", 204}, {"English", 128},
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::vector<std::string> FindInstalledCodePages()
{
    std::vector<std::string> installed;
    for (std::size_t index = 0; index < CodePageDisplayNameCount(); ++index) {
        const int number = StringToInt(CodePageDisplayNameKey(index));
        // A key that does not start with a number converts to 0 and is skipped. Converting back
        // gives the plain decimal form that IsCodePageInstalled compares with.
        if (number > 0 && IsValidCodePage(static_cast<UINT>(number)))
            installed.push_back(IntToString(number));
    }
    return installed;
}

} // namespace

BYTE CharsetFromLanguageName(std::string_view languageName)
{
    for (const LanguageCharset& row : kLanguageCharsets) {
        if (row.language == languageName)
            return row.charset;
    }
    // No row of kCharsetCodePages has charset 0, so an unknown language ends at 1252.
    return 0;
}

int CodePageFromCharset(BYTE charset)
{
    for (const CharsetCodePage& row : kCharsetCodePages) {
        if (row.charset == charset)
            return row.codePage;
    }
    return 1252;
}

int CodePageFromLanguageName(std::string_view languageName)
{
    return CodePageFromCharset(CharsetFromLanguageName(languageName));
}

int CodePageFromWideLanguageName(std::u16string_view languageName)
{
    return CodePageFromLanguageName(text::FromUtf16(languageName, CP_SHIFT_JIS));
}

bool IsUTF16LECodePage(int codePage)
{
    return codePage == 1200;
}

std::string IntToString(int value)
{
    // The longest 32-bit value, -2147483648, takes 11 characters, so the buffer cannot run out.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Reads leading blanks, one optional sign and then digits up to the first other character: " -12x"
// gives -12, and text without digits gives 0.
int StringToInt(std::string_view text)
{
    std::size_t position = 0;
    while (position < text.size() && IsBlank(text[position]))
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
        negative = text[position++] == '-';
    long long value = 0;
    // The limit is 2147483648, the magnitude of the smallest int. Capping after every digit keeps
    // long input from overflowing the long long; a positive result is lowered by one more at the
    // end.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position)
        value = std::min(value * 10 + (text[position] - '0'), kLimit);
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(std::min(value, kLimit - 1));
}

std::vector<std::string> GetInstalledCodePages()
{
    // The search runs once, on the first call, and later changes to the system go unnoticed.
    // Callers get their own copy.
    static const std::vector<std::string> installed = FindInstalledCodePages();
    return installed;
}

bool IsCodePageInstalled(std::string_view codePage)
{
    // These two are looked up as 932. Other text must equal the stored form, so "0932" is not
    // found.
    if (codePage == "51932" || codePage == "50220")
        codePage = "932";
    const std::vector<std::string> installed = GetInstalledCodePages();
    return std::find(installed.begin(), installed.end(), codePage) != installed.end();
}

bool IsCodePageInstalled(int codePage)
{
    return IsCodePageInstalled(IntToString(codePage));
}

// If the current directory or the documents folder cannot be determined, the process stays where
// it is.
void LeaveSystemDirectory()
{
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error)
        return;
    std::filesystem::path documents;
    try {
        documents = base::SpecialFolderPath(base::SpecialFolder::Documents);
    } catch (const std::exception&) {
        return;
    }
    LeaveSystemDirectory(current, "/", documents);
}

void LeaveSystemDirectory(const std::filesystem::path& current, const std::filesystem::path& system,
                          const std::filesystem::path& documents)
{
    // The whole path must match, ignoring ASCII case: with "/" as the system directory, "/home" is
    // left alone.
    if (text::AsciiCompareNoCase(current.string(), system.string()) != 0)
        return;
    std::error_code error;
    // The error code form does not throw, so a failed change leaves the directory as it was.
    std::filesystem::current_path(documents, error);
}

} // namespace client
