#include "engine/render/renderer.h"

#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/gpu/buffer.h"
#include "engine/gpu/framebuffer.h"
#include "engine/gpu/gl_flavor.h"
#include "engine/gpu/program.h"
#include "engine/gpu/vertex_array.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/light_grid.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_settings.h"
#include "engine/render/ui_painter.h"
#include "engine/scene/asset_database.h"
#include "engine/ui/canvas.h"
#include "engine/ui/world_text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <map>
#include <tuple>

namespace engine {
namespace {

constexpr int kMaxLights = 64;
constexpr int kMaxDirectional = 2;
constexpr float kResolutionScale[] = {0.7f, 0.85f, 1.f};  // by quality level
constexpr int kShadowSize[] = {0, 512, 1024};

glm::vec3 Linear(const Color& c) {
  return {std::pow(std::max(c.r, 0.f), 2.2f), std::pow(std::max(c.g, 0.f), 2.2f), std::pow(std::max(c.b, 0.f), 2.2f)};
}

// The lit shader's screen finish without vignette and grain, for clear colours.
glm::vec3 Displayed(glm::vec3 c) {
  const glm::vec3 aces = glm::clamp((c * (2.51f * c + 0.03f)) / (c * (2.43f * c + 0.59f) + 0.14f), 0.f, 1.f);
  return glm::pow(aces, glm::vec3(1.f / 2.2f));
}

struct Finish {
  bool display = false;  // tone mapped and encoded for the screen, else linear
  float vignette = 0, grain = 0;
};

struct Frustum {
  std::array<glm::vec4, 6> planes;
  explicit Frustum(const glm::mat4& m) {
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
        r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  }
  [[nodiscard]] bool Visible(glm::vec3 centre, glm::vec3 extent) const {
    for (const glm::vec4& p : planes) {
      const float d = glm::dot(glm::vec3(p), centre) + p.w;
      const float r = glm::dot(glm::abs(glm::vec3(p)), extent);
      if (d + r < 0) return false;
    }
    return true;
  }
};

struct DrawItem {
  MeshRenderer* renderer = nullptr;
  // Raw pointers, kept small: thousands are gathered and sorted each frame, and the renderer
  // (or the mesh's owner) holds the mesh for the frame.
  const std::shared_ptr<const Mesh>* meshRef = nullptr;
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  bool placeholder = false;  // the mesh was missing: a checker box instead
  const glm::mat4* model = nullptr;  // the transform's cached matrix
  glm::vec3 centre{0.f}, extent{0.f};
  int layer = 0;
};

struct Viewer {
  bool valid = false;
  glm::vec3 position{0.f};
  float pixelScale = 0;  // screen pixels a metre covers at one metre
};

struct LightItem {
  const Light* light;
  glm::vec3 position, direction;
};

}  // namespace

struct Renderer::Impl {
  RendererOptions options;
  gpu::Device device;
  RenderAssets assets;
  std::unique_ptr<gpu::Program> lit, depth, ui, post;
  bool programsOk = true;
  std::unique_ptr<UiPainter> painter;
  gpu::Buffer instances{gpu::BufferKind::Vertex};
  gpu::Buffer shadowInstances{gpu::BufferKind::Vertex};
  std::vector<glm::mat4> instanceData;
  gpu::VertexArray emptyLayout;
  std::unique_ptr<gpu::Framebuffer> scene;
  std::unique_ptr<gpu::Framebuffer> shadow;
  std::map<const RenderTexture*, std::unique_ptr<gpu::Framebuffer>> targets;
  // A ring of light grids: rewriting one the driver still draws with would make it wait.
  std::array<std::unique_ptr<gpu::Texture>, 4> gridTextures;
  std::size_t gridNext = 0;
  std::unique_ptr<gpu::Texture> noShadow;
  LightGrid grid;
  int surfaceW = 0, surfaceH = 0;
  std::vector<DrawItem> items;     // this frame's, sorted by (shader, material, mesh)
  std::vector<DrawItem> gathered;  // the same in the live list's order
  struct SortKey {
    const MeshRenderer* renderer;
    const Material* material;
    const Mesh* mesh;
    std::string shader;
  };
  std::vector<SortKey> sortedKeys;  // what `sortedOrder` was sorted from
  std::vector<int> sortedOrder;
  std::vector<LightItem> lights;
  Material defaultMaterial;
  Material placeholderMaterial;
  // Every primitive at every detail level, held for the renderer's life (draw items point here).
  std::array<std::array<std::shared_ptr<const Mesh>, Mesh::kPrimitiveDetails>, 7> details;
  glm::mat4 shadowMatrix{1.f};
  const Light* shadowLight = nullptr;
  const RenderTexture* drawingInto = nullptr;  // the target of the camera being drawn, if any
  bool shadowSoft = false;
  struct CasterKey {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 model;
    friend bool operator==(const CasterKey&, const CasterKey&) = default;
  };
  std::vector<CasterKey> casterKeys, shadowDrawnKeys;  // what the shadow map holds
  glm::mat4 shadowDrawnMatrix{0.f};
  const gpu::Framebuffer* shadowDrawnFor = nullptr;
  std::vector<float> distances;
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  std::vector<int> reordered;

