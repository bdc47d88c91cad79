// Multi-word entries and senses chosen by the object, through the plain chain over the
// system dictionary the build made: each kind of multi-word entry is translated as one
// unit with its object in place, and a verb takes the sense its object's kind asks for.
#include "engine/enja/core/TranslationCore.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"
#include "engine/enja/core/chains/test/MarkedTexts.h"
#include "engine/enja/core/chains/test/TestSinks.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/framework/test/TestSources.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enja {
namespace {

struct Case {
    const char16_t* english;
    const char16_t* japanese;
};

class SystemDictionaryIdioms : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeTranslationCore(BuiltInGrammarTables()); }

    // The sentences of the text in the plain style, without the blanks around them.
    static std::vector<std::u16string> TranslatePlain(const std::u16string& text)
    {
        framework::RunSettings settings;
        settings.dictionaries = MakeRunDictionaries({OpenCompiledDictionaryFile(LEXICON_DICTIONARY)});
        settings.politeness = 0;
        testing::FakePreferences preferences;
        auto source = framework::testing::TextSource::Create(std::vector<std::u16string>{text});
        auto sink = testing::FancySink::Create();
        XQEJBTranslator chain(preferences, source.Get(), static_cast<IFancyTranslationSink*>(sink.Get()), nullptr,
                              settings);
        chain.ApplySettingsAndRun();
        std::vector<std::u16string> sentences;
        for (const testing::Written& written : sink->written)
            sentences.push_back(testing::WithoutOuterBlanks(written.output));
        return sentences;
    }

    static void ExpectTranslations(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            const std::vector<std::u16string> sentences = TranslatePlain(c.english);
            ASSERT_EQ(sentences.size(), 1u) << text::ToUtf8(c.english);
            EXPECT_EQ(text::ToUtf8(sentences[0]), text::ToUtf8(c.japanese)) << text::ToUtf8(c.english);
        }
    }
};

