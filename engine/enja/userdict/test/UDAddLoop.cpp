// The process the user-dictionary kill test kills: adds entry FIRST and every entry after it
// to the existing user dictionary PATH, one change at a time, and prints a number on a line
// of its own before each disk change and once the file holds each entry (UDAddLoopSteps.h
// says what it adds and what the numbers are).
//   userdict-add-loop PATH FIRST
// Runs until it is killed; exit code 1 when the file cannot be opened or added to, or an
// entry takes more disk changes than the reports can number.
#include "engine/enja/userdict/UDFile_EX_50.h"

#include "engine/enja/userdict/test/UDAddLoopSteps.h"
#include "platform/base/test/SaveLoopProcess.h"

#include <cstdlib>

using namespace enja::test;

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    int n = std::atoi(argv[2]);
    int change = 0;
    const auto reportChange = [&] {
        if (change == kCommitted)
            std::exit(1);
        ReportSave(ChangeReport(n, change++));
    };
    try {
        enja::UDFile_EX_50 file(argv[1], false, reportChange);
        for (;; ++n, change = 0) {
            file.AddEntry(AddedEntry(n));
            ReportSave(CommittedReport(n));
        }
    } catch (...) {
        return 1;
    }
}
