#include "engine/enja/core/transfer/RewriteTextPass.h"

#include "engine/enja/core/shared/FeatureClasses.h"
#include "engine/enja/core/transfer/FrameReading.h"
#include "engine/enja/core/transfer/GrammarMachine.h"
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/core/transfer/SequenceMatch.h"
#include "engine/enja/tables/GrammarTables.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace enja {

namespace {

constexpr int kClauseClass = 4;
constexpr int kPostPositionCategory = 151;
constexpr std::string_view kObjectRole = "Acc";
constexpr std::string_view kObjectParticle = "-wo";

enum class GroupAction { None, Attach, Replace, Empty };

// One group of a frame: the category it matches (a prefix when the label ends with "*"),
// whether it may be left out, and what becomes of the constituent it matches.
struct CaseFrameGroup {
    std::string label;
    bool prefix = false;
    bool optional = false;
    GroupAction action = GroupAction::None;
    std::string text;
    std::string role;
};

bool IsLabelEnd(char c) { return c == ' ' || c == ':' || c == ')'; }

CaseFrameGroup ReadGroup(std::string_view group)
{
    CaseFrameGroup read;
    std::size_t at = FirstNonBlank(group, 1).value_or(group.size());
    if (at < group.size() && group[at] == '?') {
        read.optional = true;
        ++at;
    }
    std::size_t end = at;
    while (end < group.size() && !IsLabelEnd(group[end]))
        ++end;
    read.label = group.substr(at, end - at);
    if (read.label.ends_with('*')) {
        read.label.pop_back();
        read.prefix = true;
    }
    if (IsPrepDel03Group(group)) {
        read.action = GroupAction::Empty;
    } else if (std::optional<GroupParticle> particle = GroupParticleOf(group)) {
        read.action = particle->sign == '+' ? GroupAction::Attach : GroupAction::Replace;
        read.text = std::move(particle->name);
        read.role = std::move(particle->role);
    }
    return read;
}

std::vector<CaseFrameGroup> ReadGroups(std::string_view frame)
{
    std::vector<CaseFrameGroup> groups;
    std::size_t position = 0;
    while (const std::optional<FrameGroup> group = NextFrameGroup(frame, position)) {
        groups.push_back(ReadGroup(group->text));
        position = group->next;
    }
    return groups;
}

bool Matches(const CaseFrameGroup& group, const ParseNode& node)
{
    const char* name = GrammarTables().CategoryName(node.kind);
    if (!name || group.label.empty())
        return false;
    const std::string_view category(name);
    return group.prefix ? category.starts_with(group.label) : category == group.label;
}

bool IsClause(const ParseNode& node) { return FeatureInClass(kClauseClass, node.kind); }

// The clause a node stands in: its nearest clause ancestor, else the top of its tree.
const ParseNode* ClauseOf(const ParseNode& node)
{
    const ParseNode* top = &node;
    for (const ParseNode* up = node.Parent(); up; up = up->Parent()) {
        if (IsClause(*up))
            return up;
        top = up;
    }
    return top;
}

// The constituents a frame's groups match before a node: one per group, null for an
// optional group left out. The way from one constituent to the next is fixed, so a
// position that failed once (a group's index and the node before it) fails again and is
// not tried twice.
class FrameMatch {
public:
    FrameMatch(const std::vector<CaseFrameGroup>& groups, const ParseNode& node)
        : groups_(groups), node_(node), matched_(groups.size())
    {
    }

    // The constituents when the first group kept matches start.
    std::optional<std::vector<ParseNode*>> From(ParseNode& start)
    {
        for (std::size_t i = 0; i < groups_.size(); ++i) {
            if (Matches(groups_[i], start) && Continue(i + 1, start)) {
                matched_[i] = &start;
                return matched_;
            }
            if (!groups_[i].optional)
                break;
            matched_[i] = nullptr;
        }
        return std::nullopt;
    }

private:
    // Whether the groups from index i on, and then the node, follow previous.
    bool Continue(std::size_t i, const ParseNode& previous)
    {
        if (i == groups_.size())
            return FindNextInSequence(previous, [this](const ParseNode& n) { return &n == &node_; }) != nullptr;
        if (failed_.contains({i, &previous}))
            return false;
        const CaseFrameGroup& group = groups_[i];
        ParseNode* next = FindNextInSequence(previous, [&group](const ParseNode& n) { return Matches(group, n); });
        if (next && Continue(i + 1, *next)) {
            matched_[i] = next;
            return true;
        }
        if (group.optional && Continue(i + 1, previous)) {
            matched_[i] = nullptr;
            return true;
        }
        failed_.insert({i, &previous});
        return false;
    }

