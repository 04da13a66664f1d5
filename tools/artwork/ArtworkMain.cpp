// y5artwork <output folder>: writes "<name>@2x.png" for every bitmap of the editor's main, card and
// About sets. Deterministic: the same source and fonts give the same bytes.
#include <cairo.h>

#include <cstdio>
#include <exception>
#include <string>

#include "tools/artwork/ArtRecipe.h"
#include "tools/artwork/Painters.h"

namespace {

bool WriteBitmap(const artwork::ArtRecipe& recipe, const std::string& folder) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, recipe.width, recipe.TotalHeight());
    cairo_t* cr = cairo_create(surface);
    artwork::Paint(cr, recipe);
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    const std::string path = folder + "/" + recipe.name + "@2x.png";
    const bool written = drawn && cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written)
        std::fprintf(stderr, "y5artwork: cannot write %s\n", path.c_str());
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: y5artwork <output folder>\n");
        return 2;
    }
    try {
        std::string last;
        for (const auto& recipe : artwork::BuildArtRecipes()) {
            // Ids that share a name share the file.
            if (recipe.name == last)
                continue;
            last = recipe.name;
            if (!WriteBitmap(recipe, argv[1]))
                return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "y5artwork: %s\n", e.what());
        return 1;
    }
    return 0;
}
