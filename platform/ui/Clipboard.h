// The clipboard as the programs use it: text read with Unicode preferred and the narrow
// flavour decoded in a given code page, text written in both flavours, named formats as
// MIME types, notice of changes, whether the content is this program's own, notice of the
// text being fetched, and text lent for a paste with the content before put back. On
// Wayland, other programs' changes are seen only while the program has the focus; this
// reports what the desktop gives.
#pragma once

#include "platform/base/Types.h"
#include "platform/text/CodePage.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace ui {

// The MIME type of the narrow text flavour (bytes in the writer's code page).
inline constexpr const char* kNarrowTextFormat = "application/x-narrow-text";

// The MIME type that stands for a format registered by name.
QString ClipboardFormat(const QString& name);

std::optional<QString> ReadClipboardText(UINT codePage = CP_SHIFT_JIS);
void WriteClipboardText(const QString& text, UINT codePage = CP_SHIFT_JIS);
// Data of a named format; writing replaces the clipboard's content.
std::optional<QByteArray> ReadClipboardData(const QString& formatName);
void WriteClipboardData(const QString& formatName, const QByteArray& data);
// Whether the clipboard holds what this process put there.
bool ClipboardIsOwn();

// Writes the text as WriteClipboardText does and calls `fetched`, once, when the text is
// first asked for in either flavour: Qt asks the offered data when another program takes
// it, and when this process reads it.
void OfferClipboardText(const QString& text, std::function<void()> fetched, UINT codePage = CP_SHIFT_JIS);

// Lends the clipboard for a paste: offers the text, and puts back what the clipboard held
// before, in all its formats, once the text has been fetched or after `bound`, whichever
// comes first; nothing is put back when the clipboard has changed meanwhile.
void LendClipboardText(const QString& text, std::chrono::milliseconds bound, UINT codePage = CP_SHIFT_JIS);

// Tells of every change of the clipboard's content.
class ClipboardWatcher : public QObject {
    Q_OBJECT

public:
    explicit ClipboardWatcher(QObject* parent = nullptr);

signals:
    void Changed(bool own);
};

} // namespace ui