    const std::vector<CaseFrameGroup>& groups_;
    const ParseNode& node_;
    std::vector<ParseNode*> matched_;
    std::set<std::pair<std::size_t, const ParseNode*>> failed_;
};

// Whether a node lies in the clause itself, not in a clause nested in it.
bool DirectlyIn(const ParseNode& node, const ParseNode& clause)
{
    for (const ParseNode* up = node.Parent(); up && up != &clause; up = up->Parent())
        if (IsClause(*up))
            return false;
    return true;
}

// The first match, in preorder over the clause's constituents before the node.
std::optional<std::vector<ParseNode*>> MatchBefore(const std::vector<CaseFrameGroup>& groups, const ParseNode& node)
{
    const ParseNode* clause = ClauseOf(node);
    FrameMatch match(groups, node);
    std::vector<ParseNode*> pending;
    if (clause->FirstChild())
        pending.push_back(clause->FirstChild());
    while (!pending.empty()) {
        ParseNode* start = pending.back();
        pending.pop_back();
        if (start == &node)
            return std::nullopt;
        if (start->Next())
            pending.push_back(start->Next());
        if (start->FirstChild())
            pending.push_back(start->FirstChild());
        if (DirectlyIn(*start, *clause))
            if (auto found = match.From(*start))
                return found;
    }
    return std::nullopt;
}

// A particle node after the constituent, which is wrapped with it as the fix-ups wrap an
// object with "-wo": the object role gives that node, another role its own particle.
void AttachParticle(ParseNode& constituent, const CaseFrameGroup& group)
{
    auto* particle = new ParseNode;
    particle->kind = GrammarTables().CategoryCode(group.role).value_or(0);
    particle->japaneseText = group.role == kObjectRole ? std::string(kObjectParticle) : group.text;
    particle->japaneseCategory = kPostPositionCategory;
    WrapWithSibling(&constituent, particle, false);
}

// An empty "GONE" node takes the constituent's place; the constituent is freed.
void Empty(ParseNode& constituent)
{
    auto* gone = new ParseNode;
    gone->kind = kGoneKind;
    constituent.ReplaceWith(gone);
    FreeChain(&constituent);
}

void Rewrite(ParseNode& constituent, const CaseFrameGroup& group)
{
    switch (group.action) {
    case GroupAction::Attach:
        AttachParticle(constituent, group);
        break;
    case GroupAction::Replace:
        constituent.japaneseText = group.text;
        break;
    case GroupAction::Empty:
        Empty(constituent);
        break;
    case GroupAction::None:
        break;
    }
}

void ApplyRewriteTexts(ParseNode* node)
{
    for (; node; node = node->Next()) {
        if (node->rewriteText)
            ApplyCaseFrame(*node, *node->rewriteText);
        ApplyRewriteTexts(node->FirstChild());
    }
}

// Whether the node is a verb made passive: "be" stands beside it in its phrase. Its English
// object has become its subject, which stands before it and must not take the object's
// particle (ドアは開けられた, not ドアはを開けられた).
bool IsPassiveVerb(const ParseNode& node)
{
    const std::optional<int> be = GrammarTables().CategoryCode("BE");
    const ParseNode* parent = node.Parent();
    if (!be || !parent)
        return false;
    for (const ParseNode* child = parent->FirstChild(); child; child = child->Next())
        if (child != &node && child->kind == *be)
            return true;
    return false;
}

} // namespace

bool ApplyCaseFrame(ParseNode& node, std::string_view frame)
{
    std::vector<CaseFrameGroup> groups = ReadGroups(frame);
    if (IsPassiveVerb(node))
        std::erase_if(groups, [](const CaseFrameGroup& group) { return group.role == kObjectRole; });
    if (groups.empty())
        return false;
    const std::optional<std::vector<ParseNode*>> matched = MatchBefore(groups, node);
    if (!matched)
        return false;
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (ParseNode* constituent = (*matched)[i])
            Rewrite(*constituent, groups[i]);
    return true;
}

void RewriteTextPass(ParseNode* root) { ApplyRewriteTexts(root); }

} // namespace enja