  [[nodiscard]] bool skip(unsigned pass) const { return (options.skipPasses & pass) != 0; }

  explicit Impl(RendererOptions o)
      : options(std::move(o)), assets(options.assetRoot, options.builtAssets) {
    // An asset folder of scenes alone (a test's, a mod's) still draws with the built-in shaders.
    const auto shaderFile = [&](const char* file) {
      std::error_code ec;
      for (const auto& root : {options.assetRoot, options.builtAssets, AssetDatabase::DefaultRoot()})
        if (std::filesystem::exists(root / "shaders" / file, ec)) return root / "shaders" / file;
      return options.assetRoot / "shaders" / file;  // missing everywhere: the error names the asked folder
    };
    const auto build = [&](const char* file) {
      std::string error;
      auto p = gpu::Program::Load(shaderFile(file).string(), error);
      if (!p) {
        Log::Error("shader {}", error);
        programsOk = false;
      }
      return p;
    };
    lit = build("lit.glsl");
    depth = build("depth.glsl");
    ui = build("ui.glsl");
    post = build("post.glsl");
    painter = std::make_unique<UiPainter>(assets);
    instances.Upload(nullptr, 0, true);
    shadowInstances.Upload(nullptr, 0, true);
    noShadow = gpu::Texture::Create(1, 1, gpu::TextureFormat::Depth24, nullptr, {false, false, false, true});
    placeholderMaterial.mainTexture = "\x01placeholder";
    for (std::size_t t = 0; t < details.size(); ++t)
      for (std::size_t d = 0; d < details[t].size(); ++d)
        details[t][d] = Mesh::Primitive(static_cast<PrimitiveType>(t), static_cast<int>(d));
  }

  // The detail level of a round primitive seen from `viewer` (pixels per metre at one metre
  // away in `pixelScale`): a drawer knob far down the hall needs 64 triangles, not 576. A
  // software rasteriser keeps every binned triangle of the frames in flight, so this is memory
  // as well as time.
  static int DetailFor(const DrawItem& it, const Viewer& viewer) {
    if (!viewer.valid) return 0;
    const float radius = glm::length(it.extent);
    const float distance = std::max(glm::length(it.centre - viewer.position) - radius, 0.05f);
    const float pixels = radius / distance * viewer.pixelScale;
    return pixels >= 48.f ? 0 : pixels >= 12.f ? 1 : 2;
  }

  void Collect(World& world, const Viewer& viewer) {
    gathered.clear();
    for (MeshRenderer* r : world.LiveObjectsOfType<MeshRenderer>()) {
      DrawItem it;
      it.renderer = r;
      it.meshRef = &r->mesh();
      it.material = r->activeMaterial();
      if (!*it.meshRef) {
        if (r->meshFile.empty()) continue;  // nothing asked for
        it.meshRef = &details[static_cast<std::size_t>(PrimitiveType::Box)][0];  // a missing mesh shows as a box
        it.placeholder = true;
      }
      it.mesh = it.meshRef->get();
      if (!it.material) it.material = &defaultMaterial;
      if (it.placeholder) it.material = &placeholderMaterial;
      it.model = &r->transform().localToWorldMatrix();
      const MeshRenderer::WorldBounds& b = r->worldBounds(*it.mesh);
      it.centre = b.centre;
      it.extent = b.extent;
      it.layer = r->gameObject().layer();
      const auto type = static_cast<std::size_t>(r->primitive);
      if (Mesh::HasDetailLevels(r->primitive) && !it.placeholder && it.mesh == details[type][0].get()) {
        it.meshRef = &details[type][static_cast<std::size_t>(DetailFor(it, viewer))];
        it.mesh = it.meshRef->get();
      }
      gathered.push_back(it);
    }
    // Sorted once per frame rather than per camera, and only when a renderer, material, mesh
    // or shader changed since the last frame: otherwise last frame's order still holds.
    bool same = gathered.size() == sortedKeys.size();
    for (std::size_t i = 0; same && i < gathered.size(); ++i) {
      const SortKey& k = sortedKeys[i];
      const DrawItem& it = gathered[i];
      same = k.renderer == it.renderer && k.material == it.material && k.mesh == it.mesh &&
             k.shader == it.material->shader;
    }
    if (!same) {
      sortedKeys.clear();
      for (const DrawItem& it : gathered) sortedKeys.push_back({it.renderer, it.material, it.mesh, it.material->shader});
      sortedOrder.resize(gathered.size());
      for (std::size_t i = 0; i < sortedOrder.size(); ++i) sortedOrder[i] = static_cast<int>(i);
      // The shader names are compared only between different materials.
      std::stable_sort(sortedOrder.begin(), sortedOrder.end(), [&](int a, int b) {
        const DrawItem& x = gathered[static_cast<std::size_t>(a)];
        const DrawItem& y = gathered[static_cast<std::size_t>(b)];
        if (x.material != y.material)
          return std::tie(x.material->shader, x.material) < std::tie(y.material->shader, y.material);
        return x.mesh < y.mesh;
      });
    }
    items.clear();
    for (int i : sortedOrder) items.push_back(gathered[static_cast<std::size_t>(i)]);
    lights.clear();
    for (Light* l : world.LiveObjectsOfType<Light>()) {
      if (!l->enabled() || l->intensity <= 0) continue;
      lights.push_back({l, l->transform().position(), glm::normalize(l->transform().forward())});
    }
  }

