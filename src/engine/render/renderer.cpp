#include "engine/render/renderer.h"

#include "engine/render/sorting_layers.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other), _sorting_layer_id(other._sorting_layer_id), _sorting_order(other._sorting_order) {
    _slots.reserve(other._slots.size());
    for (const Slot& s : other._slots) _slots.push_back({s.material, false});
}

std::string Renderer::sorting_layer_name() const { return SortingLayers::name_of(_sorting_layer_id); }

void Renderer::set_sorting_layer_name(std::string_view name) { _sorting_layer_id = SortingLayers::id_of(name); }

std::shared_ptr<Material> Renderer::shared_material() const {
    return _slots.empty() ? nullptr : _slots.front().material;
}

void Renderer::set_shared_material(std::shared_ptr<Material> material) {
    if (_slots.empty()) _slots.emplace_back();
    _slots.front() = {std::move(material), false};
}

std::shared_ptr<Material> Renderer::material() {
    if (_slots.empty()) _slots.emplace_back();
    return own_instance(_slots.front());
}

void Renderer::set_material(std::shared_ptr<Material> material) {
    if (!_slots.empty() && _slots.front().own && _slots.front().material == material) return;
    set_shared_material(std::move(material));
}

std::vector<std::shared_ptr<Material>> Renderer::shared_materials() const {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(_slots.size());
    for (const Slot& s : _slots) out.push_back(s.material);
    return out;
}

void Renderer::set_shared_materials(std::vector<std::shared_ptr<Material>> materials) {
    _slots.clear();
    for (auto& m : materials) _slots.push_back({std::move(m), false});
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(_slots.size());
    for (Slot& s : _slots) out.push_back(own_instance(s));
    return out;
}

bool Renderer::owns_material(int index) const {
    return index >= 0 && index < material_count() && _slots[static_cast<size_t>(index)].own;
}

std::shared_ptr<Material> Renderer::own_instance(Slot& slot) {
    if (slot.own) return slot.material;
    auto instance = slot.material ? std::make_shared<Material>(*slot.material) : std::make_shared<Material>();
    instance->set_name(instance->name() + " (Instance)");
    slot = {std::move(instance), true};
    return slot.material;
}

}  // namespace engine
