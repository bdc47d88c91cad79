// The preference file of a program built on the quick translator's window: every value the
// window, its panes and its options pages keep, with its default, read and written by name.
// Each program names its own key; a value that is missing or of another type reads as its
// default. Objects are cheap; each reader or writer makes one, uses it and lets it go.
#pragma once

#include "common/prefs/PrefFile.h"

#include <cstdint>

namespace quick {

struct BoolPreference {
    const char* name;
    bool defaultValue;
};

struct IntPreference {
    const char* name;
    std::int32_t defaultValue;
};

inline constexpr BoolPreference kAppFloats{"AppFloats", false};
inline constexpr BoolPreference kSrcFromClipboard{"SrcFromClipboard", false};
inline constexpr BoolPreference kShowStatusBar{"ShowStatusBar", true};
inline constexpr BoolPreference kShowSrcWindow{"ShowSrcWindow", true};
inline constexpr BoolPreference kShowMenuBar{"ShowMenuBar", true};
inline constexpr IntPreference kMainWindowTop{"MainWindowTop", INT32_MIN};
inline constexpr IntPreference kMainWindowLeft{"MainWindowLeft", INT32_MIN};
inline constexpr IntPreference kMainWindowWidth{"MainWindowWidth", 400};
inline constexpr IntPreference kMainWindowHeight{"MainWindowHeight", 300};
inline constexpr BoolPreference kAutoTranslate{"AutoTranslate", true};
inline constexpr BoolPreference kBringAppToFront{"BringAppToFrontWhenXlateCompletes", true};
inline constexpr BoolPreference kAllowSmartCutAndPaste{"AllowSmartCutAndPaste", true};
inline constexpr BoolPreference kAllowDragAndDropOfText{"AllowDragAndDropOfText", true};
inline constexpr BoolPreference kTaskBarIcon{"TaskBarIcon", true};
inline constexpr BoolPreference kWindowPinned{"WindowPinned", true};
inline constexpr BoolPreference kUseHotKey{"UseHotKey", false};
inline constexpr IntPreference kHotKey{"HotKey", 0x0651};
inline constexpr IntPreference kTickCount{"TickCount", 750};
inline constexpr BoolPreference kUseSplitterHandV{"UseSplitterHandV", true};
inline constexpr IntPreference kResidentCommand{"ResidentCommand", 0};
inline constexpr IntPreference kAutoResizeCommand{"AutoResizeCommand", 0};

class ProgramPrefFile : public client::PrefFile {
public:
    bool Get(const BoolPreference& preference);
    std::int32_t Get(const IntPreference& preference);
    void Set(const BoolPreference& preference, bool value);
    void Set(const IntPreference& preference, std::int32_t value);
};

} // namespace quick
