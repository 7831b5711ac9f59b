// The tween component kinds: what each animates, its backward run and its reset.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/game_fixture.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/tween/stween_alpha.h"
#include "presentation/tween/stween_bezier_ui.h"
#include "presentation/tween/stween_emission.h"
#include "presentation/tween/stween_image_color.h"
#include "presentation/tween/stween_move.h"
#include "presentation/tween/stween_move_ui.h"
#include "presentation/tween/stween_raw_image_color.h"
#include "presentation/tween/stween_rotate.h"
#include "presentation/tween/stween_rotate_euler.h"
#include "presentation/tween/stween_scale.h"
#include "presentation/tween/stween_sprite_color.h"
#include "presentation/tween/stween_text_color.h"

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

class STweenKindsTest : public testing_support::GameTest {
protected:
    static void quarter_frames(int count) { run_frames(count, 0.25f); }

    // Adds a linear tween component of kind T to `o`.
    template <class T>
    static T* add(GameObject* o) {
        T* t = o->add_component<T>();
        t->tween_type = engine::Ease::Linear;
        return t;
    }

    static void expect_near(Vec3 a, Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-5f);
        EXPECT_NEAR(a.y, b.y, 1e-5f);
        EXPECT_NEAR(a.z, b.z, 1e-5f);
    }
    static void expect_near(Quat a, Quat b) { EXPECT_LT(Quat::angle(a, b), 0.01f); }

    // What the update listeners were told. Members, because disabling at tear-down resets (and so
    // applies) once more.
    std::vector<Vec3> seen3;
    std::vector<Vec2> seen2;
    std::vector<Quat> seen_q;
};

TEST_F(STweenKindsTest, ScaleAddsWhenRelativeFromTheScaleAtTheRealStart) {
    GameObject* o = GameObject::create("o");
    auto* s = add<STweenScale>(o);
    s->scale = {0.2f, 0.2f, 0};
    s->set_on_update([this](Vec3 v) { seen3.push_back(v); });
    s->start_tween();
    quarter_frames(4);
    EXPECT_EQ(o->transform().local_scale(), (Vec3{1.2f, 1.2f, 1}));  // added, not multiplied
    EXPECT_EQ(seen3.back(), o->transform().local_scale());

    // The start is taken when the delay is over, not when the run is asked for.
    o->transform().set_local_scale(Vec3::one());
    s->relative = false;
    s->scale = {3, 3, 3};
    s->delay = 0.5f;
    s->start_tween();
    quarter_frames(1);
    o->transform().set_local_scale({2, 2, 2});
    quarter_frames(3);  // the delay ends, then half the run
    EXPECT_EQ(o->transform().local_scale(), (Vec3{2.5f, 2.5f, 2.5f}));
}

TEST_F(STweenKindsTest, ScaleResetOfAnInterfaceElementBeforeAnyRunKeepsItsScale) {
    GameObject* ui = GameObject::create("panel");
    ui->add_component<engine::RectTransform>();
    ui->transform().set_local_scale({0.5f, 0.5f, 1});
    auto* s = add<STweenScale>(ui);
    s->scale = {1, 1, 0};
    s->reset_to_initial();
    EXPECT_EQ(ui->transform().local_scale(), (Vec3{0.5f, 0.5f, 1}));

    s->start_tween();
    quarter_frames(2);
    s->reset_to_initial();
    EXPECT_FALSE(s->is_tweening());
    EXPECT_EQ(ui->transform().local_scale(), (Vec3{0.5f, 0.5f, 1}));

    // A world object without a run has nothing to reset.
    GameObject* o = GameObject::create("o");
    o->transform().set_local_scale({3, 3, 3});
    add<STweenScale>(o)->reset_to_initial();
    EXPECT_EQ(o->transform().local_scale(), (Vec3{3, 3, 3}));
}