// Separable phrasal verbs with a noun or a pronoun object on either side of the particle,
// prepositional verbs, verb idioms of several words, fixed phrases and compound nouns.
TEST_F(SystemDictionaryIdioms, EachKindOfMultiWordEntryIsTranslatedAsOneUnit)
{
    ExpectTranslations({
        {u"She put off the meeting.", u"彼女は会議を延期した。"},
        {u"She put it off.", u"彼女はそれを延期した。"},
        {u"He gave up smoking.", u"彼は喫煙を諦めた。"},
        {u"He gave it up.", u"彼はそれを諦めた。"},
        {u"He turned the light on.", u"彼は明かりをつけた。"},
        {u"She picked it up.", u"彼女はそれを拾った。"},
        {u"Do it over.", u"それをやり直しなさい。"},
        {u"He did the work over.", u"彼は仕事をやり直した。"},
        {u"I ran into an old friend.", u"私は古い友達に出くわした。"},
        {u"She depends on her mother.", u"彼女は母に頼る。"},
        {u"I looked after the children.", u"私は子供の世話をした。"},
        {u"At least he came.", u"少なくとも彼は来た。"},
        {u"He ate a couple of apples.", u"彼は二、三のりんごを食べた。"},
        {u"I have a couple of questions.", u"私は二、三の質問を持っている。"},
        {u"It is a kind of fish.", u"それは一種の魚だ。"},
        {u"He works at the post office.", u"彼は郵便局に勤めている。"},
        {u"Wait for me.", u"私を待ちなさい。"},
        {u"I have to look after my sister.", u"私は姉妹の世話をしなければならない。"},
        {u"He is looking for his key.", u"彼は鍵を探している。"},
        {u"I paid for the book.", u"私は本の代金を払った。"},
        {u"He got rid of the old car.", u"彼は古い車を処分した。"},
        {u"We took part in the game.", u"私たちは試合に参加した。"},
        {u"The party took place in the park.", u"パーティーは公園で行われた。"},
        {u"I got used to the noise.", u"私は雑音に慣れた。"},
        {u"He made fun of me.", u"彼は私をからかった。"},
        {u"The dream came true.", u"夢は実現した。"},
        {u"We arrived on time.", u"私たちは時間通りに着いた。"},
        {u"He came at once.", u"彼はすぐに来た。"},
        {u"I went there because of the rain.", u"私は雨のためにそこに行った。"},
        {u"He goes to high school.", u"彼は高校に行く。"},
        {u"She takes care of her little brother.", u"彼女は弟の世話をする。"},
        {u"Take care of it.", u"それの世話をしなさい。"},
        {u"He made a mistake.", u"彼は間違えた。"},
        {u"He told a lie.", u"彼は嘘をついた。"},
        {u"We took a walk in the park.", u"私たちは公園で散歩した。"},
        {u"I take a bath every night.", u"私は毎晩風呂に入る。"},
        {u"Please take a seat.", u"座ってください。"},
        {u"Take a look at this picture.", u"この絵を見なさい。"},
        {u"I went to bed early.", u"私は早く寝た。"},
        {u"They got married last year.", u"彼らは去年結婚した。"},
        {u"She got married to a doctor.", u"彼女は医者と結婚した。"},
        {u"She got angry.", u"彼女は怒った。"},
        {u"He fell in love with her.", u"彼は彼女に恋をした。"},
        {u"He shook hands with the teacher.", u"彼は先生と握手した。"},
        {u"Don't make a noise.", u"音を立てないでください。"},
        {u"I made a phone call.", u"私は電話をかけた。"},
        {u"She made friends with him.", u"彼女は彼と友達になった。"},
        {u"We had fun at the beach.", u"私たちは浜で楽しんだ。"},
        {u"We took a trip to Kyoto.", u"私たちは京都に旅行した。"},
        {u"It is getting dark.", u"暗くなっている。"},
        {u"The weather got worse.", u"天気は悪くなった。"},
        {u"I got hungry.", u"私はお腹がすいた。"},
        {u"He made a speech.", u"彼は演説をした。"},
        {u"She made an effort.", u"彼女は努力した。"},
        {u"He took a nap.", u"彼は昼寝した。"},
        {u"I have a cold.", u"私は風邪をひいている。"},
        {u"Let's go for a walk.", u"散歩に行こう。"},
        {u"We went on a trip.", u"私たちは旅行に行った。"},
        {u"I waited for hours.", u"私は何時間も待った。"},
        {u"I play tennis once a week.", u"私は週に一度テニスをする。"},
        {u"I take this medicine twice a day.", u"私は一日に二度この薬を飲む。"},
        {u"He has lived here for years.", u"彼は何年もここに住んでいた。"},
        {u"He sat in the middle of the room.", u"彼は部屋の真ん中で座った。"},
        {u"The house in the middle of the village is old.", u"村の真ん中の家は古い。"},
        {u"Turn left at the corner.", u"角で左に曲がりなさい。"},
    });
}

// A word that is a particle of a phrasal verb and also a preposition: "put on" a coat is
// the phrasal verb, "put" a book "on" the table the verb and its place; the particle goes
// before or after a noun object and after a pronoun one.
TEST_F(SystemDictionaryIdioms, AParticleIsToldFromTheSamePreposition)
{
    ExpectTranslations({
        {u"She put on her coat.", u"彼女はコートを着た。"},
        {u"She put the book on the table.", u"彼女は本をテーブルに置いた。"},
        {u"He gave back the book.", u"彼は本を返した。"},
        {u"He gave the book back.", u"彼は本を返した。"},
        {u"I turned it off.", u"私はそれを消した。"},
        {u"He looked at the word.", u"彼は言葉を見た。"},
    });
}

