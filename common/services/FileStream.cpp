/*
 * Opens a file from a C-runtime style mode and sharing value and forwards the work to a
 * base::File. The public constructor parses the mode and delegates to the private one, which opens
 * the file and stores what later calls need to know. Operations on the file run through Checked,
 * so that callers see FileException classes and not base::FileError. Append and commit are flags
 * of the stream, consulted by Write and Flush.
 */
#include "common/services/FileStream.h"

#include <stdexcept>
#include <string>

namespace client {

// The defaults describe a plain "r" open.
struct FileStream::Mode {
    base::FileAccess access = base::FileAccess::Read;
    base::FileDisposition disposition = base::FileDisposition::OpenExisting;
    bool append = false;
    bool commit = false;
};

// The first letter picks access and disposition, and the rest modify them. For "w+x", 'w' with '+'
// gives ReadWrite and CreateAlways, then 'x' replaces the latter with CreateNew, so an existing
// file makes the open fail.
FileStream::Mode FileStream::ParseMode(std::string_view mode)
{
    if (mode.empty())
        throw std::invalid_argument("an open mode names a kind of open");
    FileStream::Mode parsed;
    const bool update = mode.find('+') != std::string_view::npos;
    switch (mode.front()) {
    case 'r':
        parsed.access = update ? base::FileAccess::ReadWrite : base::FileAccess::Read;
        parsed.disposition = base::FileDisposition::OpenExisting;
        break;
    case 'w':
        parsed.access = update ? base::FileAccess::ReadWrite : base::FileAccess::Write;
        parsed.disposition = base::FileDisposition::CreateAlways;
        break;
    case 'a':
        parsed.access = update ? base::FileAccess::ReadWrite : base::FileAccess::Write;
        parsed.disposition = base::FileDisposition::OpenAlways;
        parsed.append = true;
        break;
    default: throw std::invalid_argument("unknown open mode " + std::string(mode));
    }
    for (char c : mode.substr(1)) {
        switch (c) {
        // '+' was already handled by the search above; 'b' and 't' are accepted without effect, so
        // no line ends are translated here.
        case '+':
        case 'b':
        case 't': break;
        case 'x': parsed.disposition = base::FileDisposition::CreateNew; break;
        case 'c': parsed.commit = true; break;
        default: throw std::invalid_argument("unknown open mode " + std::string(mode));
        }
    }
    return parsed;
}

namespace {

base::FileShare ShareOf(int shareMode)
{
    // The constants say what others are denied while FileShare says what they are allowed, so each
    // case is the complement: denying writes leaves reading shared.
    switch (shareMode) {
    case kShareDenyReadWrite: return base::FileShareNone;
    case kShareDenyWrite: return base::FileShareRead;
    case kShareDenyRead: return base::FileShareWrite;
    case kShareDenyNone: return base::FileShareReadWrite;
    default: throw std::invalid_argument("unknown sharing mode " + std::to_string(shareMode));
    }
}

bool Has(base::FileAccess access, base::FileAccess bit)
{
    // Relies on FileAccess values being bit flags, with ReadWrite containing the bits of both Read
    // and Write.
    return (static_cast<int>(access) & static_cast<int>(bit)) != 0;
}

// Runs one call on the file, turning the system's refusal into the suite's exception.
template <class Call>
auto Checked(const std::filesystem::path& path, Call call)
{
    try {
        return call();
    } catch (const base::FileError& error) {
        // The code passes through both translations, system code to errno to exception class.
        // RaiseFileError does not return, so this path needs no value and the lambda's result
        // type, void included, is the function's own.
        RaiseFileError(path, RuntimeErrorOf(error.Win32Code()));
    }
}

base::File OpenFile(const std::filesystem::path& path, base::FileAccess access, base::FileShare share,
                    base::FileDisposition disposition)
{
    return Checked(path, [&] { return base::File(path, access, share, disposition); });
}

} // namespace

FileStream::FileStream(const std::filesystem::path& path, std::string_view mode, int shareMode)
    : FileStream(path, ParseMode(mode), shareMode)
{
}

// ShareOf is evaluated as an argument of OpenFile, so an unknown sharing mode throws before the
// file is opened or created.
FileStream::FileStream(const std::filesystem::path& path, const Mode& mode, int shareMode)
    : file_(OpenFile(path, mode.access, ShareOf(shareMode), mode.disposition)),
      canRead_(Has(mode.access, base::FileAccess::Read)),
      canWrite_(Has(mode.access, base::FileAccess::Write)),
      append_(mode.append),
      commitOnFlush_(mode.commit)
{
}

std::size_t FileStream::Read(void* buffer, std::size_t size)
{
    return Checked(Path(), [&] { return file_.Read(buffer, size); });
}

void FileStream::Write(const void* data, std::size_t size)
{
    Checked(Path(), [&] {
        // Repeated before each write, so an earlier Seek or Read does not change where appended
        // data lands.
        if (append_)
            file_.Seek(0, base::File::Origin::End);
        file_.Write(data, size);
    });
}

std::uint64_t FileStream::Seek(std::int64_t offset, Origin origin)
{
    // Whatever is neither Begin nor Current is taken as End.
    const auto from = origin == Origin::Begin     ? base::File::Origin::Begin
                      : origin == Origin::Current ? base::File::Origin::Current
                                                  : base::File::Origin::End;
    return Checked(Path(), [&] { return file_.Seek(offset, from); });
}

std::uint64_t FileStream::Tell() const
{
    return Checked(Path(), [&] { return file_.Position(); });
}

std::uint64_t FileStream::Size() const
{
    return Checked(Path(), [&] { return file_.Size(); });
}

void FileStream::Flush()
{
    // Without 'c' in the mode this does nothing and reports nothing; a caller that needs the data
    // on disk must call Commit itself.
    if (commitOnFlush_)
        Commit();
}

void FileStream::Commit()
{
    Checked(Path(), [&] { file_.Commit(); });
}

bool FileStream::LockRange(std::uint64_t offset, std::uint64_t length, bool exclusive)
{
    // The boolean reports only what base::File returns; a FileError thrown while locking still
    // leaves as an exception, so callers have both outcomes to handle.
    return Checked(Path(), [&] { return file_.LockRange(offset, length, exclusive); });
}

void FileStream::UnlockRange(std::uint64_t offset, std::uint64_t length)
{
    Checked(Path(), [&] { file_.UnlockRange(offset, length); });
}

} // namespace client