  gpu::Texture& TextureOf(const Material& m) {
    if (&m == &placeholderMaterial) return assets.placeholder();
    if (RenderTexture* rt = m.mainTextureTarget()) {
      // A camera cannot sample what it is drawing into: that surface shows the placeholder.
      gpu::Framebuffer* fb = rt == drawingInto ? nullptr : TargetFor(*rt);
      return fb && fb->color() ? *fb->color() : assets.placeholder();
    }
    return assets.TextureFor(m.mainTexture);
  }

  // The render texture's framebuffer, made (cleared to black) the first time a camera draws into
  // it or a material shows it. Linear colour like the screen's scene target: whatever shows it
  // is tone mapped and gamma encoded once, by the screen's post pass.
  gpu::Framebuffer* TargetFor(RenderTexture& rt) {
    auto& fb = targets[&rt];
    if (fb && fb->width() == rt.width && fb->height() == rt.height) return fb.get();
    std::string error;
    const auto format = gpu::GlInfo::floatColorTargets() ? gpu::TextureFormat::Rgba16F : gpu::TextureFormat::Rgba8;
    fb = gpu::Framebuffer::Create({rt.width, rt.height, true, format, rt.depth > 0, false}, error);
    if (!fb) {
      Log::Error("render texture {}x{}: {}", rt.width, rt.height, error);
      return nullptr;
    }
    // Made in the middle of a camera's draws (a material asked): put that camera's target back.
    const unsigned previous = device.framebuffer();
    device.BindFramebuffer(fb->id());
    device.SetScissor({});
    device.Clear(0, 0, 0, 1, true, rt.depth > 0);
    if (previous != ~0u) device.BindFramebuffer(previous);
    return fb.get();
  }

  // Instanced draws of `order` (indices into items) grouped by material and mesh.
  // `upload`: false when the same order was just drawn from `buffer` (the depth pre-pass).
  int DrawBatches(const std::vector<int>& order, gpu::Program& program, gpu::Buffer& buffer, bool materials,
                  bool upload = true) {
    if (upload) {
      instanceData.clear();
      for (int i : order) instanceData.push_back(*items[static_cast<std::size_t>(i)].model);
      buffer.Upload(instanceData.data(), instanceData.size() * sizeof(glm::mat4), true);
    }
    int batches = 0;
    std::size_t start = 0;
    while (start < order.size()) {
      const DrawItem& first = items[static_cast<std::size_t>(order[start])];
      std::size_t end = start + 1;
      while (end < order.size()) {
        const DrawItem& it = items[static_cast<std::size_t>(order[end])];
        if (it.mesh != first.mesh || (materials && it.material != first.material)) break;
        ++end;
      }
      GpuMesh& gm = assets.MeshFor(*first.meshRef, buffer);
      device.BindVertexArray(gm.layout.id());
      gpu::VertexArray::RepointInstanceMatrix(buffer, RenderAssets::kInstanceLocation, sizeof(glm::mat4),
                                              start * sizeof(glm::mat4));
      if (materials) {
        const Material& m = *first.material;
        const gpu::Texture& texture = TextureOf(m);
        device.BindTexture(0, texture.id());
        gpu::Program::Set(program.Uniform("uTextured"), &texture == &assets.white() ? 0 : 1);
        gpu::Program::Set(program.Uniform("uColor"), glm::vec4(Linear(m.color), m.color.a));
        gpu::Program::Set(program.Uniform("uEmission"), Linear(m.emissionColor));
        gpu::Program::Set(program.Uniform("uUvTransform"),
                          glm::vec4(m.mainTextureScale, m.mainTextureOffset));
        gpu::Program::Set(program.Uniform("uUnlit"), m.shader == "Unlit" ? 1 : 0);
      }
      device.DrawIndexed(gm.indexCount, static_cast<int>(end - start));
      ++batches;
      start = end;
    }
    return batches;
  }

