// One-time changes that bring older progress up to date. Each is marked done by a stored key named after its version.
#pragma once

namespace gloam {

void UpgradeStoredProgress();

}  // namespace gloam
