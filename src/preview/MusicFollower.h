// MusicFollower: what the preview's music has to do to stand where the preview clock stands, as pure logic.
//
// The clock counts the moves of its time that the music must make too (PreviewClock::moves); the follower
// remembers the count the music last followed. Asking again gives nothing until the clock moves again, so any
// number of places may bring the music to the clock, and music decoded anew is started at the clock's time
// instead of being moved.
#pragma once

#include <optional>

class MusicFollower {
public:
    enum class Move { Nothing, Start, Seek };

    // The music was decoded anew: the next move starts it.
    void restart() { followed.reset(); }
    // Whether the music has been started since it was decoded.
    bool started() const { return followed.has_value(); }

    // The move that brings the music to a clock that has made `clockMoves` moves; it counts as made.
    Move next(unsigned clockMoves) {
        const Move move = !followed ? Move::Start : *followed != clockMoves ? Move::Seek : Move::Nothing;
        followed = clockMoves;
        return move;
    }

private:
    std::optional<unsigned> followed;
};
