#pragma once
// The local attribution service: our stand-in for the attribution SDK's start-up calls and its
// conversion-data callbacks. It logs what it is asked to do and sends nothing: the developer key
// and the application identifier appear in the log only masked (Masked), never in full.
//
// A started SDK reports the install once to its receiver; with nothing to ask, the stand-in
// reports what an install without a campaign gets, an organic one, inside startSDK().

#include <map>
#include <string>
#include <string_view>

namespace services::attribution {

// What the SDK calls back with its findings, each with one text argument.
class IAppsFlyerConversionData {
 public:
  virtual ~IAppsFlyerConversionData() = default;
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

// The SDK's calls, on the current world's instance.
class AppsFlyer {
 public:
  // The conversion data of an install without a campaign.
  static constexpr const char* ORGANIC_CONVERSION = R"({"af_status":"Organic","af_message":"organic install"})";

  // Keeps the key, the identifier and the receiver (not owned; it must outlive the start).
  static void initSDK(const std::string& devKey, const std::string& appID,
                      IAppsFlyerConversionData* receiver);
  // Starts the SDK once after initSDK; a second start, or one without initSDK, is logged and
  // does nothing.
  static void startSDK();
  static void AFLog(std::string_view methodName, std::string_view text);
  // The fields of a callback's JSON object as texts; empty (with a log line) for anything else.
  static std::map<std::string, std::string> CallbackStringToDictionary(const std::string& text);

  static bool IsStarted();
  // How many times the SDK was started in this world (at most once).
  static int StartCount();

  // A secret as the log may show it: its first four characters when it is long enough to keep
  // most of it hidden, and its length ("abcd… (36 characters)").
  static std::string Masked(std::string_view secret);
};

}  // namespace services::attribution