// A verb's sense follows its object's kind: a business, an instrument, a sport or game, a
// medicine, a vehicle, an exam, an illness, a meeting, a language, a length of time (take:
// かかる), money or time (spend: 使う, 過ごす), a person (take: 連れて行く), a promise (keep:
// 守る, break: 破る), a hat, shoes or glasses (wear: かぶる, 履く, かける), money or time to save
// (貯める, 節約する), children to raise (育てる), trousers or a skirt (wear: 履く), money to
// make (稼ぐ), a person or time to have (いる, ある), a person to miss (恋しく思う),
// an exam to fail (落ちる), a limb to break (折る), a telephone to answer (出る), a prize to win
// (取る), a photograph to take (撮る), a symptom to have (ある), tea to make (入れる), an animal
// to keep (飼う), a doctor to see (診てもらう), a speech to give (する), a page to turn (めくる),
// flowers to pick (摘む), a lesson to take (受ける), eyes to close (閉じる), trains or clothes
// to change (乗り換える, 着替える), a party to give or have (開く), a law or a rule to break or
// keep (破る, 守る), jewellery or gloves to wear (つける, はめる), a dog or a cat to have
// (飼っている); a person and a verb after make are the causative (待たせる); without such an
// object the everyday sense stays.
TEST_F(SystemDictionaryIdioms, AVerbsSenseFollowsTheKindOfItsObject)
{
    ExpectTranslations({
        {u"He runs a small shop.", u"彼は小さい店を経営する。"},
        {u"He runs a company.", u"彼は会社を経営する。"},
        {u"He runs every morning.", u"彼は毎朝走る。"},
        {u"He runs a hotel.", u"彼はホテルを経営する。"},
        {u"She plays the piano.", u"彼女はピアノを弾く。"},
        {u"She plays the guitar.", u"彼女はギターを弾く。"},
        {u"She plays the violin.", u"彼女はバイオリンを弾く。"},
        {u"He plays chess.", u"彼はチェスをする。"},
        {u"He plays baseball.", u"彼は野球をする。"},
        {u"She plays video games.", u"彼女はテレビゲームをする。"},
        {u"The children play in the park.", u"子供は公園で遊ぶ。"},
        {u"Take this medicine.", u"この薬を飲みなさい。"},
        {u"I took a pill.", u"私は錠剤を飲んだ。"},
        {u"I took the bus.", u"私はバスに乗った。"},
        {u"He took an exam.", u"彼は試験を受けた。"},
        {u"I caught a cold.", u"私は風邪をひいた。"},
        {u"We missed the train.", u"私たちは列車に乗り遅れた。"},
        {u"They held a meeting.", u"彼らは会議を開いた。"},
        {u"She speaks English.", u"彼女は英語を話す。"},
        {u"We lost the game.", u"私たちは試合に負けた。"},
        {u"He lost his key.", u"彼は鍵をなくした。"},
        {u"I lost my cell phone.", u"私は携帯電話をなくした。"},
        {u"She passed the exam.", u"彼女は試験に合格した。"},
        {u"He passed the salt.", u"彼は塩を渡した。"},
        {u"It takes two hours.", u"二時間かかる。"},
        {u"The trip took three days.", u"旅行は三日かかった。"},
        {u"He took the book.", u"彼は本を取った。"},
        {u"He spends a lot of money on books.", u"彼は本でたくさんのお金を使う。"},
        {u"She spent three days in Kyoto.", u"彼女は京都で三日を過ごした。"},
        {u"She made a cake.", u"彼女はケーキを作った。"},
        {u"She saves money every month.", u"彼女は月々お金を貯める。"},
        {u"It saves time.", u"それは時間を節約する。"},
        {u"He saved the child.", u"彼は子供を救った。"},
        {u"They raised three children.", u"彼らは三人の子供を育てた。"},
        {u"She raised the price.", u"彼女は価格を上げた。"},
        {u"He made me wait.", u"彼は私を待たせた。"},
        {u"She made him clean the room.", u"彼女は彼に部屋を掃除させた。"},
        {u"I took him to the hospital.", u"私は病院に彼を連れて行った。"},
        {u"He keeps his promise.", u"彼は約束を守る。"},
        {u"She broke her promise.", u"彼女は約束を破った。"},
        {u"He broke the window.", u"彼は窓を壊した。"},
        {u"She kept the money.", u"彼女はお金を保った。"},
        {u"She wears glasses.", u"彼女はメガネをかける。"},
        {u"He is wearing a hat.", u"彼は帽子をかぶっている。"},
        {u"She wore red shoes.", u"彼女は赤い靴を履いた。"},
        {u"He wears a white shirt.", u"彼は白いシャツを着ている。"},
        {u"She wears a long skirt.", u"彼女は長いスカートを履く。"},
        {u"He wore jeans.", u"彼はジーンズを履いた。"},
        {u"He wears trousers.", u"彼はズボンを履く。"},
        {u"She made a lot of money.", u"彼女はたくさんのお金を稼いだ。"},
        {u"She made a dress.", u"彼女はドレスを作った。"},
        {u"I have two brothers.", u"私は二人の兄弟がいる。"},
        {u"I have no time.", u"私は時間がない。"},
        {u"He has a car.", u"彼は車を持っている。"},
        {u"I miss my mother.", u"私は母を恋しく思う。"},
        {u"She missed her chance.", u"彼女はチャンスを逃した。"},
        {u"He failed the exam.", u"彼は試験に落ちた。"},
        {u"He failed.", u"彼は失敗した。"},
        {u"He broke his leg.", u"彼は足を折った。"},
        {u"She answered the phone.", u"彼女は電話に出た。"},
        {u"She answered the question.", u"彼女は質問に答えた。"},
        {u"She won the prize.", u"彼女は褒賞を取った。"},
        {u"He won the race.", u"彼は競走に勝った。"},
        {u"She took many photographs.", u"彼女は多くの写真を撮った。"},
        {u"I have a fever.", u"私は熱がある。"},
        {u"She made tea.", u"彼女は茶を入れた。"},
        {u"She made a sandwich.", u"彼女はサンドイッチを作った。"},
        {u"We keep two cats.", u"私たちは二匹の猫を飼う。"},
        {u"I have a dog.", u"私は犬を飼っている。"},
        {u"Do you have a dog?", u"あなたは犬を飼っているか？"},
        {u"I had a dog.", u"私は犬を飼っていた。"},
        {u"She does not have a cat.", u"彼女は猫を飼っていない。"},
        {u"You should see a doctor.", u"あなたは医者に診てもらった方がいい。"},
        {u"I saw him yesterday.", u"私は昨日彼を見た。"},
        {u"He gave a speech.", u"彼は演説をした。"},
        {u"He gave me a book.", u"彼は本をくれた。"},
        {u"He turned the page.", u"彼はページをめくった。"},
        {u"She picked flowers.", u"彼女は花を摘んだ。"},
        {u"He picked a card.", u"彼はカードを選んだ。"},
        {u"I took lessons.", u"私は授業を受けた。"},
        {u"Close your eyes.", u"あなたの目を閉じなさい。"},
        {u"She closed the door.", u"彼女はドアを閉めた。"},
        {u"We changed trains at Osaka.", u"私たちは大阪で列車を乗り換えた。"},
        {u"She changed her clothes.", u"彼女は衣服を着替えた。"},
        {u"They gave a party.", u"彼らはパーティーを開いた。"},
        {u"We had a party.", u"私たちはパーティーを開いた。"},
        {u"We had lunch.", u"私たちは昼食を食べた。"},
        {u"He broke the law.", u"彼は法律を破った。"},
        {u"You must keep the rules.", u"あなたは規則を守らなければならない。"},
        {u"He broke the cup.", u"彼はカップを壊した。"},
        {u"She wears a necklace.", u"彼女は首飾りをつける。"},
        {u"He wears gloves.", u"彼は手袋をはめる。"},
    });
}

