// Drawing the game offscreen on this machine's GL (Mesa's software GL where there is no GPU):
// a scripted run, whose runner turns at every curve so the track goes on, beside a reference
// scene of the cost a phone game's frame may have (200 draws of 500 triangles, each lit per
// pixel by 4 point lights and a directional one, with fog), at the same sizes.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "content/GameScene.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlProgram.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeMeshes.h"
#include "game/GameManager.h"
#include "game/State.h"
#include "hosts/headless/OffscreenContext.h"
#include "runner/Character.h"

namespace {

// Measures how long a frame takes to draw at two sizes, for the game and for a fixed reference
// scene. main registers both; each one gets the shared context, warms up, times its draws up to
// the end of glFinish and hands the totals to Report, so their counters compare directly. In the
// game's case the Autopilot steps before every world frame and feeds the touch input, while the
// benchmark's timer is paused. Heap allocations are counted around the draw itself, with glFinish
// left out.
constexpr double kDt = 1.0 / 60;
constexpr int kGroundLayer = 8;  // the track's floors and curve markers

// One GL context for the whole program: benchmarks come and go, the context stays.
hosts::OffscreenContext* Context() {
  // The lambda runs on the first call and its result is kept, a null one too: after a failed
  // Create every later benchmark skips without trying again. A context that was made is not
  // deleted, so it outlives all GL objects made in it.
  static hosts::OffscreenContext* context = [] {
    auto* c = new hosts::OffscreenContext();
    std::string error;
    if (!c->Create(error)) {
      delete c;
      // The cast gives both returns the same type; a bare nullptr would break the lambda's return
      // type deduction.
      return static_cast<hosts::OffscreenContext*>(nullptr);
    }
    return c;
  }();
  return context;
}

// The player of the scripted run: a swipe the way each curve turns, once the runner stands on
// it; the shield on, so obstacles let it through; a continue whenever it dies anyway.
class Autopilot {
 public:
  explicit Autopilot(engine::World& w) : world(w) {}

  // Spreads a swipe over three calls: finger down (swipeStep 1), move (2), up (back to 0). The
  // early returns for a dead runner or a state other than playing leave swipeStep alone, so a
  // half-made swipe resumes later.
  void Step() {
    GameManager& game = GameManager::Instance();
    engine::GameObject* avatar = world.FindWithTag("Player");
    Character* runner = avatar ? avatar->GetComponent<Character>() : nullptr;
    // Comes before the playing test, which would return on gameOver without asking for a continue.
    // The runner may be null here, when no avatar is found.
    if (game.Stategame() == State::gameOver || (runner && !runner->IsAlive())) {
      game.ContinueGame();
      return;
    }
    if (game.Stategame() != State::playing || !runner) return;
    if (runner->IsCollision()) game.ShildPlayer(false);
    engine::Input& input = world.input();
    const engine::Vec2 centre{input.screenWidth * 0.5f, input.screenHeight * 0.5f};
    if (swipeStep == 1) input.FingerMove(7, centre + swipe);
    if (swipeStep == 2) input.FingerUp(7, centre + swipe);
    if (swipeStep > 0) {
      swipeStep = (swipeStep + 1) % 3;
      return;
    }
    engine::RaycastHit hit;
    const engine::Vec3 from = avatar->transform().position() + engine::Vec3(0, 0.5f, 0);
    // The ray starts half a unit above the avatar's position and is 2 long, so it reaches 1.5
    // below it. The mask is a bit per layer: 1 << 8 lets just the ground layer answer.
    if (!world.Get<engine::PhysicsWorld>().Raycast(from, {0, -1, 0}, hit, 2.0f, 1u << kGroundLayer)) return;
    engine::GameObject& ground = hit.gameObject();
    const bool right = ground.CompareTag("CurveRight"), left = ground.CompareTag("CurveLeft");
    // The runner stands on one curve for many frames; remembering the last one gives it a single
    // swipe, not a new one each time the last has ended.
    if ((!right && !left) || &ground == lastCurve) return;
    lastCurve = &ground;
    // A tenth of the screen's width, so the gesture scales with the size: 108 pixels at 1080, 54
    // at 540.
    swipe = engine::Vec2(right ? 1.0f : -1.0f, 0) * (input.screenWidth * 0.1f);
    input.FingerDown(7, centre);
    swipeStep = 1;
  }

