// The frame's shared values, uploaded once per frame into one uniform buffer.
layout(std140) uniform Frame {
  mat4 u_viewProjection;
  vec4 u_camera;      // xyz the eye, w game time in seconds
  vec4 u_cameraRight; // xyz, w the vignette's strength
  vec4 u_cameraUp;    // xyz, w unused
  vec4 u_fogColor;    // linear rgb, w unused
  vec4 u_fogRange;    // x start, y end, z screen width, w screen height
  vec4 u_keyDir;      // towards the key light; w unused
  vec4 u_keyColor;
  vec4 u_skyColor;
  vec4 u_groundColor;
  vec4 u_rimColor;
  vec4 u_lightPosition[4];  // xyz, w range
  vec4 u_lightColor[4];     // linear rgb times intensity; w: 1 for a light in use
};

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToSrgb(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

// Light past what the screen shows rolls off towards its brightest keeping its hue, rather than
// each channel clipping on its own (gold to lemon, cyan to white): below the knee nothing
// changes, above it the brightest channel eases towards 1 and the others keep their share.
vec3 ToneMap(vec3 c) {
  const float knee = 0.8;
  float m = max(c.r, max(c.g, c.b));
  if (m <= knee) return c;
  float eased = knee + (1.0 - knee) * (1.0 - exp((knee - m) / (1.0 - knee)));
  return c * (eased / m);
}

float FogAmount(vec3 world) {
  float d = length(world - u_camera.xyz);
  float f = clamp((d - u_fogRange.x) / (u_fogRange.y - u_fogRange.x), 0.0, 1.0);
  // what falls below the track sinks into the fog
  float below = clamp((-world.y - 0.8) / 7.0, 0.0, 1.0);
  f = max(f, below);
  return f * f * (3.0 - 2.0 * f);
}

#ifdef FRAGMENT_STAGE
float Vignette() {
  vec2 q = gl_FragCoord.xy / u_fogRange.zw - 0.5;
  return 1.0 - dot(q, q) * u_cameraRight.w;
}
#endif