  // Within each run of equal material and mesh (one instanced draw) nearest first, and the runs
  // by their nearest member: near surfaces fill the depth buffer before far ones are shaded.
  void OrderFrontToBack(std::vector<int>& order, glm::vec3 eye) {
    distances.resize(items.size());
    for (int i : order) {
      const DrawItem& it = items[static_cast<std::size_t>(i)];
      const glm::vec3 outside = glm::max(glm::abs(eye - it.centre) - it.extent, glm::vec3(0.f));
      distances[static_cast<std::size_t>(i)] = glm::dot(outside, outside);
    }
    const auto dist = [&](int i) { return distances[static_cast<std::size_t>(i)]; };
    runs.clear();
    std::size_t start = 0;
    while (start < order.size()) {
      const DrawItem& a = items[static_cast<std::size_t>(order[start])];
      std::size_t end = start + 1;
      while (end < order.size()) {
        const DrawItem& b = items[static_cast<std::size_t>(order[end])];
        if (b.mesh != a.mesh || b.material != a.material) break;
        ++end;
      }
      std::sort(order.begin() + static_cast<std::ptrdiff_t>(start), order.begin() + static_cast<std::ptrdiff_t>(end),
                [&](int x, int y) { return dist(x) < dist(y); });
      runs.push_back({start, end});
      start = end;
    }
    if (runs.size() < 2) return;
    std::stable_sort(runs.begin(), runs.end(), [&](const auto& x, const auto& y) {
      return dist(order[x.first]) < dist(order[y.first]);
    });
    reordered.clear();
    for (const auto& [b, e] : runs)
      reordered.insert(reordered.end(), order.begin() + static_cast<std::ptrdiff_t>(b), order.begin() + static_cast<std::ptrdiff_t>(e));
    order.swap(reordered);
  }

  void ChooseShadow(glm::vec3 viewer) {
    shadowLight = nullptr;
    const int level = QualitySettings::GetQualityLevel();
    const ShadowQuality q = QualitySettings::shadows();
    if (q == ShadowQuality::Disable || level <= 0 || !depth) return;
    float best = 1e30f;
    for (const LightItem& l : lights) {
      if (l.light->type != LightType::Spot || l.light->shadows == LightShadows::None) continue;
      const float d = glm::length(l.position - viewer);
      if (d < best) best = d, shadowLight = l.light;
    }
    if (!shadowLight) return;
    shadowSoft = q == ShadowQuality::All && shadowLight->shadows == LightShadows::Soft && level >= 2;
    const int size = kShadowSize[std::min(level, 2)];
    if (!shadow || shadow->width() != size) {
      std::string error;
      shadowDrawnFor = nullptr;  // a new map at the old one's address holds nothing yet
      shadow = gpu::Framebuffer::Create({size, size, false, gpu::TextureFormat::Rgba8, true, true}, error);
      if (!shadow) {
        Log::Error("shadow map: {}", error);
        shadowLight = nullptr;
        return;
      }
    }
    const LightItem* li = nullptr;
    for (const LightItem& l : lights)
      if (l.light == shadowLight) li = &l;
    const glm::vec3 up = std::abs(li->direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(li->position, li->position + li->direction, up);
    const float fov = glm::radians(std::clamp(shadowLight->spotAngle + 4.f, 1.f, 170.f));
    const glm::mat4 proj = glm::perspective(fov, 1.f, 0.05f, std::max(shadowLight->range, 0.1f));
    shadowMatrix = proj * view;
    const Frustum fr(shadowMatrix);
    std::vector<int> casters;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      const DrawItem& it = items[static_cast<std::size_t>(i)];
      if (it.renderer->castShadows && it.material->color.a >= 0.999f && fr.Visible(it.centre, it.extent)) casters.push_back(i);
    }
    std::stable_sort(casters.begin(), casters.end(), [&](int a, int b) {
      return items[static_cast<std::size_t>(a)].mesh < items[static_cast<std::size_t>(b)].mesh;
    });
    // Nothing moved since the map was drawn (the light, the casters): it still holds. The keys
    // keep their meshes alive, so an address cannot come back as another mesh.
    casterKeys.clear();
    for (int i : casters) {
      const DrawItem& it = items[static_cast<std::size_t>(i)];
      casterKeys.push_back({*it.meshRef, *it.model});
    }
    if (shadowDrawnFor == shadow.get() && shadowDrawnMatrix == shadowMatrix && casterKeys == shadowDrawnKeys) return;
    shadowDrawnKeys.swap(casterKeys);
    shadowDrawnMatrix = shadowMatrix;
    shadowDrawnFor = shadow.get();
    device.BindFramebuffer(shadow->id());
    device.SetViewport({0, 0, size, size});
    device.SetScissor({});
    device.SetDepth(gpu::DepthMode::TestWrite);
    device.SetBlend(gpu::BlendMode::Opaque);
    device.SetColorWrite(false);
    device.Clear(0, 0, 0, 0, false, true);
    device.SetCull(gpu::CullMode::None);
    device.SetDepthBias(1.5f, 2.f);
    device.UseProgram(depth->id());
    gpu::Program::Set(depth->Uniform("uViewProj"), shadowMatrix);
    DrawBatches(casters, *depth, shadowInstances, false);
    device.SetDepthBias(0, 0);
    device.SetColorWrite(true);
  }

