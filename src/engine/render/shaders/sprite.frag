in vec2 v_uv;
in vec4 v_color;
flat in float v_kind;
in float v_fog;
out vec4 o_color;

void main() {
  float r2 = dot(v_uv, v_uv);
  float a;
  if (v_kind > 0.5) {
    // a four-pointed sparkle with a bright core
    vec2 d = abs(v_uv);
    float rays = max(exp(-d.x * 14.0) * exp(-d.y * d.y * 3.0), exp(-d.y * 14.0) * exp(-d.x * d.x * 3.0));
    a = rays + exp(-r2 * 18.0);
  } else {
    a = exp(-r2 * 3.2) * (1.0 - smoothstep(0.7, 1.0, r2));
  }
  a *= v_color.a * (1.0 - v_fog);
#ifdef ADDITIVE
  o_color = vec4(v_color.rgb * a * Vignette(), 1.0);
#else
  o_color = vec4(mix(v_color.rgb, u_fogColor.rgb, v_fog), a);
#endif
}
