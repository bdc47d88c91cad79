#include "platform/ui/FileDialog.h"

#include "platform/ui/MessageBox.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace ui {

namespace {

FileDialog::Hook& TheHook()
{
    static FileDialog::Hook hook;
    return hook;
}

// The extension a pattern such as "*.txt" gives, or an empty one for "*.*" and the like.
QString ExtensionOf(const QString& pattern)
{
    const QString extension = pattern.startsWith(QStringLiteral("*.")) ? pattern.mid(2) : QString();
    return extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')) ? QString() : extension;
}

// The name field suggests no names: the list of suggestions opens as a window of its own
// that takes the keyboard, and the keys typed while it opens or closes on a busy machine
// reach the field out of order, so that a path typed fast names another file and Return
// opens nothing.
void TakeTheListOffTheNameField(QFileDialog& dialog)
{
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
        field->setCompleter(nullptr);
    }
}

// The whole path a name typed into the dialog stands for: a name that is not a whole path is
// one from the folder the dialog shows, and "." and ".." steps are taken out. A name the home
// folder starts ("~"), several quoted names and an empty field are the dialog's own to read.
std::optional<QString> WholePathOfTypedName(const QString& folder, const QString& typed)
{
    if (typed.isEmpty() || typed.startsWith(QLatin1Char('~')) || typed.contains(QLatin1Char('"'))) {
        return std::nullopt;
    }
    const std::filesystem::path name(typed.toStdString());
    const std::filesystem::path whole = name.is_absolute() ? name : std::filesystem::path(folder.toStdString()) / name;
    QString clean = QString::fromStdString(whole.lexically_normal().string());
    // A folder keeps no trailing separator, as the dialog writes folders.
    while (clean.size() > 1 && clean.endsWith(QLatin1Char('/'))) {
        clean.chop(1);
    }
    return clean;
}

// The dialog decides whether Return takes the typed name by what its list knows of it, which
// misses names that step through a folder above ("../notes.txt") and keeps those steps in the
// chosen path. So the name field holds the typed name's whole path when Return reaches it,
// and the dialog opens, saves or reports exactly that.
class TypedNameResolver : public QObject {
public:
    TypedNameResolver(QFileDialog& dialog, QLineEdit& field) : QObject(&dialog), dialog_(dialog), field_(field)
    {
        field.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &field_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                const std::optional<QString> whole = WholePathOfTypedName(dialog_.directory().absolutePath(), field_.text());
                if (whole && *whole != field_.text()) {
                    field_.setText(*whole);
                }
            }
        }
        return false;
    }

private:
    QFileDialog& dialog_;
    QLineEdit& field_;
};

} // namespace

FileDialog::FileDialog(bool open, QString defaultExt, std::filesystem::path fileName, unsigned flags,
                       const QString& filter, QWidget* parent)
    : open_(open), defaultExt_(std::move(defaultExt)), path_(std::move(fileName)), flags_(flags), parent_(parent)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
        if (parts[index].isEmpty()) {
            break;
        }
        const QStringList patterns = parts[index + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        nameFilters_.push_back(parts[index] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
        patterns_.push_back(patterns);
    }
}

FileDialog::Hook FileDialog::SetHook(Hook hook)
{
    return std::exchange(TheHook(), std::move(hook));
}

void FileDialog::Choose(const std::filesystem::path& path, int filterIndex)
{
    path_ = path;
    if (filterIndex != filterIndex_) {
        filterIndex_ = filterIndex;
        OnTypeChange();
    }
}

void FileDialog::OnTypeChange()
{
    const auto index = static_cast<std::size_t>(filterIndex_ - 1);
    if (index < patterns_.size() && !patterns_[index].isEmpty()) {
        const QString extension = ExtensionOf(patterns_[index].front());
        if (!extension.isEmpty()) {
            defaultExt_ = extension;
        }
    }
}

int FileDialog::DoModal()
{
    if (TheHook()) {
        return TheHook()(*this) ? IDOK : IDCANCEL;
    }
    QFileDialog dialog(parent_, title_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(open_ ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open_ && (flags_ & OFN_FILEMUSTEXIST) != 0 ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (flags_ & OFN_OVERWRITEPROMPT) == 0);
    dialog.setNameFilters(nameFilters_);
    if (filterIndex_ >= 1 && filterIndex_ <= nameFilters_.size()) {
        dialog.selectNameFilter(nameFilters_[filterIndex_ - 1]);
    }
    dialog.setDefaultSuffix(defaultExt_);
    if (!path_.empty()) {
        dialog.selectFile(QString::fromStdString(path_.string()));
    }
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        filterIndex_ = static_cast<int>(nameFilters_.indexOf(chosen)) + 1;
        OnTypeChange();
        dialog.setDefaultSuffix(defaultExt_);
    });
    TakeTheListOffTheNameField(dialog);
    if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        new TypedNameResolver(dialog, *field);
    }
    if (extra_ != nullptr) {
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            grid->addWidget(extra_, grid->rowCount(), 0, 1, grid->columnCount());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return IDCANCEL;
    }
    path_ = std::filesystem::path(dialog.selectedFiles().front().toStdString());
    return IDOK;
}

} // namespace ui
