#pragma once
// Smooth motion's picture between two ticks: the two consecutive ticks' lists blended. An object
// the older list shows too (the same tag, the same kind of item, the n-th such item of each list)
// and that moved no farther than one tick allows is drawn part of the way along its move;
// everything else is drawn as the newer tick has it: text, the HUD's readouts and the pictures that
// do not move by the rules, objects that are new, and objects that jumped farther than a tick
// allows, which are slots reused (a rock returning at the top, a new shot in a freed slot, a star
// wrapping round, a new burst of particles). What only the older tick showed is gone.

#include <array>
#include <vector>

#include "media/draw_list.h"

// The farthest an object moves in one tick along each axis, by the game's rules.
struct TickMove {
  double dx = 0.0, dy = 0.0;
};
// By DrawObject; an object that moves neither way is never blended.
using MoveLimits = std::array<TickMove, DRAW_OBJECT_COUNT>;

class ListBlender {
 public:
  // Into `out`: the newer list with each object that carries on from the older one placed `share`
  // of its way from where the older tick drew it (0) to where the newer one draws it (1, exactly
  // the newer list). Every item keeps the newer list's order, colour and picture.
  void blend(const DrawList& older, const DrawList& newer, double share, const MoveLimits& limits, DrawList& out);

 private:
  // Per item of the older list: already matched to one of the newer list.
  std::vector<bool> taken_;
};
