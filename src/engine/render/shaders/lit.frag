// One shading of the scene's shapes; SURFACE picks the procedural pattern (see Material.h):
// 0 plain, 1 stone, 2 timber, 3 moss, 4 ice, 5 ember, 6 metal, 7 gold, 8 gem, 9 skin, 10 cloth,
// 11 blob shadow, 12 bubble.
in vec3 v_world;
in vec3 v_normal;
in vec3 v_local;
in vec3 v_faceNormal;
flat in vec4 v_color;
flat in vec4 v_emission;
flat in vec3 v_size;
flat in float v_crack;
flat in int v_lights;

out vec4 o_color;

float Hash(vec3 p) {
  p = fract(p * 0.1031);
  p += dot(p, p.zyx + 31.32);
  return fract((p.x + p.y) * p.z);
}

float Noise(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
             f.z);
}

// The face's own two axes, in metres: floors and tops read along x and z, walls along the
// other horizontal axis and y.
vec2 FaceCoords(out float top) {
  vec3 a = abs(v_faceNormal);
  top = 0.0;
  if (a.y > a.x && a.y > a.z) {
    top = 1.0;
    return v_local.xz;
  }
  if (a.x > a.z) return vec2(v_local.z, v_local.y);
  return v_local.xy;
}

// Blocks in rows with mortar between them: returns the mortar's mask (0 in the joint) and a
// value per block for its own shade.
float Blocks(vec2 uv, vec2 block, out float shade) {
  float row = floor(uv.y / block.y);
  uv.x += mod(row, 2.0) * block.x * 0.5;
  vec2 cell = floor(uv / block);
  vec2 f = (uv - cell * block);
  vec2 d = min(f, block - f);
  shade = Hash(vec3(cell, v_emission.w * 97.0));
  return smoothstep(0.012, 0.035, min(d.x, d.y));
}

// How near the point is to an edge of the shape's box: 1 on the edge, 0 a few centimetres in.
float EdgeAmount() {
  vec3 e = 0.5 * v_size - abs(v_local);
  float lo = min(e.x, min(e.y, e.z));
  float hi = max(e.x, max(e.y, e.z));
  float mid = e.x + e.y + e.z - lo - hi;
  return 1.0 - smoothstep(0.0, 0.045, mid);
}

vec3 Lighting(vec3 N, vec3 V, float wrap) {
  vec3 light = mix(u_groundColor.rgb, u_skyColor.rgb, N.y * 0.5 + 0.5);
  light += u_keyColor.rgb * max(dot(N, u_keyDir.xyz) * (1.0 - wrap) + wrap, 0.0);
  // only the lights that reach this shape: the others add nothing anywhere on it
  int count = v_lights & 7;
  for (int k = 0; k < count; ++k) {
    int i = (v_lights >> (3 + 2 * k)) & 3;
    vec3 L = u_lightPosition[i].xyz - v_world;
    float r = u_lightPosition[i].w;
    float d2 = dot(L, L);
    float att = clamp(1.0 - d2 / (r * r), 0.0, 1.0);
    att *= att;
    float ndl = max(dot(N, L * inversesqrt(max(d2, 1e-4))) * (1.0 - wrap) + wrap, 0.0);
    light += u_lightColor[i].rgb * att * ndl;
  }
  return light;
}

vec3 Specular(vec3 N, vec3 V, float power, float strength) {
  vec3 s = vec3(0.0);
  vec3 H = normalize(u_keyDir.xyz + V);
  s += u_keyColor.rgb * pow(max(dot(N, H), 0.0), power);
  int count = v_lights & 7;
  for (int k = 0; k < count; ++k) {
    int i = (v_lights >> (3 + 2 * k)) & 3;
    vec3 L = u_lightPosition[i].xyz - v_world;
    float r = u_lightPosition[i].w;
    float d2 = dot(L, L);
    float att = clamp(1.0 - d2 / (r * r), 0.0, 1.0);
    H = normalize(L * inversesqrt(max(d2, 1e-4)) + V);
    s += u_lightColor[i].rgb * att * att * pow(max(dot(N, H), 0.0), power);
  }
  return s * strength;
}

