// The words the English generator's rules name: English verbs, nouns and adverbs that
// behave alike, and the Japanese words of its idioms, counters and honorifics.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace jaenlib::english {

// Predicates whose が-argument is their object ("XはYが好き" → "X likes Y").
inline const std::map<std::string, std::string, std::less<>> kObjectPredicates = {
    {"好き", "like"},      {"大好き", "love"},  {"嫌い", "hate"},       {"欲しい", "want"},
    {"上手", "be good at"}, {"下手", "be bad at"}, {"得意", "be good at"}, {"苦手", "be bad at"},
    {"分かる", "understand"}, {"わかる", "understand"}, {"要る", "need"}, {"必要", "need"},
    {"すき", "like"},      {"だいすき", "love"}, {"きらい", "hate"},     {"じょうず", "be good at"},
    {"へた", "be bad at"}};

inline const std::array<const char*, 11> kSmallNumbers = {"zero", "one", "two",   "three", "four", "five",
                                                   "six",  "seven", "eight", "nine",  "ten"};

inline const std::set<std::string, std::less<>> kMotionVerbs = {"go", "come", "go home", "return", "arrive", "enter",
                                                         "run", "walk", "fly", "move", "send", "get", "bring", "take"};
inline const std::set<std::string, std::less<>> kStativeVerbs = {"know", "live", "have", "like", "understand", "want",
                                                          "need", "be", "own", "belong", "resemble", "think",
                                                          "remember", "believe", "love", "hate"};
// Verbs that take their に-argument without a preposition: "answer the question".
inline const std::set<std::string, std::less<>> kDirectVerbs = {"become", "meet", "ride", "call", "answer", "visit", "enter",
                                                         "marry", "pass", "attend", "obey", "resemble", "approach",
                                                         "notice", "miss", "climb"};
// Verbs whose に-argument is what they take part in: "take part in the meeting".
inline const std::set<std::string, std::less<>> kInVerbs = {"take part", "participate", "succeed", "believe", "join in"};
// Verbs with a preposition of their own before their に-argument: "arrive at the station",
// "learn from her".
inline const std::map<std::string, std::string, std::less<>> kVerbPrepositions = {
    {"arrive", "at"}, {"sit", "on"}, {"agree", "with"}, {"be surprised", "at"}, {"smile", "at"}, {"laugh", "at"}, {"sit down", "on"}, {"stay", "at"}, {"be late", "for"}, {"be interested", "in"}, {"learn", "from"}, {"borrow", "from"}, {"get", "from"}, {"receive", "from"}};
// Verbs whose に-argument is where: "live in Tokyo".
inline const std::set<std::string, std::less<>> kLocationVerbs = {"be", "live", "stay", "remain", "exist", "sit", "stand"};
// What one is told rather than taught: "tell me the way".
inline const std::set<std::string, std::less<>> kToldThings = {"way", "road", "name", "address", "number", "truth",
                                                                "reason", "answer", "time", "news"};
// Activities one goes to as a gerund: "go fishing".
inline const std::set<std::string, std::less<>> kGoingActivities = {
    "shopping", "fishing", "swimming", "skiing",  "skating", "hiking",  "camping", "jogging",
    "running",  "hunting", "dancing",  "bowling", "climbing", "sailing", "surfing", "cycling", "sightseeing"};
inline const std::set<std::string, std::less<>> kSports = {"soccer", "baseball", "tennis", "basketball", "golf", "volleyball",
                                                    "football", "rugby", "table tennis", "badminton"};
// What one watches rather than sees: a screen or a show that goes on in time.
inline const std::set<std::string, std::less<>> kShows = {"TV", "television", "game", "match", "program",
                                                   "programme", "show", "race", "news"};
inline const std::set<std::string, std::less<>> kInstruments = {"piano", "guitar", "violin", "drums", "flute", "trumpet",
                                                         "cello", "harp", "organ"};
inline const std::set<std::string, std::less<>> kFrequencyAdverbs = {"always", "often", "sometimes", "already",
                                                              "usually", "never", "still", "also"};
