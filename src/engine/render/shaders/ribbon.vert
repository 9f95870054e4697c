layout(location = 0) in vec4 a_position;  // xyz, w fade
layout(location = 1) in vec4 a_color;
layout(location = 2) in float a_edge;
out vec4 v_color;
out float v_fade;
out float v_edge;
void main() {
  v_color = a_color;
  v_fade = a_position.w;
  v_edge = a_edge;
  gl_Position = u_viewProjection * vec4(a_position.xyz, 1.0);
}
