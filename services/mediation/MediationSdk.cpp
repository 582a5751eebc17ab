#include "services/mediation/MediationSdk.h"

namespace services::mediation {
namespace {
IMediationSdk* installed = nullptr;
}  // namespace

IMediationSdk* Sdk() { return installed; }
void InstallSdk(IMediationSdk* sdk) { installed = sdk; }

}  // namespace services::mediation
