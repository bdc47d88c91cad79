// The process the archive kill test kills: applies the numbered edits to the archive PATH
// from edit FIRST on (ArchiveEditSteps.h says what each edit does), and prints the number
// of each edit on a line of its own once the archive has committed it.
//   archive-edit-loop PATH FIRST
// Runs until it is killed; exit code 1 when the archive cannot be opened or edited.
#include "engine/enja/tma/TBE_File.h"
#include "engine/enja/tma/test/ArchiveEditSteps.h"
#include "platform/base/test/SaveLoopProcess.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    try {
        enja::TBE_File file;
        file.Open(argv[1], true, 0);
        std::map<std::string, std::string> stored = enja::test::StoredAfter(std::atoi(argv[2]) - 1);
        for (int n = std::atoi(argv[2]);; ++n) {
            const enja::test::ArchiveEdit edit = enja::test::EditNumber(n, stored);
            std::string sentence = edit.source;
            enja::TBEEntry entry;
            const bool found = file.FindEntry(sentence, entry, true);
            if (edit.remove) {
                file.DeleteEntry(entry);
                stored.erase(edit.source);
            } else {
                entry.source = edit.source;
                entry.targets = {edit.target, "", ""};
                if (found ? !file.UpdateEntry(entry) : !file.AddEntry(edit.source, entry))
                    return 1;
                stored[edit.source] = edit.target;
            }
            ReportSave(n);
        }
    } catch (...) {
        return 1;
    }
}
