#include "page_engine.h"

#include <emscripten/bind.h>

EMSCRIPTEN_BINDINGS(timer555) {
    emscripten::function("form", &web::Form);
    emscripten::function("compute", &web::Compute);
    emscripten::function("selected", &web::Selected);
    emscripten::function("netlist", &web::Netlist);
    emscripten::function("csv", &web::Csv);
}
