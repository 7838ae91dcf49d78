#pragma once

// What a guess cost against perfect play from the same position, in turns
// on average over the codes still possible.
struct GuessCost {
  double turns = 0;
  bool exact = false;  // else an estimate, where there is no exact figure or the search gave up
  // Exact as a lower bound only: the search stopped once the guess was
  // shown to cost this much or more.
  bool at_least = false;

  // Made by what the figure is, never by bare flags.
  static GuessCost exactly(double turns) { return GuessCost{turns, true, false}; }
  static GuessCost estimate(double turns) { return GuessCost{turns, false, false}; }
  // Exact as a lower bound: it costs this much or more.
  static GuessCost no_less_than(double turns) { return GuessCost{turns, true, true}; }
};
