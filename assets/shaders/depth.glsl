// Depth only, one instance per object: shadow casters, and the depth pre-pass the lit pass then
// matches exactly (hence the same arithmetic and the invariant position).
#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
invariant gl_Position;
void main() { gl_Position = uViewProj * (aModel * vec4(aPosition, 1.0)); }
#endif
#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
#endif
