/*
 * Once on the stage, cuts the document's gem_exp_needed down to its whole part every 1000 ms.
 */
#include "clocks/threshold_clock.h"

#include <cmath>

#include "shell/document_class.h"

namespace clocks {

void threshold_clock::added_to_stage() {
    doc_.clock.every(
        1000, [this] { on_tick(); }, weak_from_this());
}

void threshold_clock::on_tick() {
    doc_.gem_exp_needed = std::trunc(doc_.gem_exp_needed);
}

}  // namespace clocks