// An adjective completed by a phrase of its own preposition gives the phrase's noun the
// particle of its Japanese adjective and drops the preposition (late for: に遅れている, full
// of: でいっぱいだ, made of: でできている).
TEST_F(SystemDictionaryIdioms, AnAdjectiveTakesThePhraseOfItsPreposition)
{
    ExpectTranslations({
        {u"He was late for school.", u"彼は学校に遅れていた。"},
        {u"The box is full of toys.", u"箱はおもちゃでいっぱいだ。"},
        {u"He is angry with me.", u"彼は私に怒っている。"},
        {u"I am tired of his jokes.", u"私は彼の冗談に飽きている。"},
        {u"She is satisfied with the result.", u"彼女は成果に満足している。"},
        {u"I was surprised at the news.", u"私はニュースに驚いていた。"},
        {u"The mountain is covered with snow.", u"山は雪で覆われている。"},
        {u"This table is made of wood.", u"このテーブルは木でできている。"},
        {u"The station is close to my house.", u"駅は私の家に近い。"},
        {u"I am sure of his success.", u"私は彼の成功を確信している。"},
    });
}

// A word counted at least a quarter as often as an adjective as a noun is the adjective as
// the bare predicate after be, while after an article it stays the noun.
TEST_F(SystemDictionaryIdioms, ABarePredicateTakesTheAdjectiveBeforeTheCountNoun)
{
    ExpectTranslations({
        {u"The king is evil.", u"王は悪い。"},
        {u"The witch was evil.", u"魔女は悪かった。"},
        {u"She has a right to the house.", u"彼女は家への権利を持っている。"},
        {u"They dug a grave.", u"彼らは墓を掘った。"},
        {u"The box is light.", u"箱は軽い。"},
        {u"The table was square.", u"テーブルは四角かった。"},
        {u"The idea is novel.", u"考えは斬新だ。"},
    });
}

