// The program the screen tests type into: one text field whose whole text is written to a
// file after every change (a new file renamed into place, so a reader never sees half of
// it), in a window whose class (both parts of WM_CLASS) the command line names.
// Arguments: the file, the class.
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>

#include <cstdio>
#include <vector>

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
    QPlainTextEdit field;
    field.setWindowTitle(QStringLiteral("Target ") + windowClass);
    QObject::connect(&field, &QPlainTextEdit::textChanged, [&] {
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(field.toPlainText().toUtf8());
            file.commit();
        }
    });
    field.resize(400, 200);
    field.show();
    return application.exec();
}
