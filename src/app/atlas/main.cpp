// fangwick-atlas: the art build's packing step.
//   fangwick-atlas CATALOGUE PNG_DIR OUT_DIR
// Exit status 0 when the pages and the index are written, 1 naming the file at fault otherwise.
#include <iostream>

#include "app/atlas/atlas_builder.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: fangwick-atlas CATALOGUE PNG_DIR OUT_DIR\n";
        return 2;
    }
    app::AtlasBuildOptions options;
    options.catalogue = argv[1];
    options.png_dir = argv[2];
    options.out_dir = argv[3];
    const app::AtlasBuildResult result = app::build_atlas(options);
    if (!result.ok) {
        std::cerr << "fangwick-atlas: " << result.error << '\n';
        return 1;
    }
    std::cout << "atlas: " << result.packed << " sprites on " << result.pages << " pages, " << result.flat
              << " without art yet\n";
    return 0;
}