  void SetLights(const Camera& cam, const glm::mat4& viewProj, glm::vec3 camPos, int w, int h) {
    gpu::Program& p = *lit;
    std::vector<const LightItem*> local, directional;
    const Frustum fr(viewProj);
    for (const LightItem& l : lights) {
      if (l.light->type == LightType::Directional) {
        if (directional.size() < kMaxDirectional) directional.push_back(&l);
      } else if (l.light->range > 0 && fr.Visible(l.position, glm::vec3(l.light->range))) {
        local.push_back(&l);
      }
    }
    std::stable_sort(local.begin(), local.end(), [&](const LightItem* a, const LightItem* b) {
      return glm::length(a->position - camPos) - a->light->range < glm::length(b->position - camPos) - b->light->range;
    });
    if (local.size() > kMaxLights) local.resize(kMaxLights);
    std::array<glm::vec4, kMaxLights> posRange{}, colorType{}, dirCone{};
    std::vector<GridLight> gl;
    int shadowIndex = -1, gridLights = 0;
    for (std::size_t i = 0; i < local.size(); ++i) {
      const Light& l = *local[i]->light;
      const float half = glm::radians(std::clamp(l.spotAngle, 0.1f, 179.f) * 0.5f);
      posRange[i] = glm::vec4(local[i]->position, l.range);
      // w: 1 for a point light; for a spot 2 + the cosine where its soft edge (the outer fifth
      // of the cone) begins, which is at least 0.3.
      colorType[i] = glm::vec4(Linear(l.color) * l.intensity, l.type == LightType::Spot ? 2.f + std::cos(half * 0.8f) : 1.f);
      dirCone[i] = glm::vec4(local[i]->direction, std::cos(half));
      const bool shadowed = &l == shadowLight && shadow;
      if (shadowed) shadowIndex = static_cast<int>(i);
      // The shadow light is shaded outside the grid's loop, from uniforms every pixel shares: a
      // software rasteriser reads a light the loop picks per pixel lane by lane.
      gl.push_back({local[i]->position, shadowed ? 0.f : l.range});
      if (!shadowed) ++gridLights;
    }
    SetArray(p, "uLightPosRange", posRange.data(), static_cast<int>(local.size()));
    SetArray(p, "uLightColorType", colorType.data(), static_cast<int>(local.size()));
    SetArray(p, "uLightDirCone", dirCone.data(), static_cast<int>(local.size()));
    if (shadowIndex >= 0) {
      const auto i = static_cast<std::size_t>(shadowIndex);
      gpu::Program::Set(p.Uniform("uShadowPosRange"), posRange[i]);
      gpu::Program::Set(p.Uniform("uShadowColorType"), colorType[i]);
      gpu::Program::Set(p.Uniform("uShadowDirCone"), dirCone[i]);
    }
    glm::vec4 dd[kMaxDirectional]{}, dc[kMaxDirectional]{};
    for (std::size_t i = 0; i < directional.size(); ++i) {
      dd[i] = glm::vec4(directional[i]->direction, 0);
      dc[i] = glm::vec4(Linear(directional[i]->light->color) * directional[i]->light->intensity, 0);
    }
    gpu::Program::Set(p.Uniform("uDirCount"), static_cast<int>(directional.size()));
    SetArray(p, "uDirDirection", dd, static_cast<int>(directional.size()));
    SetArray(p, "uDirColor", dc, static_cast<int>(directional.size()));
    const glm::vec3 forward = glm::normalize(cam.transform().forward());
    grid.Build(gl, cam.worldToCameraMatrix(), cam.projectionMatrix(), w, h);
    // Four light indices a texel: a quarter of the fetches per pixel.
    const int gw = grid.tilesX() * LightGrid::kCellBytes / 4, gh = grid.tilesY() * LightGrid::kSlices;
    auto& gridTexture = gridTextures[gridNext++ % gridTextures.size()];
    if (!gridTexture || gridTexture->width() != gw || gridTexture->height() != gh)
      gridTexture = gpu::Texture::Create(gw, gh, gpu::TextureFormat::Rgba8, grid.cells().data(), {false, false, true});
    else
      gridTexture->Update(0, 0, gw, gh, grid.cells().data());
    gpu::Program::Set(p.Uniform("uTilesY"), grid.tilesY());
    // None at all (the flashlight alone is lit outside the grid): the loop is skipped for the whole
    // draw, which a software rasteriser does for a branch every pixel takes alike.
    gpu::Program::Set(p.Uniform("uGridLights"), gridLights);
    gpu::Program::Set(p.Uniform("uCameraForward"), forward);
    gpu::Program::Set(p.Uniform("uSlices"), glm::vec3(LightGrid::kSliceNear, LightGrid::SliceScale(),
                                                      static_cast<float>(LightGrid::kSlices - 1)));
    device.BindTexture(1, gridTexture->id());
    gpu::Program::Set(p.Uniform("uLightGrid"), 1);
    gpu::Program::Set(p.Uniform("uTileSize"), static_cast<float>(LightGrid::kTileSize));
    gpu::Program::Set(p.Uniform("uShadowLight"), shadowIndex);
    gpu::Program::Set(p.Uniform("uShadowMatrix"), shadowMatrix);
    gpu::Program::Set(p.Uniform("uShadowSoft"), shadowSoft ? 1 : 0);
    gpu::Program::Set(p.Uniform("uShadowTexel"), shadow && shadowIndex >= 0 ? 1.f / static_cast<float>(shadow->width()) : 0.f);
    device.BindTexture(2, shadowIndex >= 0 && shadow ? shadow->depth()->id() : noShadow->id());
    gpu::Program::Set(p.Uniform("uShadowMap"), 2);
    stats.lights += static_cast<int>(local.size() + directional.size());
  }

