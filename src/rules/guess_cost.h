#pragma once

// What a guess cost against perfect play from the same position, in turns
// on average over the codes still possible.
struct GuessCost {
  double turns = 0;
  bool exact = false;  // else an estimate, where there is no exact figure or the search gave up
  // Exact as a lower bound only: the search stopped once the guess was
  // shown to cost this much or more.
  bool at_least = false;
  // The guess leaves codes that no play can break in the turns left, so
  // that no average of turns exists: turns is then no figure.
  bool unbreakable = false;
  // And so does every other guess: the codes were past breaking in time
  // before it. A better guess then is one that leaves fewest unbroken.
  bool past_breaking = false;
  // How many codes at best go unbroken so, where that was found; 0 where not.
  int lost = 0;
  // A best guess at the position, by its index among the solver's codes;
  // -1 where none was found. An estimate's is the solver's own choice.
  int better = -1;
  bool better_exact = false;

  // Made by what the figure is, never by bare flags.
  static GuessCost exactly(double turns) {
    GuessCost cost;
    cost.turns = turns;
    cost.exact = true;
    return cost;
  }
  static GuessCost estimate(double turns) {
    GuessCost cost;
    cost.turns = turns;
    return cost;
  }
  // Exact as a lower bound: it costs this much or more.
  static GuessCost no_less_than(double turns) {
    GuessCost cost = exactly(turns);
    cost.at_least = true;
    return cost;
  }
};
