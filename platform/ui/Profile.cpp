#include "platform/ui/Profile.h"

#include "platform/registry/RegKey.h"

namespace ui {

namespace {

std::u16string Utf16(const QString& text)
{
    return text.toStdU16String();
}

enum class Use { Read, Change, Write };

// The section's key, opened for reading or changing, or created for writing; an empty key
// on failure.
registry::RegKey SectionKey(const Profile& profile, const QString& section, Use use)
{
    registry::RegKey key;
    const QString path = profile.KeyPath();
    if (path.isEmpty()) {
        return key;
    }
    const std::u16string full = Utf16(path + QLatin1Char('\\') + section);
    if (use == Use::Write) {
        key.Create(HKEY_CURRENT_USER, full);
    } else {
        key.Open(HKEY_CURRENT_USER, full, use == Use::Read ? KEY_READ : KEY_READ | KEY_WRITE);
    }
    return key;
}

} // namespace

QString Profile::KeyPath() const
{
    if (registryKey_.isEmpty() || profileName_.isEmpty()) {
        return {};
    }
    return QStringLiteral("Software\\") + registryKey_ + QLatin1Char('\\') + profileName_;
}

QString Profile::GetProfileString(const QString& section, const QString& entry, const QString& defaultValue) const
{
    std::u16string text;
    const registry::RegKey key = SectionKey(*this, section, Use::Read);
    if (!key || key.QueryString(Utf16(entry), text) != ERROR_SUCCESS) {
        return defaultValue;
    }
    return QString::fromStdU16String(text);
}

unsigned Profile::GetProfileInt(const QString& section, const QString& entry, int defaultValue) const
{
    DWORD number = 0;
    const registry::RegKey key = SectionKey(*this, section, Use::Read);
    if (!key || key.QueryDword(Utf16(entry), number) != ERROR_SUCCESS) {
        return static_cast<unsigned>(defaultValue);
    }
    return number;
}

std::optional<std::vector<unsigned char>> Profile::GetProfileBinary(const QString& section, const QString& entry) const
{
    std::vector<BYTE> bytes;
    const registry::RegKey key = SectionKey(*this, section, Use::Read);
    if (!key || key.QueryBinary(Utf16(entry), bytes) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::optional<QByteArray> Profile::GetProfileBytes(const QString& section, const QString& entry) const
{
    const auto bytes = GetProfileBinary(section, entry);
    if (!bytes) {
        return std::nullopt;
    }
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
}

bool Profile::WriteProfileBytes(const QString& section, const QString& entry, const QByteArray& data) const
{
    return WriteProfileBinary(section, entry, std::vector<unsigned char>(data.begin(), data.end()));
}

bool Profile::WriteProfileString(const QString& section, const QString& entry, const QString& value) const
{
    const registry::RegKey key = SectionKey(*this, section, Use::Write);
    return key && key.SetString(Utf16(entry), Utf16(value)) == ERROR_SUCCESS;
}

bool Profile::WriteProfileInt(const QString& section, const QString& entry, int value) const
{
    const registry::RegKey key = SectionKey(*this, section, Use::Write);
    return key && key.SetDword(Utf16(entry), static_cast<DWORD>(value)) == ERROR_SUCCESS;
}

bool Profile::WriteProfileBinary(const QString& section, const QString& entry,
                                 const std::vector<unsigned char>& data) const
{
    const registry::RegKey key = SectionKey(*this, section, Use::Write);
    return key && key.SetBinary(Utf16(entry), data.data(), data.size()) == ERROR_SUCCESS;
}

bool Profile::DeleteProfileEntry(const QString& section, const QString& entry) const
{
    const registry::RegKey key = SectionKey(*this, section, Use::Change);
    return key && key.DeleteValue(Utf16(entry)) == ERROR_SUCCESS;
}

bool Profile::DeleteProfileSection(const QString& section) const
{
    registry::RegKey key;
    return !KeyPath().isEmpty() && key.Open(HKEY_CURRENT_USER, Utf16(KeyPath()), KEY_READ | KEY_WRITE) == ERROR_SUCCESS &&
           key.DeleteSubKeyTree(Utf16(section)) == ERROR_SUCCESS;
}

} // namespace ui
