// Interface quads, glyphs, line strips and world-space text: a texture (an image, a sprite or
// the glyph atlas) times a vertex colour.
#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uAlphaTexture;  // the glyph atlas: coverage in red
uniform int uLinearOut;     // drawn into the linear scene target (world-space UI)
void main() {
  vec4 t = texture(uTexture, vUv);
  vec4 c = uAlphaTexture != 0 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
  if (c.a <= 0.002) discard;
  if (uLinearOut != 0) c.rgb = pow(c.rgb, vec3(2.2));
  fragColor = c;
}
#endif
