// Random replacements, marker changes, undos and redos played on a store and on a plain
// model with the same rules: after every step the text, every marker's range and the hooks
// each change called (which markers, in which order) must agree. While no change has been
// made outside the undo handler, undo and redo must also give back the texts the model kept.
#include "platform/textkit/core/Marker.h"
#include "platform/textkit/core/MarkerOwner.h"
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/core/UpdateFollower.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace textkit;

namespace {

void Check(bool holds)
{
    if (!holds) {
        __builtin_trap();
    }
}

struct Heard {
    int marker;  // -1 for the owner
    bool after;
    bool operator==(const Heard&) const = default;
};

class FuzzOwner : public MarkerOwner {
public:
    FuzzOwner(TextStore& store, std::vector<Heard>& log) : store_(store), log_(log) {}
    TextStore& GetTextStore() const override { return store_; }
    void AboutToUpdateText(const UpdateInfo&) override { log_.push_back({-1, false}); }
    void DidUpdateText(const UpdateInfo&) override { log_.push_back({-1, true}); }

private:
    TextStore& store_;
    std::vector<Heard>& log_;
};

class FuzzMarker : public Marker {
public:
    FuzzMarker(int id, std::vector<Heard>& log) : id_(id), log_(log) {}
    void AboutToUpdateText(const UpdateInfo&) override { log_.push_back({id_, false}); }
    void DidUpdateText(const UpdateInfo&) override { log_.push_back({id_, true}); }

private:
    int id_;
    std::vector<Heard>& log_;
};

// Every update the store makes, in order, whoever asked for it.
class Spy : public UpdateFollower {
public:
    void TextReplaced(const UpdateInfo& update) noexcept override { updates.push_back(update); }
    void TextStoreGone() noexcept override {}
    std::vector<UpdateInfo> updates;
};

struct ModelMarker {
    int id;
    std::size_t start;
    std::size_t end;
    bool retired = false;
};

// The marker rule written out as its two steps: the deletion collapses positions inside it
// to its start, then the insertion moves the positions after its point.
std::size_t ModelMap(std::size_t position, std::size_t from, std::size_t to, std::size_t inserted)
{
    std::size_t afterDeletion = position;
    if (position > to) {
        afterDeletion = position - (to - from);
    } else if (position > from) {
        afterDeletion = from;
    }
    return afterDeletion > from ? afterDeletion + inserted : afterDeletion;
}

struct Model {
    std::u16string text;
    std::vector<ModelMarker> markers;  // in order of addition

    // Applies one update and gives the hooks it must have called.
    std::vector<Heard> Apply(const UpdateInfo& update)
    {
        std::vector<const ModelMarker*> touched;
        for (const auto& marker : markers) {
            if (!marker.retired && marker.start <= update.to && marker.end >= update.from) {
                touched.push_back(&marker);
            }
        }
        std::stable_sort(touched.begin(), touched.end(),
                         [](const ModelMarker* a, const ModelMarker* b) { return a->start < b->start; });
        std::vector<Heard> heard{{-1, false}};
        for (const auto* marker : touched) {
            heard.push_back({marker->id, false});
        }
        for (const auto* marker : touched) {
            heard.push_back({marker->id, true});
        }
        heard.push_back({-1, true});

        text.replace(update.from, update.to - update.from, update.text);
        for (auto& marker : markers) {
            marker.start = ModelMap(marker.start, update.from, update.to, update.text.size());
            marker.end = ModelMap(marker.end, update.from, update.to, update.text.size());
        }
        return heard;
    }
};

// The undo levels the handler should hold while every change went through it: the text
// before and after each level. Typing steps join a level when each inserts at the end of
// the text the previous one inserted.
struct ModelHistory {
    struct Level {
        std::u16string before;
        std::u16string after;
        std::size_t steps = 1;
    };
    static constexpr std::size_t kLevels = 6;
    static constexpr std::size_t kSteps = 20;

    bool exact = true;
    std::vector<Level> undo;
    std::vector<Level> redo;
    std::optional<std::size_t> typingCaret;

    void Recorded(const std::u16string& before, const std::u16string& after, bool joins)
    {
        redo.clear();
        if (joins && !undo.empty() && undo.back().steps < kSteps) {
            undo.back().after = after;
            ++undo.back().steps;
        } else {
            undo.push_back({before, after});
        }
        std::size_t steps = 0;
        for (const auto& level : undo) {
            steps += level.steps;
        }
        while (!undo.empty() && (undo.size() > kLevels || steps > kSteps)) {
            steps -= undo.front().steps;
            undo.erase(undo.begin());
        }
    }
};

std::u16string SomeText(FuzzedDataProvider& input)
{
    static const char16_t kUnits[] = {u'a', u'b', u' ', u'\n', u'\0', 0xD800, 0xDC00, u'語'};
    std::u16string text(input.ConsumeIntegralInRange<std::size_t>(0, 4), u'a');
    for (auto& unit : text) {
        unit = kUnits[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kUnits) - 1)];
    }
    return text;
}

