/*
 * Builds the units' services out of the game's root object.
 */
#include "contract/unit_services.h"

#include "shell/document_class.h"

namespace units {

// Only references are kept, so what root supplies must outlive this object.
unit_services::unit_services(documentClass& root)
    : clock(root.battle_clock), profile(root), audio_(root.device.sound), rng_(root.device.rng) {}

}  // namespace units
