// The recent-file list: the files a program opened or saved last, newest first, kept in the
// profile's "Recent File List" section as "File1", "File2", ..., shown in a menu as
// commands from 57616 on, each with its number as mnemonic.
#pragma once

#include "platform/ui/Profile.h"

#include <QString>

#include <filesystem>
#include <vector>

class QAction;
class QMenu;

namespace ui {

inline constexpr unsigned kIdFileMruFirst = 57616;
inline constexpr unsigned kIdFileMruLast = 57631;

class RecentFileList {
public:
    // Up to `size` entries (at most 16, the commands there are).
    explicit RecentFileList(int size, QString section = QStringLiteral("Recent File List"),
                            QString entryFormat = QStringLiteral("File%1"));

    // Puts the file first; an entry for the same file moves up, the oldest beyond the size drops.
    void Add(const std::filesystem::path& path);
    void Remove(int index);
    int Size() const { return size_; }
    const std::vector<std::filesystem::path>& Entries() const { return entries_; }

    // Reads the list (a gap ends it) and writes it back (clearing the entries beyond it).
    void ReadList(const Profile& profile);
    void WriteList(const Profile& profile) const;

    // The menu text of entry `index`: its number as mnemonic and its path.
    QString MenuText(int index) const;
    // Puts the entries in `menu` in place of `placeholder` (or of the entries put there
    // before), as command actions; with no entries the placeholder shows, disabled.
    void UpdateMenu(QMenu& menu, QAction& placeholder) const;

private:
    int size_;
    QString section_;
    QString entryFormat_;
    std::vector<std::filesystem::path> entries_;
};

} // namespace ui
