#pragma once

namespace skerry::testing {

// A short match on seed 1 played with the player's own commands, as the screen's controls give
// them: a paid draw, a tower built from the hand, a wave started and met, a cell tapped twice
// mid-wave, an island explored, a second draw and a start pressed twice (the second refused). Its
// runs end between logic frames of the default clock and of every other (0.37 s is 22.2 frames),
// and it ends after the first mark, 10 s into the match, with the second wave on the road.
inline constexpr const char* kPlayerScript = R"(run 2.5
set coin 200
draw
take 0
select-card 0
tap-cell 0 0 5 4
use-card
run 0.37
press-start
run 1.234
tap-cell 0 0 5 4
tap-cell 0 0 5 4
until-idle
explore 0
set coin 300
run 2.01
draw
take 0
press-start
press-start
run 3.3
)";

// The clocks a match must not depend on: drawn frames of 1/144, 1/60, 1/30 and 1/20 s, and
// frames of 1/60 s spread by up to 0.012 s either way.
struct Clock {
    const char* name;
    const char* frameDt;
    const char* frameJitter;
};
inline constexpr Clock kClocks[] = {
    {"1/144", "0.0069444444", "0"},        {"1/60", "0.0166666667", "0"},
    {"1/30", "0.0333333333", "0"},         {"1/20", "0.05", "0"},
    {"jittered", "0.0166666667", "0.012"},
};

}  // namespace skerry::testing
