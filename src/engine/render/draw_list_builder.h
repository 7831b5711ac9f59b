#pragma once
// Builds each frame's draw list from the scenes: one top-down walk over the active and the kept-across-
// loads scene with world matrices worked out once per object, then a world pass per camera (sprites,
// lines and particles, culled to the camera and sorted by sorting layer, order and tree order) and the
// canvases' interface (images simple, sliced and filled, raw images, text) as a screen-space overlay.
//
// Attached, it is the cameras' renderer (so each camera's before and after render hooks run around its
// pass); whoever presents the frame calls finish() and hands the list to a render backend.
#include <vector>

#include "engine/math/matrix.h"
#include "engine/render/draw_list.h"
#include "engine/scene/handle.h"

namespace engine {

class Camera;
class Canvas;
class Component;
class GameObject;
class SpriteCatalogue;

class DrawListBuilder {
public:
    explicit DrawListBuilder(SpriteCatalogue& catalogue) : _catalogue(catalogue) {}
    ~DrawListBuilder();
    DrawListBuilder(const DrawListBuilder&) = delete;
    DrawListBuilder& operator=(const DrawListBuilder&) = delete;

    // The whole frame without the frame loop: every enabled camera in render order, then the overlay.
    const DrawList& build();

    // Appends one camera's world pass to the frame being built (walking the scenes first, once a frame).
    void add_camera(const Camera& camera);
    // Appends the overlay and closes the frame; the next add_camera starts a new one.
    const DrawList& finish();
    // The frame last finished (until the next one starts).
    const DrawList& list() const { return _list; }

    // Becomes the cameras' renderer until detach (or destruction).
    void attach();
    void detach();

private:
    struct WorldEntry {
        const Component* component;
        Mat4 world;
        int tree;
    };
    struct CanvasEntry {
        const Component* graphic;
        Mat4 world;
        int tree;
    };
    struct CanvasGroup {
        const Canvas* canvas;
        size_t first, last;  // entries [first, last)
    };

    void walk();
    void visit(const GameObject& object, const Mat4& parent, const Canvas* canvas);
    void add_world_entry(const WorldEntry& entry, const Camera& camera, int pass);
    void add_graphic(const CanvasEntry& entry, int pass, int order);

    SpriteCatalogue& _catalogue;
    DrawList _list;
    bool _open = false;
    int _camera_passes = 0;
    int _tree = 0;
    std::vector<WorldEntry> _world;
    std::vector<CanvasEntry> _interface;
    std::vector<CanvasGroup> _canvases;
    bool _attached = false;
};

}  // namespace engine
