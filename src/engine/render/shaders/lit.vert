layout(location = 0) in vec4 a_position;  // unit shape; w the capsule's cap side
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 i_row0;
layout(location = 3) in vec4 i_row1;
layout(location = 4) in vec4 i_row2;
layout(location = 5) in vec4 i_size;      // xyz size, w the lights that reach it + crack / 2
layout(location = 6) in vec4 i_color;     // linear rgb, alpha
layout(location = 7) in vec4 i_emission;  // linear rgb, w a seed

out vec3 v_world;
out vec3 v_normal;
out vec3 v_local;       // in the shape's own metres, centred
out vec3 v_faceNormal;  // the unit shape's normal, before any stretch
flat out vec4 v_color;
flat out vec4 v_emission;
flat out vec3 v_size;
flat out float v_crack;
flat out int v_lights;  // how many in the low 3 bits, then each one's index in 2 bits

void main() {
  vec3 size = i_size.xyz;
  vec3 p = a_position.xyz * size;
  vec3 stretch = max(size, vec3(1e-3));
  if (a_position.w != 0.0) {
    // a capsule: round caps of the shape's radius, the middle stretched to its height
    float r = min(0.5 * max(size.x, size.z), 0.5 * size.y);
    p.y = a_position.y * 2.0 * r + a_position.w * (0.5 * size.y - r);
    stretch.y = max(2.0 * r, 1e-3);
  }
  vec3 n = a_normal / stretch;
  vec4 p4 = vec4(p, 1.0);
  v_world = vec3(dot(i_row0, p4), dot(i_row1, p4), dot(i_row2, p4));
  v_normal = vec3(dot(i_row0.xyz, n), dot(i_row1.xyz, n), dot(i_row2.xyz, n));
  v_local = p;
  v_faceNormal = a_normal;
  v_color = i_color;
  v_emission = i_emission;
  v_size = size;
  v_crack = fract(i_size.w) * 2.0;
  v_lights = int(i_size.w);
  gl_Position = u_viewProjection * vec4(v_world, 1.0);
}
