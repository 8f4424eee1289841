#pragma once
// How far each object the game draws can move in one tick by the rules: what smooth motion
// (media/blend.h) takes for a move and not for a slot reused.

#include "media/blend.h"

MoveLimits tick_move_limits();
