#pragma once
// A sound as the engine models it: a name and a length. What it sounds like is the mixer's business.
#include <memory>
#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