void main() {
  vec3 N = normalize(v_normal);
  vec3 V = normalize(u_camera.xyz - v_world);
  float fog = FogAmount(v_world);
  float t = u_camera.w;

#if SURFACE == 11
  // a soft dark blot, thickest under the middle
  float r = length(v_local.xz / max(v_size.xz, vec2(1e-3)));
  float a = v_color.a * smoothstep(0.5, 0.1, r) * (1.0 - fog);
  o_color = vec4(0.0, 0.0, 0.0, a);
  return;
#endif

#if SURFACE == 12
  // a bubble: clear where it faces the eye, bright at its rim, with a band of shimmer rising
  float facing = abs(dot(N, V));
  float fresnel = pow(1.0 - facing, 2.5);
  float band = 0.5 + 0.5 * sin(v_world.y * 9.0 - t * 5.0 + v_world.x * 3.0);
  vec3 tint = v_color.rgb;
  vec3 bubble = tint * (0.25 + 2.2 * fresnel) + vec3(0.6, 0.85, 1.0) * fresnel * band * 0.5;
  float alpha = clamp(v_color.a * (0.3 + 1.6 * fresnel), 0.0, 0.9);
  bubble = mix(bubble, u_fogColor.rgb, fog);
  o_color = vec4(ToSrgb(ToneMap(bubble * Vignette())), alpha * (1.0 - fog));
  return;
#endif

  vec3 albedo = v_color.rgb;
  vec3 emission = v_emission.rgb;
  vec3 extra = vec3(0.0);
  float wrap = 0.15;
  float top;
  vec2 uv = FaceCoords(top);
  float grain = Noise(v_local * 5.0 + v_emission.w * 31.0);

#if SURFACE == 1 || SURFACE == 3
  // stone: flagstones underfoot, courses of blocks in the walls
  float shade;
  float mortar = top > 0.5 ? Blocks(uv + 0.37, vec2(0.75, 0.75), shade) : Blocks(uv + vec2(0.11, 0.5 * v_size.y), vec2(0.9, 0.42), shade);
  albedo *= mix(0.35, 1.0, mortar) * (0.78 + 0.4 * shade) * (0.82 + 0.36 * grain);
#endif

#if SURFACE == 3
  // moss gathers on what faces up, and creeps down from the walls' tops
  float up = clamp(N.y, 0.0, 1.0);
  float creep = smoothstep(0.25, 0.0, 0.5 * v_size.y - v_local.y) * (1.0 - top);
  float clump = Noise(v_world * 1.7 + 3.1) * 0.7 + grain * 0.3;
  float moss = smoothstep(0.42, 0.62, clump * max(up, creep * 1.2));
  albedo = mix(albedo, ToLinear(vec3(0.435, 0.561, 0.227)) * (0.8 + 0.4 * grain), moss);
#endif

#if SURFACE == 2
  // timber: planks along the longer way, with their grain and dark gaps between
  vec2 p = abs(v_size.x) > abs(v_size.z) && top > 0.5 ? uv.yx : uv;
  float plank = floor(p.x / 0.3);
  float gap = smoothstep(0.0, 0.025, min(fract(p.x / 0.3), 1.0 - fract(p.x / 0.3)) * 0.3);
  float ph = Hash(vec3(plank, v_emission.w * 53.0, 1.0));
  float stripes = 0.5 + 0.5 * sin((p.y * 2.0 + Noise(vec3(p * vec2(3.0, 0.6), ph * 7.0)) * 2.5) * 9.0 + ph * 20.0);
  albedo *= mix(0.3, 1.0, gap) * (0.75 + 0.35 * ph) * (0.82 + 0.25 * stripes);
#endif

#if SURFACE == 4
  // ice: pale and smooth, faint frost and a cold sheen at grazing angles
  albedo *= 0.85 + 0.25 * grain;
  float sheen = pow(1.0 - max(dot(N, V), 0.0), 3.0);
  extra += vec3(0.45, 0.75, 1.0) * sheen * 0.9 + Specular(N, V, 60.0, 0.9);
#endif

#if SURFACE == 5
  // ember: charcoal split by cracks that glow and breathe
  float n = Noise(v_local * 2.6 + v_emission.w * 13.0) * 0.65 + Noise(v_local * 6.0) * 0.35;
  float crack = 1.0 - smoothstep(0.0, 0.06, abs(n - 0.5));
  float pulse = 0.65 + 0.35 * sin(t * 2.6 + v_world.x * 1.3 + v_world.z * 0.7);
  albedo *= 0.7 + 0.5 * grain;
  extra += ToLinear(vec3(1.0, 0.353, 0.122)) * crack * pulse * 2.2;
#endif

#if SURFACE == 6 || SURFACE == 7 || SURFACE == 8
  // metal, gold and gems catch the lights
  float power = SURFACE == 8 ? 90.0 : 36.0;
  extra += Specular(N, V, power, SURFACE == 6 ? 0.9 : 1.4) * (SURFACE == 8 ? vec3(1.0) : albedo * 1.5 + 0.2);
  albedo *= SURFACE == 6 ? 0.65 : 0.85;
#endif

#if SURFACE == 8
  extra += vec3(0.7, 0.95, 1.0) * pow(1.0 - max(dot(N, V), 0.0), 2.0) * 0.8;
#endif

#if SURFACE == 9 || SURFACE == 10
  wrap = 0.35;
  // figures carry a light of their own, as film lights its actors: a warm rim round the edges
  // and a soft fill from above the eye, so a runner reads against the stone it runs on
  float facing = max(dot(N, V), 0.0);
  float fill = 0.5 + 0.5 * dot(N, normalize(V + vec3(0.0, 0.9, 0.0)));
  extra += vec3(1.0, 0.6, 0.3) * pow(1.0 - facing, 2.0) * 0.9 + albedo * vec3(1.0, 0.9, 0.75) * fill * fill * 0.8;
#endif

#if SURFACE == 0 || SURFACE == 9 || SURFACE == 10
  albedo *= 0.92 + 0.16 * grain;
#endif

  // a breaking piece splits along dark lines that spread as it falls
  if (v_crack > 0.0) {
    float n = Noise(v_local * 2.2 + v_emission.w * 17.0);
    float line = 1.0 - smoothstep(0.0, 0.03 + 0.07 * v_crack, abs(n - 0.5));
    albedo *= 1.0 - 0.9 * line * min(v_crack * 1.5, 1.0);
  }

  // every shape's edges catch a little light, so plain boxes read as cut stone
  float edge = EdgeAmount();
  vec3 light = Lighting(N, V, wrap);
  vec3 c = albedo * light * (1.0 + 0.55 * edge) + extra + emission * 1.6;
  // a cool rim keeps figures apart from the dark behind them
  c += u_rimColor.rgb * pow(1.0 - max(dot(N, V), 0.0), 3.0) * (0.6 + 0.4 * albedo);
  c = mix(c, u_fogColor.rgb, fog);
  // a piece the camera fades to see past it is drawn in the blended pass with its alpha
  o_color = vec4(ToSrgb(ToneMap(c * Vignette())), v_color.a);
}
