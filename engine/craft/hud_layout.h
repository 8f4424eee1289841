#pragma once
// Where the HUD prints and draws, in screen units (origin at the bottom left). The HUD frame
// picture is drawn around these places by the asset generator, which reads this table too, so a
// readout moved here keeps its dark window in the frame. Plain constants: no GL.

// The start of a line of text, on its baseline.
struct HudPoint {
  double x, y;
};

// The frame stands along the right edge while the HUD is in place.
constexpr double HUD_FRAME_LEFT = 0.84;
constexpr double HUD_FRAME_RIGHT = 1.0;

constexpr HudPoint HUD_SCORE_AT = {0.88, 0.87};
// The one HUD text outside the frame, at the bottom left of the playfield.
constexpr HudPoint HUD_MESSAGE_AT = {0.01, 0.02};
constexpr HudPoint HUD_DAMAGE_AT = {0.89, 0.22};
// Shield readouts in side order front, rear, left, right.
constexpr HudPoint HUD_SHIELD_AT[] = {{0.925, 0.32}, {0.925, 0.25}, {0.905, 0.285}, {0.945, 0.285}};
constexpr HudPoint HUD_ENERGY_AT = {0.959, 0.414};
constexpr HudPoint HUD_GUN_LINE_1_AT = {0.91, 0.72};
constexpr HudPoint HUD_GUN_LINE_2_AT = {0.91, 0.705};
constexpr HudPoint HUD_MISSILES_AT = {0.91, 0.68};

// The NAV map picture.
constexpr double HUD_MAP_LEFT = 0.91, HUD_MAP_BOTTOM = 0.47, HUD_MAP_RIGHT = 0.99, HUD_MAP_TOP = 0.63;
// NAV progress: two vertical lines that grow from the bottom by the height over the NAV 1 clock.
constexpr double HUD_PROGRESS_RIGHT = 0.9, HUD_PROGRESS_LEFT = 0.898;
constexpr double HUD_PROGRESS_BOTTOM = 0.455, HUD_PROGRESS_HEIGHT = 0.19;
// Gun energy: a bar from the left as wide as the energy's share of the full width.
constexpr double HUD_ENERGY_BAR_LEFT = 0.875, HUD_ENERGY_BAR_BOTTOM = 0.405, HUD_ENERGY_BAR_WIDTH = 0.12,
                 HUD_ENERGY_BAR_TOP = 0.435;
// Lower left corner of the ship icon, drawn at the fighter's own size.
constexpr HudPoint HUD_ICON_AT = {0.91, 0.25};
