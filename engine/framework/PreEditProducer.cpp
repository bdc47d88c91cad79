/*
 * Applies pre-edit rules one sentence at a time, between the upstream stage and the queue that
 * NextToken empties. When the queue runs dry, ProcessSentence pulls up to an "EndOfSentence", cuts
 * the sentence at its markup tags and has RewriteSegment edit each stretch. If a rule changed
 * something, ReplaceSentence swaps in new codes; otherwise the original codes are queued.
 * GuardedMap holds its lock for the whole of each call.
 */
#include "engine/framework/PreEditProducer.h"

#include "engine/framework/StringProducer.h"
#include "engine/framework/TokenDetector.h"
#include "engine/framework/TokenTextTable.h"

#include <algorithm>

namespace framework {

namespace {

// The don't-translate marks that the rules' enclosing actions write: a katakana middle dot
// followed by a black lenticular bracket.
constexpr std::u16string_view kOpeningMark = u"\u30FB\u3010";
constexpr std::u16string_view kClosingMark = u"\u30FB\u3011";

} // namespace

void GuardedMap::Set(TokenCode code, std::int32_t length)
{
    base::CriticalSectionLock hold(lock_);
    // The serial alone is the key, so Forget needs no token type; a second Set for a serial
    // replaces the first length.
    lengths_.insert_or_assign(SerialOf(code), length);
}

std::int32_t GuardedMap::Get(TokenCode code) const
{
    base::CriticalSectionLock hold(lock_);
    const auto found = lengths_.find(SerialOf(code));
    return found != lengths_.end() ? found->second : 0;
}

void GuardedMap::Forget(std::uint32_t serial)
{
    base::CriticalSectionLock hold(lock_);
    lengths_.erase(serial);
}

PreEditProducer::PreEditProducer(Producer* upstream, TokenIdGenerator* generator, TokenTextTable* table,
                                 CompoundTokenDatabase* sentences, GuardedMap* lengths, const RunSettings& settings,
                                 std::shared_ptr<const ChainPartsFactory> parts)
    : settings_(settings), parts_(std::move(parts)), sentences_(sentences), lengths_(lengths)
{
    SetProducer(upstream);
    SetTokenIdGenerator(generator);
    SetTokenTextTable(table);
    editor_.SetNoTranslateMarks(kOpeningMark, kClosingMark);
}

void PreEditProducer::SetRuleFile(const std::filesystem::path& path)
{
    // A later call with an empty path or a failing load switches the stage off again.
    active_ = !path.empty() && editor_.PPED_LoadEntries(path, true) >= 0;
}

TokenCode PreEditProducer::NextToken()
{
    if (!active_)
        return Pull();
    // Every return from ProcessSentence leaves a code queued, either "EOF" or at least the
    // sentence's end, so front() below has something to read.
    if (queue_.empty())
        ProcessSentence();
    const TokenCode code = queue_.front();
    queue_.pop_front();
    return code;
}

void PreEditProducer::ProcessSentence()
{
    for (;;) {
        const TokenCode code = Pull();
        if (TypeOf(code) == kTokenEOF) {
            sentence_.clear();
            queue_.push_back(code);
            return;
        }
        sentence_.push_back(code);
        if (TypeOf(code) == kTokenEndOfSentence)
            break;
    }
    const bool hasSettings =
        std::any_of(sentence_.begin(), sentence_.end(), [](TokenCode code) { return IsPOSTokenType(TypeOf(code)); });
    bool changed = false;
    if (!hasSettings) {
        std::u16string unedited;
        std::u16string pieceText;
        std::vector<TokenCode> piece;
        Output output;
        // Runs before each tag and once after the loop, which keeps stretches and tags in order:
        // "ab", a tag and "cd" give two pieces with the tag between them. Once one piece has
        // changed, the flag stays set for the sentence.
        const auto rewritePiece = [&] {
            if (!piece.empty() && RewriteSegment(piece, pieceText, output))
                changed = true;
            piece.clear();
            pieceText.clear();
        };
        for (TokenCode code : sentence_) {
            const std::u16string_view text = TextOf(code).value_or(std::u16string_view());
            // Tag text is included, because the recorded length has to cover the whole sentence as
            // it was read.
            unedited += text;
            if (IsMarkupTagTokenType(TypeOf(code))) {
                rewritePiece();
                // Copied as type and text rather than as a code, since ReplaceSentence gives every
                // token of a changed sentence a new code.
                output.types.push_back(TypeOf(code));
                output.texts.emplace_back(text);
                continue;
            }
            piece.push_back(code);
            pieceText += text;
        }
        rewritePiece();
        if (changed)
            ReplaceSentence(output, unedited);
    }
    if (!changed)
        queue_.append(sentence_.begin(), sentence_.end());
    sentence_.clear();
}

bool PreEditProducer::RewriteSegment(const std::vector<TokenCode>& piece, const std::u16string& text, Output& output)
{
    std::u16string result;
    // An unedited piece is still copied to the output, because another piece of the same sentence
    // may have changed and the output must then be complete.
    if (!editor_.ApplyPreEdit(text, result)) {
        for (TokenCode code : piece) {
            if (TypeOf(code) == kTokenEndOfSentence)
                continue;
            output.types.push_back(TypeOf(code));
            output.texts.emplace_back(TextOf(code).value_or(std::u16string_view()));
        }
        return false;
    }
    StringProducer producer(result);
    std::vector<std::int32_t> types;
    std::vector<std::u16string> texts;
    DetectTokens(&producer, settings_, types, texts, parts_);
    for (std::size_t i = 0; i < types.size(); ++i) {
        // Left out here as in the unedited case: ReplaceSentence adds the one end the new sentence
        // gets.
        if (types[i] == kTokenEndOfSentence)
            continue;
        output.types.push_back(static_cast<std::uint32_t>(types[i]));
        output.texts.push_back(std::move(texts[i]));
    }
    return true;
}

void PreEditProducer::ReplaceSentence(const Output& output, std::u16string_view unedited)
{
    // The old texts can be dropped now, as the output and the unedited text are the caller's own
    // copies and not views into the table.
    for (TokenCode code : sentence_)
        TextTable()->Remove(SerialOf(code));
    // The last code is the "EndOfSentence", the only token on which the collecting loop stops; the
    // old parts are filed under it.
    sentences_->Remove(sentence_.back());
    std::vector<TokenCode> codes;
    for (std::size_t i = 0; i < output.types.size(); ++i)
        codes.push_back(output.texts[i].empty() ? MakeToken(output.types[i])
                                                : MakeToken(output.types[i], output.texts[i]));
    const TokenCode end = MakeToken(kTokenEndOfSentence);
    codes.push_back(end);
    sentences_->StoreParts(end, codes);
    // Recorded before the new end can leave the queue, so the length is there when the terminal
    // consumer receives that end.
    lengths_->Set(end, static_cast<std::int32_t>(unedited.size()));
    queue_.append(codes.begin(), codes.end());
}

} // namespace framework
