/*
 * Derives the numbered edits from nothing but the number and the state before them, so the killed
 * process and the test judging its archive agree without exchanging texts.
 */
#include "engine/enja/tma/test/ArchiveEditSteps.h"

namespace enja::test {

ArchiveEdit EditNumber(int n, const std::map<std::string, std::string>& stored)
{
    ArchiveEdit edit;
    // 7 shares no factor with 40, so forty consecutive edits name forty different sentences.
    edit.source = "Sentence number " + std::to_string(n * 7 % 40) + ".";
    edit.remove = n % 3 == 2 && stored.count(edit.source) != 0;
    edit.target = "v" + std::to_string(n) + std::string(static_cast<std::size_t>(n * 13 % 90), 'a' + n % 26);
    return edit;
}

std::map<std::string, std::string> StoredAfter(int last)
{
    std::map<std::string, std::string> stored;
    for (int n = 0; n <= last; ++n) {
        const ArchiveEdit edit = EditNumber(n, stored);
        if (edit.remove)
            stored.erase(edit.source);
        else
            stored[edit.source] = edit.target;
    }
    return stored;
}

} // namespace enja::test
