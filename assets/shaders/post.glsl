// The scene target onto the screen: exposure and tone mapping, gamma, and at the higher
// qualities a vignette and film grain. One triangle covers the screen.
#ifdef VERTEX
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform float uExposure;
uniform float uVignette;  // 0 off
uniform float uGrain;     // 0 off
uniform float uTime;

vec3 Aces(vec3 x) {
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
  vec3 c = Aces(texture(uScene, vUv).rgb * uExposure);
  c = pow(c, vec3(1.0 / 2.2));
  if (uVignette > 0.0) {
    vec2 d = vUv - 0.5;
    c *= 1.0 - uVignette * smoothstep(0.25, 0.75, dot(d, d) * 2.0);
  }
  if (uGrain > 0.0) {
    float n = fract(sin(dot(gl_FragCoord.xy + uTime * 61.0, vec2(12.9898, 78.233))) * 43758.5453);
    c += (n - 0.5) * uGrain;
  }
  fragColor = vec4(c, 1.0);
}
#endif