 private:
  engine::World& world;
  const engine::GameObject* lastCurve = nullptr;
  engine::Vec2 swipe{0};
  int swipeStep = 0;
};

using Clock = std::chrono::steady_clock;

// The process's CPU time over all its threads, the GL's drawing threads among them.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The GL's own threads draw while this one waits in glFinish, so a frame's cost is its wall
// time: ms_per_frame, beside the calling thread's CPU time that the table shows; cpu_ms_per_frame
// is the CPU time of every thread, the drawing threads' included, which a busy machine
// stretches less than the wall time (a frame's work rather than its wait for a core).
void Report(benchmark::State& state, uint64_t frames, uint64_t allocations, const engine::RenderStats& stats,
            double wallSeconds, double cpuSeconds) {
  state.counters["ms_per_frame"] = 1000.0 * wallSeconds / static_cast<double>(frames ? frames : 1);
  state.counters["cpu_ms_per_frame"] = 1000.0 * cpuSeconds / static_cast<double>(frames ? frames : 1);
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
}

// What the runner's jointed figure adds to a frame: its parts' triangles, and the batches
// they need (one draw call each; they share them with every other shape of the same mesh and
// shading, so the frame's calls grow only by those no other shape brings).
void ReportFigure(benchmark::State& state, engine::World& world) {
  engine::GameObject* avatar = world.FindWithTag("Player");
  engine::GameObject* model = avatar ? avatar->FindChild("Model") : nullptr;
  if (!model) return;
  std::vector<engine::MeshRenderer*> parts;
  model->GetComponentsInChildren(parts);
  uint64_t triangles = 0;
  std::set<std::pair<engine::MeshShape, engine::Surface>> batches;
  for (const engine::MeshRenderer* part : parts) {
    triangles += engine::ShapeMeshes::Shared().Triangles(part->shape);
    batches.insert({part->shape, part->materials.front().surface});
  }
  state.counters["figure_parts"] = static_cast<double>(parts.size());
  state.counters["figure_triangles"] = static_cast<double>(triangles);
  state.counters["figure_batches"] = static_cast<double>(batches.size());
}

void Game(benchmark::State& state, int width, int height, float scale) {
  if (!Context()) {
    state.SkipWithError("no offscreen GL context (EGL surfaceless)");
    return;
  }
  engine::WorldConfig config;
  config.logToStderr = false;
  engine::World world(config);
  world.input().screenWidth = width;
  world.input().screenHeight = height;
  content::BuildGameScene(world);
  Autopilot pilot(world);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      pilot.Step();
      world.Frame(kDt);
    }
  };
  frames(120);
  GameManager::Instance().OnPlayerGame();  // the tutorial
  frames(30);
  GameManager::Instance().OnPlayerGame();  // the run, behind the boss's opening
  frames(60 * 8);

  engine::OffscreenTarget target;
  std::string error;
  auto backend = std::make_unique<engine::GlBackend>();
  if (!target.Create(width, height, 0, error) || !backend->Init(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Renderer renderer(std::move(backend));
  renderer.SetRenderScale(scale);
  target.Bind();
  // the first frames make the shaders the run needs and grow the buffers
  for (int i = 0; i < 300; ++i) {
    frames(1);
    renderer.Draw(world, width, height);
  }
  glFinish();

  uint64_t measured = 0, allocations = 0;
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    frames(1);
    state.ResumeTiming();
    const auto start = Clock::now();
    const double cpuStart = ProcessSeconds();
    const uint64_t before = bench::allocations;
    renderer.Draw(world, width, height);
    allocations += bench::allocations - before;
    glFinish();
    wall += std::chrono::duration<double>(Clock::now() - start).count();
    cpu += ProcessSeconds() - cpuStart;
    ++measured;
  }
  Report(state, measured, allocations, renderer.stats(), wall, cpu);
  ReportFigure(state, world);
  state.counters["playing"] = GameManager::Instance().Stategame() == State::playing ? 1 : 0;
  state.counters["render_scale"] = renderer.renderScale();
}

// Turning the normal by mat3(u_model) holds because each model matrix scales evenly on all axes;
// uneven scaling would need the inverse transpose.
const char* kReferenceVertex = R"glsl(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model;
out vec3 v_world;
out vec3 v_normal;
void main() {
  v_world = (u_model * vec4(a_position, 1.0)).xyz;
  v_normal = mat3(u_model) * a_normal;
  gl_Position = u_viewProjection * vec4(v_world, 1.0);
}
)glsl";

