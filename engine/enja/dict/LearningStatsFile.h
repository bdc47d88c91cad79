// The learning weights file of a compiled dictionary held in memory: an ordered map from
// learning key to learned weight, loaded once when the file is first attached and saved
// when its last holder lets go. The file stays open, locked against every other opener,
// while the object lives. Saving writes a new file and renames it over the old one, so a
// failed save keeps the old file whole; a failed save and a malformed file are reported
// on the engine's log (standard error), and a malformed file is renamed aside before the
// first save replaces it. One object serves every holder of the same path in a process;
// paths compare exactly.
//
// The file is UTF-16 little-endian with a byte-order mark, lines ending in CR LF:
//   <?xml version="1.0"?>
//   <DictionaryUserWeightsData version="4.0">
//   	<Entry>
//   		<SourceText>...</SourceText>
//   		<SourceFeatures>...</SourceFeatures>
//   		<TranslationKey>...</TranslationKey>
//   		<LearningWeight>0.250000</LearningWeight>
//   	</Entry>
//   </DictionaryUserWeightsData>
#pragma once

#include "engine/enja/dict/LearningKey.h"
#include "platform/base/File.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace enja {

class LearningStatsFile {
public:
    // The live stats file of the path, or a new one loaded from the file (with the
    // dictionary, when given, to remap the keys of a file of another version). Throws the
    // file exception of the open when the file cannot be opened or created.
    static LearningStatsFile* Attach(const std::filesystem::path& path, const Dictionary_EX* remap);
    // Lets go of the stats file; the last holder saves the file and destroys the object.
    void Detach();

    std::optional<float> Find(const LearningKey& key);
    void Set(const LearningKey& key, float weight);
    void Erase(const LearningKey& key);
    void Clear();

private:
    // The weights by the order text of their keys.
    struct Weight {
        LearningKey key;
        float value = 0;
    };
    using Weights = std::map<std::u16string, Weight>;

    // The document text of a set of weights, in key order.
    static std::u16string DocumentText(const Weights& weights);
    explicit LearningStatsFile(std::filesystem::path path);
    void Load(const Dictionary_EX* remap);
    void LoadDocument(std::u16string_view text, const Dictionary_EX* remap);
    void Store(LearningKey key, float weight);
    void Save();
    bool KeepMalformedFileAside() const;

    std::filesystem::path path_;
    base::File file_;
    std::mutex lock_;
    Weights weights_;
    bool malformed_ = false;
    int holders_ = 0; // under the registry's lock
};

} // namespace enja
