/*
 * Makes textures from image files, encoded bytes or raw pixels, and keeps a process-wide cache of
 * the sprites loaded from resource paths. A file texture starts with its dimensions alone; IdFor
 * decodes the pixels when a renderer first wants them and drops them after upload, since the file
 * can supply them again. Loading a sprite resolves its path through Resources, probes the image,
 * then applies the borders and pivot found in the folder's metadata. One mutex guards both cache
 * maps, while Texture itself takes no lock.
 */
#include "engine/render/Sprite.h"

#include <stb_image.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace eng {

std::shared_ptr<Texture> Texture::FromFile(const std::string& file) {
  int w = 0, h = 0, comp = 0;
  // stbi_info parses the header without decoding, so an image with an intact header and a damaged
  // body passes here and fails later in pixels().
  if (!stbi_info(file.c_str(), &w, &h, &comp)) {
    Log::Error("The image '{0}' cannot be read: {1}", file, stbi_failure_reason() ? stbi_failure_reason() : "?");
    return nullptr;
  }
  auto t = std::make_shared<Texture>();
  t->name_ = std::filesystem::path(file).stem().string();
  t->file_ = file;
  t->w_ = w;
  t->h_ = h;
  return t;
}

std::shared_ptr<Texture> Texture::FromEncoded(const std::vector<unsigned char>& bytes, std::string name) {
  int w = 0, h = 0, comp = 0;
  unsigned char* px = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp, 4);
  if (!px) {
    Log::Warning("The image '{0}' does not decode", name);
    return nullptr;
  }
  std::vector<unsigned char> rgba(px, px + static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return FromPixels(w, h, std::move(rgba), std::move(name));
}

// The buffer must hold w * h * 4 bytes, because IdFor passes the renderer a bare pointer and the
// dimensions. Setting decoded_ stops pixels() from trying to open the empty file_.
std::shared_ptr<Texture> Texture::FromPixels(int w, int h, std::vector<unsigned char> rgba, std::string name) {
  auto t = std::make_shared<Texture>();
  t->name_ = std::move(name);
  t->w_ = w;
  t->h_ = h;
  t->rgba_ = std::move(rgba);
  t->decoded_ = true;
  return t;
}

Texture::~Texture() {
  // Texts make a new texture whenever they change, so the old one must go back to the renderer
  // that made it (if that renderer still runs).
  if (!id_) return;
  Renderer* r = Engine::Get().renderer();
  if (r && r == renderer_ && r->generation() == generation_) r->DestroyTexture(id_);
}

const std::vector<unsigned char>& Texture::pixels() {
  if (!decoded_) {
    // Set before the attempt, so a failed decode is logged once and later calls return the empty
    // buffer, until IdFor clears the flag.
    decoded_ = true;
    int w = 0, h = 0, comp = 0;
    unsigned char* px = stbi_load(file_.c_str(), &w, &h, &comp, 4);
    if (px) {
      rgba_.assign(px, px + static_cast<size_t>(w) * h * 4);
      stbi_image_free(px);
    } else {
      Log::Error("The image '{0}' cannot be decoded", file_);
    }
  }
  return rgba_;
}

TextureId Texture::IdFor(Renderer& r) {
  // An id of 0 counts as an answer too: after a failed decode the same renderer and generation get
  // 0 again without another read.
  if (generation_ == r.generation() && renderer_ == &r) return id_;
  generation_ = r.generation();
  renderer_ = &r;
  const auto& px = pixels();
  id_ = px.empty() ? 0 : r.CreateTexture(w_, h_, px.data());
  // The window keeps its own copy; a headless renderer never needs the pixels.
  if (!file_.empty()) {
    // Textures built from memory keep their pixels, as they have no file to decode from when the
    // generation changes.
    rgba_.clear();
    rgba_.shrink_to_fit();
    decoded_ = false;
  }
  return id_;
}

namespace {
struct Cache {
  std::mutex m;
  std::map<std::string, SpritePtr, std::less<>> sprites;
  std::map<std::string, nlohmann::json, std::less<>> meta;  // folder -> its SpriteMeta
};
Cache& C() {
  static Cache c;
  return c;
}

// Load calls this with the cache mutex held, so it must not lock again: std::mutex is not
// recursive. A folder without usable metadata is stored as an empty object, which saves looking on
// disk for each sprite. The returned reference survives later inserts because map nodes do not
// move, but not Clear.
const nlohmann::json& MetaOf(const std::string& folder) {
  auto& c = C();
  auto it = c.meta.find(folder);
  if (it != c.meta.end()) return it->second;
  std::string path = folder.empty() ? "SpriteMeta" : folder + "/SpriteMeta";
  nlohmann::json j = nlohmann::json::object();
  if (Resources::Exists(path)) {
    if (auto loaded = Resources::LoadJson(path); loaded && loaded->is_object()) j = std::move(*loaded);
  }
  return c.meta.emplace(folder, std::move(j)).first->second;
}
}  // namespace

SpritePtr SpriteCache::Load(std::string_view path) {
  auto& c = C();
  std::lock_guard lock(c.m);
  if (auto it = c.sprites.find(path); it != c.sprites.end()) return it->second;
  std::string file = Resources::ResolveFile(path);
  // ResolveFile may find another type first, such as a .txt beside the .png, and that is no
  // sprite. Failures return before the insert below, so a later call tries again.
  if (file.empty() || std::filesystem::path(file).extension() != ".png") return nullptr;
  auto tex = Texture::FromFile(file);
  if (!tex) return nullptr;
  auto s = std::make_shared<Sprite>();
  std::string p(path);
  auto slash = p.rfind('/');
  // "Sprite/UI/Button_Ok" gives folder "Sprite/UI" and leaf "Button_Ok"; a path without a slash
  // uses the metadata at the root.
  std::string folder = slash == std::string::npos ? "" : p.substr(0, slash);
  std::string leaf = slash == std::string::npos ? p : p.substr(slash + 1);
  s->name = leaf;
  s->texture = tex;
  s->w = static_cast<float>(tex->width());
  s->h = static_cast<float>(tex->height());
  const auto& meta = MetaOf(folder);
  if (auto m = meta.find(leaf); m != meta.end() && m->is_object()) {
    if (auto b = m->find("border"); b != m->end() && b->is_array() && b->size() == 4) {
      s->borderLeft = (*b)[0].get<float>();
      s->borderBottom = (*b)[1].get<float>();
      s->borderRight = (*b)[2].get<float>();
      s->borderTop = (*b)[3].get<float>();
    }
    if (auto pv = m->find("pivot"); pv != m->end() && pv->is_array() && pv->size() == 2)
      s->pivot = {(*pv)[0].get<float>(), (*pv)[1].get<float>()};
  }
  c.sprites.emplace(p, s);
  return s;
}

bool SpriteCache::Exists(std::string_view path) {
  std::string file = Resources::ResolveFile(path);
  return !file.empty() && std::filesystem::path(file).extension() == ".png";
}

SpritePtr SpriteCache::FromTexture(std::shared_ptr<Texture> t, Vector2 pivot) {
  if (!t) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->name = t->name();
  s->w = static_cast<float>(t->width());
  s->h = static_cast<float>(t->height());
  s->pivot = pivot;
  // Moved last, because the lines above still read from t.
  s->texture = std::move(t);
  return s;
}

// Sprites held elsewhere stay alive through their shared pointers, but the next Load of the same
// path builds a new object.
void SpriteCache::Clear() {
  auto& c = C();
  std::lock_guard lock(c.m);
  c.sprites.clear();
  c.meta.clear();
}

}  // namespace eng
