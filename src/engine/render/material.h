#pragma once
// Materials: the look shared by renderers. A main colour, named colour and float properties (such as
// "_EmissionColor" and "_ShineLocation") and shader keywords (such as "_EMISSION"). Plain data for the
// window backend to draw with; nothing here compiles shaders.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/color.h"

namespace engine {

class Material {
public:
    explicit Material(std::string name = "Material") : _name(std::move(name)) {}

    // A sprite whose material has this keyword enabled is drawn with a shine: a bright band across it,
    // placed by the float property SHINE_LOCATION.
    static constexpr std::string_view SHINE_KEYWORD = "_SHINE";
    static constexpr std::string_view SHINE_LOCATION = "_ShineLocation";

    // A process-wide number for a property name, the same for every material; look it up once and keep it.
    static int property_id(std::string_view name);
    static const std::string& property_name(int id);
    // The id of the main colour, "_Color".
    static int main_color_id();

    const std::string& name() const { return _name; }
    void set_name(std::string name) { _name = std::move(name); }
    const std::string& texture() const { return _texture; }
    void set_texture(std::string texture) { _texture = std::move(texture); }

    // Main colour; opaque white until set.
    Color color() const;
    void set_color(Color color) { set_color(main_color_id(), color); }

    // Colour properties; transparent black when the material has never been given the property.
    Color get_color(int id) const;
    Color get_color(std::string_view name) const { return get_color(property_id(name)); }
    void set_color(int id, Color color);
    void set_color(std::string_view name, Color color) { set_color(property_id(name), color); }
    bool has_color(int id) const;

    // Float properties; 0 when never given.
    float get_float(int id) const;
    float get_float(std::string_view name) const { return get_float(property_id(name)); }
    void set_float(int id, float value);
    void set_float(std::string_view name, float value) { set_float(property_id(name), value); }
    bool has_float(int id) const;

    void enable_keyword(std::string_view keyword);
    void disable_keyword(std::string_view keyword);
    bool is_keyword_enabled(std::string_view keyword) const;
    const std::vector<std::string>& keywords() const { return _keywords; }

private:
    std::string _name;
    std::string _texture;
    std::vector<std::pair<int, Color>> _colors;
    std::vector<std::pair<int, float>> _floats;
    std::vector<std::string> _keywords;
};

}  // namespace engine
