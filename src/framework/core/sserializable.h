#pragma once
// The base of the records that live on scene objects (regions, blocks, patients, the hallway, ...).
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/core/record.h"
#include "engine/scene/component.h"

namespace Vesper {

class ISSerializable {
public:
    virtual ~ISSerializable() = default;
    virtual uint32_t Id() const = 0;
    virtual void set_Id(uint32_t id) = 0;
    virtual uint32_t ParentId() const = 0;
    virtual void set_ParentId(uint32_t id) = 0;
    virtual bool DontSerialize() const = 0;
    virtual void set_DontSerialize(bool value) = 0;
    virtual const std::string& StringId() const = 0;
    virtual void set_StringId(std::string value) = 0;
};

class SSerializable : public engine::Component, public ISSerializable {
public:
    uint32_t id = 0;
    uint32_t parent_id = 0;
    bool dont_serialize = false;
    std::string prefab_name;

    static constexpr auto fields() {
        return std::tuple{engine::field("id", &SSerializable::id),
                          engine::field("parent_id", &SSerializable::parent_id),
                          engine::field("dont_serialize", &SSerializable::dont_serialize),
                          engine::field("prefab_name", &SSerializable::prefab_name)};
    }

    uint32_t Id() const override { return id; }
    void set_Id(uint32_t value) override { id = value; }
    uint32_t ParentId() const override { return parent_id; }
    void set_ParentId(uint32_t value) override { parent_id = value; }
    bool DontSerialize() const override { return dont_serialize; }
    void set_DontSerialize(bool value) override { dont_serialize = value; }
    const std::string& StringId() const override { return prefab_name; }
    void set_StringId(std::string value) override { prefab_name = std::move(value); }

    // Whether the scene object this sits on is active.
    bool active() const;
    void set_active(bool value);

    // Sets the kid's parent id to ours and, unless it is a direct child already, re-parents its object
    // under ours keeping its world position.
    void add_child(SSerializable& kid);
};

}  // namespace Vesper
