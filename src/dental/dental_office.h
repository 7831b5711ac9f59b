#pragma once
// DentalOffice: the surgery block: the chair and the places where the patient is put.
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"
#include "framework/core/sserializable.h"

class DentalOffice : public Vesper::SSerializable {
public:
    engine::Ref<engine::Transform> chair;
    // Where the patient is first placed, and where it sits for the treatment.
    engine::Ref<engine::Transform> start_placement;
    engine::Ref<engine::Transform> treat_placement;
    // The treatment place of patients whose object name contains "Girl".
    engine::Ref<engine::Transform> hare_girl_treat_placement;
    // The chair's local placement before and during the treatment.
    engine::Ref<engine::Transform> chair_start_placement;
    engine::Ref<engine::Transform> chair_treat_placement;

    // Puts the chair back at its start placement (local position, rotation and scale).
    void reset();

    void remap(const engine::CloneMap& map) override;
};