inline const std::set<std::string, std::less<>> kVehicles = {"car", "bus", "train", "taxi", "bicycle", "plane", "airplane",
                                                      "subway", "ship", "boat", "bike", "telephone", "phone"};
// Places where English is "at" rather than "in": "meet at the station".
inline const std::set<std::string, std::less<>> kPointPlaces = {"station", "airport", "school", "office", "party",
                                                         "meeting", "door", "corner", "desk", "table",
                                                         "entrance", "gate", "bus stop", "counter", "home"};
// Places that English says as adverbs, without a preposition or an article: "play outside".
inline const std::set<std::string, std::less<>> kAdverbialPlaces = {"outside", "inside", "abroad", "upstairs", "downstairs",
                                                             "overseas"};
inline const std::set<std::string, std::less<>> kReflexives = {"myself", "oneself", "yourself", "himself", "herself",
                                                        "themselves", "ourselves"};
// Places that English names by what is done there, without an article after a
// preposition: "go to school", "at work".
inline const std::set<std::string, std::less<>> kInstitutions = {"school", "church", "bed", "work", "class", "college"};
// Nouns of place after の that English says with a preposition: "駅の前で", in front of the
// station.
inline const std::map<std::string, std::string, std::less<>> kPositions = {
    {"前", "in front of"}, {"後ろ", "behind"}, {"上", "on"},          {"下", "under"},      {"中", "in"},
    {"横", "beside"},      {"隣", "next to"}, {"近く", "near"},       {"外", "outside"},    {"周り", "around"},
    {"向こう", "across"},  {"間", "between"}, {"そば", "near"},       {"側", "near"},
    // Nouns that make a genitive a cause, a beneficiary or a stand-in: "先生のおかげで",
    // thanks to the teacher; "彼のために", for him; "雨のせいで", because of the rain.
    {"おかげ", "thanks to"}, {"お陰", "thanks to"}, {"ため", "for"}, {"為", "for"}, {"せい", "because of"},
    {"代わり", "instead of"}};
// "XがADJ" that English says with one adjective: "背が高い", tall.
inline const std::map<std::pair<std::string, std::string>, std::string> kAdjectiveIdioms = {
    {{"背", "高い"}, "tall"}, {{"背", "低い"}, "short"}, {{"頭", "いい"}, "smart"}, {{"頭", "良い"}, "smart"},
    {{"気分", "悪い"}, "sick"}, {{"仲", "良い"}, "close"}, {{"仲", "いい"}, "close"}};
// "XがV" and "XをV" that English says with a verb of its own: "お腹が空く", be hungry.
inline const std::map<std::pair<std::string, std::string>, std::string> kVerbIdioms = {
    {{"お腹", "空く"}, "be hungry"},  {{"お腹", "すく"}, "be hungry"}, {{"腹", "減る"}, "be hungry"},
    {{"喉", "渇く"}, "be thirsty"},   {{"のど", "渇く"}, "be thirsty"}, {{"風邪", "ひく"}, "catch a cold"},
    {{"風邪", "引く"}, "catch a cold"}, {{"気", "つく"}, "notice"},       {{"気", "付く"}, "notice"},
    {{"興味", "ある"}, "be interested"}, {{"電話", "かける"}, "call"},  {{"嘘", "つく"}, "lie"},
    {{"うそ", "つく"}, "lie"},           {{"日記", "つける"}, "keep a diary"},
    {{"試験", "落ちる"}, "fail the examination"}, {{"試験", "受かる"}, "pass the examination"},
    {{"熱", "ある"}, "have a fever"}, {{"道", "迷う"}, "get lost"},
    {{"電気", "つける"}, "turn on the light"}, {{"電気", "消す"}, "turn off the light"},
    {{"テレビ", "つける"}, "turn on the TV"}, {{"テレビ", "消す"}, "turn off the TV"},
    {{"ラジオ", "つける"}, "turn on the radio"}, {{"ラジオ", "消す"}, "turn off the radio"},
    {{"気", "つける"}, "be careful of"}, {{"気", "付ける"}, "be careful of"}, {{"目", "通す"}, "look over"},
    {{"役", "立つ"}, "be useful"},      {{"風呂", "入る"}, "take a bath"}, {{"シャワー", "浴びる"}, "take a shower"},
    {{"写真", "撮る"}, "take pictures"}, {{"約束", "守る"}, "keep one's promise"},
    {{"試験", "受ける"}, "take an exam"}, {{"手", "貸す"}, "lend a hand"}, {{"約束", "破る"}, "break one's promise"},
    {{"文句", "言う"}, "complain"},
    {{"手", "洗う"}, "wash one's hands"}, {{"顔", "洗う"}, "wash one's face"}, {{"歯", "磨く"}, "brush one's teeth"},
    {{"手", "上げる"}, "raise one's hand"}, {{"タバコ", "吸う"}, "smoke"}, {{"たばこ", "吸う"}, "smoke"},
    {{"煙草", "吸う"}, "smoke"},         {{"明かり", "消す"}, "turn off the light"},
    {{"明かり", "つける"}, "turn on the light"},
    {{"薬", "飲む"}, "take medicine"}};
