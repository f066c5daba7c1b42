#pragma once
#include "shell/field_facts.h"

namespace wiring {

// The field guide's pages and what each level sends, read from the units' and the levels' tables.
const shell::field_facts& field_facts();

}  // namespace wiring
