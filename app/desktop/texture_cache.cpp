/*
 * Keeps one GL texture per engine texture, keyed by the texture's address, with a weak pointer
 * beside it so that the cache keeps no picture alive. Get compares the stored version with the
 * texture's own, sends the pixels through UploadWithMips when they differ, and leaves a usable
 * texture bound. Null and unusable textures share one white texel. A GL context must be current
 * whenever textures are made, filled or deleted, the destructor included.
 */
#include "app/desktop/texture_cache.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/render/mip_chain.h"

namespace app::desktop {

void UploadWithMips(GLint internalFormat, GLenum format, int width, int height, int channels,
                    const std::uint8_t* pixels) {
  // GL expects rows padded to 4 bytes by default; a one-channel picture 3 pixels wide has rows of
  // 3 bytes and would be read skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  const std::vector<engine::MipLevel> levels = engine::MipChain(pixels, width, height, channels);
  // Level 0 went up above, so levels[0] becomes GL level 1.
  for (std::size_t i = 0; i < levels.size(); ++i)
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), internalFormat, levels[i].width, levels[i].height, 0, format,
                 GL_UNSIGNED_BYTE, levels[i].pixels.data());
}

TextureCache::TextureCache() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter needs mipmaps, and this texture has none.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
  glDeleteTextures(1, &white_);
}

GLuint TextureCache::Get(const engine::TexturePtr& texture) {
  if (!texture) return white_;
  const size_t expected = static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()) * 4;
  if (texture->width() <= 0 || texture->height() <= 0 || texture->pixels().size() != expected) {
    engine::Debug::LogWarning(fmt::format("Texture '{}' has no usable pixels ({} x {}); drawn white",
                                          texture->name(), texture->width(), texture->height()));
    return white_;
  }
  Entry& entry = entries_[texture.get()];
  // The address may have been reused by a new texture after the old one died.
  if (entry.id && entry.source.lock() != texture) entry.version = 0;
  if (!entry.id) glGenTextures(1, &entry.id);
  entry.source = texture;
  glBindTexture(GL_TEXTURE_2D, entry.id);
  if (entry.version != texture->version()) {
    // Engine rows run bottom first, which is GL's order: no flip.
    UploadWithMips(GL_RGBA8, GL_RGBA, texture->width(), texture->height(), 4, texture->pixels().data());
    entry.version = texture->version();
  }
  // Set on each call, so a changed filter or wrap mode takes effect without a new version.
  const bool point = texture->filterMode == engine::FilterMode::Point;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  const GLint wrap = texture->wrapMode == engine::TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return entry.id;
}

void TextureCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      // Deleted before the erase, which drops the only copy of the id.
      glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace app::desktop