// Verbs of giving, whose receiver English names right after them: "lent me a pen".
inline const std::set<std::string, std::less<>> kGiving = {"give", "lend", "show", "send", "tell",
                                                           "teach", "buy", "hand", "bring", "pass"};
// Verbs whose subject is the weather: "it rains".
inline const std::set<std::string, std::less<>> kImpersonalVerbs = {"rain", "snow", "clear up", "get dark", "get light",
                                                             "thunder"};
// Falling weather: "雨が降る" is "it rains".
inline const std::map<std::string, std::string, std::less<>> kFallingWeather = {{"rain", "rain"}, {"snow", "snow"}};
inline const std::set<std::string, std::less<>> kFutureTimes = {"tomorrow", "next week", "next month", "next year",
                                                         "the day after tomorrow", "tonight", "this evening", "next"};
inline const std::array<std::string_view, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                   "July",    "August",   "September", "October", "November", "December"};

// English determiners: the words a noun phrase takes in place of its article.
inline const std::set<std::string, std::less<>> kDeterminers = {
    "the",  "this",  "that",    "these", "those",   "such", "such a", "same", "the same", "every", "all",
    "each", "some",  "any",     "another", "other", "certain", "a certain", "which", "what", "what kind of",
    "no",   "my",    "your",    "his",   "her",     "its",  "our",    "their", "a", "an"};

// Verbs of liking, whose objects stand for their kind: "I like dogs".
inline const std::set<std::string, std::less<>> kLiking = {"like", "love", "hate"};

// Adverbs that put a present verb in the future: "すぐ来ます", will come soon.
inline const std::set<std::string, std::less<>> kFutureAdverbs = {"soon", "later", "someday", "next time"};
// Adverbs of how sure the speaker is, which tell of what will be and stand before the verb:
// "きっと来る", will surely come.
inline const std::set<std::string, std::less<>> kSureAdverbs = {"surely", "certainly", "definitely", "probably"};

inline const std::set<std::string, std::less<>> kHonorificSuffixes = {"さん", "様", "さま", "君", "くん", "ちゃん", "氏"};

// Verbs of perceiving what comes to one: "海が見える", I can see the sea.
inline const std::map<std::string, std::string, std::less<>> kPerceptionVerbs = {{"見える", "see"}, {"聞こえる", "hear"}};

// Predicates of skill said as adverbs before a verb: "上手に話す", speak well.
inline const std::map<std::string, std::string, std::less<>> kSkillAdverbs = {{"上手", "well"}, {"下手", "badly"}};

// Japanese words of quantity that English says before a noun: "たくさんの本", a lot of books.
inline const std::set<std::string, std::less<>> kQuantities = {"たくさん", "沢山", "多く", "大勢"};

// Nominalisers that stand as nouns after a determiner: "そのこと", the matter.
inline const std::map<std::string, std::string, std::less<>> kNominaliserNouns = {
    {"こと", "matter"}, {"事", "matter"}, {"もの", "thing"}, {"物", "thing"}, {"ところ", "place"}, {"所", "place"}};