std::pair<std::size_t, std::size_t> SomeRange(FuzzedDataProvider& input, std::size_t length)
{
    std::size_t from = input.ConsumeIntegralInRange<std::size_t>(0, length);
    std::size_t to = input.ConsumeIntegralInRange<std::size_t>(0, length);
    return {std::min(from, to), std::max(from, to)};
}

// A marker range: it may start at the text's end and end one past it.
std::pair<std::size_t, std::size_t> SomeMarkerRange(FuzzedDataProvider& input, std::size_t length)
{
    const std::size_t start = input.ConsumeIntegralInRange<std::size_t>(0, length);
    return {start, input.ConsumeIntegralInRange<std::size_t>(start, length + 1)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    std::vector<Heard> log;
    TextStore store;
    Spy spy;
    store.AddFollower(&spy);
    FuzzOwner owner(store, log);
    store.AddMarkerOwner(&owner);
    MultiLevelUndoCommandHandler undo(store, ModelHistory::kLevels, ModelHistory::kSteps);
    std::vector<std::unique_ptr<FuzzMarker>> markers;  // by id; null once removed
    Model model;
    ModelHistory history;

    while (input.remaining_bytes() > 0) {
        const std::u16string before = store.GetText();
        bool throughHandler = false;
        bool joins = false;
        switch (input.ConsumeIntegralInRange(0, 8)) {
        case 0: {  // a change made straight to the store
            const auto [from, to] = SomeRange(input, store.GetLength());
            store.Replace(from, to, SomeText(input));
            history.exact = false;
            history.typingCaret.reset();
            break;
        }
        case 1: {
            const auto [from, to] = SomeRange(input, store.GetLength());
            undo.DoReplace(from, to, SomeText(input), u"Paste");
            throughHandler = true;
            history.typingCaret.reset();
            break;
        }
        case 2: {  // typing: the next character at the caret or somewhere else
            const bool atCaret = history.typingCaret && input.ConsumeBool();
            const std::size_t at = atCaret ? *history.typingCaret
                                           : input.ConsumeIntegralInRange<std::size_t>(0, store.GetLength());
            undo.DoTyping(at, at, u"t");
            throughHandler = true;
            joins = history.typingCaret == at;
            history.typingCaret = at + 1;
            break;
        }
        case 3: {
            const auto [start, end] = SomeMarkerRange(input, store.GetLength());
            const int id = static_cast<int>(markers.size());
            markers.push_back(std::make_unique<FuzzMarker>(id, log));
            store.AddMarker(markers.back().get(), start, end - start, &owner);
            model.markers.push_back({id, start, end});
            break;
        }
        case 4: {  // a marker's range set, or the marker retired or removed
            if (model.markers.empty()) {
                break;
            }
            auto& chosen = model.markers[input.ConsumeIntegralInRange<std::size_t>(0, model.markers.size() - 1)];
            FuzzMarker* marker = markers[static_cast<std::size_t>(chosen.id)].get();
            const int what = input.ConsumeIntegralInRange(0, 2);
            if (what == 0) {
                const auto [start, end] = SomeMarkerRange(input, store.GetLength());
                store.SetMarkerRange(marker, start, end);
                chosen.start = start;
                chosen.end = end;
            } else if (what == 1) {
                store.PreRemoveMarker(marker);
                chosen.retired = true;
            } else {
                store.RemoveMarker(marker);
                markers[static_cast<std::size_t>(chosen.id)].reset();
                model.markers.erase(model.markers.begin() + (&chosen - model.markers.data()));
            }
            break;
        }
        case 5:  // an undo or redo with nothing to act on leaves the typing run open
            if (undo.CanUndo()) {
                history.typingCaret.reset();
            }
            undo.DoUndo();
            if (history.exact && !history.undo.empty()) {
                Check(store.GetText() == history.undo.back().before);
                history.redo.push_back(history.undo.back());
                history.undo.pop_back();
            }
            break;
        case 6:
            if (undo.CanRedo()) {
                history.typingCaret.reset();
            }
            undo.DoRedo();
            if (history.exact && !history.redo.empty()) {
                Check(store.GetText() == history.redo.back().after);
                history.undo.push_back(history.redo.back());
                history.redo.pop_back();
            }
            break;
        case 7:
            undo.Commit();
            history = ModelHistory{};
            break;
        default:
            undo.BreakTypingRun();
            history.typingCaret.reset();
            break;
        }
        if (throughHandler && history.exact) {
            history.Recorded(before, store.GetText(), joins);
        }
        if (!undo.CanUndo() && !undo.CanRedo()) {
            history = ModelHistory{};  // an empty history is exact again
        }
        if (history.exact) {
            Check(undo.CanUndo() == !history.undo.empty() && undo.CanRedo() == !history.redo.empty());
        }

        std::vector<Heard> expected;
        for (const auto& update : spy.updates) {
            const auto heard = model.Apply(update);
            expected.insert(expected.end(), heard.begin(), heard.end());
        }
        Check(log == expected);
        Check(model.text == store.GetText());
        for (const auto& marker : model.markers) {
            const FuzzMarker& real = *markers[static_cast<std::size_t>(marker.id)];
            Check(real.GetStart() == marker.start && real.GetEnd() == marker.end);
        }
        log.clear();
        spy.updates.clear();
    }
    store.RemoveFollower(&spy);
    return 0;
}
