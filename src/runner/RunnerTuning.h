#pragma once

// How the runner moves, in one place: the runner plays it, a bolt's hit reads its boost from it,
// and the bot plans its swipes with it (from the runner it sees), so a change here moves all
// three together.
struct RunnerTuning {
  // A jump spans this many units of track at any speed, and lasts this long standing.
  float jumpLength = 5;
  float standingJumpSeconds = 1;
  // The sideways step and the slide onto a curve's line go at most this fast, in units a second.
  // The step eases in: it aims at the point a lane's width across from where the swipe was
  // read, a point the runner runs on past, so the slide is quick at first and slows as the
  // point falls behind.
  float sidewaysSpeed = 15;
  // A swipe is a touch that has travelled this fraction of the screen's width.
  float swipeFraction = 0.01f;
  // A bolt that hits the runner speeds it up by this much.
  float boltBoost = 2;
  // The frames a second the game is played at: a swipe is read in the second frame of its touch.
  float frameRate = 60;
};