  static void SetArray(gpu::Program& p, const char* name, const glm::vec4* v, int n) {
    gpu::Program::SetArray(p.Uniform(std::string(name) + "[0]"), v, n);
  }

  // `first`: the first camera drawing into the screen's target this frame; one that keeps colour
  // (or depth) starts from black rather than from whatever the last frame left there.
  void DrawCamera(World& world, Camera& cam, int w, int h, bool first, const Finish& finish) {
    const glm::mat4 view = cam.worldToCameraMatrix();
    const glm::mat4 proj = cam.projectionMatrix();
    const glm::mat4 viewProj = proj * view;
    const glm::vec3 camPos = cam.transform().position();
    device.SetViewport({0, 0, w, h});
    device.SetScissor({});
    const CameraClearFlags flags = cam.clearFlags;
    const bool solid = flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor;
    const glm::vec3 bg = solid ? Linear(cam.backgroundColor) : glm::vec3(0.f);
    const glm::vec3 clear = finish.display ? Displayed(bg) : bg;
    if (solid || first) device.Clear(clear.r, clear.g, clear.b, 1, true, true);
    else if (flags == CameraClearFlags::Depth) device.Clear(0, 0, 0, 1, false, true);
    const Frustum fr(viewProj);
    std::vector<int> opaque, transparent;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      const DrawItem& it = items[static_cast<std::size_t>(i)];
      if (!(cam.cullingMask & (1 << it.layer)) || !fr.Visible(it.centre, it.extent)) continue;
      (it.material->color.a < 0.999f ? transparent : opaque).push_back(i);
    }
    stats.visibleObjects += static_cast<int>(opaque.size() + transparent.size());
    const auto& I = items;  // already in (shader, material, mesh) order: see Collect
    std::stable_sort(transparent.begin(), transparent.end(), [&](int a, int b) {
      return glm::length(I[static_cast<std::size_t>(a)].centre - camPos) > glm::length(I[static_cast<std::size_t>(b)].centre - camPos);
    });
    OrderFrontToBack(opaque, camPos);
    if (lit) {
      device.UseProgram(lit->id());
      gpu::Program::Set(lit->Uniform("uViewProj"), viewProj);
      gpu::Program::Set(lit->Uniform("uCameraPos"), camPos);
      gpu::Program::Set(lit->Uniform("uMainTex"), 0);
      glm::vec3 ambient = Linear(RenderSettings::kDefaultAmbient);
      glm::vec4 fog(0.f);  // rgb, density; 0 is none
      if (const RenderSettings* rs = RenderSettings::Active(world)) {
        ambient = Linear(rs->ambientLight) * std::max(rs->ambientIntensity, 0.f);
        if (rs->fog) fog = glm::vec4(Linear(rs->fogColor), std::max(rs->fogDensity, 0.f));
      }
      gpu::Program::Set(lit->Uniform("uAmbient"), ambient);
      gpu::Program::Set(lit->Uniform("uBackground"), 0);
      gpu::Program::Set(lit->Uniform("uFog"), fog);
      gpu::Program::Set(lit->Uniform("uDisplay"), finish.display ? 1 : 0);
      gpu::Program::Set(lit->Uniform("uTargetSize"), glm::vec2(w, h));
      gpu::Program::Set(lit->Uniform("uVignette"), finish.display ? finish.vignette : 0.f);
      gpu::Program::Set(lit->Uniform("uGrain"), finish.display ? finish.grain : 0.f);
      gpu::Program::Set(lit->Uniform("uTime"), static_cast<float>(std::fmod(Time::unscaledTime(), 100.0)));
      SetLights(cam, viewProj, camPos, w, h);
      device.SetBlend(gpu::BlendMode::Opaque);
      device.SetCull(gpu::CullMode::Back);
      device.SetFrontFaceClockwise(glm::determinant(glm::mat3(view)) < 0);
      if (!skip(kOpaquePass)) {
        if (depth) {
          // Depth first, so the lit pass shades each pixel once: fragments are what a
          // software rasteriser pays for.
          device.SetColorWrite(false);
          device.SetDepth(gpu::DepthMode::TestWrite);
          device.UseProgram(depth->id());
          gpu::Program::Set(depth->Uniform("uViewProj"), viewProj);
          DrawBatches(opaque, *depth, instances, false);
          device.SetColorWrite(true);
          device.UseProgram(lit->id());
          device.SetDepth(gpu::DepthMode::TestOnly);
          stats.batches += DrawBatches(opaque, *lit, instances, true, false);
        } else {
          device.SetDepth(gpu::DepthMode::TestWrite);
          stats.batches += DrawBatches(opaque, *lit, instances, true);
        }
      }
      if (solid && finish.display && (finish.vignette > 0 || finish.grain > 0)) {
        // Where nothing was drawn: the background with the finish the surfaces got.
        device.SetDepth(gpu::DepthMode::TestOnly);
        device.SetCull(gpu::CullMode::None);  // its winding is fixed, the view's may mirror
        gpu::Program::Set(lit->Uniform("uBackground"), 1);
        gpu::Program::Set(lit->Uniform("uColor"), glm::vec4(bg, 1));
        device.BindVertexArray(emptyLayout.id());
        device.DrawTriangles(0, 3);
        gpu::Program::Set(lit->Uniform("uBackground"), 0);
        device.SetCull(gpu::CullMode::Back);
      }
      if (!transparent.empty() && !skip(kTransparentPass)) {
        // Back to front. Neighbours in that order with the same material and mesh share one
        // instanced draw: instances blend in their order, so the result is the same and a wall of
        // decals costs one draw instead of one each.
        device.SetDepth(gpu::DepthMode::TestOnly);
        device.SetBlend(gpu::BlendMode::Alpha);
        stats.batches += DrawBatches(transparent, *lit, shadowInstances, true);
      }
    }
    if (!ui) return;
    // Lines, world text and world-space canvases: blended over the scene, depth-tested.
    painter->Begin();
    for (LineRenderer* line : world.LiveObjectsOfType<LineRenderer>()) {
      if (!line->enabled() || !(cam.cullingMask & (1 << line->gameObject().layer()))) continue;
      AddLine(*line, camPos);
    }
    for (WorldText* t : world.LiveObjectsOfType<WorldText>())
      if (t->enabled() && (cam.cullingMask & (1 << t->gameObject().layer()))) painter->AddWorldText(*t);
    for (Canvas* c : world.LiveObjectsOfType<Canvas>())
      if (c->enabled() && c->renderMode() == RenderMode::WorldSpace && c->isRootCanvas() &&
          (cam.cullingMask & (1 << c->gameObject().layer())))
        painter->AddCanvas(*c, false);
    if (!painter->empty()) {
      device.SetDepth(gpu::DepthMode::TestOnly);
      device.SetBlend(gpu::BlendMode::Alpha);
      device.SetCull(gpu::CullMode::None);
      painter->Flush(device, *ui, viewProj, !finish.display);
    }
  }