// A light's w is its reach: at distance 3 with reach 6, att is 1 - 9/36 = 0.75, and squared
// 0.5625. Past the reach it is 0, yet the loop still does all the work, so the cost per pixel
// stays even.
const char* kReferenceFragment = R"glsl(
uniform vec3 u_albedo;
in vec3 v_world;
in vec3 v_normal;
out vec4 o_color;
void main() {
  vec3 N = normalize(v_normal);
  vec3 V = normalize(u_camera.xyz - v_world);
  vec3 c = u_skyColor.rgb + u_keyColor.rgb * max(dot(N, u_keyDir.xyz), 0.0);
  for (int i = 0; i < 4; ++i) {
    vec3 L = u_lightPosition[i].xyz - v_world;
    float d2 = dot(L, L);
    float att = clamp(1.0 - d2 / (u_lightPosition[i].w * u_lightPosition[i].w), 0.0, 1.0);
    L *= inversesqrt(d2);
    vec3 H = normalize(L + V);
    c += u_lightColor[i].rgb * att * att * (max(dot(N, L), 0.0) + pow(max(dot(N, H), 0.0), 32.0));
  }
  c = ToLinear(u_albedo) * c;
  c = mix(c, u_fogColor.rgb, FogAmount(v_world));
  o_color = vec4(ToSrgb(c), 1.0);
}
)glsl";

// A sphere of 25 segments by 10 bands: exactly 500 triangles.
void ReferenceMesh(std::vector<float>& vertices, std::vector<uint16_t>& indices) {
  // Each band's edge has 26 vertices, the last at the same place as the first to close the seam:
  // 11 * 26 = 286 vertices, well within 16-bit indices. The 500 includes 50 triangles at the poles
  // with practically no area.
  const int segments = 25, bands = 10;
  for (int b = 0; b <= bands; ++b)
    for (int s = 0; s <= segments; ++s) {
      const float lat = -1.5707963f + 3.1415926f * static_cast<float>(b) / bands;
      const float lon = 6.2831853f * static_cast<float>(s) / segments;
      const float x = std::cos(lat) * std::sin(lon), y = std::sin(lat), z = std::cos(lat) * std::cos(lon);
      for (float v : {x * 0.5f, y * 0.5f, z * 0.5f, x, y, z}) vertices.push_back(v);
    }
  for (int b = 0; b < bands; ++b)
    for (int s = 0; s < segments; ++s) {
      // a is a quad's lower corner and c the one a band above: b = 1, s = 3 gives a = 29, c = 55,
      // and triangles 29, 30, 56 and 29, 56, 55.
      const uint16_t a = static_cast<uint16_t>(b * (segments + 1) + s), c = static_cast<uint16_t>(a + segments + 1);
      // Adding 1 promotes to int; the casts keep one element type, which the braced list needs.
      for (uint16_t i : {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(c + 1), a, static_cast<uint16_t>(c + 1), c})
        indices.push_back(i);
    }
}

