// The edits of the archive kill test, numbered from 0: edit n sets one of forty sentences
// to a translation of its own, or deletes the sentence when it is stored and n says so.
// Consecutive edits touch different sentences, and each one changes what is stored.
#pragma once

#include <map>
#include <string>

namespace enja::test {

struct ArchiveEdit {
    std::string source;
    bool remove;
    std::string target;
};

// Edit n against what is stored before it.
ArchiveEdit EditNumber(int n, const std::map<std::string, std::string>& stored);

// What the archive holds after edits 0 to last (source -> first target); nothing for -1.
std::map<std::string, std::string> StoredAfter(int last);

} // namespace enja::test
