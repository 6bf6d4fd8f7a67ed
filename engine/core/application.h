#pragma once
// What the game knows of the application around it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  /// Frames per second the app aims for; -1 means the platform default.
  int targetFrameRate = -1;
  /// The build's version (the project version).
  static std::string version();
  /// The application identifier (a setting; the store pages are built from it).
  std::string identifier = "com.halohorns.game";
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  bool isFocused = true;

  /// Opens an address with the platform's handler. Only http, https, mailto and store addresses
  /// (market://, itms-apps://) are passed on; anything else is refused with an error log.
  /// Every address passed on is recorded in openedUrls.
  bool OpenURL(const std::string& url);
  std::vector<std::string> openedUrls;
  /// Set by the app; absent in headless runs, where addresses are only recorded.
  std::function<void(const std::string&)> urlHandler;

  /// Percent-encodes text for use inside an address (RFC 3986 unreserved characters stay).
  static std::string EscapeURL(std::string_view text);

  void Quit() { quitRequested = true; }
  bool quitRequested = false;
};

}  // namespace engine
