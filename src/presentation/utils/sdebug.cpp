#include "presentation/utils/sdebug.h"

#include "engine/core/random.h"

void sdebug::print_random() { print("print_random", engine::random().value()); }