  void AddLine(const LineRenderer& line, glm::vec3 camPos) {
    const int n = line.positionCount();
    if (n < 2) return;
    const glm::mat4& m = line.transform().localToWorldMatrix();
    const auto P = [&](int i) {
      const glm::vec3 p = line.positions[static_cast<std::size_t>(i % n)];
      return line.useWorldSpace ? p : glm::vec3(m * glm::vec4(p, 1));
    };
    const int segments = line.loop ? n : n - 1;
    for (int s = 0; s < segments; ++s) {
      const float t0 = static_cast<float>(s) / static_cast<float>(segments);
      const float t1 = static_cast<float>(s + 1) / static_cast<float>(segments);
      const glm::vec3 a = P(s), b = P(s + 1);
      const glm::vec3 along = b - a;
      glm::vec3 side = glm::cross(along, camPos - (a + b) * 0.5f);
      if (glm::length(side) < 1e-6f) continue;
      side = glm::normalize(side);
      const float wa = glm::mix(line.startWidth, line.endWidth, t0) * 0.5f;
      const float wb = glm::mix(line.startWidth, line.endWidth, t1) * 0.5f;
      const Color c = Color::Lerp(line.startColor, line.endColor, (t0 + t1) * 0.5f);
      painter->AddQuad({a - side * wa, b - side * wb, b + side * wb, a + side * wa}, c);
    }
  }

  RenderStats stats;
};

Renderer::Renderer(RendererOptions options) {
  if (options.assetRoot.empty()) options.assetRoot = AssetDatabase::DefaultRoot();
  if (options.builtAssets.empty()) options.builtAssets = VESK_BUILT_ASSETS_DIR;
  impl_ = std::make_unique<Impl>(std::move(options));
}

Renderer::~Renderer() = default;

bool Renderer::programsReady() const { return impl_->programsOk; }

void Renderer::SetSurfaceSize(int width, int height) {
  impl_->surfaceW = std::max(width, 1);
  impl_->surfaceH = std::max(height, 1);
}

namespace {
// CPU time of this thread: what the renderer and the driver's calling-thread work cost, without
// the time spent waiting for the software rasteriser's worker threads.
double ThreadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
}  // namespace

