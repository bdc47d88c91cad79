// Where the two hives live, and the scope that names them for the rest of the suite.
//
// With the environment variable SUITE_REGISTRY_DIR set, both hive files are in that folder:
// "<SUITE_REGISTRY_DIR>/user.db" and "<SUITE_REGISTRY_DIR>/machine.db" (tests give each run
// a temporary folder). Without it, the per-user hive is "<XDG config folder>/quillmark/user.db"
// and the machine hive is "<program folder>/../registry/machine.db": for the programs staged
// into build/stage/bin that is build/stage/registry/machine.db, beside the staged installation.
// The variable is read at every look-up, so a process that changes it moves on to the hives
// it names; handles opened before keep the hive they were opened on. The paths found for a
// given environment are remembered (the file system is asked once), except for a relative
// variable, which depends on the working folder.
#pragma once

#include <filesystem>
#include <string>

namespace registry {

inline constexpr const char* kRegistryFolderVariable = "SUITE_REGISTRY_DIR";

struct Locations {
    std::filesystem::path userHive;    // the per-user hive's database file
    std::filesystem::path machineHive; // the machine hive's database file
    // A short name (16 lower-case hex digits) for this pair of hives, the same in every
    // process that uses them and different for any other pair. Whatever the suite keeps per
    // running registry (the object layer's runtime folder with its running servers and its
    // running-object table) is kept under this name, so programs started against different
    // registries never meet.
    std::string scope;
};

// The locations in force now. Throws std::runtime_error when no home folder is known and the
// variable is unset.
Locations CurrentLocations();

} // namespace registry
