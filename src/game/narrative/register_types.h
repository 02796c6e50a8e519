#pragma once

namespace vesk {

// Registers the narrative types (dialogue, cutscenes) and what they stand on. Idempotent.
void RegisterGameNarrativeTypes();

}  // namespace vesk
