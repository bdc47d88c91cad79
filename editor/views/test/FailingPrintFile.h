// A print job into a file that the disk fills part-way, over an earlier file of that name,
// and what every layout's failed job must leave: no success, one report, the earlier file
// whole and no partial file beside it.
#pragma once

#include "platform/base/test/FileSizeLimit.h"
#include "platform/base/test/TempFolder.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace editor::testing {

// `print` runs the job into `pdf`; it is called with the file size limited to 8 KB.
template <class Print>
void ExpectAFileFilledPartWayToKeepTheEarlierOne(const std::filesystem::path& pdf, Print print)
{
    WriteWholeFile(pdf, "earlier");
    std::vector<QString> reported;
    ui::SetMessageBoxHook([&reported](const ui::MessageBoxRequest& request) {
        reported.push_back(request.text);
        return ui::IDOK;
    });
    bool printed = true;
    {
        const FileSizeLimit full(8192);
        printed = print();
    }
    ui::SetMessageBoxHook({});
    EXPECT_FALSE(printed);
    EXPECT_EQ(reported.size(), 1u) << "the failure is reported";
    EXPECT_TRUE(ReadWholeFile(pdf) == "earlier") << "the earlier file was replaced";
    EXPECT_FALSE(std::filesystem::exists(pdf.string() + ".printing"));
}

} // namespace editor::testing
