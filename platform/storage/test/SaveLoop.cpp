// The process the storage kill test kills: saves the compound file PATH again and again,
// from save FIRST on (SaveLoop.h says what each save writes), and prints the number of
// each save on a line of its own once its commit has returned.
//   storage-save-loop PATH FIRST
// Runs until it is killed; exit code 1 with a message when a call fails.
#include "platform/storage/CompoundFile.h"
#include "platform/storage/test/SaveLoop.h"
#include "platform/storage/test/StorageTestSupport.h"
#include "platform/base/test/SaveLoopProcess.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::filesystem::path path = argv[1];
    try {
        const com::ComPtr<IStorage> storage =
            std::filesystem::exists(path) ? OpenFile(path, kUpdateMode) : CreateFile(path, kCreateMode);
        for (int n = std::atoi(argv[2]);; ++n) {
            PutStream(storage.Get(), ItemName(n), Pattern(n, kItemSize));
            PutStream(storage.Get(), kBulkName, Pattern(n, kBulkSize));
            Check(storage->Commit(STGC_DEFAULT), "Commit");
            ReportSave(n);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "storage-save-loop: %s\n", error.what());
        return 1;
    }
}
