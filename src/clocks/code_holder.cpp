/*
 * Once a second, after joining the stage, cuts the fraction off the shared experience threshold,
 * so 12.7 becomes 12.
 */
#include "clocks/code_holder.h"

#include <cmath>

#include "shell/document_class.h"

namespace clocks {

void code_holder::added_to_stage() {
    doc_.clock.every(
        1000, [this] { onTick(); }, weak_from_this());
}

void code_holder::onTick() {
    doc_.gem_exp_needed = std::trunc(doc_.gem_exp_needed);
}

}  // namespace clocks
