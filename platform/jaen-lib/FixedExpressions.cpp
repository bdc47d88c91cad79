/*
 * Gives the set English phrase for a sentence that matches a row of a constant table exactly. The
 * table is built when the library is loaded and only read afterwards, so lookups need no lock.
 * Nothing is normalised on the way, which is why one expression has a row for each spelling, such
 * as いただきます and 頂きます.
 */
#include "platform/jaen-lib/FixedExpressions.h"

#include <map>
#include <string>

namespace jaenlib {

namespace {

// The expressions in their plain and polite forms; a question carries its own mark.
const std::map<std::string, std::string_view, std::less<>> kExpressions = {
    {"いただきます", "Let's eat"},
    {"頂きます", "Let's eat"},
    {"ごちそうさま", "Thank you for the meal"},
    {"ごちそうさまでした", "Thank you for the meal"},
    {"ご馳走様でした", "Thank you for the meal"},
    {"おやすみ", "Good night"},
    {"おやすみなさい", "Good night"},
    {"お休みなさい", "Good night"},
    {"こんばんは", "Good evening"},
    {"はじめまして", "Nice to meet you"},
    {"初めまして", "Nice to meet you"},
    {"よろしくお願いします", "Nice to meet you"},
    {"よろしくお願いいたします", "Nice to meet you"},
    {"どうぞよろしく", "Nice to meet you"},
    {"お元気ですか", "How are you?"},
    {"元気ですか", "How are you?"},
    {"おめでとう", "Congratulations"},
    {"おめでとうございます", "Congratulations"},
    {"どういたしまして", "You're welcome"},
    {"ごめんなさい", "I'm sorry"},
    {"ごめん", "I'm sorry"},
    {"すみませんでした", "I'm sorry"},
    {"申し訳ありません", "I'm sorry"},
    {"申し訳ございません", "I'm sorry"},
    {"失礼します", "Excuse me"},
    {"失礼しました", "Excuse me"},
    {"お疲れ様でした", "Thank you for your hard work"},
    {"お疲れさまでした", "Thank you for your hard work"},
    {"いってきます", "I'm off"},
    {"行ってきます", "I'm off"},
    {"行って来ます", "I'm off"},
    {"いってらっしゃい", "See you later"},
    {"行ってらっしゃい", "See you later"},
    {"ただいま", "I'm home"},
    {"おかえりなさい", "Welcome home"},
    {"お帰りなさい", "Welcome home"},
    {"おかえり", "Welcome home"},
    {"お帰り", "Welcome home"},
    {"いらっしゃいませ", "Welcome"},
    {"お久しぶりです", "Long time no see"},
    {"久しぶりですね", "Long time no see"},
    {"久しぶり", "Long time no see"},
    {"がんばって", "Good luck"},
    {"頑張って", "Good luck"},
    {"頑張ってください", "Good luck"},
    {"お大事に", "Take care of yourself"},
    {"お先に失礼します", "Excuse me for leaving first"},
    {"もしもし", "Hello"},
};

} // namespace

// The view returned refers to a string literal, so it outlives both the call and the argument.
std::optional<std::string_view> FixedExpression(std::string_view japanese)
{
    // The map's std::less<> lets a string_view be compared with the keys directly, without
    // building a std::string.
    auto found = kExpressions.find(japanese);
    // Part of a sentence is not enough: "ごめんね" finds nothing although "ごめん" is a key. Empty text
    // finds nothing either.
    if (found == kExpressions.end())
        return std::nullopt;
    return found->second;
}

} // namespace jaenlib
