#pragma once
// Draws one frame of a recipe picture by its kind (button, panel, digits, particle, ...).
#include "Painter.h"
#include "Recipe.h"

#include <map>
#include <string>

namespace gen {

using KindFn = void (*)(Canvas&, const PictureRecipe&, const FrameSpec&);
using KindTable = std::map<std::string, KindFn>;

// Kinds of room objects, effects and icons (RoomKinds.cpp).
void addRoomKinds(KindTable& table);
// Kinds of the item popups: price buttons, stat fields, lottery panels (ItemKinds.cpp).
void addItemKinds(KindTable& table);
// Kinds of the running race: track pieces, ground, lines, scenery, ice (RaceKinds.cpp).
void addRaceKinds(KindTable& table);
// Kinds of the pushing contest: arena, counter plates, gem, item box (SlamKinds.cpp).
void addSlamKinds(KindTable& table);
// Kinds of the contest result popup: place badge, trophy slots (ResultKinds.cpp).
void addResultKinds(KindTable& table);

// Kinds of the daily check-in and the partner offers: day card, premium panel, partner tile,
// event badge (AttendKinds.cpp).
void addAttendKinds(KindTable& table);

// The rounded plate of a menu button (shadow, rim, body), filling w x h.
void menuPlate(cairo_t* cr, double w, double h, const Colour& colour);

// False when the kind is unknown.
bool drawFrame(Canvas& canvas, const PictureRecipe& recipe, const FrameSpec& frame);

} // namespace gen
