#pragma once
// MT: a name with a small numeric id. Kept for its shape; nothing in the game reads it.
#include <cstdint>
#include <string>

class MT {
public:
    std::string Name;
    uint8_t ID = 0;
};
