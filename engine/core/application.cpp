/*
 * Filters the addresses the game asks to open, records the accepted ones and passes them to the
 * handler if one is set.
 */
#include "engine/core/application.h"

#include <fmt/format.h>

#include "engine/core/debug.h"

namespace engine {
namespace {

bool HasAllowedScheme(std::string_view url) {
  static constexpr std::string_view kSchemes[] = {"http://", "https://", "mailto:", "market://", "itms-apps://"};
  for (auto s : kSchemes)
    if (url.substr(0, s.size()) == s) return true;
  return false;
}

bool HasControlCharacters(std::string_view url) {
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

}  // namespace

std::string Application::version() { return HH_VERSION; }

bool Application::OpenURL(const std::string& url) {
  if (!HasAllowedScheme(url) || HasControlCharacters(url)) {
    // Escaping keeps control characters of a refused address out of the log.
    Debug::LogError(fmt::format("Refused to open the address '{}'", EscapeURL(url)));
    return false;
  }
  openedUrls.push_back(url);
  if (urlHandler) urlHandler(url);
  return true;
}

std::string Application::EscapeURL(std::string_view text) {
  std::string out;
  // Works byte by byte: a space becomes %20, and a two-byte UTF-8 character becomes two escapes.
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '~';
    if (unreserved) out.push_back(static_cast<char>(c));
    else out += fmt::format("%{:02X}", c);
  }
  return out;
}

}  // namespace engine
