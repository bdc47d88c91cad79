/*
 * Writes text and named data to the system clipboard and reads them back, marking what its write
 * functions put there with a token of this process, by which ClipboardIsOwn later knows it. Plain
 * and offered text are both filled in by SetText. A loan builds on the offer: LendClipboardText
 * copies the present content, offers the text through NoticingContent, and lets the first fetch or
 * the time bound, whichever comes first, run Loan::End, which restores the copy.
 */
#include "platform/ui/Clipboard.h"

#include "platform/text/Conversion.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUuid>

#include <memory>

namespace ui {

namespace {

const char* const kOwnerFormat = "application/x-clipboard-owner";

// What marks this process's content: a token made once per process.
const QByteArray& OwnerToken()
{
    // Made on the first call and kept from then on, so two running copies of one program hold
    // different tokens and neither takes the other's content for its own.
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

// Offered content that tells when a text flavour is first asked for.
class NoticingContent : public QMimeData {
public:
    explicit NoticingContent(std::function<void()> fetched) : fetched_(std::move(fetched)) {}

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        // Reading the owner mark does not count as a fetch: a ClipboardWatcher asks for it at each
        // change, which would otherwise use up the notice before anyone had asked for the text.
        if (fetched_ && format != QString::fromLatin1(kOwnerFormat)) {
            // Moved out of the member before the call, so a handler that reads this content again
            // cannot set off a second notice.
            const std::function<void()> fetched = std::move(fetched_);
            fetched_ = nullptr;
            fetched();
        }
        return QMimeData::retrieveData(format, type);
    }

private:
    mutable std::function<void()> fetched_;
};

void SetText(QMimeData& data, const QString& text, UINT codePage)
{
    data.setData(QString::fromLatin1(kOwnerFormat), OwnerToken());
    data.setText(text);
    const std::string narrow = text::FromUtf16(text.toStdU16String(), codePage);
    data.setData(QString::fromLatin1(kNarrowTextFormat), QByteArray(narrow.data(), static_cast<qsizetype>(narrow.size())));
}

// A copy of the clipboard's content in all its formats; null for an empty clipboard.
std::unique_ptr<QMimeData> CopyOfContent()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || data->formats().isEmpty())
        return nullptr;
    auto copy = std::make_unique<QMimeData>();
    // The owner mark is copied along with the other formats, so this process's own content still
    // counts as its own after a loan has put it back.
    for (const QString& format : data->formats())
        copy->setData(format, data->data(format));
    return copy;
}

// The content before a loan, put back once.
struct Loan {
    std::unique_ptr<QMimeData> before;
    // Turns null when the offered content is deleted, so it never dangles after another write has
    // replaced the loan.
    QPointer<const QMimeData> lent;
    bool ended = false;

    void End()
    {
        if (ended)
            return;
        // Both the fetch and the time bound lead here; the first settles the loan and the later
        // one finds nothing to do.
        ended = true;
        // Content that someone else has put there since must stay. The null test is needed as
        // well, because a missing clipboard content and a deleted loan are both null and would
        // compare equal.
        if (QGuiApplication::clipboard()->mimeData() != lent || lent == nullptr)
            return;
        if (before)
            QGuiApplication::clipboard()->setMimeData(before.release());
        else
            QGuiApplication::clipboard()->clear();
    }
};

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
    auto data = std::make_unique<QMimeData>();
    SetText(*data, text, codePage);
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void OfferClipboardText(const QString& text, std::function<void()> fetched, UINT codePage)
{
    auto data = std::make_unique<NoticingContent>(std::move(fetched));
    SetText(*data, text, codePage);
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void LendClipboardText(const QString& text, std::chrono::milliseconds bound, UINT codePage)
{
    auto loan = std::make_shared<Loan>();
    // The copy has to come before the offer, since setting new content discards the old.
    loan->before = CopyOfContent();
    // The content goes back once control returns to the loop, not while the fetch runs.
    OfferClipboardText(
        text, [loan] { QTimer::singleShot(0, qApp, [loan] { loan->End(); }); }, codePage);
    // Noted before End can run, as both timers fire only from the event loop.
    loan->lent = QGuiApplication::clipboard()->mimeData();
    QTimer::singleShot(bound, qApp, [loan] { loan->End(); });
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
