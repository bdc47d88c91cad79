// The program the screen tests type into: one text field whose whole text is written to a
// file once the changes that have come are taken in (a new file renamed into place, so a
// reader never sees half of it), in a window whose class (both parts of WM_CLASS) the
// command line names. What the field takes from the clipboard is written, paste after
// paste, to the file's name with ".pasted" added, so that a paste is told from typing.
// Arguments: the file, the class.
#include <QApplication>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// Readers need the whole file, not a durable one: nothing is synced to the disk.
void WriteWhole(const QString& path, const QString& text)
{
    const QString fresh = path + QStringLiteral(".new");
    QFile file(fresh);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(text.toUtf8());
    file.close();
    std::error_code ignored;
    std::filesystem::rename(fresh.toStdString(), path.toStdString(), ignored);
}

class Field : public QPlainTextEdit {
public:
    explicit Field(const QString& path) : path_(path)
    {
        // One write for the keys that came together, once the loop has handled them.
        write_.setSingleShot(true);
        write_.setInterval(0);
        connect(&write_, &QTimer::timeout, [this] { WriteWhole(path_, toPlainText()); });
        connect(this, &QPlainTextEdit::textChanged, &write_, qOverload<>(&QTimer::start));
    }

protected:
    // The text is fetched from the clipboard once, as the field's own paste does.
    void insertFromMimeData(const QMimeData* source) override
    {
        const QString text = source->text();
        pasted_ += text;
        WriteWhole(path_ + QStringLiteral(".pasted"), pasted_);
        insertPlainText(text);
    }

private:
    QString path_;
    QString pasted_;
    QTimer write_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE CLASS\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString windowClass = QString::fromLocal8Bit(argv[2]);
    // Qt's X11 platform takes the instance name from -name and the class from the
    // application's name.
    std::vector<char*> arguments{argv[0], const_cast<char*>("-name"), argv[2], nullptr};
    int count = 3;
    QApplication application(count, arguments.data());
    QApplication::setApplicationName(windowClass);
    Field field(path);
    field.setWindowTitle(QStringLiteral("Target ") + windowClass);
    field.resize(400, 200);
    field.show();
    return application.exec();
}
