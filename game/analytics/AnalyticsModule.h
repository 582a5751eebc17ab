#pragma once
// The base of the analytics producers: a module subscribes to the game events it reports on in
// OnInitialization and unsubscribes in OnDestroy; Initialization and Destroy run each of them at
// most once in a row.

namespace game {

class AnalyticsModule {
 public:
  virtual ~AnalyticsModule() = default;

  bool isInitialization() const { return _isInitialization; }
  bool isDestroy() const { return _isDestroy; }

  void Initialization();
  void Destroy();

 protected:
  virtual void OnInitialization() = 0;
  virtual void OnDestroy() = 0;

 private:
  bool _isInitialization = false;
  bool _isDestroy = false;
};

}  // namespace game
