// The chain stage that applies the user's pre-edit rules: it collects each sentence,
// rewrites the text of each stretch between markup tags with the rules, tokenizes every
// rewritten stretch afresh and replaces the sentence's tokens by the new ones. For each
// rewritten sentence it records how long the unedited text was (as the chain reads it, one
// LF a line end), so that the terminal consumer can still report how much of the client's
// text the sentence used. A
// sentence carrying the user's part-of-speech settings is never rewritten. Until a rule
// file loads, tokens pass through untouched.
#pragma once

#include "common/services/PrePostTranslateEditor.h"
#include "engine/framework/ChainPartsFactory.h"
#include "engine/framework/VectorQueue.h"
#include "platform/base/CriticalSection.h"

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace framework {

// The unedited length of each rewritten sentence, under the serial of its "EndOfSentence";
// written by the pre-edit stage and read by the terminal consumer.
class GuardedMap {
public:
    void Set(TokenCode code, std::int32_t length);
    // The stored length, or 0.
    std::int32_t Get(TokenCode code) const;
    // Drops the length stored under a serial the chain has released.
    void Forget(std::uint32_t serial);

private:
    mutable base::CriticalSection lock_;
    std::map<std::uint32_t, std::int32_t> lengths_;
};

class PreEditProducer : public Filter {
public:
    PreEditProducer(Producer* upstream, TokenIdGenerator* generator, TokenTextTable* table,
                    CompoundTokenDatabase* sentences, GuardedMap* lengths, const RunSettings& settings,
                    std::shared_ptr<const ChainPartsFactory> parts = RegisteredChainPartsFactory());

    // Active exactly when the path is not empty and the rule file loads.
    void SetRuleFile(const std::filesystem::path& path);
    bool IsActive() const { return active_; }
    TokenCode NextToken() override;

private:
    struct Output {
        std::vector<std::uint32_t> types;
        std::vector<std::u16string> texts;
    };

    void ProcessSentence();
    bool RewriteSegment(const std::vector<TokenCode>& piece, const std::u16string& text, Output& output);
    void ReplaceSentence(const Output& output, std::u16string_view unedited);

    RunSettings settings_;
    std::shared_ptr<const ChainPartsFactory> parts_;
    CompoundTokenDatabase* sentences_;
    client::PrePostTranslateEditor editor_;
    GuardedMap* lengths_;
    std::vector<TokenCode> sentence_;
    VectorQueue<TokenCode> queue_;
    bool active_ = false;
};

} // namespace framework
