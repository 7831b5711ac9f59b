#pragma once
// Internal: ResourceFactory's caches, owned by the framework context.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"

namespace Vesper::detail {

struct ResourceCaches {
    // Name to the template's path: the resources own the built template and may rebuild it when it is
    // registered again, so no pointer to it is kept here.
    std::map<std::string, std::string, std::less<>> prefabs;
    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> materials;
    std::map<std::string, engine::AudioClipPtr, std::less<>> sounds;
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> json;
    std::map<std::string, std::vector<std::string>, std::less<>> textures;
};

}  // namespace Vesper::detail
