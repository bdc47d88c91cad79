#include "client/engine/AppletNames.h"

namespace client {

namespace {

struct AppletTitle {
    std::string_view name;
    std::string_view title;
};

constexpr AppletTitle kAppletTitles[] = {
    {"User Dictionary Editor", "Quillmark User Dictionary Editor"},
    {"Dictionary Browser", "Quillmark Dictionary Browser"},
    {"Fuzzy Match Editor", "Quillmark Fuzzy Match Editor"},
    {"TMA Browser", "Quillmark TMA Browser"},
    {"Alternate Sentence Chooser", "Quillmark Alternate Sentence Chooser"},
};

} // namespace

std::string GetAppletWindowTitle(std::string_view appletName)
{
    for (const AppletTitle& row : kAppletTitles) {
        if (row.name == appletName)
            return std::string(row.title);
    }
    return std::string(appletName);
}

} // namespace client