void Reference(benchmark::State& state, int width, int height) {
  if (!Context()) {
    state.SkipWithError("no offscreen GL context (EGL surfaceless)");
    return;
  }
  engine::OffscreenTarget target;
  engine::GlProgram program;
  std::string error;
  if (!target.Create(width, height, 0, error) ||
      !program.Build(kReferenceVertex, kReferenceFragment, "", true, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<float> vertices;
  std::vector<uint16_t> indices;
  ReferenceMesh(vertices, indices);
  GLuint vao = 0, buffers[3] = {0, 0, 0};
  glGenVertexArrays(1, &vao);
  glGenBuffers(3, buffers);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(), GL_STATIC_DRAW);

  // the frame's block as the game's backend fills it: a camera 12 units before a wall of 200
  // spheres that fills the view, four point lights among them, a key light and fog
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const engine::CameraView view =
      engine::CameraView::Make({0, 0, -12}, engine::Identity(), 60, aspect, 0.1f, 100);
  std::vector<float> block(4 * 4 + 10 * 4 + 8 * 4, 0.0f);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) block[static_cast<size_t>(c * 4 + r)] = view.viewProjection[c][r];
  auto set = [&](int slot, float x, float y, float z, float w) {
    float* p = block.data() + 16 + slot * 4;
    p[0] = x, p[1] = y, p[2] = z, p[3] = w;
  };
  set(0, 0, 0, -12, 0);                                                 // camera
  set(1, 1, 0, 0, 0), set(2, 0, 1, 0, 0);                               // right, up
  set(3, 0.03f, 0.02f, 0.08f, 1);                                       // fog
  set(4, 8, 30, static_cast<float>(width), static_cast<float>(height));  // fog range, screen
  set(5, 0.3f, 0.8f, -0.5f, 0), set(6, 0.3f, 0.34f, 0.5f, 0), set(7, 0.05f, 0.05f, 0.1f, 0);
  for (int i = 0; i < 4; ++i) {
    set(10 + i, -2.5f + 1.7f * static_cast<float>(i), (i % 2 ? 2.0f : -2.0f), -1.0f, 6.0f);
    set(14 + i, 1.0f, 0.5f, 0.2f, 1);
  }
  GLuint ubo = 0;
  glGenBuffers(1, &ubo);
  glBindBuffer(GL_UNIFORM_BUFFER, ubo);
  glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(block.size() * sizeof(float)), block.data(), GL_STATIC_DRAW);
  const GLint model = program.Uniform("u_model"), albedo = program.Uniform("u_albedo");
  const float viewHeight = 2 * 12 * std::tan(0.5236f), viewWidth = viewHeight * aspect;

  auto draw = [&] {
    target.Bind();
    glViewport(0, 0, width, height);
    glClearColor(0.03f, 0.02f, 0.08f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glUseProgram(program.id());
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, ubo);
    glBindVertexArray(vao);
    for (int i = 0; i < 200; ++i) {
      const int col = i % 10, row = i / 10;
      const float size = viewWidth / 10 * 1.15f;
      float m[16] = {size, 0, 0, 0, 0, size, 0, 0, 0, 0, size, 0, 0, 0, 0, 1};
      m[12] = -viewWidth / 2 + viewWidth / 10 * (static_cast<float>(col) + 0.5f);
      m[13] = -viewHeight / 2 + viewHeight / 20 * (static_cast<float>(row) + 0.5f);
      m[14] = 0.4f * static_cast<float>((col + row) % 3);
      glUniformMatrix4fv(model, 1, GL_FALSE, m);
      glUniform3f(albedo, 0.5f + 0.05f * static_cast<float>(col), 0.5f, 0.45f + 0.02f * static_cast<float>(row));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
    }
  };
  for (int i = 0; i < 10; ++i) draw();
  glFinish();
  uint64_t measured = 0, allocations = 0;
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const double cpuStart = ProcessSeconds();
    const uint64_t before = bench::allocations;
    draw();
    allocations += bench::allocations - before;
    glFinish();
    wall += std::chrono::duration<double>(Clock::now() - start).count();
    cpu += ProcessSeconds() - cpuStart;
    ++measured;
  }
  engine::RenderStats stats;
  stats.drawCalls = 200;
  stats.triangles = 200 * indices.size() / 3;
  Report(state, measured, allocations, stats, wall, cpu);
  glDeleteBuffers(1, &ubo);
  glDeleteBuffers(3, buffers);
  glDeleteVertexArrays(1, &vao);
}

}  // namespace

int main(int argc, char** argv) {
  // the names carry the size alone, as Render/Game/1080x1920; Scaled draws the scene at the
  // window's default scale
  for (const auto& size : {std::pair<int, int>{1080, 1920}, std::pair<int, int>{540, 960}}) {
    const std::string wxh = std::to_string(size.first) + "x" + std::to_string(size.second);
    benchmark::RegisterBenchmark(("Render/Game/" + wxh).c_str(), Game, size.first, size.second, 1.0f)
        ->Unit(benchmark::kMillisecond);
    // the 3D scene at the window's default scale, the UI (not drawn here) at full size
    if (size.first == 1080)
      benchmark::RegisterBenchmark(("Render/Game/" + wxh + "/Scaled").c_str(), Game, size.first, size.second,
                                   engine::RenderBackend::DefaultScale(size.first, size.second))
          ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Render/Reference/" + wxh).c_str(), Reference, size.first, size.second)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
