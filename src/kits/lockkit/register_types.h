#pragma once
namespace lockkit {
// Registers the lock activator (and the first-person kit it builds on). Idempotent.
void RegisterLockkitTypes();
}  // namespace lockkit
