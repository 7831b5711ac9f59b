#include "content/templates/content_layers.h"

#include "engine/physics/layers.h"
#include "engine/render/sorting_layers.h"

namespace content {

void name_layers() {
    engine::PhysicsLayers& layers = engine::physics_layers();
    layers.set_name(PATIENT_LAYER, "Patient");
    layers.set_name(TOOTH_LAYER, "Tooth");
    layers.set_name(TOOL_LAYER, "Tool");
    layers.set_name(GARBAGE_LAYER, "Garbage");
    layers.set_name(TARGET_LAYER, "Target");
    layers.set_name(PLATE_LAYER, "Plate");
    layers.set_name(XRAY_LAYER, "XRay");
    layers.set_name(PROP_LAYER, "Prop");
    engine::SortingLayers::add("Background");
    engine::SortingLayers::add("Player");
    engine::SortingLayers::add("Front");
    engine::SortingLayers::add("Tools");
}

}  // namespace content
