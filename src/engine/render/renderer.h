#pragma once
// Base of everything drawn in the world: sorting (layer and order) and material slots.
//
// Materials are shared until a renderer asks for its own: material() copies the shared material once
// into an instance owned by this renderer, so changing it leaves other renderers alone.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

class Renderer : public Component {
public:
    Renderer() = default;
    // A copy shares the original's current materials; it makes its own instances on first access.
    Renderer(const Renderer& other);

    int sorting_layer_id() const { return _sorting_layer_id; }
    void set_sorting_layer_id(int id) { _sorting_layer_id = id; }
    std::string sorting_layer_name() const;
    // An unknown name puts the renderer on Default (and logs).
    void set_sorting_layer_name(std::string_view name);
    int sorting_order() const { return _sorting_order; }
    void set_sorting_order(int order) { _sorting_order = order; }

    // The first slot's material as it is now (the own instance once there is one); nullptr when none.
    std::shared_ptr<Material> shared_material() const;
    // Puts `material` in the first slot, shared: a later material() copies it again.
    void set_shared_material(std::shared_ptr<Material> material);
    // This renderer's own instance of the first slot, made on first access (an empty slot gets a fresh
    // default material).
    std::shared_ptr<Material> material();
    // Assigning back the renderer's own instance keeps it; any other material is taken as shared.
    void set_material(std::shared_ptr<Material> material);

    std::vector<std::shared_ptr<Material>> shared_materials() const;
    void set_shared_materials(std::vector<std::shared_ptr<Material>> materials);
    // Own instances of every slot, each made on first access.
    std::vector<std::shared_ptr<Material>> materials();
    int material_count() const { return static_cast<int>(_slots.size()); }
    // Whether slot `index` holds this renderer's own instance.
    bool owns_material(int index = 0) const;

private:
    struct Slot {
        std::shared_ptr<Material> material;
        bool own = false;
    };
    std::shared_ptr<Material> own_instance(Slot& slot);

    std::vector<Slot> _slots;
    int _sorting_layer_id = 0;
    int _sorting_order = 0;
};

}  // namespace engine
