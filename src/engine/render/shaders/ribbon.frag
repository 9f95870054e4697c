in vec4 v_color;
in float v_fade;
in float v_edge;
out vec4 o_color;
void main() {
  // brightest along the middle and at the head, gone at the tail
  float a = v_color.a * v_fade * v_fade * (1.0 - v_edge * v_edge);
  o_color = vec4(v_color.rgb * a * 1.4, 1.0);
}
