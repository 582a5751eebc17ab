/*
 * Keeps one unowned SDK pointer per world; reading and installing both go through the same
 * function-local static.
 */
#include "services/mediation/MediationSdk.h"

#include "engine/WorldLocal.h"

namespace services::mediation {
namespace {
IMediationSdk*& Installed() {
  static engine::WorldLocal<IMediationSdk*> installed;
  return *installed;
}
}  // namespace

IMediationSdk* Sdk() { return Installed(); }
void InstallSdk(IMediationSdk* sdk) { Installed() = sdk; }

}  // namespace services::mediation
