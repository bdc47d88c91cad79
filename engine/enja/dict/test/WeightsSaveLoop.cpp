// The process the learning weights kill test kills: saves the weights file PATH again and
// again, from save FIRST on (WeightsSaveLoop.h says what each save sets), and prints the
// number of each save on a line of its own once it has been saved.
//   learning-weights-save-loop PATH FIRST
// Each save attaches the file, sets its weights and lets go, which writes the file. Runs
// until it is killed; exit code 1 when the file cannot be attached.
#include "engine/enja/dict/LearningStatsFile.h"
#include "engine/enja/dict/test/WeightsSaveLoop.h"
#include "platform/base/test/SaveLoopProcess.h"

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::filesystem::path path = argv[1];
    try {
        for (int n = std::atoi(argv[2]);; ++n) {
            enja::LearningStatsFile* file = enja::LearningStatsFile::Attach(path, nullptr);
            for (int index = 0; index < kKeysPerSave; ++index)
                file->Set(SavedKey(n, index), SavedWeight(n, index));
            file->Detach();
            ReportSave(n);
        }
    } catch (...) {
        return 1;
    }
}
