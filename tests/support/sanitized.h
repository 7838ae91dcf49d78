#pragma once

// Under the sanitizers every step of a search costs many times more: the
// exhaustive checks run whole in the optimised build, and the sanitizers
// check the same code on less.
#ifdef KOLORWRIGHT_SANITIZED
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
