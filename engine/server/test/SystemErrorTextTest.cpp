#include "engine/server/SystemErrorText.h"

#include "platform/base/FileError.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace server {
namespace {

TEST(SystemErrorText, EveryCodeThePlatformReportsHasItsText)
{
    for (int error : {0, ENOENT, ENOTDIR, EACCES, EPERM, EROFS, EISDIR, EEXIST, EMFILE, ENFILE, ENOMEM, ENOSPC,
                      EDQUOT, EBADF, EINVAL, ENAMETOOLONG, ENOTEMPTY, EAGAIN, ETIMEDOUT, EXDEV, EIO}) {
        SCOPED_TRACE(error);
        const std::optional<std::u16string_view> text = SystemErrorText(base::Win32ErrorFromErrno(error));
        ASSERT_TRUE(text.has_value());
        EXPECT_FALSE(text->empty());
    }
    EXPECT_EQ(SystemErrorText(ERROR_FILE_EXISTS), u"The file exists.");
    EXPECT_EQ(SystemErrorText(ERROR_FILE_NOT_FOUND), u"The system cannot find the file specified.");
    EXPECT_FALSE(SystemErrorText(99999).has_value());
    EXPECT_FALSE(SystemErrorText(0x20000000).has_value());
}

} // namespace
} // namespace server
