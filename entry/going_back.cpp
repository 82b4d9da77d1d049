#include "entry/going_back.h"

#include <array>

namespace travex {

namespace {

// For each flag: left as it is, cleared (the screen is passed over once;
// for loadsFromFirst: the load table opens on the last condition) or set.
enum class Flag { keep, clear, set };

struct Back {
  Flag opening, counts, lengths, loads, options, loadsFromFirst;
};

constexpr auto K = Flag::keep, C = Flag::clear, S = Flag::set;

// PgUp on:                             opening counts lengths loads options loadsFromFirst
constexpr std::array<Back, 4> backTable{{
    /* counts: to the opening */        {K,      S,     C,      C,    C,      K},
    /* span lengths: to the counts */   {C,      K,     S,      C,    C,      K},
    /* load table: to the lengths */    {C,      C,     K,      S,    C,      K},
    /* drawing options: to the loads */ {C,      C,     C,      K,    S,      C},
}};

void apply(Flag flag, float& value) {
  if (flag != Flag::keep) value = flag == Flag::set ? 1.0f : 0.0f;
}

}  // namespace

void goBack(BackFrom screen, ScreenFlags& flags) {
  const Back& back = backTable[static_cast<std::size_t>(screen)];
  apply(back.opening, flags.showOpening);
  apply(back.counts, flags.showCounts);
  apply(back.lengths, flags.showLengths);
  apply(back.loads, flags.showLoads);
  apply(back.options, flags.showOptions);
  apply(back.loadsFromFirst, flags.loadsFromFirst);
}

}  // namespace travex
