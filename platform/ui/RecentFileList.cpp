/*
 * Keeps a list of paths, newest first, and carries it between a profile and a menu. ReadList fills
 * entries_, Add and Remove change it in memory, and the profile and the menu see a change only
 * when WriteList or UpdateMenu is called. Position ties the forms together: position 0 is profile
 * number 1 and command kIdFileMruFirst.
 */
#include "platform/ui/RecentFileList.h"

#include "platform/ui/CommandActions.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace ui {

namespace {

constexpr int kMaxEntries = static_cast<int>(kIdFileMruLast - kIdFileMruFirst + 1);

QString PathText(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

} // namespace

RecentFileList::RecentFileList(int size, QString section, QString entryFormat)
    : size_(std::clamp(size, 0, kMaxEntries)), section_(std::move(section)), entryFormat_(std::move(entryFormat))
{
}

void RecentFileList::Add(const std::filesystem::path& path)
{
    const std::filesystem::path normal = path.lexically_normal();
    // Erasing first turns a repeated file into a move, so it pushes no other entry out. Paths
    // match by their normalised spelling: "a/./b" and "a/b" are one entry, a symbolic link and its
    // target are two.
    std::erase(entries_, normal);
    entries_.insert(entries_.begin(), normal);
    if (static_cast<int>(entries_.size()) > size_) {
        entries_.resize(static_cast<std::size_t>(size_));
    }
}

void RecentFileList::Remove(int index)
{
    if (index >= 0 && index < static_cast<int>(entries_.size())) {
        entries_.erase(entries_.begin() + index);
    }
}

void RecentFileList::ReadList(const Profile& profile)
{
    entries_.clear();
    for (int number = 1; number <= size_; ++number) {
        const QString text = profile.GetProfileString(section_, entryFormat_.arg(number));
        // With File1 and File3 stored but no File2, only File1 is read.
        if (text.isEmpty()) {
            break;
        }
        entries_.push_back(std::filesystem::path(text.toStdString()));
    }
}

void RecentFileList::WriteList(const Profile& profile) const
{
    for (int number = 1; number <= size_; ++number) {
        const auto index = static_cast<std::size_t>(number - 1);
        if (index < entries_.size()) {
            profile.WriteProfileString(section_, entryFormat_.arg(number), PathText(entries_[index]));
        } else {
            profile.DeleteProfileEntry(section_, entryFormat_.arg(number));
        }
    }
}

QString RecentFileList::MenuText(int index) const
{
    const int number = index + 1;
    // Entry 0 gives "&1", entry 9 gives "1&0" and entry 15 gives "1&6".
    const QString mnemonic = number < 10 ? QStringLiteral("&%1").arg(number) : QStringLiteral("1&%1").arg(number - 10);
    QString path = PathText(entries_.at(static_cast<std::size_t>(index)));
    path.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return mnemonic + QLatin1Char(' ') + path;
}

void RecentFileList::UpdateMenu(QMenu& menu, QAction& placeholder) const
{
    for (QAction* action : menu.actions()) {
        const std::optional<unsigned> id = CommandOf(*action);
        if (action != &placeholder && id && *id >= kIdFileMruFirst && *id <= kIdFileMruLast) {
            menu.removeAction(action);
            action->deleteLater();
        }
    }
    placeholder.setVisible(entries_.empty());
    placeholder.setEnabled(false);
    QAction* before = &placeholder;
    // Runs from the oldest entry up, each going in before the one just inserted: with three
    // entries 57618 goes in first and 57616 ends on top.
    for (int index = static_cast<int>(entries_.size()) - 1; index >= 0; --index) {
        QAction* entry = MakeCommandAction(kIdFileMruFirst + static_cast<unsigned>(index), MenuText(index), &menu);
        menu.insertAction(before, entry);
        before = entry;
    }
}

} // namespace ui
