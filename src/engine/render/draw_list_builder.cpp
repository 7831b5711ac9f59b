#include "engine/render/draw_list_builder.h"

#include <algorithm>
#include <cassert>

#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_quads.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

int shine_location_id() {
    static const int id = Material::property_id(Material::SHINE_LOCATION);
    return id;
}

// Overlay passes come after every camera pass, whatever the number of cameras.
constexpr int OVERLAY_PASS = 1 << 20;

bool drawn_in_world(const Component& c) {
    return dynamic_cast<const SpriteRenderer*>(&c) || dynamic_cast<const LineRenderer*>(&c) ||
           dynamic_cast<const ParticleSystem*>(&c);
}

}  // namespace

DrawListBuilder::~DrawListBuilder() { detach(); }

const DrawList& DrawListBuilder::build() {
    for (const Ref<Camera>& camera : cameras().all())
        if (camera) add_camera(*camera);
    return finish();
}

void DrawListBuilder::walk() {
    _list.clear();
    _world.clear();
    _interface.clear();
    _canvases.clear();
    _camera_passes = 0;
    _tree = 0;
    const Mat4 identity = Mat4::identity();
    scenes().for_each_root([&](GameObject& root) { visit(root, identity, nullptr); });
    _open = true;
}

void DrawListBuilder::visit(const GameObject& object, const Mat4& parent, const Canvas* canvas) {
    if (!object.active_in_hierarchy()) return;
    const Transform& t = object.transform();
    const Mat4 world = parent * Mat4::trs(t.local_position(), t.local_rotation(), t.local_scale());
    if (!canvas) {
        if (const auto* c = object.get_component<Canvas>(); c && c->is_active_and_enabled()) {
            canvas = c;
            _canvases.push_back({c, _interface.size(), _interface.size()});
        }
    }
    for (const auto& component : object.components()) {
        if (!component->is_active_and_enabled()) continue;
        if (canvas) {
            if (dynamic_cast<const Graphic*>(component.get())) _interface.push_back({component.get(), world, _tree++});
        } else if (drawn_in_world(*component)) {
            _world.push_back({component.get(), world, _tree++});
        }
    }
    for (const auto& child : object.children()) visit(*child, world, canvas);
    if (canvas && !_canvases.empty() && _canvases.back().canvas == canvas) _canvases.back().last = _interface.size();
}

void DrawListBuilder::add_camera(const Camera& camera) {
    if (!_open) walk();
    const int pass = _camera_passes++;
    const size_t first = _list.items.size();
    for (const WorldEntry& entry : _world) add_world_entry(entry, camera, pass);
    std::stable_sort(_list.items.begin() + static_cast<std::ptrdiff_t>(first), _list.items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
}

void DrawListBuilder::add_world_entry(const WorldEntry& entry, const Camera& camera, int pass) {
    const ScreenProjection to_screen(camera, screen().height());
    QuadSink sink(_list, to_screen.clip());
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(entry.component)) {
        if (sprite->sprite().empty()) return;
        const int layer = sprite->sorting_layer_id();
        const SortKey key{pass, SortingLayers::order_of(layer), sprite->sorting_order(), entry.tree};
        const SpriteFrame& frame = _catalogue.resolve(sprite->sprite());
        const std::shared_ptr<Material> material = sprite->shared_material();
        Color tint = sprite->color();
        if (material) tint = tint * material->color();
        sink.begin(DrawItem::Source::Sprite, layer, frame.name);
        add_sprite_quad(sink, to_screen, entry.world, frame, tint, sprite->flip_x(), sprite->flip_y(), key);
        // A shining material lights a band across the sprite, drawn right after it.
        if (material && material->is_keyword_enabled(Material::SHINE_KEYWORD)) {
            sink.begin(DrawItem::Source::Shine, layer, frame.name);
            add_shine_quad(sink, to_screen, entry.world, frame, sprite->flip_x(), sprite->flip_y(),
                           material->get_float(shine_location_id()), key);
        }
    } else if (const auto* line = dynamic_cast<const LineRenderer*>(entry.component)) {
        const SortKey key{pass, SortingLayers::order_of(line->sorting_layer_id()), line->sorting_order(), entry.tree};
        sink.begin(DrawItem::Source::Fill, line->sorting_layer_id());
        add_line_quads(sink, to_screen, *line, entry.world, key);
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(entry.component)) {
        // On the sorting layer and order of the particle renderer beside them, like sprites; without one,
        // on the Default layer, order 0.
        const auto* renderer = particles->game_object().get_component<ParticleSystemRenderer>();
        const int layer = renderer ? renderer->sorting_layer_id() : SortingLayers::DEFAULT_ID;
        const SortKey key{pass, SortingLayers::order_of(layer), renderer ? renderer->sorting_order() : 0, entry.tree};
        add_particle_quads(sink, to_screen, *particles, layer, key);
    }
}

const DrawList& DrawListBuilder::finish() {
    if (!_open) walk();
    _list.width = screen().width();
    _list.height = screen().height();
    std::vector<size_t> order(_canvases.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return _canvases[a].canvas->sorting_order() < _canvases[b].canvas->sorting_order();
    });
    int pass = OVERLAY_PASS;
    for (const size_t i : order) {
        const CanvasGroup& group = _canvases[i];
        for (size_t e = group.first; e < group.last; ++e)
            add_graphic(_interface[e], pass, group.canvas->sorting_order());
        ++pass;
    }
    _open = false;
    return _list;
}

void DrawListBuilder::add_graphic(const CanvasEntry& entry, int pass, int order) {
    const auto* graphic = static_cast<const Graphic*>(entry.graphic);
    const auto* rect = graphic->game_object().get_component<RectTransform>();
    if (!rect) return;
    const ScreenProjection to_screen = ScreenProjection::overlay(screen().width(), screen().height());
    QuadSink sink(_list, to_screen.clip());
    const SortKey key{pass, 0, order, entry.tree};
    const Rect local = rect->rect();
    if (const auto* image = dynamic_cast<const Image*>(graphic)) {
        const SpriteFrame* frame = image->sprite().empty() ? nullptr : &_catalogue.resolve(image->sprite());
        if (frame)
            sink.begin(DrawItem::Source::Sprite, DrawItem::NO_LAYER, frame->name);
        else
            sink.begin(DrawItem::Source::Fill);
        add_image_quads(sink, to_screen, entry.world, local, *image, frame, key);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(graphic)) {
        if (raw->texture().empty()) return;
        const SpriteFrame& frame = _catalogue.resolve(raw->texture());
        sink.begin(DrawItem::Source::Sprite, DrawItem::NO_LAYER, frame.name);
        add_raw_image_quad(sink, to_screen, entry.world, local, frame, raw->uv_rect(), raw->color(), key);
    } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
        sink.begin(DrawItem::Source::Text);
        add_text_item(sink, to_screen, entry.world, local, *text, key);
    }
}

void DrawListBuilder::attach() {
    cameras().set_renderer([this](Camera& camera) { add_camera(camera); });
    _attached = true;
}

void DrawListBuilder::detach() {
    if (!_attached) return;
    cameras().set_renderer(nullptr);
    _attached = false;
}

}  // namespace engine
