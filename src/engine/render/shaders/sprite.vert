layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_position;  // xyz, w size
layout(location = 2) in vec4 i_color;
layout(location = 3) in vec4 i_params;    // x kind, y turn

out vec2 v_uv;
out vec4 v_color;
flat out float v_kind;
out float v_fog;

void main() {
  float c = cos(i_params.y), s = sin(i_params.y);
  vec2 q = vec2(a_corner.x * c - a_corner.y * s, a_corner.x * s + a_corner.y * c);
  // drawn a little towards the eye, so a halo on a wall is not cut by the wall
  vec3 toEye = normalize(u_camera.xyz - i_position.xyz);
  vec3 world = i_position.xyz + (u_cameraRight.xyz * q.x + u_cameraUp.xyz * q.y) * i_position.w + toEye * (0.5 * i_position.w);
  v_uv = a_corner * 2.0;
  v_color = i_color;
  v_kind = i_params.x;
  v_fog = FogAmount(i_position.xyz);
  gl_Position = u_viewProjection * vec4(world, 1.0);
}