// A pronoun object of no particular kind takes the verb's everyday sense, not one that
// wants a kind of object: it is a thing, as he and she are persons.
TEST_F(SystemDictionaryIdioms, AThingPronounTakesTheEverydaySense)
{
    ExpectTranslations({
        {u"Take it.", u"それを取りなさい。"},
        {u"He took it.", u"彼はそれを取った。"},
        {u"He made it.", u"彼はそれを作った。"},
    });
}

// Everyday words that took a rarer reading: mine, yours and hers alone are pronouns, as
// subject or predicate, while a mine after an article stays the pit; a place preposition
// writes its place noun in kanji (の下で, not のしたで); a capitalised word in mid-sentence that
// the dictionary knows only in small letters is a name, not the adjective of its spelling
// (matt: マットな), while a capitalised phrase the dictionary holds keeps its reading.
TEST_F(SystemDictionaryIdioms, EverydayWordsTakeTheirEverydayReading)
{
    ExpectTranslations({
        {u"This pen is mine.", u"このペンは私のものだ。"},
        {u"Mine is red.", u"私のものは赤い。"},
        {u"The car is yours.", u"車はあなたのものだ。"},
        {u"He works in a mine.", u"彼は鉱山で働く。"},
        {u"The cat slept under the table.", u"猫はテーブルの下で眠った。"},
        {u"The cat is below the door.", u"猫はドアの下にいる。"},
        {u"We met in front of the station.", u"私たちは駅の前で会った。"},
        {u"The dog is behind the tree.", u"犬は木の後ろにいる。"},
        {u"I know Matt Smith.", u"私は Matt スミスを知っている。"},
        {u"Yesterday Matt Smith came.", u"昨日 Matt スミスが来た。"},
        {u"I saw Matt yesterday.", u"私は昨日 Matt を見た。"},
        {u"I met Matt at the station.", u"私は駅で Matt に会った。"},
        {u"He is a Red Cross worker.", u"彼は赤十字労働者だ。"},
    });
}

} // namespace
} // namespace enja
