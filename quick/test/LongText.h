// What the quick translator's long-text test and benchmark share: one line of made-up English
// sentences of a given length, and a watch on the GUI thread's event loop that keeps the
// longest time between two of its turns.
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <cstddef>
#include <string>

namespace quick::testing {

// Ordinary sentences, varied, one after another with no line end.
inline std::u16string MadeUpLine(std::size_t length)
{
    static const char16_t* const subjects[] = {u"The old ferryman", u"A quiet student", u"Our neighbour",
                                               u"The young doctor", u"My brother", u"The baker's daughter",
                                               u"A tired traveller"};
    static const char16_t* const verbs[] = {u"reads", u"carries", u"finds", u"paints", u"buys", u"sells"};
    static const char16_t* const things[] = {u"a red book", u"the small boat", u"an old map", u"a warm coat",
                                             u"the blue bicycle"};
    static const char16_t* const places[] = {u"in the garden", u"near the station", u"at the market",
                                             u"by the river", u"after school"};
    std::u16string text;
    for (std::size_t i = 0; text.size() < length; ++i) {
        text += std::u16string(subjects[i % 7]) + u' ' + verbs[i % 6] + u' ' + things[i % 5] + u' ' + places[i % 4] +
                u". ";
    }
    text.resize(length);
    return text;
}

// Counts the event loop's turns while it lives and keeps the longest gap between two: a timer
// with no interval fires once every turn.
class EventLoopGaps {
public:
    EventLoopGaps()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longestMs_ = std::max(longestMs_, clock_.restart());
            ++turns_;
        });
        timer_.start(0);
        clock_.start();
    }
    qint64 LongestMs() const { return longestMs_; }
    long Turns() const { return turns_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longestMs_ = 0;
    long turns_ = 0;
};

} // namespace quick::testing
