#include "platform/ui/Clipboard.h"

#include "platform/text/Conversion.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUuid>

#include <memory>

namespace ui {

namespace {

const char* const kOwnerFormat = "application/x-clipboard-owner";

// What marks this process's content: a token made once per process.
const QByteArray& OwnerToken()
{
    static const QByteArray token = QUuid::createUuid().toByteArray();
    return token;
}

// New content marked as this process's own.
std::unique_ptr<QMimeData> OwnContent()
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kOwnerFormat), OwnerToken());
    return data;
}

} // namespace

QString ClipboardFormat(const QString& name)
{
    return QStringLiteral("application/x-clipboard-format.") + name;
}

std::optional<QString> ReadClipboardText(UINT codePage)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) {
        return std::nullopt;
    }
    if (data->hasText()) {
        return data->text();
    }
    if (data->hasFormat(QString::fromLatin1(kNarrowTextFormat))) {
        const QByteArray bytes = data->data(QString::fromLatin1(kNarrowTextFormat));
        const std::u16string text = text::ToUtf16(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), codePage);
        return QString::fromStdU16String(text);
    }
    return std::nullopt;
}

void WriteClipboardText(const QString& text, UINT codePage)
{
    std::unique_ptr<QMimeData> data = OwnContent();
    data->setText(text);
    const std::string narrow = text::FromUtf16(text.toStdU16String(), codePage);
    data->setData(QString::fromLatin1(kNarrowTextFormat), QByteArray(narrow.data(), static_cast<qsizetype>(narrow.size())));
    QGuiApplication::clipboard()->setMimeData(data.release());
}

std::optional<QByteArray> ReadClipboardData(const QString& formatName)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString format = ClipboardFormat(formatName);
    if (data == nullptr || !data->hasFormat(format)) {
        return std::nullopt;
    }
    return data->data(format);
}

void WriteClipboardData(const QString& formatName, const QByteArray& bytes)
{
    std::unique_ptr<QMimeData> data = OwnContent();
    data->setData(ClipboardFormat(formatName), bytes);
    QGuiApplication::clipboard()->setMimeData(data.release());
}

bool ClipboardIsOwn()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->data(QString::fromLatin1(kOwnerFormat)) == OwnerToken();
}

ClipboardWatcher::ClipboardWatcher(QObject* parent) : QObject(parent)
{
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { emit Changed(ClipboardIsOwn()); });
}

} // namespace ui
