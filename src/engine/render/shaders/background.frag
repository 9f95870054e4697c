in vec2 v_uv;
out vec4 o_color;
void main() {
  // the fog's colour, deepening towards the top of the frame
  vec3 c = u_fogColor.rgb * mix(1.0, 0.62, smoothstep(0.35, 1.0, v_uv.y));
  o_color = vec4(ToSrgb(c * Vignette()), 1.0);
}