TEST_F(STweenKindsTest, MoveInLocalOrWorldSpaceAndBackToTheCapturedStart) {
    GameObject* parent = GameObject::create("parent");
    parent->transform().set_position({10, 0, 0});
    GameObject* o = GameObject::create("o", &parent->transform());
    auto* m = add<STweenMove>(o);
    m->world_space = false;
    m->position = {1, 2, 0};
    m->start_tween();
    quarter_frames(4);
    EXPECT_EQ(o->transform().local_position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(o->transform().position(), (Vec3{11, 2, 0}));

    // Back from wherever it is now, applied at once, to the position of the last forward start.
    o->transform().set_local_position({5, 6, 0});
    m->tween_to_initial();
    EXPECT_EQ(o->transform().local_position(), (Vec3{5, 6, 0}));
    quarter_frames(2);
    EXPECT_EQ(o->transform().local_position(), (Vec3{2.5f, 3, 0}));
    quarter_frames(2);
    EXPECT_EQ(o->transform().local_position(), Vec3::zero());

    m->world_space = true;
    m->relative = true;
    m->position = {0, 0, 4};
    m->start_tween();
    quarter_frames(4);
    EXPECT_EQ(o->transform().position(), (Vec3{10, 0, 4}));

    // Without a forward run there is no start to go back to.
    EXPECT_TRUE(add<STweenMove>(GameObject::create("idle"))->tween_to_initial().empty());
}

TEST_F(STweenKindsTest, MoveUIAnimatesTheAnchoredPositionAndResetsToItsStart) {
    GameObject* o = GameObject::create("button");
    auto* rect = o->add_component<engine::RectTransform>();
    rect->set_anchored_position({10, 20});
    auto* m = add<STweenMoveUI>(o);
    m->relative = true;
    m->position = {0, -40};
    m->set_OnUpdate([this](Vec2 v) { seen2.push_back(v); });
    m->start_tween();
    quarter_frames(2);
    EXPECT_EQ(rect->anchored_position(), (Vec2{10, 0}));
    m->reset_to_initial();
    EXPECT_EQ(rect->anchored_position(), (Vec2{10, 20}));
    EXPECT_FALSE(m->is_tweening());
    EXPECT_EQ(seen2, (std::vector<Vec2>{{10, 20}, {10, 10}, {10, 0}, {10, 20}}));

    m->start_tween();
    quarter_frames(4);
    m->tween_to_initial();
    quarter_frames(4);
    EXPECT_EQ(rect->anchored_position(), (Vec2{10, 20}));
}

TEST_F(STweenKindsTest, RotationsInterpolateClampedAndTheEulerKindRunsBack) {
    GameObject* o = GameObject::create("o");
    auto* r = add<STweenRotate>(o);
    r->end_rotation = Quat::euler(0, 0, 90);
    r->tween_type = engine::Ease::OutBack;  // overshoots, but a rotation stops at its end
    r->set_on_update([this](Quat q) { seen_q.push_back(q); });
    r->start_tween();
    quarter_frames(3);
    expect_near(o->transform().rotation(), Quat::euler(0, 0, 90));
    quarter_frames(1);
    expect_near(o->transform().rotation(), Quat::euler(0, 0, 90));
    EXPECT_EQ(seen_q.size(), 4u);
    EXPECT_TRUE(r->tween_to_initial().empty());

    GameObject* e = GameObject::create("e");
    e->transform().set_rotation(Quat::euler(0, 0, 10));
    auto* re = add<STweenRotateEuler>(e);
    EXPECT_TRUE(re->tween_to_initial().empty());  // nothing captured yet
    re->end_rotation = {0, 0, 70};
    re->start_tween();
    quarter_frames(2);
    expect_near(e->transform().rotation(), Quat::euler(0, 0, 40));
    quarter_frames(2);
    expect_near(e->transform().rotation(), Quat::euler(0, 0, 70));
    re->tween_to_initial();
    quarter_frames(4);
    expect_near(e->transform().rotation(), Quat::euler(0, 0, 10));
}

TEST_F(STweenKindsTest, AlphaFadesEveryOwnMaterialAndKeepsTheColour) {
    GameObject* o = GameObject::create("pus");
    auto* mr = o->add_component<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Material>("shared");
    shared->set_color({0.2f, 0.4f, 0.6f, 1});
    mr->set_shared_materials({shared, shared});
    auto* a = add<STweenAlpha>(o);
    a->start_alpha = 1;
    a->end_alpha = 0;
    a->start_tween();
    quarter_frames(2);
    for (const auto& m : mr->materials()) EXPECT_EQ(m->color(), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(shared->color().a, 1.0f);  // other renderers sharing it are untouched

    // Without a mesh renderer nothing is applied, and the run still completes.
    auto* bare = add<STweenAlpha>(GameObject::create("bare"));
    bool done = false;
    bare->set_on_complete([&] { done = true; });
    bare->start_tween();
    quarter_frames(4);
    EXPECT_TRUE(done);
}

TEST_F(STweenKindsTest, EmissionSwitchesEmissionOnInTheFirstRendererBelow) {
    GameObject* o = GameObject::create("tooth");
    GameObject* glow = GameObject::create("glow", &o->transform());
    auto* sr = glow->add_component<engine::SpriteRenderer>();
    auto* e = add<STweenEmission>(o);
    EXPECT_EQ(e->target_renderer.get(), sr);
    e->start_color = Color::black();
    e->end_color = {1, 0, 0, 1};
    e->start_tween();
    EXPECT_TRUE(sr->material()->is_keyword_enabled("_EMISSION"));
    quarter_frames(2);
    EXPECT_EQ(sr->material()->get_color("_EmissionColor"), (Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(STweenEmission::emission_color, engine::Material::property_id("_EmissionColor"));
}

// The colour of the visual of kind T on `o`; an impossible colour when there is none.
template <class T>
Color color_of(GameObject* o) {
    const T* visual = o->get_component<T>();
    return visual ? visual->color() : Color{-1, -1, -1, -1};
}

struct ColorCase {
    std::string name;
    std::function<STweenColorBase*(GameObject*)> add;  // adds the visual and the tween
    std::function<Color(GameObject*)> read;
};

class STweenColorTest : public STweenKindsTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(STweenColorTest, TweensTheVisualsColourThereAndBack) {
    GameObject* o = GameObject::create("o");
    STweenColorBase* t = GetParam().add(o);
    t->tween_type = engine::Ease::Linear;
    t->start_color = {0, 0, 0, 1};
    t->end_color = {1, 0.5f, 0, 0};
    t->start_tween();
    quarter_frames(2);
    EXPECT_EQ(GetParam().read(o), (Color{0.5f, 0.25f, 0, 0.5f}));
    quarter_frames(2);
    EXPECT_EQ(GetParam().read(o), (Color{1, 0.5f, 0, 0}));
    t->tween_to_initial();
    quarter_frames(4);
    EXPECT_EQ(GetParam().read(o), (Color{0, 0, 0, 1}));
}

INSTANTIATE_TEST_SUITE_P(Visuals, STweenColorTest,
                         ::testing::Values(ColorCase{"Image",
                                                     [](GameObject* o) -> STweenColorBase* {
                                                         o->add_component<engine::Image>();
                                                         return o->add_component<STweenImageColor>();
                                                     },
                                                     color_of<engine::Image>},
                                           ColorCase{"RawImage",
                                                     [](GameObject* o) -> STweenColorBase* {
                                                         o->add_component<engine::RawImage>();
                                                         return o->add_component<STweenRawImageColor>();
                                                     },
                                                     color_of<engine::RawImage>},
                                           ColorCase{"Sprite",
                                                     [](GameObject* o) -> STweenColorBase* {
                                                         o->add_component<engine::SpriteRenderer>();
                                                         return o->add_component<STweenSpriteColor>();
                                                     },
                                                     color_of<engine::SpriteRenderer>},
                                           ColorCase{"Text",
                                                     [](GameObject* o) -> STweenColorBase* {
                                                         o->add_component<engine::Text>();
                                                         return o->add_component<STweenTextColor>();
                                                     },
                                                     color_of<engine::Text>}),
                         [](const ::testing::TestParamInfo<ColorCase>& p) { return p.param.name; });

TEST_F(STweenKindsTest, ColourResets) {
    // An image goes back to the colour it had at creation, not to start_color.
    GameObject* o = GameObject::create("hint");
    auto* image = o->add_component<engine::Image>();
    image->set_color({0.1f, 0.2f, 0.3f, 1});
    auto* ic = add<STweenImageColor>(o);
    ic->start_color = Color::white();
    ic->end_color = Color::clear();
    ic->start_tween();
    quarter_frames(2);
    ic->reset_to_initial();
    EXPECT_EQ(image->color(), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FALSE(ic->is_tweening());

    // A sprite goes to start_color and stays there: the run is stopped.
    GameObject* s = GameObject::create("glow");
    auto* sr = s->add_component<engine::SpriteRenderer>();
    auto* sc = add<STweenSpriteColor>(s);
    sc->start_color = {1, 0, 0, 1};
    sc->end_color = {0, 0, 1, 1};
    sc->start_tween();
    quarter_frames(2);
    sc->reset_to_initial();
    EXPECT_EQ(sr->color(), (Color{1, 0, 0, 1}));
    quarter_frames(1);
    EXPECT_EQ(sr->color(), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(sc->is_tweening());
}

TEST_F(STweenKindsTest, BezierMovesAlongTheSplineAndBack) {
    GameObject* path = GameObject::create("path");
    auto* spline = path->add_component<BezierSpline>();
    spline->points = {{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}};  // a straight line eased by the curve
    GameObject* o = GameObject::create("icon");
    o->add_component<engine::RectTransform>();
    o->transform().set_position({9, 9, 0});
    auto* b = add<STweenBezierUI>(o);
    b->spline = spline;
    b->set_OnUpdate([this](Vec2 p) { seen2.push_back(p); });
    b->start_tween();
    EXPECT_EQ(o->transform().position(), Vec3::zero());  // at the start at once
    quarter_frames(2);
    EXPECT_EQ(o->transform().position(), (Vec3{2, 0, 0}));
    quarter_frames(2);
    EXPECT_EQ(o->transform().position(), (Vec3{4, 0, 0}));
    EXPECT_EQ(seen2.back(), (Vec2{4, 0}));
    b->tween_to_initial();
    quarter_frames(4);
    EXPECT_EQ(o->transform().position(), Vec3::zero());
    o->transform().set_position({1, 1, 1});
    b->reset_to_initial();
    EXPECT_EQ(o->transform().position(), Vec3::zero());

    // A spline without a whole curve moves nothing and says so.
    spline->points.resize(3);
    engine::log::Capture capture;
    o->transform().set_position({1, 1, 1});
    b->start_tween();
    quarter_frames(4);
    EXPECT_EQ(o->transform().position(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(capture.contains("no whole curve"));

    // Without a layout rectangle there is no backward run.
    EXPECT_TRUE(add<STweenBezierUI>(GameObject::create("plain"))->tween_to_initial().empty());
}

}  // namespace
