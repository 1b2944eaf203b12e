/*
 * Exposes the page engine to JavaScript under the quoted names; selected, netlist and csv answer
 * from the results compute last kept.
 */
#include "page_engine.h"

#include <emscripten/bind.h>

EMSCRIPTEN_BINDINGS(timer555) {
    emscripten::function("form", &web::Form);
    // A failed or refused query also clears the kept results.
    emscripten::function("compute", &web::Compute);
    emscripten::function("selected", &web::Selected);
    emscripten::function("netlist", &web::Netlist);
    emscripten::function("design_of", &web::Design_of);
    emscripten::function("open_design", &web::Open_design);
    emscripten::function("csv", &web::Csv);
}
