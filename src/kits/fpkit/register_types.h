#pragma once
namespace fpkit {
// Registers the first-person kit's components, records and enums with the meta registry (and
// the facilities they stand on). Idempotent.
void RegisterFpkitTypes();
}  // namespace fpkit
