// The default tables of the frame's three bars. The General and Translation bars list the
// same commands, in the order of the General bar's resource, and differ in what they show.
#include "editor/frame/CustomizableToolbar.h"

#include <algorithm>
#include <array>

namespace editor {

namespace {

constexpr std::array<unsigned, 70> kCommands{
    57600, 57601, 57603, 57607, 57609, 57635, 57634, 57637, 6007,  6001,  6002,  6003,  6004,  6005,
    6006,  35001, 35002, 35005, 35004, 31001, 31002, 31003, 31004, 30501, 33303, 5010,  5011,  5012,
    5014,  5013,  5015,  30502, 30504, 30505, 30503, 30506, 30510, 30511, 30100, 30101, 30108, 30102,
    30103, 30104, 30105, 30106, 30107, 30109, 30110, 30111, 30112, 30113, 30114, 5006,  5005,  5007,
    5009,  30001, 30002, 30003, 33030, 33031, 30301, 5008,  30401, 30701, 33101, 33201, 30508, 30509};

constexpr std::array<unsigned, 26> kGeneralShown{57600, 57601, 57603, 57607, 57609, 57635, 57634, 57637, 6007,
                                                 6001,  6002,  6003,  6004,  6005,  6006,  35001, 35002, 35005,
                                                 35004, 31001, 31002, 31003, 31004, 30501, 33303, 5010};

constexpr std::array<unsigned, 26> kTranslationShown{30502, 30504, 30505, 30503, 30506, 30510, 30511,
                                                     30100, 30101, 30108, 5006,  5005,  5007,  5009,
                                                     30001, 30002, 33030, 33031, 30301, 5008,  30401,
                                                     30701, 33101, 33201, 30508, 30509};

// Every command of the list, shown when it is one of `shown`.
template <std::size_t N>
std::vector<DefaultButton> Table(const std::array<unsigned, N>& shown)
{
    std::vector<DefaultButton> table;
    for (unsigned command : kCommands)
        table.push_back({command, std::find(shown.begin(), shown.end(), command) != shown.end()});
    return table;
}

} // namespace

GeneralToolbar::GeneralToolbar(const MainFrameBase& frame, ui::RouteSource route)
    : DefaultSetToolbar(Table(kGeneralShown), frame, std::move(route))
{
}

TranslationToolbar::TranslationToolbar(const MainFrameBase& frame, ui::RouteSource route)
    : DefaultSetToolbar(Table(kTranslationShown), frame, std::move(route))
{
}

// 33401 and 33405 are not in the table and so stay too: the bar shows every button.
TradosToolbar::TradosToolbar(const MainFrameBase& frame, ui::RouteSource route)
    : DefaultSetToolbar({{33400, true}, {33402, true}, {33404, true}, {33403, true}, {33407, true}, {33406, true}},
                        frame, std::move(route))
{
}

} // namespace editor
