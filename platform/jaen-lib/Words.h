// The units the translator works on between analysis and English: source words with their
// class and chosen English, and chunks (a content word with the particles and auxiliaries
// that follow it).
#pragma once

#include "platform/jaen-lib/Analyzer.h"
#include "platform/jaen-lib/Translation.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace jaenlib {

enum class WordClass {
    Noun, SahenNoun, ProperNoun, Pronoun, Number, Time, Place, Wh, Verb, Adjective, NaAdjective, Adverb,
    Determiner, Conjunction, Interjection, Particle, Auxiliary, AuxVerb, Suffix, Prefix, Nominaliser, Punct,
    Protected, Other
};

struct SourceWord {
    Morpheme m;              // the (last) morpheme; several when a dictionary joined them
    std::string text;        // surface of the whole word
    std::string written;     // the word as the sentence has it, blanks before it included
    WordClass cls = WordClass::Other;
    std::string english;     // chosen English (base form); for pronouns subject|object|possessive|person
    std::string tag;         // dictionary tag of the choice
    bool transitive = false; // a verb the dictionary marks transitive
    bool fromDictionary = false;
    bool kin = false;        // a member of one's own family ("母"): "my" unless told otherwise
    std::vector<Candidate> candidates;
};

// How a clause joins the next: Temo is ても, "even if".
enum class Link { None, Te, Kara, Node, Kedo, Ba, Tara, To, Temo, Nagara, Shi, Noni, Quote };

// A clause that conditions the next one: ば, たら, と and ても.
inline bool IsCondition(Link link)
{
    return link == Link::Ba || link == Link::Tara || link == Link::To || link == Link::Temo;
}

struct Chunk {
    enum class Kind { Nominal, Verbal, Adjectival, NaAdjectival, Adverbial, Conjunction, Interjection, Determiner, Punct };
    Kind kind = Kind::Nominal;
    std::vector<int> content;           // words of the head, in order (a compound)
    std::vector<std::string> particles; // case and binding particles, in order
    std::vector<int> particleWords;     // the word each particle was read from, one a particle
    int sahenVerb = -1;                 // する after a verbal noun
    bool negative = false, past = false, polite = false, copula = false, question = false;
    bool progressive = false, passive = false, causative = false, potential = false, want = false;
    bool volitional = false, probable = false, adverbial = false, purpose = false, request = false, imperative = false, must = false, tryTo = false;
    bool tooMuch = false;               // すぎる
    bool experience = false;            // Vたことがある: "have done"
    bool decided = false;               // Vことにする: "decide to do"
    bool arranged = false;              // Vことになる: "be going to do" as it is settled
    bool supposed = false;              // Vことになっている: "be supposed to do"
    bool permission = false;            // Vてもいい: "may do"
    bool likely = false;                // Vそうだ: "be likely to do"
    bool looks = false;                 // Aそうだ: "look A"
    bool seems = false;                 // Vようだ, Nのようだ, Nらしい: "seem to"
    bool expected = false;              // Vはずだ: "should do"
    bool better = false;                // Vたほうがいい: "had better do"
    bool humble = false;                // お…する: done by the speaker
    bool makes = false;                 // the する of XをYにする: "make X Y"
    bool need = false;                  // V必要がある: "need to do"
    bool result = false;                // the Yに of XをYにする
    bool justDone = false;              // Vたばかりだ, Vたところだ: "have just done"
    bool aboutTo = false;               // Vるところだ: "be about to do"
    bool goodIf = false;                // Vばいい: what one should do
    bool may = false;                   // Vかもしれない: "may do"
    bool sure = false;                  // Vに違いない: "must do", as the speaker is sure
    bool intend = false;                // Vつもりだ: "be going to do"
    bool cameTo = false;                // Vようになる: "come to do"
    bool forbidden = false;             // Vてはいけない: "must not do"
    bool hearsay = false;               // Vそうだ after a plain form: "I hear that"
    bool easyTo = false, hardTo = false; // Vやすい, Vにくい: "be easy (hard) to do"
    bool lasted = false;                // ている with a duration: "have lived for three years"
    bool begin = false;                 // V始める, V出す: "begin to do"
    bool finish = false;                // V終わる, V終える: "finish doing"
    bool keepOn = false;                // V続ける: "keep doing"
    bool favour = false;                // Vてくれる, Vてもらえる: done for the speaker
    bool given = false;                 // the favour is the doer's giving (くれる), not the speaker's getting
    bool gotDone = false;               // Vてもらう: the causative of having someone do it
    bool alreadyDone = false;           // もうVた: "have already done"
    bool completed = false;             // Vてしまう: done and over with
    bool never = false;                 // 決して…ない: "never"
    bool always = false;                // Vてばかりいる: "be always doing"
    bool sometimes = false;             // Vることがある: "sometimes do"
    bool feelLike = false;              // Vる気がする, Vる気になる: "feel like doing"
    bool forOther = false;              // Vてあげる: done for another by the doer
    bool notOnly = false;               // Nだけでなく before Mも: "not only N but also M"
    bool notQuite = false;              // Vわけではない: not the case as a whole ("not always")
    int carried = 0;                    // 持って来る, 連れて来る: 1, "bring"; 持って行く, 連れて行く: 2, "take"
    bool strive = false, striveNot = false; // Vようにする, Vないようにする: "try (not) to do"
    bool only = false;                  // Nしか before a denied predicate: "only N"
    bool attributive = false;           // modifies the following noun
    Link link = Link::None;
    int negativeWord = -1, pastWord = -1, linkWord = -1;

    int Head() const { return content.empty() ? -1 : content.back(); }
    bool Has(std::string_view particle) const;
    // Whether the chunk's particles are these, in this order.
    bool ParticlesAre(std::initializer_list<std::string_view> expected) const;
};

} // namespace jaenlib
