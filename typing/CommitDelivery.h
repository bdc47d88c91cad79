// Which window of the target program receives a committed translation, and how: typed in,
// typed with its line ends as blanks, or pasted. A pure choice over what is known of the
// target's focus and top-level windows, made by a table of rows; the program ships the
// table for X11 desktops, and the rule of the desktops with window classes per control is
// a table of the same form.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace typing {

enum class CommitReceiver {
    // The window with the keyboard focus.
    Focus,
    // Its top-level window.
    TopLevel,
    // A window of the class `nearbyClass` next to the focus window (the focus window when
    // there is none).
    Nearby,
};

enum class CommitWay {
    Type,
    // Typed, every line end a single blank: a terminal never receives a Return.
    TypeLineEndsAsBlanks,
    // Put on the clipboard and the receiver told to paste: with `message` and `wParam`
    // where the desktop has messages, else with the desktop's paste key.
    Paste,
};

struct CommitDelivery {
    CommitReceiver receiver = CommitReceiver::Focus;
    CommitWay way = CommitWay::Type;
    unsigned message = 0;
    unsigned wParam = 0;
    std::string nearbyClass;
    friend bool operator==(const CommitDelivery&, const CommitDelivery&) = default;
};

// What is known of the target: the class names of its focus window and of that window's
// top-level window (each may have several, as WM_CLASS has two parts), the top-level
// window's title, and whether the window is known otherwise to be one of the suite's own.
struct CommitTarget {
    std::vector<std::string> focusClasses;
    std::vector<std::string> topLevelClasses;
    std::string topLevelTitle;
    bool ownProgram = false;
};

struct CommitDeliveryTable {
    // A row: a focus class (empty: any) and a top-level class (empty: any) and the delivery
    // for them; the first row that matches is taken.
    struct Row {
        std::string focusClass;
        std::string topLevelClass;
        CommitDelivery delivery;
    };

    // Class names compared without regard to case (else exactly).
    bool ignoreCase = false;
    // The suite's own windows: a focus class of these whose top-level title begins with one
    // of the titles (any title when there are none).
    std::vector<std::string> ownProgramClasses;
    std::vector<std::string> ownProgramTitles;
    CommitDelivery ownProgram;
    // Focus classes whose control is a child of a window that takes the text for it; the
    // pairs of focus and top-level class for which the top-level window does not.
    std::vector<std::string> climbingClasses;
    std::vector<std::pair<std::string, std::string>> climbUndone;
    // The rows for a target that climbed, then the delivery for the other climbed ones.
    std::vector<Row> climbed;
    CommitDelivery climbedOtherwise;
    // The rows for every other target, then the delivery for the rest.
    std::vector<Row> plain;
    CommitDelivery plainOtherwise;
};

CommitDelivery ChooseCommitDelivery(const CommitTarget& target, const CommitDeliveryTable& table);

// The table of X11 desktops, where a toolkit's controls are no windows: the focus window is
// the top-level window. The suite's own programs get a paste, terminals the text with
// blanks for line ends, every other program the text typed.
const CommitDeliveryTable& X11CommitDeliveryTable();

// The translation as typed text: a CR LF pair, a lone CR or LF is one line end (a blank when
// `lineEndsAsBlanks`), a surrogate pair one character; unpaired surrogates are dropped.
std::u32string TextToType(std::u16string_view text, bool lineEndsAsBlanks);

} // namespace typing
