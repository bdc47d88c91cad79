// The messages of the editor's failures that its two outer reporters, the standard catch
// list of the document and the application's error guard, show alike: one table of texts
// in English and Japanese for the document's refusals and corruptions, the engine and
// applet set-up errors and the text errors.
#pragma once

#include <optional>
#include <string>

namespace editor {

// Which group of the table a failure belongs to; the reporters show the groups through
// different alerts.
enum class FailureGroup {
    // The document's and commands' refusals, corrupted files, an engine in its error state.
    document,
    // Engine, locator, options and applet creation failures, code pages and characters.
    setUp,
    // An engine that has no translation options.
    optionsUnsupported,
};

// How an applet's name fills the applet messages: as the error carries it, or as the window
// title under which the suite shows the applet.
enum class AppletNaming { asCarried, windowTitle };

struct FailureMessage {
    FailureGroup group;
    std::u16string text;
};

// Called inside a catch block: the message of the exception being handled, in Japanese or
// English, when it is a kind of the table (each derived kind answered before its base);
// nullopt for any other kind.
std::optional<FailureMessage> ListedFailureMessage(bool japanese, AppletNaming naming);

} // namespace editor
