#pragma once

#include <string>

#include "app/GameSession.h"

namespace skerry {

// What a player sees of the running game, as JSON, for the browser tests that play it with
// taps: they ask where a widget or a cell is on the page and what state the match is in, and
// tap there as a player would. Positions are CSS pixels of the page.
//
//   state              the scene, whether it is loading, the wave, the game state, coins,
//                      health, the cards in the hand, where the top view is, the selected cell
//                      ([island row, island column, row, column] or null), the towers
//                      built, the victory and
//                      game-over panels, frames drawn, and over the last 120 frames the mean
//                      milliseconds of a frame's work and from one frame to the next
//   button NAME        the centre of the first shown, interactable button of that name
//   drawCard           the draw button; startWave the start-wave button
//   handCard           the hand's first card; useCard its Build button
//   freeCell           a free ground cell of the home island, the nearest to its road's exit,
//                      with its address as "cell" (as the state's selected cell)
//   sea                a spot of open sea with no widget over it
//   view               where the view looks, in world units: the ray through the middle of the
//                      main camera's framed area meets the sea's plane (y = 0) at "x", "z";
//                      "top" tells whether the top view the player pans is the live one;
//                      "middle" is that middle on the page
//   free X Y           true when a press at X, Y (CSS pixels) goes to the map, no widget
//                      taking it; false when one does
//   do LINE            gives the match a command of the simulator's script language (see
//                      skerry-sim --help: "set coin 1000", "explore 0", "build 8 0 0 0 0",
//                      "tap-cell 0 0 5 4"...), applied before its next logic frame, as the
//                      app's --script does: for setting up a picture. True when the line is
//                      one command; a message naming what is wrong when it is not
//
// Anything else, or what is not on screen, gives null.
std::string ProbeJson(GameSession& session, float pixelsPerCssPixel, const std::string& query);

// A frame's work and the time since the frame before, for the state's means.
void NoteFrame(double workMilliseconds, double sinceLastMilliseconds);

}  // namespace skerry
