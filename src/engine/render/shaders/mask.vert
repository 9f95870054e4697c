// What was drawn where, in flat colours: the unit shape placed as the lit pass places it.
uniform mat4 u_maskViewProjection;
layout(location = 0) in vec4 a_position;  // unit shape; w the capsule's cap side
layout(location = 2) in vec4 i_row0;
layout(location = 3) in vec4 i_row1;
layout(location = 4) in vec4 i_row2;
layout(location = 5) in vec4 i_size;
layout(location = 6) in vec4 i_color;
flat out vec4 v_color;

void main() {
  vec3 size = i_size.xyz;
  vec3 p = a_position.xyz * size;
  if (a_position.w != 0.0) {
    float r = min(0.5 * max(size.x, size.z), 0.5 * size.y);
    p.y = a_position.y * 2.0 * r + a_position.w * (0.5 * size.y - r);
  }
  vec4 p4 = vec4(p, 1.0);
  v_color = i_color;
  gl_Position = u_maskViewProjection * vec4(dot(i_row0, p4), dot(i_row1, p4), dot(i_row2, p4), 1.0);
}
