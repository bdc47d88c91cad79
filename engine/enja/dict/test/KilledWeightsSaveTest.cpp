// A process killed at any point while it saves learning weights leaves the weights file
// of a committed save whole, with every weight that was saved, and the next save leaves no
// other file beside it.
#include "engine/enja/dict/LearningStatsFile.h"
#include "engine/enja/dict/test/WeightsSaveLoop.h"
#include "platform/base/test/SaveLoopProcess.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The number of the last save in the weights file, checking that the file holds the
// weights of saves 0 to that one and none of a later save.
int LastSaveIn(const std::filesystem::path& path)
{
    enja::LearningStatsFile* file = enja::LearningStatsFile::Attach(path, nullptr);
    int last = -1;
    while (file->Find(SavedKey(last + 1, 0)))
        ++last;
    for (int save = 0; save <= last + 1; ++save) {
        for (int index = 0; index < kKeysPerSave; ++index) {
            const std::optional<float> expected =
                save <= last ? std::optional<float>(SavedWeight(save, index)) : std::nullopt;
            EXPECT_EQ(file->Find(SavedKey(save, index)), expected) << "save " << save << ", key " << index;
        }
    }
    file->Detach();
    return last;
}

// Letting go of the weights in the checks saves them too: those saves leave the file as
// the killed process left it.
TEST(KilledWeightsSaveTest, AProcessKilledAnywhereInASaveLeavesTheWeightsWholeAndNothingBeside)
{
    TempFolder folder;
    KillSaveLoopRepeatedly(WEIGHTS_SAVE_LOOP_PATH, folder / "system- Weights.xml", 15, LastSaveIn);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "files left beside the weights";
}

} // namespace
