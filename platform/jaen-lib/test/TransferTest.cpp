// Japanese constructions and the English the library gives them.
#include "LibraryFixture.h"

namespace {

// One row of a table: a label, the text to translate and the English expected. The members are
// pointers to string literals, which last as long as the program, so the tables can be constants
// at namespace scope without owning anything.
struct TransferCase {
    // Printed when the row fails and not passed to the library. It is the only thing that tells
    // which row broke, so a new row needs a label that says what sets it apart.
    const char* construction;
    // Goes to TranslateText as it stands, with its marks and blanks. The row "words written apart"
    // depends on that: its blanks between words are part of what is tested.
    const char* japanese;
    // Compared whole, with capitals, articles and the final mark. Another correct translation
    // still fails the row, so a deliberate change of wording in the library has to be followed
    // here.
    const char* english;
};

const TransferCase kCases[] = {
    {"experience", "私はその映画を見たことがない。", "I have never seen the movie."},
    {"experience asked", "この本を読んだことがありますか。", "Have you ever read this book?"},
    {"ability with こと", "彼女はピアノを弾くことができます。", "She can play the piano."},
    {"decision", "私たちは彼を待つことにした。", "We decided to wait for him."},
    {"permission", "窓を閉めてもいいですか。", "May I close the window?"},
    {"te-clauses share tense and topic", "その知らせを聞いて、彼女は泣いた。", "She heard the news and cried."},
    {"ながら", "彼女は笑いながら答えた。", "She answered while laughing."},
    {"quotation", "彼女は先生になりたいと思っている。", "She thinks she wants to become a teacher."},
    {"there is with a number", "この部屋には窓が二つある。", "There are two windows in this room."},
    {"possession", "私はお金がない。", "I don't have money."},
    {"a negative of the third person", "彼女はコーヒーを飲まない。", "She doesn't drink coffee."},
    {"cannot", "私は泳げない。", "I cannot swim."},
    {"a request not to", "ここで泳がないでください。", "Please don't swim here."},
    {"a humble verb", "明日お会いしましょう。", "Let's meet tomorrow."},
    {"a name and a pronoun", "ジョンと私は学生です。", "John and I are students."},
    {"two pronouns", "彼と彼女が来た。", "He and she came."},
    {"a plural pronoun and its noun", "彼らは医者です。", "They are doctors."},
    {"a humble verb is the speaker's", "窓をお開けします。", "I open the window."},
    {"a humble verb with its own subject", "私は彼にお会いしました。", "I met him."},
    {"a wish with もの", "いつか富士山に登りたいものだ。", "I want to climb Mount Fuji some day."},
    {"duration", "私は毎日一時間歩きます。", "I walk for one hour every day."},
    {"place after の", "私たちは駅の前で会いました。", "We met in front of the station."},
    {"ago", "彼は三年前に東京に引っ越した。", "He moved to Tokyo three years ago."},
    {"comparison", "彼は私より背が高い。", "He is taller than me."},
    {"rain", "昨日は雨が激しく降った。", "It rained violently yesterday."},
    {"future time", "明日、私は京都に行きます。", "I will go to Kyoto tomorrow."},
    {"question about you", "何を食べましたか。", "What did you eat?"},
    {"clock time", "会議は三時に始まります。", "The meeting begins at three o'clock."},
    {"sports", "子供たちは公園でサッカーをしている。", "The children are playing soccer in the park."},
    {"degree before a state", "私はとても疲れている。", "I am very tired."},
    {"place of living", "私は東京に住んでいます。", "I live in Tokyo."},
    {"direct object with に", "彼は私の質問に答えなかった。", "He didn't answer my question."},
    {"whom one borrows from", "私は友達に本を借りた。", "I borrowed a book from the friend."},
    {"a subject is taught", "彼は私に英語を教えた。", "He taught me English."},
    {"an address is told", "彼は私に彼の住所を教えた。", "He told me his address."},
    {"how to is told to the asker", "この花の育て方を教えてください。", "Please tell me how to raise this flower."},
    {"words written apart", "私 は 毎朝 六 時 に 起き ます 。", "I get up at six o'clock every morning."},
    {"condition with たら", "もし明日雨が降ったら、家にいます。", "If it rains tomorrow, I will be at home."},
    {"without with ずに", "彼は何も食べずに寝た。", "He slept without eating anything."},
    {"explaining の", "この窓は壊されたのですか。", "Was this window broken?"},
    {"imperative with なさい", "早く寝なさい。", "Go to bed early."},
    {"be and an adjective phrase", "私は英語を話すのが苦手です。", "I am bad at speaking English."},
    {"negative copula", "これは私の本ではありません。", "This is not my book."},
    {"a polite negative adjective", "この本は高くありません。", "This book is not expensive."},
    {"a polite negative adjective in the past", "昨日は寒くありませんでした。", "It was not cold yesterday."},
    {"negative copula after an adverb", "私はもう子供ではない。", "I am not a child any more."},
    {"negative copula after a degree", "彼は本当に医者ではない。", "He is really not a doctor."},
    {"an interjection leads", "すみません、駅はどこですか。", "Excuse me, where is the station?"},
    {"a state that has lasted", "私は日本に三年住んでいます。", "I have lived in Japan for three years."},
    {"a gerund done", "彼女は毎朝ジョギングをします。", "She jogs every morning."},
    {"a thing is what is thought of", "この本は面白いと思います。", "I think this book is interesting."},
    {"a speaker with a topic of the quote", "先生はその本は難しいと言った。", "The teacher said that the book was difficult."},
    {"a quoted clause with its own subject", "私は彼が正直だと思う。", "I think he is honest."},
    {"please said once", "どうぞ座ってください。", "Please sit."},
    {"not yet", "私はまだ宿題を終えていない。", "I have not finished homework yet."},
    {"a gerund as what the topic is", "私の夢は医者になることです。", "My dream is becoming a doctor."},
    {"a gerund keeps its place", "彼は駅に行くのが好きだ。", "He likes going to the station."},
    {"a gerund of する", "私の趣味は料理をすることです。", "My hobby is cooking."},
    {"at a point", "私たちは空港で会った。", "We met at the airport."},
    {"going to an activity", "私は友達と釣りに行った。", "I went fishing with a friend."},
    {"going to meet someone", "私は友達に会いに行った。", "I went to meet a friend."},
    {"going to an event", "彼は会議に行った。", "He went to the meeting."},
    {"one day", "ある日、彼は町に行った。", "He went to the town one day."},
    {"one morning", "ある朝、雪が降った。", "It snowed one morning."},
    {"a certain", "ある人が来た。", "A certain person came."},
    {"thanks for a thing", "手紙をありがとう。", "Thank you for the letter."},
    {"thanks for the listener's deed", "ご招待ありがとう。", "Thank you for your invitation."},
    {"thanks for a quality", "ご親切にありがとう。", "Thank you for your kindness."},
    {"thanks alone", "ありがとう。", "Thank you."},
    {"thanks for a deed", "手伝ってくれてありがとう。", "Thank you for helping."},
    {"a place said as an adverb", "子供たちは外で遊んでいる。", "The children are playing outside."},
    {"begin to", "彼女は泣き始めた。", "She began to cry."},
    {"finish doing", "私はその本を読み終えた。", "I finished reading the book."},
    {"keep doing", "彼は歩き続けた。", "He kept walking."},
    {"get with a na-adjective", "部屋が静かになった。", "The room got quiet."},
    {"make the object a state", "その知らせは彼女を幸せにした。", "The news made her happy."},
    {"a request to make the object a state", "部屋を静かにしてください。", "Please make the room quiet."},
    {"a feeling with a na-adjective", "彼女はとても幸せに感じた。", "She felt very happy."},
    {"make the object someone", "彼らは彼をリーダーにした。", "They made him a leader."},
    {"a manner with a na-adjective", "彼女は静かに話した。", "She spoke quietly."},
    {"one's own is the subject's", "私は自分の部屋を掃除した。", "I cleaned my own room."},
    {"one's own of a plural subject", "彼らは自分の車を洗った。", "They washed their own car."},
    {"by oneself", "彼女は自分でケーキを作った。", "She made a cake by herself."},
    {"a time that comes", "春になった。", "Spring came."},
    {"a time that is to come", "もうすぐ夏になる。", "Summer will come soon."},
    {"go home", "私は家に帰った。", "I went home."},
    {"at home", "彼は家で勉強した。", "He studied at home."},
    {"a degree adverb stays with its adjective", "彼女はとても親切な人だ。", "She is a very kind person."},
    {"a na-adjective says how", "彼女は静かに話した。", "She spoke quietly."},
    {"a na-adjective's adjective gloss", "彼は非常に疲れている。", "He is extraordinarily tired."},
    {"school as what is done there", "私は毎日学校に行く。", "I go to school every day."},
    {"a verb's own preposition", "彼はいすに座った。", "He sat on the chair."},
    {"future with an adverb", "彼女はすぐ来ます。", "She will come soon."},
    {"without delay in the past is at once", "彼はすぐ家に帰った。", "He went home at once."},
    {"without delay in a request is at once", "すぐ来てください。", "Please come at once."},
    {"an adverb of certainty tells of what will be", "彼はきっと来る。", "He will surely come."},
    {"already done", "私はもう昼ご飯を食べました。", "I have already eaten lunch."},
    {"giving", "私は彼女に花をあげた。", "I gave her a flower."},
    {"handing", "私は彼女にプレゼントを渡した。", "I handed her a present."},
    {"an adjective written as a determiner", "この町には大きな公園がある。", "There is a big park in this town."},
    {"another's wish", "彼は医者になりたがっている。", "He wants to become a doctor."},
    {"a potential verb", "私は明日あなたに会える。", "I can meet you tomorrow."},
    {"a potential verb causing a feeling", "私はあなたに会えて嬉しい。", "I am happy to meet you."},
    {"interested in", "私は日本の歴史に興味がある。", "I am interested in Japan's history."},
    {"two things as the object", "彼女は英語と日本語を話す。", "She speaks English and Japanese."},
    {"with a person", "私は友達と映画を見た。", "I saw a movie with a friend."},
    {"a clause made a noun keeps its subject", "私は彼が来るのを待っている。", "I am waiting for him coming."},
    {"everything", "彼は何でも知っている。", "He knows everything."},
    {"a degree of a verb is very much", "私は犬がとても好きだ。", "I like dogs very much."},
    {"not very much", "彼女はあまり食べなかった。", "She didn't eat very much."},
    {"a degree of an adverb stays with it", "彼はとても速く走る。", "He runs very fast."},
    {"not any more", "私はもう彼を待たない。", "I don't wait for him any more."},
    {"もう with what is to be done", "私はもう寝なければならない。", "I have to sleep now."},
    {"もう with a suggestion", "もう帰りましょう。", "Let's go home now."},
    {"もう with a past", "彼はもう帰った。", "He has already gone home."},
    {"everyone takes no article", "皆が笑った。", "Everyone laughed."},
    {"nobody did", "誰も彼を助けなかった。", "Nobody saved him."},
    {"there is nobody", "この部屋には誰もいない。", "There is nobody in this room."},
    {"not anyone as the object", "私は誰も知らない。", "I don't know anyone."},
    {"someone", "誰かがドアをノックしている。", "Someone is knocking the door."},
    {"the verb says it already", "私たちはお互いに助け合うべきだ。", "We should help each other."},
    {"married without with", "彼女は彼と結婚した。", "She married him."},
    {"on a day of the week", "私は日曜日に教会に行く。", "I go to church on Sunday."},
    {"on a day of every week", "私は毎週日曜日に教会に行く。", "I go to church every Sunday."},
    {"all day", "私は一日中寝ていた。", "I was sleeping all day."},
    {"for with an adjective", "このシャツは私には大きすぎる。", "This shirt is too big for me."},
    {"never, not never yet", "私はまだ彼に会ったことがない。", "I have never met him."},
    {"been to", "彼女は日本へ行ったことがある。", "She has been to Japan."},
    {"an idiom of calling", "私は彼に電話をかけた。", "I called him."},
    {"an idiom of an adjective", "彼らは仲が良い。", "They are close."},
    {"need", "私はあなたの助けが必要です。", "I need your assistance."},
    {"a frequency adverb after be", "彼女はいつも笑顔だ。", "She is always a smiling face."},
    {"a noun with a suffix the dictionary knows", "彼女は彼の誕生日にケーキを作った。", "She made a cake to his birthday."},
    {"whose", "これは誰の本ですか。", "Whose book is this?"},
    {"in order to", "彼はテストに合格するために一生懸命勉強した。", "He studied hard to pass an examination."},
    {"since, with the present perfect", "彼は昨日から何も食べていない。", "He has not eaten anything since yesterday."},
    {"a state with be", "このテレビは壊れている。", "This TV is broken."},
    {"a that clause", "私は彼がそこにいたことを知らなかった。", "I didn't know that he was there."},
    {"skill as an adverb", "彼は英語を上手に話す。", "He speaks English well."},
    {"agree with", "私は彼の意見に同意した。", "I agreed with his opinion."},
    {"a condition's topic is the subject after it", "私はこの写真を見るといつも母を思い出す。",
     "If I see this photograph, I always recall my mother."},
    {"a quantity before a noun", "私はたくさんの本を持っている。", "I have a lot of books."},
    {"an adjective's そう before a noun", "彼女は悲しそうな顔をしていた。", "She was doing a sad face."},
    {"in a season", "私たちは毎年夏に海へ行く。", "We go to the sea every year in summer."},
    {"a particle starts no word", "あなたはいつ日本に来ましたか。", "When did you come to Japan?"},
    {"a nominaliser after a determiner is a noun", "私はそのことについて何も知らない。",
     "I don't know anything about the matter."},
    {"well with a verb of ability", "私は昨夜よく眠れなかった。", "I could not sleep well last night."},
    {"kind to everyone", "彼は誰にでも親切だ。", "He is kind to everyone."},
    {"a time's possessive", "今日の天気はどうですか。", "How is today's weather?"},
    {"a passive state", "その手紙は英語で書かれている。", "The letter is written in English."},
    {"the superlative", "この川は日本で一番長い。", "This river is the longest in Japan."},
    {"の marks a relative clause's subject", "ここは私の生まれた町です。", "Here is the town where I was born."},
    {"at that time", "その時、私はテレビを見ていた。", "I was watching TV at that time."},
    {"a person owns the subject of an adjective", "彼は目が悪い。", "His eye is bad."},
    {"as", "彼女は歌手として有名だ。", "She is famous as the singer."},
    {"keeping a diary, a habit", "私は毎日日記をつけている。", "I keep a diary every day."},
    {"twice a day", "私は一日に二回歯を磨く。", "I brush my teeth twice a day."},
    {"an adjective keeps its present before a time to come", "今夜は月がきれいだ。", "The moon is pretty tonight."},
    {"miss without a preposition", "私はバスに乗り遅れた。", "I missed a bus."},
    {"られる with an object is can", "私は彼の言葉を信じられなかった。", "I could not believe his language."},
    {"surprised at", "彼はそのニュースに驚いた。", "He was surprised at the news."},
    {"like the best", "私は夏が一番好きだ。", "I like summer the best."},
    {"playing a sport as a gerund", "彼はテニスをするのが好きだ。", "He likes playing tennis."},
    {"not going to", "私はそこへ行くつもりはない。", "I am not going to go there."},
    {"not going to, politely", "私はそこへ行くつもりはありません。", "I am not going to go there."},
    {"until late", "彼は遅くまで起きていた。", "He was up until late."},
    {"can see", "窓から海が見える。", "I can see the sea from the window."},
    {"by a time", "明日までにこの仕事を終えなければならない。", "This work has to be finished by tomorrow."},
    {"smile at", "彼女は私に微笑んだ。", "She smiled at me."},
    {"a topic asked not to be done", "この本は読まないでください。", "Please don't read this book."},
    {"a favour asked of its giver", "窓を閉めてくれませんか。", "Will you close the window?"},
    {"a favour asked to be got", "窓を閉めてもらえませんか。", "Could you close the window?"},
    {"going to, asked", "明日は何をするつもりですか。", "What are you going to do tomorrow?"},
    {"should with べき", "私たちはもっと勉強すべきだ。", "We should study more."},
    {"a verb after an adjective's て", "彼は忙しくて来られなかった。", "He was busy and could not come."},
    {"where to before by what means", "バスで学校へ行く。", "I go to school by bus."},
    {"the place where after the companion", "私は公園で友達とテニスをした。", "I played tennis with a friend in the park."},
    {"from and to before the means", "彼女は電車で大阪から東京に来た。", "She came from Osaka to Tokyo by train."},
    {"what たい wants is marked by が", "冷たいジュースが飲みたい。", "I want to drink a cold juice."},
    {"に stays to in a passive made for no subject", "兄に小包を送った。", "The parcel was sent to my older brother."},
};

// Endings that tell how sure the speaker is or where an action stands.
const TransferCase kSentenceEndings[] = {
    {"a need", "あなたはもっと勉強する必要がある。", "You need to study more."},
    {"no need", "急ぐ必要はない。", "I don't need to hurry."},
    {"no need in the past", "彼が払う必要はなかった。", "He didn't need to pay."},
    {"must not with てはいけない", "そんなに食べてはいけない。", "You must not eat so much."},
    {"must not with てはだめだ", "夜遅くまで起きていてはだめだ。", "You must not be up until late at night."},
    {"a prohibition keeps its own subject", "子供はこの部屋に入ってはいけない。", "The child must not enter this room."},
    {"looks with an adjective", "この箱は重そうだ。", "This box looks heavy."},
    {"likely with a verb", "空が暗くなりそうだ。", "The sky is likely to get dark."},
    {"seems with a verb", "彼女は眠っているようだ。", "She seems to be sleeping."},
    {"seems with a noun", "彼女は学生らしい。", "She seems to be a student."},
    {"should have", "電車はもう出たはずだ。", "The train should have already left."},
    {"just done with ばかり", "私は昼ご飯を食べたばかりです。", "I have just eaten lunch."},
    {"about to", "私たちは今出発するところです。", "We are about to leave now."},
    {"first time in", "彼は十年ぶりに東京に帰った。", "He went home to Tokyo for the first time in ten years."},
    {"going to", "私は来年留学するつもりです。", "I am going to study abroad next year."},
    {"may with a verb", "明日は雪が降るかもしれない。", "It may snow tomorrow."},
    {"may with a noun", "彼は医者かもしれない。", "He may be a doctor."},
    {"advice with ほうがいい", "君は早く寝たほうがいい。", "You had better go to bed early."},
    {"advice not to, to the listener", "そこへ行かないほうがいい。", "You had better not go there."},
    {"advice asked", "窓を開けたほうがいいですか。", "Should I open the window?"},
    {"easy to", "この本は読みやすい。", "This book is easy to read."},
    {"came to be able", "彼は英語が話せるようになった。", "He became able to speak English."},
    {"hearsay", "彼女は先生だそうです。", "I hear that she is a teacher."},
};

// A topic that is no person, with a predicate of liking, wanting or understanding: what
// "I" (asked: "you") like, want or understand.
const TransferCase kTopicAsObject[] = {
    {"dislike", "犬は嫌いです。", "I hate dogs."},
    {"negative liking", "魚は好きではない。", "I don't like fish."},
    {"asked", "テニスは好きですか。", "Do you like tennis?"},
    {"understanding", "英語は分かりません。", "I don't understand English."},
    {"a place", "東京は好きです。", "I like Tokyo."},
    {"a person's topic stays the subject", "彼は猫が嫌いだ。", "He hates cats."},
    {"a family member stays the subject", "母は料理が上手です。", "My mother is good at cooking."},
    {"what a transitive verb is done to", "その本はどこで買いましたか。", "Where did you buy the book?"},
    {"compared kinds", "私は猫より犬が好きだ。", "I like dogs more than cats."},
};

// Numbers in digits of either width or in kanji, with their counters as English units.
const TransferCase kNumbers[] = {
    {"full-width digits and a clock", "会議は１０時に始まる。", "The meeting begins at ten o'clock."},
    {"a duration", "私は２時間待った。", "I waited for two hours."},
    {"minutes", "５分待ってください。", "Please wait for five minutes."},
    {"a year", "彼は1998年に生まれた。", "He was born in 1998."},
    {"a month in kanji", "学校は四月に始まる。", "The school begins in April."},
    {"a day of a month", "彼女は3月14日に来た。", "She came on March 14."},
    {"money", "このペンは100円です。", "This pen is 100 yen."},
    {"age", "彼は２０歳です。", "He is 20 years old."},
    {"people counted with の", "三人の学生が来た。", "Three students came."},
    {"an irregular plural", "三人の女性が来た。", "Three women came."},
    {"an irregular plural of a compound", "老人たちが歩いていた。", "The old people were walking."},
    {"things counted after the object", "私は本を２冊買った。", "I bought two books."},
    {"twice", "私は二回そこへ行った。", "I went there twice."},
    {"a floor", "私の部屋は二階にある。", "My room is on the second floor."},
    {"a high floor", "事務所は十二階にある。", "The office is on the 12th floor."},
    {"times, apart from the noun after them", "彼は三回試験を受けた。", "He took an exam three times."},
    {"one person as alone", "彼女は一人で住んでいる。", "She lives alone."},
    {"hours without a number", "私は駅で何時間も待った。", "I waited at the station for hours."},
    {"years without a number", "彼は何年も働いた。", "He worked for years."},
    {"many times", "彼女は何度もその歌を歌った。", "She sang the song many times."},
};

// Verbal nouns with する and できる as English verbs.
const TransferCase kVerbalNouns[] = {
    {"a dictionary verb", "彼は試験に合格した。", "He passed the examination."},
    {"a noun English also uses as a verb", "警察が彼を逮捕した。", "The police arrested him."},
    {"a gerund's verb", "母は毎日料理する。", "My mother cooks every day."},
    {"できる", "彼女は英語で説明できる。", "She can explain in English."},
    {"できる with its preposition", "私はその会議に参加できる。", "I can take part in the meeting."},
    {"a verbal noun done with を", "彼女は母に電話をした。", "She called my mother."},
    {"what the verbal noun is of is its object", "私は毎晩数学の勉強をする。", "I study mathematics every night."},
    {"a time before the verbal noun stays with it", "私は毎晩１時間の勉強をする。", "I do a one-hour study every night."},
};

// English inside Japanese, and English alone, as written.
const TransferCase kEnglish[] = {
    {"a whole sentence", "Good morning, everyone.", "Good morning, everyone."},
    {"a name of two words", "彼はNew Yorkに住んでいる。", "He lives in New York."},
    {"a word in lower case", "私はiPhoneを使っています。", "I am using an iPhone."},
    {"a name between blanks", "私は Tom に会った。", "I met Tom."},
    {"a phrase", "私はrock and rollが好きです。", "I like rock and roll."},
    {"a title with its full stop", "Mr. Grayは医者です。", "Mr. Gray is a doctor."},
    {"initials", "私はJ. R. Kimの本を読んだ。", "I read J. R. Kim's book."},
};

// Questions inside a clause, in the order of a statement.
const TransferCase kEmbeddedQuestions[] = {
    {"a question word", "彼が何を言ったのか知らない。", "I don't know what he said."},
    {"a place asked", "私は彼女がどこに住んでいるか知っている。", "I know where she lives."},
    {"who as subject", "誰が来たのか分かりません。", "I don't know who came."},
    {"whether", "彼が来るかどうか分からない。", "I don't know whether he comes."},
    {"if", "その店が開いているか聞いてください。", "Please hear if the store is open."},
    {"where to", "どこへ行けばいいのか分からない。", "I don't know where to go."},
    {"what to", "何をすればいいか教えてください。", "Please tell me what to do."},
    {"how to, from a verb's stem and 方", "私は彼女にピアノの弾き方を習った。", "I learned how to play the piano from her."},
    {"how to, from a verbal noun and 仕方", "彼は車の運転の仕方を知っている。", "He knows how to drive the car."},
};

// Relative clauses after their noun, with the pronoun of what they leave out.
const TransferCase kRelativeClauses[] = {
    {"object left out", "私が昨日買った本はとても面白い。", "The book that I bought yesterday is very interesting."},
    {"place left out", "彼が住んでいる町は小さい。", "The town where he lives is small."},
    {"a person as subject", "英語を教えている先生は親切だ。", "The teacher who teaches English is kind."},
    {"a thing as subject", "庭で遊んでいる犬は私の犬です。", "The dog that is playing in the garden is my dog."},
};

// A clause before a noun of time is a clause of time after the main clause.
const TransferCase kTimeClauses[] = {
    {"when with the topic's subject", "私は駅に着いた時、彼に電話した。", "I called him when I arrived at the station."},
    {"when with its own subject", "彼が来た時、私は本を読んでいた。", "I was reading a book when he came."},
    {"after with a gerund", "昼ご飯を食べた後で、散歩した。", "I took a walk after eating lunch."},
    {"after with its own subject", "彼が帰った後で、私は寝た。", "I slept after he went home."},
    {"even if with ても", "雨が降っても行きます。", "Even if it rains, I go."},
    {"even if with its own subject after it", "窓を開けても寒くない。", "Even if the window is opened, it is not cold."},
};

// Everyday senses and idioms over rare readings and word-for-word English.
const TransferCase kSenses[] = {
    {"a show is watched", "弟は毎晩テレビを見る。", "My younger brother watches TV every night."},
    {"seeing in progress is watching", "彼は窓から海を見ていた。", "He was watching the sea from the window."},
    {"a film is seen", "私は昨日その映画を見た。", "I saw the movie yesterday."},
    {"the common reading of a kanji", "彼は金を借りた。", "He borrowed money."},
    {"a state reached", "私はお腹が空いた。", "I am hungry."},
    {"an idiom with を", "彼は風邪をひいた。", "He caught a cold."},
    {"an idiom with に", "彼は間違いに気がついた。", "He noticed the mistake."},
    {"existence alone", "猫がいる。", "There is a cat."},
    {"no existence", "水がありません。", "There is no water."},
    {"a person with に has", "彼には子供が三人いる。", "He has three children."},
    {"asking the time", "今何時ですか。", "What time is it now?"},
    {"resting", "少し休みましょう。", "Let's rest a little."},
    {"resting from a place is staying away", "彼は学校を休んだ。", "He was absent from school."},
    {"staying away from work", "私は明日仕事を休みます。", "I will be absent from work tomorrow."},
    {"a given name that sounds like a verb", "トムが窓を開けた。", "Tom opened the window."},
    {"a given name that sounds like a noun", "メアリーはケンと踊った。", "Mary danced with Ken."},
    {"a family name", "これはジョーンズさんの車です。", "This is Jones's car."},
};

// Takes its set-up and tear-down from LibraryFixture, which gtest runs around each test. The rows
// of one table therefore go through the same fixture one after another, while another table starts
// with a new one.
class TransferTest : public LibraryFixture {
protected:
    // The parameter is a reference to the array itself, so its length stays part of the type and
    // tables of different lengths fit. Taken by value, the array would decay to a pointer and the
    // loop below would not compile.
    void ExpectAll(const auto& cases)
    {
        // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run lists all the
        // rows of the table that a change has broken.
        for (const TransferCase& c : cases)
            EXPECT_EQ(TranslateText(c.japanese), c.english) << c.construction;
    }
};

// Much here turns on what stands around a word. に becomes "to" in 学校に行く, "on" in いすに座った, "from" in
// 友達に本を借りた, "at" in 三時に始まります, and nothing in 質問に答えなかった, where the English verb takes a direct
// object. The tense of a plain verb works alike: 行きます with 明日 is "will go", 来ます with すぐ is "will
// come", but 歩きます with 毎日 stays "walk".
TEST_F(TransferTest, ConstructionsComeOutAsEnglishSaysThem) { ExpectAll(kCases); }

TEST_F(TransferTest, SentenceEndingsBecomeModalsAndAspects) { ExpectAll(kSentenceEndings); }

// The rows with a person guard the limit of the rule. 犬は嫌いです has only a thing as its topic, so "I"
// is supplied and the dogs become the object; in 彼は猫が嫌いだ the topic is a person and stays the
// subject, with the cats marked by が as the object. その本はどこで買いましたか reaches a similar result with an
// ordinary transitive verb, and as a question it supplies "you".
TEST_F(TransferTest, ATopicThatIsNoPersonIsTheObjectOfI) { ExpectAll(kTopicAsObject); }

// A counter must be read to its end before the number gets its English: １０時 is "ten o'clock", ２時間
// is "two hours", and 何時間も, with no number, is "hours". The way a number is written depends on its
// size and use as well: in these rows small counts come out as words, 20 and 100 as digits, 二階 as
// "second floor" but 十二階 as "12th floor". Twice has its own word, while three goes with "times".
TEST_F(TransferTest, NumbersAreReadWholeWithTheirUnits) { ExpectAll(kNumbers); }

TEST_F(TransferTest, VerbalNounsBecomeVerbs) { ExpectAll(kVerbalNouns); }

// The words stay, but the sentence around them must still treat them as nouns. iPhone keeps its
// small letter and gets "an", New York and Tom get no article, and J. R. Kim takes the possessive
// "'s" from の. The full stops in "Mr." and "J. R." must not end the sentence, or the rows would
// come out in pieces.
TEST_F(TransferTest, EnglishStaysAsWritten) { ExpectAll(kEnglish); }

// 何を言ったのか gives "what he said", not "what did he say". かどうか is "whether" and a plain か without a
// question word is "if". Where the clause asks what one should do and names no subject, as in
// どこへ行けばいいのか, it shrinks to "where to go".
TEST_F(TransferTest, QuestionsInsideAClauseAreSaidAsStatements) { ExpectAll(kEmbeddedQuestions); }

// The pronoun follows from the part the noun plays in its clause. 私が昨日買った本 has a subject but no
// object, so the book is the object and takes "that"; 彼が住んでいる町 lacks the place, which gives
// "where". A noun that is itself the subject takes "who" for the teacher and "that" for the dog.
TEST_F(TransferTest, RelativeClausesFollowTheirNoun) { ExpectAll(kRelativeClauses); }

TEST_F(TransferTest, ClausesOfTimeFollowTheMainClause) { ExpectAll(kTimeClauses); }

// The object or the form picks the sense of one and the same verb. 見る is "watches" with テレビ, "saw"
// with 映画 and "was watching" in progress; 休む is "rest" alone but "be absent from" with 学校を or 仕事を.
// いる is "there is" for 猫がいる, yet 彼には子供が三人いる makes him the owner: "He has three children."
TEST_F(TransferTest, EverydaySensesAndIdiomsWin) { ExpectAll(kSenses); }

// Writes down no English: the translation of the full-width twin is the expectation. A change in
// how these sentences are translated therefore leaves the test alone as long as both widths change
// together.
TEST_F(TransferTest, HalfWidthKatakanaReadsAsFullWidth)
{
    // In half width a voiced sound is two characters, so ﾋﾞ and ﾊﾟ must each be joined into one
    // (ビ, パ) before the word can match. ｺｰﾋｰ covers the half-width mark for a long vowel.
    const std::pair<const char*, const char*> pairs[] = {
        {"ﾃﾚﾋﾞを見ています。", "テレビを見ています。"},
        {"ｺｰﾋｰが好きです。", "コーヒーが好きです。"},
        {"私はﾊﾟﾝを食べた。", "私はパンを食べた。"},
    };
    for (const auto& [half, full] : pairs) {
        std::string english = TranslateText(full);
        // Without this, two empty results would count as equal and the comparison below would pass
        // with nothing translated.
        EXPECT_FALSE(english.empty()) << full;
        // Prints the half-width text on failure, since that is the side that went astray from its
        // twin.
        EXPECT_EQ(TranslateText(half), english) << half;
    }
}

} // namespace
