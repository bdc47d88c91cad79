/*
 * Checks where the hive files live on disk, which permission bits they get, and how a file that
 * cannot serve as a hive is reported. The fixture gives each test its own folder through
 * SUITE_REGISTRY_DIR; the tests then work through RegKey or the Reg functions and look at the
 * files directly. Locations follow the environment at the time of the call, so some tests change
 * the variables midway. Where a file is damaged or belongs to another program, its bytes are
 * compared before and after, so rejecting it must also leave it unwritten.
 */
#include "TestRegistry.h"

#include "platform/base/SpecialFolders.h"
#include "platform/registry/RegKey.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryLocations.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Truncation drops whatever the file held. The stream closes on return, so the bytes have left its
// buffer before the caller opens the file again.
void WriteAll(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The permission bits of a file in octal ("0644"), or "missing".
std::string ModeOf(const std::filesystem::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return "missing";
    // The mask removes the file type bits and leaves at most four octal digits: a regular file of
    // mode 0100600 prints as "0600", which with its zero takes five of the eight characters.
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return octal;
}

// Sets the process's file creation mask for the life of the object.
class Umask {
public:
    // umask() sets the new mask and returns the previous one in the same call, which is what the
    // destructor puts back.
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t old_;
};

class Storage : public ::testing::Test {
protected:
    // Built before the test body and destroyed after it, so keys that are locals of a test close
    // before the folder is removed.
    TestRegistry registry_;
};

TEST_F(Storage, HivesLiveInTheFolderTheVariableNames)
{
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Where"), ERROR_SUCCESS);
    ASSERT_EQ(key.Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Where"), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::exists(registry_.Folder() / "user.db"));
    EXPECT_TRUE(std::filesystem::exists(registry_.Folder() / "machine.db"));
    const registry::Locations locations = registry::CurrentLocations();
    // The temporary folder may be reached through a symbolic link, and the locations hold the
    // resolved path, so the expected path is made canonical first.
    EXPECT_EQ(locations.userHive, std::filesystem::canonical(registry_.Folder()) / "user.db");
    EXPECT_EQ(locations.machineHive, std::filesystem::canonical(registry_.Folder()) / "machine.db");
    EXPECT_EQ(locations.scope.size(), 16u);
}

TEST_F(Storage, TheUsersHiveIsReadableByTheUserAlone)
{
    // The user's hive, its write-ahead log and the log's index (there while the hive is open)
    // and its notice file are the user's alone whatever the creation mask; the machine hive
    // beside the installation stays readable by every user of it.
    for (const mode_t mask : {mode_t{022}, mode_t{0}}) {
        // to_string writes the mask in decimal: 022 appears as 18, and its folder is umask18.
        SCOPED_TRACE("umask " + std::to_string(mask));
        const std::filesystem::path folder = registry_.Folder() / ("umask" + std::to_string(mask));
        std::filesystem::create_directory(folder);
        ::setenv("SUITE_REGISTRY_DIR", folder.c_str(), 1);
        {
            // Declared before the keys, so the old mask returns only after both have closed.
            const Umask creating(mask);
            registry::RegKey user;
            ASSERT_EQ(user.Create(HKEY_CURRENT_USER, u"Software\\Modes"), ERROR_SUCCESS);
            ASSERT_EQ(user.SetDword(u"written", 1), ERROR_SUCCESS);
            registry::RegKey machine;
            ASSERT_EQ(machine.Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Modes"), ERROR_SUCCESS);
            ASSERT_EQ(machine.SetDword(u"written", 1), ERROR_SUCCESS);
        }
        // Both keys are closed by now, yet the log and its index are still expected: the process
        // keeps its hives open beyond the last handle.
        for (const char* name : {"user.db", "user.db-wal", "user.db-shm", "user.db.notice"})
            EXPECT_EQ(ModeOf(folder / name), "0600") << name;
        // The same mode is expected under both masks, so a mask of 0 must not make the machine
        // hive writable by others.
        for (const char* name : {"machine.db", "machine.db-wal", "machine.db-shm"})
            EXPECT_EQ(ModeOf(folder / name), "0644") << name;
    }
    ::setenv("SUITE_REGISTRY_DIR", registry_.Folder().c_str(), 1);
}

TEST_F(Storage, TheScopeNamesThePairOfHives)
{
    const std::string here = registry::CurrentLocations().scope;
    EXPECT_EQ(registry::CurrentLocations().scope, here);
    // Moves the variable to a second folder; the destructor of this object clears it again.
    TestRegistry other;
    const std::string there = registry::CurrentLocations().scope;
    EXPECT_NE(there, here);
    // The same folder written another way is the same scope.
    ::setenv("SUITE_REGISTRY_DIR", (other.Folder() / "." / "").c_str(), 1);
    EXPECT_EQ(registry::CurrentLocations().scope, there);
}

TEST_F(Storage, WithoutTheVariableTheUsersHiveIsInTheConfigFolder)
{
    ::unsetenv("SUITE_REGISTRY_DIR");
    const std::string config = (registry_.Folder() / "config").string();
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // With the variable gone the two hives part: the user's follows XDG_CONFIG_HOME, the machine's
    // sits beside the program's folder. A program in /opt/x/bin would have
    // /opt/x/registry/machine.db.
    const registry::Locations locations = registry::CurrentLocations();
    EXPECT_EQ(locations.userHive, std::filesystem::path(config) / "quillmark" / "user.db");
    EXPECT_EQ(locations.machineHive,
              (base::ProgramFolder().parent_path() / "registry" / "machine.db").lexically_normal());
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(Storage, ChangingTheVariableMovesOnToOtherHives)
{
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\First"), ERROR_SUCCESS);
    // From here on the variable names the second folder, where the key made above does not exist.
    TestRegistry other;
    registry::RegKey missing;
    EXPECT_EQ(missing.Open(HKEY_CURRENT_USER, u"Software\\First"), ERROR_FILE_NOT_FOUND);
    // The handle opened before keeps its hive.
    EXPECT_EQ(key.SetDword(u"still", 1), ERROR_SUCCESS);
}

TEST_F(Storage, ADamagedHiveIsReportedAndLeftAsItIs)
{
    const std::filesystem::path hive = registry_.Folder() / "user.db";
    // The sentence has 31 bytes; doubled eight times it makes 31 * 256 = 7936, well past the 100
    // bytes of an SQLite header, so the content and not a short length is what gets refused.
    std::string garbage = "This is not a database at all. ";
    for (int i = 0; i < 8; ++i)
        garbage += garbage;
    WriteAll(hive, garbage);
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_BADDB);
    // Opening must fail the same way as creating, also on a second try at the same file.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, &key), ERROR_BADDB);
    EXPECT_NE(registry::LastStorageFailure().find(hive.string()), std::string::npos);
    EXPECT_NE(registry::LastStorageFailure().find("damaged"), std::string::npos);
    EXPECT_EQ(ReadAll(hive), garbage);
    EXPECT_FALSE(std::filesystem::exists(registry_.Folder() / "user.db-wal"));
    // The other hive is not affected.
    registry::RegKey machine;
    EXPECT_EQ(machine.Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Fine"), ERROR_SUCCESS);
}

TEST_F(Storage, AHiveDamagedInsideIsReported)
{
    // A real hive with some content, written by another process that has ended.
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(RunPeer({"write-many", "HKCU\\Software\\Key" + std::to_string(i), "value", "0", "20"}), 0);
    ASSERT_EQ(RunPeer({"flush", "HKCU"}), 0);
    const std::filesystem::path hive = registry_.Folder() / "user.db";
    // Everything is in the database file: the write-ahead log went when the last process closed it.
    ASSERT_FALSE(std::filesystem::exists(registry_.Folder() / "user.db-wal"));
    std::string bytes = ReadAll(hive);
    // Makes sure the range overwritten below lies inside the file.
    ASSERT_GT(bytes.size(), 3u * 4096);
    // Overwrites offsets 4196 to 12287. The first 4096 bytes, SQLite's header among them, stay
    // intact, so the file still looks like a database and the damage shows only when its content
    // is read.
    for (std::size_t i = 4096 + 100; i < 3 * 4096; ++i)
        bytes[i] = static_cast<char>(i * 7);
    WriteAll(hive, bytes);
    registry::RegKey key;
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, u"Software\\Key3"), ERROR_BADDB);
    EXPECT_EQ(ReadAll(hive), bytes);
}

TEST_F(Storage, AnotherProgramsDatabaseIsNotTakenForAHive)
{
    const std::filesystem::path hive = registry_.Folder() / "machine.db";
    sqlite3* db = nullptr;
    // A valid SQLite file with a foreign table: the refusal must come from what the database
    // holds, not from its format.
    ASSERT_EQ(sqlite3_open(hive.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(text); INSERT INTO notes VALUES('mine')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the bytes are read, so this connection writes nothing after the copy is taken.
    sqlite3_close(db);
    const std::string before = ReadAll(hive);
    registry::RegKey key;
    EXPECT_EQ(key.Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\X"), ERROR_BADDB);
    EXPECT_NE(registry::LastStorageFailure().find("not a registry database"), std::string::npos);
    EXPECT_EQ(ReadAll(hive), before);
}

TEST_F(Storage, AHiveThatCannotBeOpenedIsReportedWithItsPath)
{
    // A directory at the hive's path cannot be opened as a database file whichever user runs the
    // test, which would not hold for a file closed off by its mode.
    std::filesystem::create_directory(registry_.Folder() / "user.db");
    registry::RegKey key;
    EXPECT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\X"), ERROR_CANTOPEN);
    EXPECT_NE(registry::LastStorageFailure().find((registry_.Folder() / "user.db").string()), std::string::npos);
}

TEST_F(Storage, AnEmptyFileIsANewHive)
{
    // SQLite takes a file of no bytes as an empty database, so this must not count as damage.
    WriteAll(registry_.Folder() / "user.db", "");
    registry::RegKey key;
    EXPECT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\X"), ERROR_SUCCESS);
}

TEST_F(Storage, NamesAreBoundNeverSpliced)
{
    // Text that would end a quoted SQL literal and add a statement or condition if it were pasted
    // into one.
    const std::u16string hostile[] = {u"'; DROP TABLE keys; --", u"\" OR 1=1 --", u"x'); DELETE FROM vals; --"};
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Hostile"), ERROR_SUCCESS);
    for (const std::u16string& name : hostile) {
        registry::RegKey child;
        ASSERT_EQ(child.Create(key.Get(), name), ERROR_SUCCESS);
        // Each string serves as subkey name, value name and data, so all three ways into the
        // database are tried.
        ASSERT_EQ(key.SetString(name, name), ERROR_SUCCESS);
    }
    std::vector<std::u16string> names;
    ASSERT_EQ(key.SubKeyNames(names), ERROR_SUCCESS);
    EXPECT_EQ(names.size(), 3u);
    // The vector still holds the three subkey names; a count of 3 again means that ValueNames
    // replaces the content and does not append.
    ASSERT_EQ(key.ValueNames(names), ERROR_SUCCESS);
    EXPECT_EQ(names.size(), 3u);
}

} // namespace
