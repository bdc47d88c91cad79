/*
 * Decides the particle in two stages. The determiners are read first, going down the first
 * children; when they settle nothing, the word at the end of the last-child path decides, and "ga"
 * is the answer when that word gives no reason for "ha". The tree is only read, through its
 * labels, category classes and feature strings.
 */
#include "engine/enja/core/generate/TopicParticle.h"

#include "engine/enja/core/shared/FeatureClasses.h"
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/tables/GrammarTables.h"

#include <string_view>

namespace enja {

namespace {

constexpr int kGapClauseClass = 0;
constexpr int kSmallClauseClass = 1;
constexpr int kDeterminerClass = 9;
constexpr int kPronounLikeClass = 10;
constexpr std::size_t kDefiniteFlag = 2;      // in feature string 0 of an article
constexpr std::size_t kNumberedNameLength = 15; // of feature string 0 of a noun
constexpr std::size_t kNumberedNameDigit = 11;

std::string_view Label(const ParseNode& node)
{
    const char* name = GrammarTables().CategoryName(node.kind);
    return name ? name : "";
}

// What the determiners on the first-child chain say: "ha", "ga", or nothing.
std::string DeterminerParticle(const ParseNode& np)
{
    for (const ParseNode* node = np.FirstChild(); node; node = node->FirstChild()) {
        const std::string_view label = Label(*node);
        // A node of these kinds ends the search, so an article deeper inside it does not decide
        // for the whole phrase.
        if (label.starts_with("PP") || FeatureInClass(kGapClauseClass, node->kind)
            || FeatureInClass(kSmallClauseClass, node->kind))
            return {};
        const std::string_view features = node->FeatureString(0);
        const bool definite = features.size() > kDefiniteFlag && features[kDefiniteFlag] == '1';
        // Tested before the determiner class, so an article without the definite flag gives "ga"
        // even if its category is in that class.
        if (label.starts_with("ART") && !definite)
            return "ga";
        if (FeatureInClass(kDeterminerClass, node->kind))
            return "ha";
    }
    return {};
}

bool IsNumberedName(const ParseNode& node)
{
    const std::string_view features = node.FeatureString(0);
    // Index 11 is read only once the length is known to be 15; a '0' there does not count.
    return Label(node).starts_with("N") && features.size() == kNumberedNameLength
           && features[kNumberedNameDigit] >= '1' && features[kNumberedNameDigit] <= '9';
}

} // namespace

std::string ChooseTopicParticle(const ParseNode& np)
{
    if (std::string particle = DeterminerParticle(np); !particle.empty())
        return particle;
    const ParseNode* leaf = &np;
    while (const ParseNode* child = leaf->FirstChild()) {
        while (child->Next())
            child = child->Next();
        leaf = child;
    }
    if (FeatureInClass(kPronounLikeClass, leaf->kind) || IsNumberedName(*leaf))
        return "ha";
    return "ga";
}

} // namespace enja
