// Families of Japanese constructions and the English the library gives them: clauses in
// English order, aspect and mood, set phrases, articles and plurals, negation, and numbers
// and times in context. Each case is a whole sentence and its whole English.
#include "LibraryFixture.h"

namespace {

// One case: a label, a sentence and its English. All three members are plain character pointers to
// literals, so swapping two of them in a table still compiles and shows only as a failing test.
struct FamilyCase {
    // Printed only when the case fails, so it should be distinct enough to find the case by.
    const char* construction;
    // Handed over exactly as written, marks included, since these change the reading: ちょっと待って。
    // asks 'Please wait a little.', while 聞いて before a comma asks for nothing.
    const char* japanese;
    // Compared as a whole string, so a different article, comma, capital or final mark fails the
    // case as much as a wrong word.
    const char* english;
};

const FamilyCase kClauses[] = {
    {"the object left out, the subject stated", "私が先週買った本はとても面白い。",
     "The book that I bought last week is very interesting."},
    {"a person doing it is the subject left out", "駅で待っている女性は私の姉です。",
     "The woman who is waiting at the station is my older sister."},
    {"a person met is no place", "私が昨日会った男の子は彼の弟です。",
     "The boy that I met yesterday is his younger brother."},
    {"a town is where it happened", "私が生まれた町は小さい。", "The town where I was born is small."},
    {"a place with an object of its own", "私が彼に会った場所は公園です。", "The place where I met him is a park."},
    {"a pronoun given something goes first", "彼女は私にペンを貸してくれた。", "She lent me a pen."},
    {"a plural pronoun shown something", "先生は私たちに写真を見せた。", "The teacher showed us a photograph."},
    {"a thing lent for the speaker is lent to the speaker", "彼女は本を貸してくれた。", "She lent me a book."},
    {"a thing bought for the speaker", "母がケーキを買ってくれた。", "My mother bought me a cake."},
    {"a hand lent for the speaker", "彼は手を貸してくれた。", "He lent me a hand."},
    {"a receiver named keeps its place", "彼は弟に本を貸してくれた。", "He lent a book to my younger brother."},
    {"a topic goes on after ので", "彼は病気なので、学校を休んだ。", "He is sick, so he was absent from school."},
    {"what one does so that a thing does not happen", "彼は遅れないように走った。", "He ran so as not to be late."},
    {"an act to come, said in the past", "彼は明日来ると言った。", "He said that he would come tomorrow."},
    {"a state, said in the past", "彼は病気だと言った。", "He said that he was sick."},
    {"a state, thought in the past", "私は彼が正しいと思った。", "I thought he was right."},
    {"what one is told to do", "私は彼に窓を開けるように言った。", "I said to him to open the window."},
    {"a clause with its own subject tells which thing", "私は彼女が作ったケーキを食べた。", "I ate the cake that she made."},
    {"a reason with a person who cannot", "彼が来られなかった理由を知っていますか。",
     "Do you know the reason why he could not come?"},
    {"what a doer said, as a topic", "彼が言ったことは本当だった。", "What he said was true."},
    {"what a doer said, as an object", "先生が言ったことを覚えていますか。", "Do you remember what the teacher said?"},
    {"what a doer wrote", "彼女が書いたことを読んだ。", "I read what she wrote."},
    {"what a doer named by の says", "先生の言うことを聞きなさい。", "Hear what the teacher says."},
    {"what a doer named by の said", "彼の言ったことは本当だ。", "What he said is true."},
    {"what one cannot do to a thing marked by が", "私は彼の言うことが信じられない。", "I cannot believe what he says."},
    {"what a doer said, made a noun by の", "彼が言ったのは本当だ。", "What he said is true."},
    {"what a doer saw, made a noun by もの", "私は彼が見たものを知らない。", "I don't know what he saw."},
    {"what a doer made, made a noun by もの", "彼女が作ったものを食べた。", "I ate what she made."},
    {"an act with its object stays a gerund", "泳ぐことは楽しい。", "Swimming is fun."},
    {"what was going on when one saw it", "私は駅で待っている女性を見た。", "I saw a woman who was waiting at the station."},
    {"what was going on when there was one", "泣いている子供がいた。", "There was a child who was crying."},
    {"a day that a clause with its subject tells of", "私が行けない日は月曜日だ。", "The day when I cannot go is Monday."},
    {"a day that a clause without its subject tells of", "彼に初めて会った日を覚えている。",
     "I remember the day when I met him for the first time."},
    {"time for an act no one is named doing", "本を読む時間がない。", "I don't have time to read a book."},
    {"time for an act, after the copula", "寝る時間です。", "It is time to sleep."},
    {"time that a clause with its subject tells of", "私が起きる時間は六時です。", "The time when I get up is six o'clock."},
    {"a person one talks with", "私は友達と話した。", "I spoke with a friend."},
    {"a person one talks with, going on", "彼女は母と話している。", "She is speaking with my mother."},
    {"what is said stays a quote", "彼は「はい」と言った。", "Yes, he said."},
    {"acts done in turn, in the past", "彼は歌ったり踊ったりした。", "He sang and danced."},
    {"acts done in turn, with a place", "私たちは公園で走ったり、泳いだりします。", "We run in the park and swim."},
    {"more than one doing it", "公園で遊んでいる子供たちは元気だ。", "The children who are playing in the park are fine."},
    {"an act done on before the next, without a subject", "私は朝ご飯を食べてから学校に行く。",
     "I go to school after eating breakfast."},
    {"an act done on before the next, with its subject", "彼が来てから、私たちは出発した。", "We left after he came."},
    {"until a thing comes about", "雨が止むまで待ちましょう。", "Let's wait until rain stops."},
    {"until the sky gets dark has no person", "彼は暗くなるまで働いた。", "He worked until it got dark."},
    {"by the time another comes", "彼が来るまでに部屋を掃除する。", "The room is cleaned before he comes."},
    {"when, with the topic before it", "彼は若いころ、よく山に登った。", "He often climbed the mountain when he was young."},
    {"when, asked of the listener", "家に帰ったとき、電話してください。", "Please call when you go home."},
    {"when one was a person of a kind, the topic after it", "子供の頃、私はよく川で泳いだ。",
     "I often swam in the river when I was a child."},
    {"when one was a person of a kind, the topic before it", "彼は学生の時、東京に住んでいた。",
     "He lived in Tokyo when he was a student."},
    {"when one was a person of a kind, no one named", "学生のころ、よく旅行した。", "I often traveled when I was a student."},
    {"how one goes, with a place between", "彼は走って駅に行った。", "He ran to the station."},
    {"how one goes, the place first", "学校へ歩いて行きます。", "I walk to school."},
    {"how one goes, as far as a place", "彼は泳いで島まで行った。", "He swam to the island."},
    {"a time before, in the main clause's tense", "彼が来る前に、私は部屋を掃除した。",
     "I cleaned a room before he came."},
};

// Aspect depends on the words around the verb. 働いている at a bank is the habit 'works', 走っている with 毎日
// is 'runs', and 教えている is 'teaches' until 今 makes it 'is teaching'. てしまった is a perfect, 'has
// lost', but 昨日 or a following ので puts it in the plain past. With no doer named, an object can
// turn the sentence passive: この本を読まなければいけない is 'has to be read', yet この本を読もうと思う keeps 'I', as the
// intention is the speaker's. すぐ is 'at once' in a request and 'soon' before 来るでしょう.
const FamilyCase kAspectAndMood[] = {
    {"what one can do to a thing marked by が", "私はフランス語が話せる。", "I can speak French."},
    {"who can do a thing", "誰が来られますか。", "Who can come?"},
    {"what one could not do to a thing marked by が", "私はその話が信じられなかった。", "I could not believe the talk."},
    {"a passive with its doer", "彼は先生に褒められた。", "He was praised by the teacher."},
    {"a vehicle that cannot move", "雪で電車が動けなかった。", "The train could not move in snow."},
    {"ability with a verbal noun's one's", "昨日は宿題をすることができなかった。", "I could not do my homework yesterday."},
    {"one's is the subject's", "彼は宿題をした。", "He did his homework."},
    {"not yet done", "私はまだ昼ご飯を食べていない。", "I have not eaten lunch yet."},
    {"an occupation is a habit", "父は銀行で働いている。", "My father works in the bank."},
    {"a time that recurs makes a habit", "彼は毎日公園で走っている。", "He runs in the park every day."},
    {"done and over with is a perfect", "彼は財布をなくしてしまった。", "He has lost his wallet."},
    {"done and over with, already", "彼はもう帰ってしまった。", "He has already gone home."},
    {"done and over with at a time stays past", "昨日、傘をなくしてしまった。", "The umbrella was lost yesterday."},
    {"done and over with before a reason stays past", "電車が出てしまったので、タクシーに乗った。",
     "The train left, so I got on a taxi."},
    {"nothing but an act, kept up", "彼は寝てばかりいる。", "He is always sleeping."},
    {"nothing but an act, kept up in the past", "彼女は泣いてばかりいた。", "She was always crying."},
    {"nothing but complaining", "彼は文句を言ってばかりいる。", "He is always complaining."},
    {"still in progress", "彼はまだ寝ている。", "He is still sleeping."},
    {"a pet one keeps is had", "私は犬を二匹飼っている。", "I have two dogs."},
    {"a pet not kept", "彼女は猫を飼っていない。", "She doesn't have a cat."},
    {"going to school as a habit", "彼は自転車で学校に通っている。", "He goes to school by bicycle."},
    {"teaching as an occupation", "彼は英語を教えている。", "He teaches English."},
    {"teaching now is in progress", "彼は今、子供たちに数学を教えている。", "He is teaching mathematics to the children now."},
    {"an intention", "この本を読もうと思う。", "I am going to read this book."},
    {"what one has to do, with いけない", "私は薬を飲まなければいけない。", "I have to take medicine."},
    {"what one has to do, with なくては", "私たちは早く出発しなくてはならない。", "We have to leave early."},
    {"what has to be done, no one named", "明日までにこの本を読まなければいけない。",
     "This book has to be read by tomorrow."},
    {"what one has to do, with 必ず", "彼は必ず約束を守らなければいけない。", "He has to keep his promise without fail."},
    {"a request with 必ず", "必ず手紙を書いてください。", "Please write the letter without fail."},
    {"what one has to do at once, asked", "すぐ帰らなければなりませんか。", "Do I have to go home at once?"},
    {"what one has to do, the rest unsaid after ては", "もう寝なくちゃ。", "I have to sleep now."},
    {"what one has to do, the rest unsaid after ば", "早く行かなきゃ。", "I have to go early."},
    {"what one need not do", "その本を読まなくてもいい。", "You don't have to read the book."},
    {"what one need not do at a time to come", "明日は来なくてもいいです。", "You don't have to come tomorrow."},
    {"permission asked for a time to come", "明日来てもいいですか。", "May I come tomorrow?"},
    {"what has been settled", "彼は東京で働くことになった。", "He is going to work in Tokyo."},
    {"what has been settled for a time to come", "私は来年アメリカに行くことになった。",
     "I am going to go to America next year."},
    {"what stands settled", "私は十時から働くことになっている。", "I am supposed to work from ten o'clock."},
    {"what one tries not to do, told to", "遅刻しないようにしなさい。", "Try not to be late."},
    {"what one tries not to do, asked to", "遅れないようにしてください。", "Please try not to be late."},
    {"what one tried not to do", "彼は遅れないようにした。", "He tried not to be late."},
    {"what one tries to do as a habit", "毎日運動するようにしている。", "I try to exercise every day."},
    {"what we should try not to do", "忘れないようにしよう。", "Let's try not to forget."},
    {"an attempt", "彼は箱を開けようとした。", "He tried to open a box."},
    {"about to", "彼は出かけようとしていた。", "He was about to go out."},
    {"an invitation", "映画を見に行きませんか。", "Won't you go to see a movie?"},
    {"the speaker's own intention", "私が行こう。", "I will go."},
    {"the speaker's intention as a topic", "私はもう寝よう。", "I will sleep now."},
    {"the speaker offers", "私が窓を開けましょうか。", "Shall I open the window?"},
    {"a suggestion to go together", "一緒に行きましょう。", "Let's go together."},
    {"a prohibition with な", "そんなことを言うな。", "Don't say such a thing."},
    {"a て form ending the sentence asks", "ちょっと待って。", "Please wait a little."},
    {"a て form with a final particle asks", "ちょっと待ってね。", "Please wait a little."},
    {"a て form with its mark asks", "窓を開けて！", "Please open the window!"},
    {"a て form before a comma is no request", "その知らせを聞いて、彼女は喜んだ。", "She was delighted to hear the news."},
    {"leave asked for the speaker", "私に行かせてください。", "Please let me go."},
    {"leave asked for, the speaker unnamed", "払わせてください。", "Please let me pay."},
    {"a causative done to another", "彼は子供に野菜を食べさせた。", "He made the child eat a vegetable."},
    {"asking for a thing", "水をください。", "Please give me water."},
    {"what one had another do", "母に本を読んでもらった。", "I had my mother read a book."},
    {"what one had another do, the topic named", "私は父に車を買ってもらった。", "I had my father buy a car."},
    {"what one had another do, said humbly", "先生に手紙を書いていただいた。", "I had the teacher write a letter."},
    {"what one wants another to do", "彼に写真を撮ってもらいたい。", "I want to have him take pictures."},
    {"a favour asked of its giver", "この手紙を読んでくれませんか。", "Will you read this letter?"},
    {"a favour the speaker asks to get", "もう少しゆっくり話してもらえませんか。", "Could you speak a bit more slowly?"},
    {"what a favour is about is in view", "ドアを開けてくれますか。", "Will you open the door?"},
    {"what made one feel so, heard", "私はその知らせを聞いて驚いた。", "I was surprised to hear the news."},
    {"what made one feel so, read", "彼女はその手紙を読んで悲しかった。", "She was sad to read the letter."},
    {"a hope of the weather", "明日は晴れるといいですね。", "I hope it will clear up tomorrow."},
    {"a hope of what another does", "彼が来るといいな。", "I hope he will come."},
    {"what must be so of a condition", "彼は病気に違いない。", "He must be sick."},
    {"what must be so of where one is", "彼は家にいるに違いない。", "He must be at home."},
    {"what must be so of a state kept up", "彼女は疲れているに違いない。", "She must be tired."},
    {"what must have come about", "彼はもう着いたに違いない。", "He must have already arrived."},
    {"what a thing must be", "これは彼の本に違いない。", "This must be his book."},
    {"what is said stays said", "彼は来ると言いました。", "He said that he would come."},
    {"a wish said politely", "日本に行きたいです。", "I would like to go to Japan."},
    {"a wish said plainly", "日本に行きたい。", "I want to go to Japan."},
    {"a question word wished for", "あなたは何が食べたいですか。", "What would you like to eat?"},
    {"a question word liked", "何が好きですか。", "What do you like?"},
    {"a question word that does", "誰が来ましたか。", "Who came?"},
    {"the weather gets dark", "暗くなった。", "It got dark."},
    {"the time a thing takes", "駅まで三十分かかる。", "It takes 30 minutes to the station."},
    {"how long an act lasted", "私は二時間勉強した。", "I studied for two hours."},
    {"sleep early is going to bed", "私は疲れていたので、早く寝た。", "I was tired, so I went to bed early."},
    {"sleep at an hour is going to bed", "私は毎晩十一時に寝ます。", "I go to bed at 11 o'clock every night."},
    {"sleep for a time stays sleep", "私は八時間寝た。", "I slept for eight hours."},
    {"marrying no one named", "彼は三年前に結婚した。", "He got married three years ago."},
    {"marrying someone", "彼女はトムと結婚した。", "She married Tom."},
    {"advice with 方 written in kanji", "あなたは野菜を食べた方がいい。", "You had better eat a vegetable."},
    {"advice to act at once", "君はすぐに医者に行った方がいいですよ。", "You had better go to the doctor at once."},
    {"what one should have done", "もっと早く来ればよかった。", "I should have come earlier."},
    {"advice asked after たら is the speaker's", "何を買ったらいいですか。", "What should I buy?"},
    {"advice given after たら is the listener's", "明日来たらいい。", "You should come tomorrow."},
    {"advice asked about the act itself", "どうしたらいいですか。", "What should I do?"},
    {"whether to do, no one named", "行くかどうか分からない。", "I don't know whether to go."},
    {"whether another does", "彼が来るかどうか知らない。", "I don't know whether he comes."},
    {"whether another did", "彼女が来たかどうか知らない。", "I don't know whether she came."},
    {"whether another knows, a state", "彼がそれを知っているかどうか分からない。", "I don't know whether he knows it."},
    {"not knowing what to do", "どうしたらいいか分からない。", "I don't know what to do."},
    {"not knowing what to do in the past", "彼はどうすればいいか知らなかった。", "He didn't know what to do."},
    {"not knowing where to go after たら", "どこへ行ったらいいのか分からない。", "I don't know where to go."},
    {"what follows a condition is to come", "安ければ買います。", "If it is cheap, I will buy."},
    {"a condition still to come", "雨が降ったら行きません。", "If it rains, I will not go."},
    {"a condition of a request is the listener's", "駅に着いたら、電話してください。",
     "If you arrive at the station, please call."},
    {"the listener's time in a condition of a request", "時間があれば、手伝ってください。", "If you have time, please help."},
    {"weather in a condition of a request", "雨が降ったら、窓を閉めてください。", "If it rains, please close the window."},
    {"たら before what happened", "家に帰ったら手紙が来ていた。", "When I went home, the letter had come."},
    {"と before what happened", "窓を開けると雪が降っていた。", "When the window was opened, it was snowing."},
    {"a godan passive with an object", "財布を盗まれた。", "The wallet was stolen."},
    {"what can be done to a thing as the topic", "この魚は食べられる。", "This fish can be eaten."},
    {"what cannot be done to a thing as the topic", "この窓は開けられない。", "This window cannot be opened."},
    {"what can be done to a thing, with a manner", "この問題は簡単に答えられる。", "This problem can be answered easily."},
    {"a person as the topic with a doer stays a passive", "彼はいつも先生に褒められる。",
     "He is always praised by the teacher."},
    {"a godan passive of a thing stays a passive", "この歌はよく歌われる。", "This song is often sung."},
    {"what one sometimes does", "彼は日曜日に働くことがある。", "He sometimes works on Sunday."},
    {"what one sometimes does not do", "私は朝ご飯を食べないことがある。", "I sometimes don't eat breakfast."},
    {"what one sometimes is", "彼は学校に遅れることがある。", "He is sometimes late for the school."},
    {"what one sometimes does, asked", "あなたは料理をすることがありますか。", "Do you sometimes cook?"},
    {"an experience is no passive", "その話を聞いたことがある。", "I have heard the talk."},
    {"an event that comes about", "会議は中止になった。", "The meeting was canceled."},
    {"a liking come to", "彼女を好きになった。", "I came to like her."},
    {"thinking is the speaker's", "彼は来ないと思う。", "I think he doesn't come."},
    {"what one thinks is asked with what", "あなたはどう思いますか。", "What do you think?"},
    {"at once, asked for", "すぐ来てください。", "Please come at once."},
    {"at once, done", "彼はすぐ帰った。", "He went home at once."},
    {"come written in kana", "彼女は明日くるでしょう。", "She will come tomorrow."},
    {"come written in kana, in the past", "春がきた。", "Spring came."},
    {"soon, still to come", "彼はすぐ来るでしょう。", "He will come soon."},
};

// A part of one's own body takes the doer's possessive: 私は歯を磨いた gives 'my teeth', 彼は顔を洗った 'his
// face', and an order 'your teeth'. のこと is 'about' with worrying and talking but leaves no trace
// with 忘れた, 'I forgot him.' The particle を does not settle the preposition, since 公園を散歩した is 'in
// the park' and 道を歩いている 'along the road'. にもかかわらず is 'in spite of' after a noun and 'although'
// after a clause. 持ってきた comes towards the speaker, 'brought', and 持って行った goes away, 'take'.
const FamilyCase kSetPhrases[] = {
    {"thanks to", "先生のおかげで試験に合格した。", "I passed the examination thanks to the teacher."},
    {"for someone's sake", "私は家族のために働いている。", "I work for my family."},
    {"worrying about the matters of one", "母は私のことを心配している。", "My mother is worrying about me."},
    {"talking about the matters of one", "彼らは私のことを話している。", "They are speaking about me."},
    {"forgetting one is no talk about one", "彼のことを忘れた。", "I forgot him."},
    {"one's own teeth brushed", "私は歯を磨いた。", "I brushed my teeth."},
    {"one's own face washed", "彼は顔を洗った。", "He washed his face."},
    {"your own teeth, told to", "寝る前に歯を磨きなさい。", "Brush your teeth before sleeping."},
    {"because of", "雨のせいで遅れた。", "I was late because of rain."},
    {"be careful of", "階段に気をつけてください。", "Please be careful of the stairs."},
    {"be careful", "気をつけてください。", "Please be careful."},
    {"look over", "この書類に目を通してください。", "Please look over this document."},
    {"take a shower", "毎朝シャワーを浴びる。", "I take a shower every morning."},
    {"because of the weather", "雨のため、試合は中止になった。", "The match was canceled because of rain."},
    {"turn on the light", "彼は部屋に入るとすぐ電気をつけた。", "When he entered the room, he turned on the light at once."},
    {"turn off the TV", "テレビを消してください。", "Please turn off the TV."},
    {"get lost", "道に迷ってしまった。", "I got lost."},
    {"the ground one walks in", "私たちは公園を散歩した。", "We took a walk in the park."},
    {"the ground one walks along", "彼は道を歩いている。", "He is walking along the road."},
    {"an instrument one plays, as a skill", "彼女はピアノを弾くのが上手だ。", "She is good at playing the piano."},
    {"an instrument one plays, as a liking", "私はギターを弾くのが好きだ。", "I like playing the guitar."},
    {"a thing had along on the way here is brought", "私は弁当を持ってきた。", "I brought a bento."},
    {"a thing asked to be brought", "水を持ってきてください。", "Please bring water."},
    {"a thing had along on the way there, advised", "傘を持って行った方がいいですか。", "Should I take an umbrella?"},
    {"a person had along on the way there is taken", "彼女は私を駅に連れて行った。", "She took me to the station."},
    {"a person brought home", "友達を家に連れて来た。", "The friend was brought home."},
    {"have a fever", "彼は熱があるので、学校を休んだ。", "He has a fever, so he was absent from school."},
    {"keep one's promise", "彼は約束を守った。", "He kept his promise."},
    {"in spite of a thing", "雨にもかかわらず、彼は出かけた。", "He went out in spite of rain."},
    {"although a clause, with the topic after it", "一生懸命勉強したにもかかわらず、彼女は試験に落ちた。",
     "She failed the examination although she studied hard."},
    {"a manner the analysis reads as a noun", "彼は一生懸命に働いた。", "He worked hard."},
    {"what one gets is from the one who gives it", "私は兄にカメラをもらった。", "I got a camera from my older brother."},
};

// The English of these cannot be built up from their words, so it is expected as a unit. はじめまして
// and よろしくお願いします share one English sentence, so the table cannot be read backwards. The final mark
// does not belong to the phrase: ごちそうさまでした！ keeps its exclamation mark, and お元気ですか becomes a
// question with or without 。 after it.
const FamilyCase kFixedExpressions[] = {
    {"a greeting at night", "おやすみなさい。", "Good night."},
    {"a greeting on meeting", "はじめまして。", "Nice to meet you."},
    {"a request for goodwill", "よろしくお願いします。", "Nice to meet you."},
    {"before a meal", "いただきます。", "Let's eat."},
    {"after a meal, with a mark of its own", "ごちそうさまでした！", "Thank you for the meal!"},
    {"a greeting that asks", "お元気ですか。", "How are you?"},
    {"a greeting that asks, without its mark", "お元気ですか", "How are you?"},
    {"an apology", "ごめんなさい。", "I'm sorry."},
    {"on coming home", "ただいま。", "I'm home."},
};

// いかがですか after a thing to eat or drink offers it, so コーヒーはいかがですか is 'How about coffee?'. どう asks
// how a thing is and follows the tense: 天気はどうですか gives 'How is' and 旅行はどうでしたか 'How was'. The
// article still depends on the noun, as coffee takes none and cake takes 'a'.
const FamilyCase kOffers[] = {
    {"an offer of a drink", "コーヒーはいかがですか。", "How about coffee?"},
    {"an offer of a thing to eat", "ケーキはいかがですか。", "How about a cake?"},
    {"how a thing is, asked", "今日の天気はどうですか。", "How is today's weather?"},
    {"how a thing was, asked", "旅行はどうでしたか。", "How was the travel?"},
};

// The particle on the thing decides the shape of the sentence. 机の上に本がある brings in a new book,
// 'There is a book on the desk.', while 本は机の上にある says where a known one is, 'The book is on the
// desk.' The place noun picks the preposition: 上 is 'on', 中 'in' and 下 'under'. With で the place
// is where an act is done, and 寝た with no doer named is the speaker's, 'I slept'.
const FamilyCase kPlaces[] = {
    {"a thing on another", "机の上に本がある。", "There is a book on the desk."},
    {"a thing inside another", "箱の中にりんごがある。", "There is an apple in the box."},
    {"a topic that is somewhere", "本は机の上にある。", "The book is on the desk."},
    {"where it is done", "机の上で寝た。", "I slept on the desk."},
    {"a place under another", "机の下に猫がいる。", "There is a cat under the desk."},
};

const FamilyCase kAlso[] = {
    {"also of the object", "彼は英語も話せる。", "He can speak English too."},
    {"also of the subject", "私もその映画を見た。", "I saw the movie too."},
    {"also, denied", "私も行かない。", "I don't go either."},
    {"a pair with も, denied", "彼女は肉も魚も食べない。", "She doesn't eat meat or fish."},
    {"a pair with も as the subject", "彼も私も学生です。", "He and I are students."},
    {"a pair with も, done to both", "私は英語もフランス語も話せる。", "I can speak English and French."},
};

// A denied verb does not always leave 'not' in the English. しか turns it into an affirmative
// 'only', so 肉しか食べない is 'eat only meat', and 決して turns it into 'never'. 少しも with a denial is 'not
// at all', while 少し by itself is 'a little'. 何も食べなかった with no doer is 'Nothing was eaten.', but
// 彼は何も言わなかった keeps the denial on the verb. 高い follows what it describes: a mountain is 'high', a
// book 'expensive', a person 'tall'. 一番 gives 'biggest' before 大きい, 'best' before の and 'favorite'
// before 好きな.
const FamilyCase kNegation[] = {
    {"a skill denied in the past", "彼女はテニスが上手ではなかった。", "She was not good at tennis."},
    {"a na-adjective denied in the past", "この部屋は静かではなかった。", "This room was not quiet."},
    {"a na-adjective denied", "この部屋は静かではない。", "This room is not quiet."},
    {"a degree denied against a measure", "彼は私ほど背が高くない。", "He is not as tall as me."},
    {"the most of a kind before its noun", "これは一番大きい箱です。", "This is the biggest box."},
    {"the most of a kind in a place", "これは日本で最も古い寺です。", "This is the oldest temple in Japan."},
    {"the height of a thing that stands up, the most", "これは世界で一番高い山です。",
     "This is the highest mountain in the world."},
    {"the height of a thing that stands up", "あの山は高い。", "That mountain is high."},
    {"the price of a thing", "この本は高い。", "This book is expensive."},
    {"the best one of a kind", "これが一番の方法だ。", "This is the best method."},
    {"the best one in a place", "彼女はクラスで一番の学生だ。", "She is the best student in the class."},
    {"the best one of someone's", "トムは彼の一番の友達だ。", "Tom is his best friend."},
    {"the thing liked most, asked", "一番好きな食べ物は何ですか。", "What is your favorite food?"},
    {"the thing liked most, told", "一番好きな季節は夏です。", "My favorite season is summer."},
    {"a thing's degree denied", "この本はあの本ほど面白くない。", "This book is not as interesting as that book."},
    {"a condition denied", "彼は病気ではない。", "He is not sick."},
    {"never once, with an experience", "私は一度も海外に行ったことがない。", "I have never been abroad."},
    {"not even once", "彼は一度も遅刻しなかった。", "He was not late even once."},
    {"only, of an uncountable object", "私は肉しか食べない。", "I eat only meat."},
    {"only, of a count noun, is of its kind", "彼は野菜しか食べない。", "He eats only vegetables."},
    {"only, with the potential", "彼女は日本語しか話せない。", "She can speak only Japanese."},
    {"only, of what one drinks", "私はお茶しか飲まない。", "I drink only tea."},
    {"only, of the one who came", "彼しか来なかった。", "Only he came."},
    {"only, of a person as the object", "彼女は彼しか愛していない。", "She loves only him."},
    {"never, of a habit", "彼は決して嘘をつかない。", "He never lies."},
    {"never, of a promise", "彼女は決して約束を忘れない。", "She never forgets a promise."},
    {"breaking one's promise", "私は約束を破った。", "I broke my promise."},
    {"never, with an auxiliary", "彼女は決して来ないだろう。", "She will never come."},
    {"not even a little is not at all", "彼女は少しも歌えない。", "She cannot sing at all."},
    {"not at all, of a state kept up", "彼は少しも疲れていない。", "He is not tired at all."},
    {"a little, asked for", "少し待ってください。", "Please wait a little."},
    {"nothing done to, made a passive", "何も食べなかった。", "Nothing was eaten."},
    {"nothing done by a topic", "彼は何も言わなかった。", "He didn't say anything."},
};

// The verb can settle the article as much as the noun does: closing ドア takes 'the', losing 鍵 takes
// 'my', dropping 財布 after 彼は takes 'his', and buying 新しい傘 takes 'a'. 眼鏡 is plural in English by
// itself, so この眼鏡は高い needs both 'These' and 'are'. A number word decides otherwise: 二台の車 is 'two
// cars', and 一つの問題 stays 'one problem' with 'is'. お金 cannot be counted and takes no article. 父と母
// shares one possessive, 'My father and mother', with a plural verb.
const FamilyCase kArticlesAndPlurals[] = {
    {"a pair noun", "この眼鏡は高い。", "These glasses are expensive."},
    {"a pair noun made plural", "新しい靴を買った。", "The new shoes were bought."},
    {"a plural from the dictionary stays plural", "私には兄弟が二人いる。", "I have two siblings."},
    {"a counter of machines counts them", "彼は二台の車を持っている。", "He has two cars."},
    {"a number word before the genitive counts its noun", "二つの箱がある。", "There are two boxes."},
    {"one of a number word stays single", "一つの問題がある。", "There is one problem."},
    {"a liking written in kana", "私は犬がきらいだ。", "I hate dogs."},
    {"an uncountable noun takes no article", "彼はお金を借りた。", "He borrowed money."},
    {"a thing of the room there is one of", "彼はドアを閉めた。", "He closed the door."},
    {"a thing one loses is one's own", "私は鍵をなくした。", "I lost my key."},
    {"a thing one drops is the subject's own", "彼は財布を落とした。", "He dropped his wallet."},
    {"a thing one buys is a new one", "彼女は新しい傘を買った。", "She bought a new umbrella."},
    {"a condition after the copula is an adjective", "母は病気だった。", "My mother was sick."},
    {"time there is, had by the speaker", "時間がない。", "I don't have time."},
    {"time there is, in a condition", "時間があれば、手伝います。", "If I have time, I will help."},
    {"two joined by と are more than one", "父と母は元気です。", "My father and mother are fine."},
    {"two names joined by と", "トムとメアリーは友達です。", "Tom and Mary are friends."},
    {"a person away from home", "父は留守です。", "My father is out."},
    {"the truth of a thing after the copula", "それは本当ですか。", "Is it true?"},
};

// The same word changes with its neighbour. 会議の前 is a time, 'before the meeting', but 駅の前 is a
// place, 'in front of the station'. A year or week before a season or weekday becomes 'last',
// 'next' or 'this', with no preposition: 去年の夏 is 'last summer', 来年の春 'next spring' and 今年の冬 'this
// winter'. 月曜日の夜 does take one, 'on Monday night'. A phrase tied to its noun by a particle moves
// behind it in English: 東京からの手紙 is 'The letter from Tokyo' and 駅への道 'the road to the station'.
const FamilyCase kNumbersAndTimes[] = {
    {"after an hour", "三時過ぎに帰りました。", "I went home after three."},
    {"half past, one word", "五時半に起きた。", "I got up at half past five."},
    {"half past, two words", "六時半に会いましょう。", "Let's meet at half past six."},
    {"a part of a weekday", "月曜日の夜に会いましょう。", "Let's meet on Monday night."},
    {"last night", "昨日の夜は寒かった。", "It was cold last night."},
    {"tomorrow morning", "明日の朝、彼に会います。", "I will meet him tomorrow morning."},
    {"after an event", "食事の後で散歩した。", "I took a walk after the meal."},
    {"a thing from a place", "東京からの手紙が来た。", "The letter from Tokyo came."},
    {"a thing to a place", "駅への道を教えてください。", "Please tell me the road to the station."},
    {"a thing about another", "日本についての本を読んだ。", "The book about Japan was read."},
    {"a season of the year before", "私は去年の夏、北海道に行った。", "I went to Hokkaido last summer."},
    {"a season of the year to come", "来年の春に卒業する。", "I will graduate next spring."},
    {"a day of the week before", "先週の日曜日に映画を見た。", "The movie was seen last Sunday."},
    {"a season of this year", "今年の冬は寒い。", "It is cold this winter."},
    {"after an event read with its particle", "授業の後、図書館に行った。", "I went to the library after the lesson."},
    {"before an event", "私は会議の前に資料に目を通した。", "I looked over the materials before the meeting."},
    {"before a thing is in front of it", "駅の前に銀行がある。", "There is a bank in front of the station."},
};

// googletest makes a new fixture object for each test, so the tests share the constant tables and
// no member state. What the class adds to LibraryFixture is just the loop over a table.
class ConstructionFamilyTest : public LibraryFixture {
protected:
    // The parameter is a reference of deduced type, so a table arrives as an array with its length
    // and the loop knows where to stop. A pointer parameter would lose the length, and each table
    // would then need a count or an end mark.
    void ExpectAll(const auto& cases)
    {
        // EXPECT_EQ records a mismatch and goes on, so one run reports every failing case of the
        // table, each under its own label, where ASSERT_EQ would stop at the first.
        for (const FamilyCase& c : cases)
            EXPECT_EQ(TranslateText(c.japanese), c.english) << c.construction;
    }
};

TEST_F(ConstructionFamilyTest, RelativeAndQuotedClausesLeaveOutWhatTheirNounIs) { ExpectAll(kClauses); }

// Matching whole matters where the parts would mislead: 来てもいい is 'may come', but 来なくてもいい is 'don't
// have to come', not the 'may not come' that a denial added to the permission would give.
TEST_F(ConstructionFamilyTest, AspectAndMoodConstructionsAreMatchedWhole) { ExpectAll(kAspectAndMood); }

// Read word by word, 目を通す would pass one's eyes through something; as a unit it is 'look over'.
// 気をつける is likewise 'be careful', with 'of' added only when a に phrase names the danger.
TEST_F(ConstructionFamilyTest, SetPhrasesAreSaidAsUnits) { ExpectAll(kSetPhrases); }

// Each sentence here is the expression alone, with at most its closing mark; the test after this
// one covers an expression with more behind it.
TEST_F(ConstructionFamilyTest, AFixedExpressionAloneIsItsSetPhrase) { ExpectAll(kFixedExpressions); }

// Looks for two fragments and not the whole sentence, so the wording around them may change
// without failing the test.
TEST_F(ConstructionFamilyTest, AFixedExpressionInsideALongerSentenceIsReadWordByWord)
{
    // 頑張って alone wishes good luck; before a verb it says how hard one did it.
    const std::string english = TranslateText("頑張って勉強した。");
    // find gives npos when the phrase is absent, which is what is wanted here. The sentence is
    // streamed so that a failure shows all of it.
    EXPECT_EQ(english.find("Good luck"), std::string::npos) << english;
    // The check above would also pass on empty output; this one makes sure that the main verb 勉強した
    // was translated.
    EXPECT_NE(english.find("studied"), std::string::npos) << english;
}

// The どう questions run beside the offers, so a rule for いかが that spread to them would fail here.
TEST_F(ConstructionFamilyTest, AnOfferAsksHowAboutTheThing) { ExpectAll(kOffers); }

// の and the place noun go into the preposition together: 机の上に is 'on the desk', with no separate
// word left for 上.
TEST_F(ConstructionFamilyTest, APlaceAfterTheGenitiveIsItsPreposition) { ExpectAll(kPlaces); }

// 'Too' ends the English sentence whether も followed the object, as in 英語も, or the subject, as in
// 私も. What the noun does must therefore still come from its place in the sentence, as も has taken
// the spot of が or を.
TEST_F(ConstructionFamilyTest, AlsoGoesWithTheNounItFollows) { ExpectAll(kAlso); }

// The table goes beyond the copula to comparisons, 'only' and 'never', so a failure here can lie
// in any of these; the printed label tells which.
TEST_F(ConstructionFamilyTest, TheCopulaIsDeniedInEveryTense) { ExpectAll(kNegation); }

// Japanese has no articles and seldom marks a plural, so the expected 'a', 'the', 'my' or plural
// ending has to come from the noun, its number word, the verb and the doer.
TEST_F(ConstructionFamilyTest, ArticlesAndPluralsFollowTheNoun) { ExpectAll(kArticlesAndPlurals); }

// Context decides between near equals: 三時過ぎ is 'after three', with no 'o'clock', while 食事の後 is
// 'after the meal', with an article.
TEST_F(ConstructionFamilyTest, NumbersAndTimesAreReadInContext) { ExpectAll(kNumbersAndTimes); }

} // namespace
