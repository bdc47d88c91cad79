// The layout kinds of a document window: their command identifiers, their storage names
// (kept in documents and in the "DefaultView" preference), the makers of the layout of
// each kind, and the process-wide kind a new window starts with.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace editor {

class TADocView;

inline constexpr std::uint32_t kLayoutRawSource = 31001;
inline constexpr std::uint32_t kLayoutRawTranslation = 31002;
inline constexpr std::uint32_t kLayoutSideBySide = 31003;
inline constexpr std::uint32_t kLayoutInterlinear = 31004;
// The last identifier of the layout command's range, which no menu or toolbar sends.
inline constexpr std::uint32_t kLastLayoutCommand = 31006;
inline constexpr unsigned kNewWindowCommand = 32000;
inline constexpr unsigned kFindUndefinedWordCommand = 30001;

// The kind of a storage name: exact, case-sensitive; any other name is the raw source.
std::uint32_t LayoutKindFromName(const std::string& name);
// The storage name of a kind; any other kind is stored as "SideBySide".
std::string LayoutNameOfKind(std::uint32_t kind);

// Makes a new, unattached layout of one kind. The layouts register their makers; a kind
// without one makes no layout.
using LayoutMaker = std::function<std::unique_ptr<TADocView>()>;
// Sets the kind's maker (an empty one removes it) and gives back the one it had.
LayoutMaker SetLayoutMaker(std::uint32_t kind, LayoutMaker maker);
// A new layout of the kind, or null when the kind has no maker.
std::unique_ptr<TADocView> MakeLayout(std::uint32_t kind);

// The kind a new host view starts with: the raw source, except while a window is being
// opened in another layout.
std::uint32_t& LayoutForNewViews();

} // namespace editor
