#pragma once
// The local social service: our stand-in for the social SDK's start-up. Init logs that it was
// asked, sends nothing, and completes at once.

#include <functional>

namespace services::social {

class FB {
 public:
  // Completes with `onInitComplete` (when given) inside the call; a second Init is logged and
  // completes again, as the SDK answers an initialized app.
  static void Init(const std::function<void()>& onInitComplete);
  static bool IsInitialized();
};

}  // namespace services::social