void Renderer::Draw(World& world) {
  Impl& d = *impl_;
  // The last frame finished first (it has had this frame's logic to do so, and the swap flushed
  // it): one frame in flight, so input is never more than a frame behind and a software driver
  // never holds the binned triangles of several queued frames (35 MB of the game's memory on
  // llvmpipe). Waiting here rather than after the last draw flushes nothing twice. Not counted
  // as the renderer's time.
  gpu::Device::Finish();
  const auto started = std::chrono::steady_clock::now();
  const double cpuStarted = ThreadCpuMilliseconds();
  d.stats = {};
  d.device.ResetCounters();
  const int sw = d.surfaceW > 0 ? d.surfaceW : Screen::width();
  const int sh = d.surfaceH > 0 ? d.surfaceH : Screen::height();
  const int level = std::clamp(QualitySettings::GetQualityLevel(), 0, 2);
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(sw) * kResolutionScale[level])));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(sh) * kResolutionScale[level])));
  // The lit pass finishes colour for the screen itself, so at full resolution cameras draw
  // straight into it; a scaled frame goes through an 8-bit target and one stretching copy.
  const bool scaled = w != sw || h != sh;
  if (!scaled) {
    d.scene.reset();
  } else if (!d.scene || d.scene->width() != w || d.scene->height() != h) {
    std::string error;
    d.scene = gpu::Framebuffer::Create({w, h, true, gpu::TextureFormat::Rgba8, true, false}, error);
    if (!d.scene) Log::Error("scene target {}x{}: {}", w, h, error);
  }
  const Finish finish{true, level >= 1 ? 0.35f : 0.f, level >= 2 ? 0.035f : 0.f};
  std::vector<Camera*> cameras;
  for (Camera* c : world.LiveObjectsOfType<Camera>())
    if (c->enabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  const Camera* viewer = Camera::Main(world);
  if (!viewer && !cameras.empty()) viewer = cameras.front();
  Viewer seen;
  if (viewer) {
    seen.valid = true;
    seen.position = viewer->transform().position();
    seen.pixelScale = static_cast<float>(sh) * 0.5f / std::tan(glm::radians(std::clamp(viewer->fieldOfView, 1.f, 179.f)) * 0.5f);
  }
  d.Collect(world, seen);
  if (viewer && !d.skip(kShadowPass)) d.ChooseShadow(viewer->transform().position());

  bool screenDrawn = false;
  for (Camera* cam : cameras) {
    if (RenderTexture* rt = cam->targetTexture.get()) {
      gpu::Framebuffer* fb = d.TargetFor(*rt);
      if (!fb) continue;
      d.device.BindFramebuffer(fb->id());
      d.drawingInto = rt;
      // A render texture keeps what it holds between frames (made black): one that clears
      // nothing shows trails on purpose.
      d.DrawCamera(world, *cam, rt->width, rt->height, false, Finish{});
      d.drawingInto = nullptr;
    } else if (!scaled || d.scene) {
      d.device.BindFramebuffer(scaled ? d.scene->id() : 0);
      d.DrawCamera(world, *cam, w, h, !screenDrawn, finish);
      screenDrawn = true;
    }
    ++d.stats.cameras;
  }

  d.device.BindFramebuffer(0);
  d.device.SetViewport({0, 0, sw, sh});
  d.device.SetScissor({});
  d.device.SetDepth(gpu::DepthMode::Off);
  d.device.SetCull(gpu::CullMode::None);
  d.device.SetBlend(gpu::BlendMode::Opaque);
  if (!screenDrawn) {
    d.device.Clear(0, 0, 0, 1, true, true);
  } else if (scaled && d.post && !d.skip(kPostPass)) {
    d.device.UseProgram(d.post->id());
    d.device.BindTexture(0, d.scene->color()->id());
    gpu::Program::Set(d.post->Uniform("uScene"), 0);
    d.device.BindVertexArray(d.emptyLayout.id());
    d.device.DrawTriangles(0, 3);
  }

  if (d.ui && !d.skip(kUiPass)) {
    std::vector<Canvas*> overlays;
    for (Canvas* c : world.LiveObjectsOfType<Canvas>())
      if (c->enabled() && c->renderMode() == RenderMode::ScreenSpaceOverlay && c->isRootCanvas()) overlays.push_back(c);
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    d.painter->Begin();
    const std::uint64_t built = d.painter->canvasRebuilds();
    for (Canvas* c : overlays) d.painter->AddCanvas(*c, true);
    d.stats.uiCanvasesBuilt = static_cast<int>(d.painter->canvasRebuilds() - built);
    d.device.SetBlend(gpu::BlendMode::Alpha);
    // Canvas units are Screen pixels; the drawable may differ only while a resize is pending.
    const glm::mat4 ortho = glm::ortho(0.f, static_cast<float>(Screen::width()), 0.f, static_cast<float>(Screen::height()));
    d.painter->Flush(d.device, *d.ui, ortho, false, true);
    d.painter->EndFrame();
  }
  d.device.SetBlend(gpu::BlendMode::Opaque);
  d.stats.gpu = d.device.counters();
  d.stats.cpuMilliseconds = ThreadCpuMilliseconds() - cpuStarted;
  d.stats.ownCpuMilliseconds = d.stats.cpuMilliseconds - d.stats.gpu.drawCallCpuMilliseconds;
  d.stats.wallMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  stats_ = d.stats;
}

gpu::Image Renderer::ReadScreen() const {
  impl_->device.BindFramebuffer(0);
  gpu::Image img;
  img.width = impl_->surfaceW > 0 ? impl_->surfaceW : Screen::width();
  img.height = impl_->surfaceH > 0 ? impl_->surfaceH : Screen::height();
  img.rgba = gpu::ReadPixelsTopDown(img.width, img.height);
  return img;
}

}  // namespace engine