// Seasons, which English names without an article after "in": "in summer".
inline const std::set<std::string, std::less<>> kSeasons = {"spring", "summer", "autumn", "fall", "winter"};

// English nouns for people: a relative clause about one takes "who".
inline const std::set<std::string, std::less<>> kPeople = {
    "person", "people", "man",    "men",      "woman",   "women",  "boy",     "boys",    "girl",
    "girls",  "child",  "children", "student", "students", "teacher", "teachers", "friend", "friends",
    "doctor", "baby",   "lady",   "father",   "mother",  "son",    "daughter", "someone", "everyone"};

// English nouns for places: a relative clause with its subject and no object that goes
// before one says what happens there ("the town where I was born").
inline const std::set<std::string, std::less<>> kPlaceNouns = {
    "place", "town", "city",  "village", "country", "house",  "room",  "store", "shop",   "restaurant",
    "hotel", "park", "station", "school", "office",  "library", "street", "hospital", "house", "building"};

// The words of "good" that make a condition before them what one should do or have done.
inline const std::set<std::string, std::less<>> kGoodWords = {"いい", "よい", "良い"};

// "高い" and "低い" of a thing that stands up from the ground are its height, not its price:
// "高い山", a high mountain; "高いビル", a tall building.
inline const std::map<std::string, std::pair<std::string, std::string>, std::less<>> kHeights = {
    {"mountain", {"high", "low"}}, {"wall", {"high", "low"}},    {"ceiling", {"high", "low"}},
    {"building", {"tall", "low"}}, {"tower", {"tall", "short"}}, {"tree", {"tall", "short"}}};

// What befalls one and is the cause of what follows when marked by ため (or the weather that
// falls): "病気のため休んだ", was absent because of illness.
inline const std::set<std::string, std::less<>> kCauses = {"illness", "sickness", "cold",  "accident", "typhoon",
                                                           "fever",   "storm",    "earthquake"};

// Nouns of a stretch of time, which a clause before them tells when of: "the day when I was
// born".
inline const std::set<std::string, std::less<>> kTimeNouns = {"day", "night", "morning", "evening", "week",
                                                              "month", "year", "time", "moment"};

// Verbs of going on foot whose を is the ground gone over, and the grounds gone along.
inline const std::set<std::string, std::less<>> kWalking = {"take a walk", "walk", "stroll"};
inline const std::set<std::string, std::less<>> kAlongThings = {"road", "street", "river", "beach", "path", "way"};

// Things one carries, and the verbs of losing them: "財布をなくした", I lost my wallet.
inline const std::set<std::string, std::less<>> kBelongings = {
    "key", "keys", "wallet", "purse", "umbrella", "bag", "watch", "passport", "ticket", "glasses", "camera", "phone"};
inline const std::set<std::string, std::less<>> kLosing = {"lose", "forget", "drop", "leave", "look for", "find"};
// Clothes, and the verbs of putting them on and off: "靴を脱ぐ", take off one's shoes.
inline const std::set<std::string, std::less<>> kClothes = {"shoe",    "shoes", "coat", "hat", "jacket",  "shirt",
                                                            "socks",   "gloves", "sweater", "boots", "cap", "uniform"};
inline const std::set<std::string, std::less<>> kDressing = {"put on", "take off", "wear"};
// Things of a room or of the world that there is one of where one is: "窓を開けた", opened the
// window; "太陽", the sun.
inline const std::set<std::string, std::less<>> kUniqueThings = {"window", "door", "light", "lights", "curtain",
                                                                 "curtains", "radio", "sun", "moon", "sky", "world", "sea"};

// Nouns of a passing condition or of truth that English says with an adjective after "be":
// "彼は病気だ", he is sick, not an illness; "それは本当だ", it is true.
inline const std::map<std::string, std::string, std::less<>> kConditionNouns = {
    {"病気", "sick"}, {"留守", "out"}, {"空腹", "hungry"}, {"満腹", "full"}, {"本当", "true"}, {"ほんと", "true"}};

} // namespace jaenlib::english
