/*
 * Translates between layout kinds and their storage names, and creates layouts through a table of
 * makers. The name table is constant, while the maker table and the starting kind are process-wide
 * state that callers can change. MakeLayout sees whatever SetLayoutMaker last left in the maker
 * table.
 */
#include "editor/views/LayoutKinds.h"

#include "editor/views/TADocView.h"
#include "editor/views/TADocView_Interlinear.h"
#include "editor/views/TADocView_Raw_Src.h"
#include "editor/views/TADocView_Raw_Trans.h"
#include "editor/views/TADocView_SideBySide.h"

#include <array>
#include <map>
#include <utility>

namespace editor {
namespace {

struct LayoutName {
    std::uint32_t kind;
    const char* name;
};

constexpr std::array<LayoutName, 4> kLayoutNames = {{
    {kLayoutRawSource, "RawSource"},
    {kLayoutRawTranslation, "RawTranslation"},
    {kLayoutSideBySide, "SideBySide"},
    {kLayoutInterlinear, "Interlinear"},
}};

// The layouts built so far, each under its kind.
std::map<std::uint32_t, LayoutMaker>& Makers()
{
    // Being local, the map is built on the first call, so it is ready even for code that runs
    // during static initialization.
    static std::map<std::uint32_t, LayoutMaker> makers{
        {kLayoutRawSource, [] { return std::make_unique<TADocView_Raw_Src>(); }},
        {kLayoutRawTranslation, [] { return std::make_unique<TADocView_Raw_Trans>(); }},
        {kLayoutSideBySide, [] { return std::make_unique<TADocView_SideBySide>(); }},
        {kLayoutInterlinear, [] { return std::make_unique<TADocView_Interlinear>(); }},
    };
    return makers;
}

} // namespace

std::uint32_t LayoutKindFromName(const std::string& name)
{
    for (const LayoutName& entry : kLayoutNames) {
        if (name == entry.name)
            return entry.kind;
    }
    return kLayoutRawSource;
}

std::string LayoutNameOfKind(std::uint32_t kind)
{
    for (const LayoutName& entry : kLayoutNames) {
        if (kind == entry.kind)
            return entry.name;
    }
    // This fallback differs from the one for names, so an unknown kind does not survive a round
    // trip: 31005 is stored as "SideBySide" and read back as 31003.
    return "SideBySide";
}

LayoutMaker SetLayoutMaker(std::uint32_t kind, LayoutMaker maker)
{
    LayoutMaker previous;
    auto found = Makers().find(kind);
    if (found != Makers().end()) {
        // The old maker is moved out before its entry is erased, so it can still be returned.
        previous = std::move(found->second);
        Makers().erase(found);
    }
    // The erase above is needed because emplace does not overwrite an existing key. An empty maker
    // is not stored, which lets MakeLayout call any entry it finds without testing it.
    if (maker)
        Makers().emplace(kind, std::move(maker));
    return previous;
}

std::unique_ptr<TADocView> MakeLayout(std::uint32_t kind)
{
    auto found = Makers().find(kind);
    return found != Makers().end() ? found->second() : nullptr;
}

std::uint32_t& LayoutForNewViews()
{
    // The value is handed out by reference, so a caller that changes it for one window must set it
    // back afterwards.
    static std::uint32_t kind = kLayoutRawSource;
    return kind;
}

} // namespace editor
