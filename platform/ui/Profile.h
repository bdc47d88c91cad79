// The program's profile: its own settings in sections under the current user's
// Software\<registry key>\<profile name> in the registry, read and written a value at a time
// as strings, whole numbers and binary data. A read of a value that is missing or of
// another type gives the default; with no registry key set nothing is stored.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace ui {

class Profile {
public:
    // `registryKey` such as "Quillmark_Corp\KMaxV4", `profileName` the program's key under it.
    void SetRegistryKey(const QString& registryKey) { registryKey_ = registryKey; }
    void SetProfileName(const QString& profileName) { profileName_ = profileName; }
    const QString& RegistryKey() const { return registryKey_; }
    const QString& ProfileName() const { return profileName_; }
    // The key below HKEY_CURRENT_USER that holds the sections, empty when none is set.
    QString KeyPath() const;

    QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue = {}) const;
    unsigned GetProfileInt(const QString& section, const QString& entry, int defaultValue) const;
    std::optional<std::vector<unsigned char>> GetProfileBinary(const QString& section, const QString& entry) const;
    std::optional<QByteArray> GetProfileBytes(const QString& section, const QString& entry) const;

    // False when the value could not be stored.
    bool WriteProfileString(const QString& section, const QString& entry, const QString& value) const;
    bool WriteProfileInt(const QString& section, const QString& entry, int value) const;
    bool WriteProfileBinary(const QString& section, const QString& entry, const std::vector<unsigned char>& data) const;
    bool WriteProfileBytes(const QString& section, const QString& entry, const QByteArray& data) const;
    // Removes one entry, or a whole section with its entries.
    bool DeleteProfileEntry(const QString& section, const QString& entry) const;
    bool DeleteProfileSection(const QString& section) const;

private:
    QString registryKey_;
    QString profileName_;
};

} // namespace ui
