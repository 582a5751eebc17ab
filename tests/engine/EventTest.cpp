/*
 * Pins down how an event calls its subscribers and how a Subscription object controls the life of
 * its callback. Dropping or resetting the subscription takes the callback out, even in the middle
 * of a raise. The callbacks record into local lists and counters, which the tests compare after
 * raising.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace engine {
namespace {

TEST(EventTest, CallsInSubscriptionOrderWithDuplicates) {
  Event<int> event;
  std::vector<int> calls;
  Subscription a = event.Subscribe([&](int v) { calls.push_back(v * 10 + 1); });
  Subscription b = event.Subscribe([&](int v) { calls.push_back(v * 10 + 2); });
  // Does the same as the first callback and still gets a call of its own: 3 * 10 + 1 gives 31
  // twice.
  Subscription again = event.Subscribe([&](int v) { calls.push_back(v * 10 + 1); });
  event.Raise(3);
  EXPECT_EQ(calls, (std::vector<int>{31, 32, 31}));
}

TEST(EventTest, SubscriptionRemovesExactlyItsCallback) {
  Event<> event;
  int first = 0;
  int second = 0;
  Subscription a = event.Subscribe([&] { ++first; });
  std::optional<Subscription> b = event.Subscribe([&] { ++second; });
  b.reset();
  event.Raise();
  a.Reset();
  event.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(EventTest, RaiseCoversTheListAsItWasWhenItBegan) {
  Event<> event;
  std::vector<std::string> calls;
  Subscription added;
  Subscription removed;
  Subscription first = event.Subscribe([&] {
    calls.push_back("first");
    added = event.Subscribe([&] { calls.push_back("added"); });
    removed.Reset();
  });
  removed = event.Subscribe([&] { calls.push_back("removed"); });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}))
      << "one added during the raise waits; one removed during it is skipped";
  calls.clear();
  // Drops what the first raise subscribed, so the second starts with one callback, which
  // subscribes another that has to wait again.
  added.Reset();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(EventTest, SubscriptionMayOutliveTheEvent) {
  Subscription subscription;
  {
    Event<> event;
    subscription = event.Subscribe([] {});
  }
  EXPECT_FALSE(subscription.IsActive());
  subscription.Reset();
}

}  // namespace
}  // namespace engine
