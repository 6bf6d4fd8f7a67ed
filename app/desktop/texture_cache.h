#pragma once
// GL copies of the engine's textures, uploaded on first use and again whenever a texture's
// version changes. Entries of textures nobody holds any more are freed by Collect().
#include <unordered_map>

#include "app/desktop/gl_api.h"

#include "engine/render/texture.h"

namespace app::desktop {

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The GL texture for `texture`, up to date and with its sampling settings; the 1x1 white
  /// texture for null, so untextured draws share the textured shader.
  GLuint Get(const engine::TexturePtr& texture);
  GLuint white() const { return white_; }
  /// Frees the GL textures whose engine texture is gone.
  void Collect();

 private:
  struct Entry {
    std::weak_ptr<engine::Texture2D> source;
    GLuint id = 0;
    std::uint64_t version = 0;
  };
  std::unordered_map<const engine::Texture2D*, Entry> entries_;
  GLuint white_ = 0;
};

}  // namespace app::desktop
