/*
 * Throws the kinds of ui exceptions and checks which handler takes them, then turns errno values
 * into file errors and those into FileException objects. Causes, system codes, path and optional
 * text are compared after each conversion.
 */
#include "platform/ui/Exceptions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

namespace {

// The order in which a program's guard tries the kinds: memory first, then the family.
std::string CaughtAs(const std::function<void()>& thrower)
{
    try {
        thrower();
    } catch (const ui::MemoryException&) {
        // Handlers are tried in order, so a MemoryException ends here whether or not the next
        // handler could also match it.
        return "memory";
    } catch (const ui::Exception& e) {
        return e.what();
    } catch (...) {
        return "other";
    }
    // Reached when the thrower returned normally, which keeps that outcome apart from "other".
    return "none";
}

TEST(Exceptions, EachKindIsCaughtAsTheFamilyAndMemoryOnItsOwn)
{
    EXPECT_EQ(CaughtAs([] { throw ui::MemoryException(); }), "memory");
    EXPECT_EQ(CaughtAs([] { throw ui::FileException(ui::FileException::diskFull); }), "ui::FileException");
    EXPECT_EQ(CaughtAs([] { throw ui::ResourceException(); }), "ui::ResourceException");
    EXPECT_EQ(CaughtAs([] { throw ui::UserException(); }), "ui::UserException");
    EXPECT_EQ(CaughtAs([] { throw ui::ArchiveException(ui::ArchiveException::badSchema); }), "ui::ArchiveException");
    EXPECT_EQ(CaughtAs([] { throw ui::OleException(E_FAIL); }), "ui::OleException");
    EXPECT_EQ(CaughtAs([] { throw 7; }), "other");
}

TEST(Exceptions, AFileHelperFailureKeepsItsCauseCodeAndPath)
{
    struct Case {
        int error;
        ui::FileException::Cause cause;
    };
    // Different errors may share a cause: ENOTDIR and ENAMETOOLONG both give badPath. EEXIST ends
    // as genericException.
    const Case cases[] = {
        {ENOENT, ui::FileException::fileNotFound},   {ENOTDIR, ui::FileException::badPath},
        {ENAMETOOLONG, ui::FileException::badPath},  {EACCES, ui::FileException::accessDenied},
        {EROFS, ui::FileException::accessDenied},    {EMFILE, ui::FileException::tooManyOpenFiles},
        {ENOSPC, ui::FileException::diskFull},       {EAGAIN, ui::FileException::lockViolation},
        {EBADF, ui::FileException::invalidFile},     {EIO, ui::FileException::hardIO},
        {EEXIST, ui::FileException::genericException},
    };
    for (const Case& c : cases) {
        // FromErrno gets no number as an argument, so errno must be set right before the call.
        errno = c.error;
        const base::FileError error = base::FileError::FromErrno("/tmp/doc.kmx", "open");
        const ui::FileException e = ui::FileException::FromFileError(error);
        EXPECT_EQ(e.cause, c.cause) << "errno " << c.error;
        // Compared with the error's own code, not a literal: this checks that the code is carried
        // over unchanged.
        EXPECT_EQ(e.osError, error.Win32Code());
        EXPECT_EQ(e.fileName, "/tmp/doc.kmx");
        EXPECT_FALSE(e.ErrorMessage()) << "a failure of the helpers carries no text of its own";
    }
    // No errno in the table leads to sharingViolation, so this cause is checked from the system
    // code directly.
    EXPECT_EQ(ui::FileException::CauseFromOsError(ERROR_SHARING_VIOLATION), ui::FileException::sharingViolation);
    EXPECT_EQ(ui::FileException::CauseFromOsError(ERROR_SUCCESS), ui::FileException::none);
    EXPECT_EQ(ui::FileException::sharingViolation, 11) << "programs compare the cause's number";
}

TEST(Exceptions, AFileExceptionMayCarryItsOwnText)
{
    const ui::FileException e(ui::FileException::accessDenied, ERROR_ACCESS_DENIED, "a.txt", QStringLiteral("locked"));
    EXPECT_EQ(e.ErrorMessage(), QStringLiteral("locked"));
}

} // namespace
