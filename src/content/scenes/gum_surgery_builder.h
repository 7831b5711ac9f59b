#pragma once
// The gum surgery's parts of the "Game" scene: the close-up of the gum in its two variants (one laid out
// round an elephant's trunk, one for every other animal), each with its abscess, cut, pus, markers and
// target collider; and the gum-surgery details of the tray's tools (the syringe's fill, plunger and
// puncture, the cotton-wool pieces with their soaked look).
class DentalTool;
class GumSurgery;

namespace content {

// The close-up at the top of the scene, hidden until the x-ray finds the abscess.
GumSurgery* build_gum_surgery();

// The syringe's fill, plunger and puncture spot.
void add_syringe_parts(DentalTool& syringe);
// The pieces of cotton wool the player drags, shown with the tray's cotton-wool dish.
void add_cottonwool_pieces(DentalTool& dish);

}  // namespace content
