#pragma once
// GL copies of the engine's textures, uploaded on first use and again whenever a texture's
// version changes. Entries of textures nobody holds any more are freed by Collect().
#include <cstdint>
#include <unordered_map>

#include "app/desktop/gl_api.h"

#include "engine/render/texture.h"

namespace app::desktop {

/// Uploads a picture to the bound 2-D texture with its whole mipmap chain, made on the CPU
/// (engine::MipChain) instead of by glGenerateMipmap.
void UploadWithMips(GLint internalFormat, GLenum format, int width, int height, int channels,
                    const std::uint8_t* pixels);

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
