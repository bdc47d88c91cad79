// One translation-memory dictionary of a translation: owns its open archive file, carries
// the id reported with its matches, takes part in the matcher's search order, and finds a
// sentence in its archive exactly, with placeables, with punctuation and quotation marks
// adjusted, or by word similarity.
#pragma once

#include "engine/enja/tma/TBEEntry.h"
#include "engine/enja/tma/TBEMatcher.h"
#include "engine/enja/tma/TBE_File.h"
#include "engine/framework/ArchiveFiles.h"
#include "engine/framework/TranslationMemoryArchive.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace enja {

class TBEDictionary : public framework::TBEDictionary {
public:
    // Absent ones are the process-wide defaults; the matcher is the process-wide one.
    explicit TBEDictionary(TBE_BusyIndicator* busy = nullptr, framework::TBEFile_Helper* helper = nullptr);
    // Closes and deletes the file.
    ~TBEDictionary() override;

    void SetId(int id) override { id_ = id; }
    int Id() const override { return id_; }
    virtual bool InstallConverted();
    virtual bool RemoveConversionFile();
    // Opens the archive; an archive of the older layout is refused with
    // TBE_File::TBEOldArchiveFormatErrorException (only a conversion reads it).
    void Open(const std::filesystem::path& path, bool writable, int option) override;
    // Leaves the matcher's list, then closes and deletes the file.
    virtual void Close();
    void Flush() override;
    virtual void Register();
    virtual void MoveTo(int index);

    // The open archive file; null before Open and after Close.
    TBE_File* File() const { return file_.get(); }

    bool FindExactOrPlaceable(std::string& sentence, TBEEntry& entry, int kind, bool allowNear);
    bool FindAdjusted(const std::string& sentence, TBEEntry& entry, int kind);
    bool FindSimilarEntries(std::string& sentence, std::vector<TBEEntry>& results, framework::IntList& visited,
                            int threshold, int kind);

private:
    TBE_File& OpenFile() const;
    bool SimilarSearch(std::string sentence, std::vector<TBEEntry>& results, framework::IntList& visited,
                       int threshold, bool forward);
    bool TestSimilar(const std::string& sentence, const TBEEntry& entry, framework::IntList& visited, int threshold);
    void AddResult(std::vector<TBEEntry>& results, const TBEEntry& entry);
    // A placeable match with the candidate in entry, else an exact find in the reverse index
    // (noted with the spans), else a placeable match with the reverse candidate.
    bool NearMatch(const std::string& sentence, const MatchSpans& spans, TBEEntry& entry, int kind, bool& placeable);

    std::unique_ptr<TBE_File> file_;
    TBE_BusyIndicator* busy_;
    framework::TBEFile_Helper* helper_;
    int id_ = 0;
    TBEMatcher& matcher_;
};

} // namespace enja
